/*
 * Splits a byte stream into protocol messages and writes them back in the same framing. read_frame
 * collects header lines up to an empty one, then takes the body by its stated length, and reports
 * trouble through the frame's status and problem instead of throwing. After a bad header block the
 * stream stands behind its empty line, so the caller can go on reading.
 */
#include "driver/lsp_jsonrpc.h"

#include <cctype>
#include <limits>

#include "base/messages.h"

namespace compila {

namespace {

// One header line without its line end; false at the end of the stream.
bool read_header_line(std::istream& in, std::string& line) {
  line.clear();
  // A last line without a line feed still counts as read; the call after it returns false.
  // Dropping the carriage return below lets lines ended by a bare line feed pass as well.
  if (!std::getline(in, line)) return !line.empty();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative char values, which bytes
    // above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

Frame read_frame(std::istream& in, size_t max_bytes) {
  Frame frame;
  std::string line;
  bool any_header = false;
  bool has_length = false;
  bool bad_length = false;
  size_t length = 0;
  while (true) {
    if (!read_header_line(in, line)) {
      // An end before any header is a normal close between messages; after one, a message was
      // begun and lost.
      frame.status = any_header ? FrameStatus::cut_short : FrameStatus::end_of_input;
      if (any_header) frame.problem = tr("the input ended inside a message's header");
      return frame;
    }
    if (line.empty()) {
      if (!any_header) continue;  // blank lines between messages are passed over
      break;
    }
    any_header = true;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;  // not a header: told below if no length follows
    if (!same_ignoring_case(line.substr(0, colon), "Content-Length")) continue;
    const std::string value = line.substr(colon + 1);
    size_t i = value.find_first_not_of(' ');
    uint64_t n = 0;
    bool digits = false;
    for (; i != std::string::npos && i < value.size() &&
           std::isdigit(static_cast<unsigned char>(value[i]));
         ++i) {
      digits = true;
      // Stops before the multiplication could overflow. `i` then still stands on a digit, so the
      // check below finds a character that is no space and refuses the number.
      if (n > std::numeric_limits<uint64_t>::max() / 20) break;
      n = n * 10 + static_cast<uint64_t>(value[i] - '0');
    }
    // Only spaces may follow the digits: `12x` is refused, and so is an empty value.
    if (!digits ||
        (i != std::string::npos && value.find_first_not_of(' ', i) != std::string::npos)) {
      bad_length = true;
    } else {
      has_length = true;
      length = static_cast<size_t>(n);
    }
  }
  if (!has_length) {
    frame.status = FrameStatus::bad_frame;
    frame.problem = bad_length ? tr("the message's Content-Length is not a number")
                               : tr("a message without a Content-Length header");
    return frame;
  }
  // The limit is tested before the resize, so a huge stated length reserves no memory. The body is
  // skipped so that the next call starts at the next header.
  if (length > max_bytes) {
    in.ignore(static_cast<std::streamsize>(length));
    frame.status = in ? FrameStatus::too_large : FrameStatus::cut_short;
    frame.problem = trf("a message of {1} bytes, above the limit of {2} bytes", length, max_bytes);
    return frame;
  }
  frame.body.resize(length);
  in.read(frame.body.data(), static_cast<std::streamsize>(length));
  // A short read leaves the rest of the resized body as zero bytes, so it is cleared before the
  // caller sees it.
  if (static_cast<size_t>(in.gcount()) != length) {
    frame.status = FrameStatus::cut_short;
    frame.problem = tr("the input ended inside a message's body");
    frame.body.clear();
    return frame;
  }
  frame.status = FrameStatus::message;
  return frame;
}

void write_frame(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

}  // namespace compila
