/*
 * Turns the bytes of a finished reply into a status and a body, or into a failure text with status
 * 0 and an empty body. The status is checked first, then the headers are walked for a
 * Content-Length to hold the body to.
 */
#include "platform/loopback_http.h"

#include <cctype>
#include <cstdlib>

namespace compila {

namespace {

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

LoopbackReply parse_loopback_reply(const std::string& bytes) {
  const size_t head_end = bytes.find("\r\n\r\n");
  // "HTTP/1.1 200 OK": the code is the three digits after the first space.
  if (head_end == std::string::npos || bytes.compare(0, 5, "HTTP/") != 0) {
    return {"no HTTP reply", 0, ""};
  }
  const size_t space = bytes.find(' ');
  // The three digits must end by the blank line, so a space that first appears in the body gives
  // no status.
  if (space == std::string::npos || space + 4 > head_end ||
      !std::isdigit(static_cast<unsigned char>(bytes[space + 1])) ||
      !std::isdigit(static_cast<unsigned char>(bytes[space + 2])) ||
      !std::isdigit(static_cast<unsigned char>(bytes[space + 3]))) {
    return {"no status in the reply", 0, ""};
  }
  LoopbackReply reply;
  reply.status = std::atoi(bytes.substr(space + 1, 3).c_str());
  reply.body = bytes.substr(head_end + 4);
  // A Content-Length shorter than what came ends the body there.
  size_t line = bytes.find("\r\n") + 2;
  // The last header's line end is head_end itself; with no headers, line starts past head_end and
  // the loop never runs.
  while (line < head_end) {
    const size_t end = bytes.find("\r\n", line);
    const std::string_view header(bytes.data() + line, end - line);
    const size_t colon = header.find(':');
    if (colon != std::string_view::npos &&
        same_letters(header.substr(0, colon), "content-length")) {
      const size_t length =
          std::strtoul(std::string(header.substr(colon + 1)).c_str(), nullptr, 10);
      // With 13 bytes after the head, a length of 8 keeps the first 8 and a length of 20 fails.
      if (length > reply.body.size()) return {"the reply was cut", 0, ""};
      reply.body.resize(length);
    }
    line = end + 2;
  }
  return reply;
}

}  // namespace compila
