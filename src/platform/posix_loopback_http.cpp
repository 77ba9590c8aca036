#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/loopback_http.h"

namespace compila {

namespace {

// Owns the descriptor, so each early return closes it; a copy would close it twice.
class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Call it right after the failed step, before another call changes errno.
std::string system_failure(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

LoopbackReply post_to_loopback(int port, const std::string& target,
                               std::chrono::milliseconds wait) {
  LoopbackReply reply;
  const Socket s;
  if (s.fd() < 0) return {system_failure("socket"), 0, ""};
  timeval limit{};
  // A wait of 2500 ms becomes 2 s and 500000 µs. Zero in both fields means no limit to the system.
  limit.tv_sec = static_cast<time_t>(wait.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>(wait.count() % 1000 * 1000);
  // On the loopback a connection is taken or refused at once; the limits bound a server that
  // takes it and then never answers.
  ::setsockopt(s.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(s.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return {system_failure("connect"), 0, ""};
  }
  const std::string request = "POST " + target +
                              " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  for (size_t sent = 0; sent < request.size();) {
    // send may take only part of the request, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the server into an error instead of a SIGPIPE.
    const ssize_t n = ::send(s.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {system_failure("send"), 0, ""};
    sent += static_cast<size_t>(n);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(s.fd(), buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    // A receive that runs into the time limit also ends here.
    if (n < 0) return {system_failure("recv"), 0, ""};
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return parse_loopback_reply(bytes);
}

}  // namespace compila
