// A sink that keeps the bytes written to it, in order, in a string: it cannot write at an
// offset, as a pipe cannot.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace compila::test {

struct StringSink : ByteSink {
  void write(std::string_view b) override { bytes.append(b); }
  std::string bytes;
};

}  // namespace compila::test
