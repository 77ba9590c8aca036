// The one request a client of our own viewer server makes: a POST without a body to a port of
// 127.0.0.1, answered and closed. The server is ours and on the same machine, so HTTP/1.1 with
// "Connection: close" and a reply read to its end (or to its Content-Length) is all there is
// to speak; no library and no name lookup are needed.
#pragma once

#include <chrono>
#include <string>

namespace compila {

struct LoopbackReply {
  std::string failure;  // why no reply came ("" when one did; then status and body are empty)
  int status = 0;       // the reply's status code
  std::string body;
};

// POSTs to http://127.0.0.1:port`target` (target starts with "/"), waiting at most `wait` for
// each step (connecting, sending, each read).
LoopbackReply post_to_loopback(int port, const std::string& target, std::chrono::milliseconds wait);

// The status and body of the bytes of a whole reply; a failure when they are no HTTP reply.
LoopbackReply parse_loopback_reply(const std::string& bytes);

}  // namespace compila
