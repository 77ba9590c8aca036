/*
 * Checks the reply parser on fixed byte strings and, outside Windows, the POST over real sockets.
 * There a server thread takes one connection, records the request and sends a canned reply; the
 * test posts to it from its own thread, then compares the request that arrived and the reply that
 * came back.
 */
#include "platform/loopback_http.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#endif

namespace compila {
namespace {

TEST(LoopbackReply, StatusAndBodyOfAWholeReply) {
  // A length of 8 drops the EXTRA after the body, a reply without a length keeps all that follows
  // the head, and a length of 20 with 5 bytes there is a failure.
  const struct {
    std::string bytes;
    std::string failure;
    int status;
    std::string body;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\nshown at 80 m\n", "", 200, "shown at 80 m\n"},
      {"HTTP/1.1 404 Not Found\r\ncontent-length: 8\r\nX: y\r\n\r\nrefused\nEXTRA", "", 404,
       "refused\n"},
      {"HTTP/1.0 403 Forbidden\r\n\r\nto the end", "", 403, "to the end"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nshort", "the reply was cut", 0, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", "no HTTP reply", 0, ""},
      {"SSH-2.0-OpenSSH\r\n\r\n", "no HTTP reply", 0, ""},
      {"HTTP/1.1 2x0 OK\r\n\r\n", "no status in the reply", 0, ""},
      {"", "no HTTP reply", 0, ""},
  };
  for (const auto& c : cases) {
    const LoopbackReply r = parse_loopback_reply(c.bytes);
    EXPECT_EQ(r.failure, c.failure) << c.bytes;
    EXPECT_EQ(r.status, c.status) << c.bytes;
    EXPECT_EQ(r.body, c.body) << c.bytes;
  }
}

#ifndef _WIN32
// A listener on a free port of 127.0.0.1 that takes one connection, keeps what it was sent
// until the blank line, answers `reply` and closes.
class OneShotServer {
 public:
  explicit OneShotServer(std::string reply) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // then tells which it chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t size = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
    // Listening starts before the thread does, so a client may connect at once and wait in the
    // queue until accept takes it.
    EXPECT_EQ(::listen(fd_, 1), 0);
    thread_ = std::thread([this, reply = std::move(reply)] {
      const int c = ::accept(fd_, nullptr, nullptr);
      char buffer[1024];
      while (request_.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
        // A client that closes early, or a receive error, ends the wait for the blank line.
        if (n <= 0) break;
        request_.append(buffer, static_cast<size_t>(n));
      }
      ::send(c, reply.data(), reply.size(), 0);
      ::close(c);
    });
  }
  ~OneShotServer() {
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  std::string request() {
    // The thread writes request_, so it is joined before the string is read. Call this once per
    // server: a second join would throw.
    thread_.join();
    return request_;
  }

 private:
  int fd_;
  int port_ = 0;
  std::thread thread_;
  std::string request_;
};

TEST(LoopbackPost, SendsOneClosingRequestAndReadsTheReply) {
  OneShotServer server(
      "HTTP/1.1 404 Not Found\r\nContent-Length: 28\r\n\r\nno place of the route there\n");
  const LoopbackReply r =
      post_to_loopback(server.port(), "/0123abcd/show?position=26800", std::chrono::seconds(5));
  EXPECT_EQ(server.request(), "POST /0123abcd/show?position=26800 HTTP/1.1\r\nHost: 127.0.0.1:" +
                                  std::to_string(server.port()) +
                                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  // A 404 is still a reply, so failure stays empty and the status carries the refusal.
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "no place of the route there\n");
}

TEST(LoopbackPost, APortWithNoListenerIsAFailure) {
  int port = 0;
  {
    // A port that was free a moment ago and has no listener now.
    OneShotServer gone("");
    port = gone.port();
    // This post lets the server's accept return; without a client the destructor at the end of the
    // block would wait for the thread forever.
    post_to_loopback(port, "/", std::chrono::seconds(5));
  }
  const LoopbackReply r = post_to_loopback(port, "/x/show", std::chrono::seconds(5));
  EXPECT_EQ(r.failure, "connect: Connection refused");
  EXPECT_EQ(r.status, 0);
}
#endif

}  // namespace
}  // namespace compila
