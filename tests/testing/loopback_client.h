// A client of a line server on this machine (127.0.0.1), for tests:
// writes that never block, reads that wait a little, and the two ways of
// going away (a close, and a reset without a word).
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_session {

class LoopbackClient {
 public:
  explicit LoopbackClient(uint16_t port, int receiveBufferBytes = 0) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBufferBytes > 0) {
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    }
    // What is sent goes at once, not held back for the answer to the last
    // piece: a test says when a line is there.
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~LoopbackClient() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return connected_; }

  // False once the server will take no more.
  bool Send(std::string_view text) {
    while (!text.empty()) {
      const ssize_t n = send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n <= 0) return false;
      text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  // What has arrived, waiting up to waitMs for the first of it; eof tells
  // whether the server closed the connection.
  std::string Receive(int waitMs = 0) {
    std::string text;
    pollfd fd{fd_, POLLIN, 0};
    while (poll(&fd, 1, text.empty() ? waitMs : 0) > 0) {
      char buffer[4096];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        eof = true;
        break;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }
  // Gone without a word: the connection is reset, not closed.
  void Abort() {
    linger hard{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(fd_);
    fd_ = -1;
  }
  void Close() {
    close(fd_);
    fd_ = -1;
  }
  bool eof = false;

 private:
  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace testing_session
