// What the benchmarks of keldra's network server share: a free loopback
// port, a protocol client of their own and a reader that keeps keldra's
// terminal drained.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace bench {

inline uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// An answer whose last line is an "RPRT" line.
inline bool EndsInReport(const std::string& answer) {
  if (answer.empty() || answer.back() != '\n') return false;
  const size_t start = answer.rfind('\n', answer.size() - 2);
  return std::string_view(answer).substr(start == std::string::npos ? 0 : start + 1).starts_with("RPRT");
}

// A protocol client of its own: one line out, its answer's lines back.
class Client {
 public:
  explicit Client(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { close(fd_); }
  bool connected() const { return connected_; }
  // The answer's lines, or fewer when an "RPRT" line ends it first (a get
  // that failed).
  std::string Ask(const std::string& line, int lines = 1) {
    const std::string out = line + "\n";
    if (send(fd_, out.data(), out.size(), MSG_NOSIGNAL) < 0) return {};
    std::string answer;
    int seen = 0;
    char buffer[512];
    while (seen < lines && !EndsInReport(answer)) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) seen += buffer[i] == '\n';
      answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

// Reads keldra's screen output for as long as it runs, so that it never
// waits for its terminal.
class Drain {
 public:
  explicit Drain(int fd)
      : thread_([this, fd] {
          char buffer[4096];
          while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && read(fd, buffer, sizeof buffer) <= 0) break;
          }
        }) {}
  ~Drain() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace bench
