// Sinks that a page is written through on its way to its file, piece by piece, so that no
// page is ever held whole.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "platform/file_system.h"

namespace compila {

// JSON text made safe to sit inside an HTML script element as it passes: every '<' becomes
// \u003c, which only strings can hold, so the text reads back as the same JSON.
class ScriptTextSink : public ByteSink {
 public:
  explicit ScriptTextSink(ByteSink& to) : to_(to) {}
  void write(std::string_view bytes) override;

 private:
  ByteSink& to_;
};

// An output stream whose bytes go to a sink, for writers that take a stream. Its bytes
// reach the sink by 8 KiB and at flush(), which the writer calls when it is done.
class SinkStream : public std::ostream {
 public:
  explicit SinkStream(ByteSink& to);
  ~SinkStream() override;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(ByteSink& to);
    int sync() override;
    int_type overflow(int_type ch) override;

   private:
    ByteSink& to_;
    std::array<char, 8192> bytes_{};
  };
  Buffer buffer_;
};

}  // namespace compila
