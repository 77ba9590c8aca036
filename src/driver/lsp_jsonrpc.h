// The framing of the language server protocol on a byte stream: header lines ended by CR LF,
// among them "Content-Length: N", an empty line, then N bytes of JSON.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace compila {

enum class FrameStatus {
  message,       // `body` holds the message
  end_of_input,  // the stream ended between messages
  bad_frame,     // a header block without a usable Content-Length; `problem` says why
  too_large,     // a body above the limit, passed over; `problem` says how large
  cut_short,     // the stream ended inside a message
};

struct Frame {
  FrameStatus status = FrameStatus::end_of_input;
  std::string body;
  std::string problem;
};

// The largest message the server takes: far above the largest text an author edits.
inline constexpr size_t kMaxMessageBytes = 64u << 20;

Frame read_frame(std::istream& in, size_t max_bytes = kMaxMessageBytes);

// Writes one message with its header and flushes the stream.
void write_frame(std::ostream& out, const std::string& body);

}  // namespace compila
