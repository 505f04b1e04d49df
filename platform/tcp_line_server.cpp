#include "platform/tcp_line_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// What one Service reads from a client and accepts at most, so that one
// busy peer cannot hold the program.
constexpr size_t kReadChunk = 4096;
constexpr size_t kReadBudget = 16 * kReadChunk;
constexpr int kAcceptsPerService = 16;
constexpr int kBacklog = 8;

std::string Reason(int error) {
  switch (error) {
    case EADDRINUSE: return "the port is already in use";
    case EADDRNOTAVAIL: return "the address is not one of this machine's";
    case EACCES: return "the port needs privileges";
    default: return std::strerror(error);
  }
}

}  // namespace

std::unique_ptr<TcpLineServer> TcpLineServer::Listen(std::string_view address, uint16_t port,
                                                     Handler& handler, std::string& error, Limits limits) {
  const std::string where = std::string(address) + ":" + std::to_string(port);
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(port);
  if (inet_pton(AF_INET, std::string(address).c_str(), &socketAddress.sin_addr) != 1) {
    error = "cannot listen on " + where + ": not an IPv4 address";
    return nullptr;
  }
  // Close-on-exec: a shell the program runs must not hold the port open.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = "cannot listen on " + where + ": " + Reason(errno);
    return nullptr;
  }
  // A restart may bind while the last run's connections linger; a port
  // another socket listens on stays refused.
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  socklen_t length = sizeof socketAddress;
  if (bind(fd, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
      listen(fd, kBacklog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&socketAddress), &length) != 0) {
    error = "cannot listen on " + where + ": " + Reason(errno);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<TcpLineServer>(
      new TcpLineServer(fd, ntohs(socketAddress.sin_port), handler, limits));
}

TcpLineServer::~TcpLineServer() {
  for (Client& client : clients_) close(client.fd);
  close(listenFd_);
}

TcpLineServer::Client* TcpLineServer::Find(ClientId id) {
  auto it = std::find_if(clients_.begin(), clients_.end(), [id](const Client& c) { return c.id == id; });
  return it != clients_.end() && !it->ended ? &*it : nullptr;
}

void TcpLineServer::Send(ClientId id, std::string_view text) {
  Client* client = Find(id);
  if (!client || text.empty()) return;
  if (client->output.size() - client->outputStart + text.size() > limits_.maxQueuedBytes) {
    // It does not read what it asked for: it goes, and its answers with it.
    Drop(*client);
    return;
  }
  client->output.append(text);
  Flush(*client);
}

void TcpLineServer::Drop(Client& client) {
  client.output.clear();
  client.outputStart = 0;
  client.ended = true;
}

void TcpLineServer::Close(ClientId id) {
  if (Client* client = Find(id)) client->ended = true;
}

void TcpLineServer::AppendPollFds(std::vector<pollfd>& fds) const {
  fds.push_back({listenFd_, POLLIN, 0});
  for (const Client& client : clients_) {
    const bool waiting = client.outputStart < client.output.size();
    fds.push_back({client.fd, static_cast<short>(POLLIN | (waiting ? POLLOUT : 0)), 0});
  }
}

void TcpLineServer::Service() {
  if (servicing_) return;
  // The handler may end the program from inside its turn.
  struct Turn {
    bool& servicing;
    explicit Turn(bool& flag) : servicing(flag) { servicing = true; }
    ~Turn() { servicing = false; }
  } turn(servicing_);
  Accept();
  // The handler may send to or close any client, but adds none.
  for (size_t i = 0; i < clients_.size(); ++i) {
    if (!clients_[i].ended) Read(clients_[i]);
    if (!clients_[i].ended) Flush(clients_[i]);
  }
  EndClients();
}

void TcpLineServer::Accept() {
  for (int n = 0; n < kAcceptsPerService; ++n) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (clients_.size() >= limits_.maxClients) {
      close(fd);  // full: the newcomer is turned away at once
      continue;
    }
    clients_.push_back({fd, nextId_++, {}, {}});
  }
}

void TcpLineServer::Read(Client& client) {
  char buffer[kReadChunk];
  for (size_t total = 0; total < kReadBudget && !client.ended;) {
    const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      client.input.append(buffer, static_cast<size_t>(n));
      total += static_cast<size_t>(n);
      TakeLines(client);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // Hung up (a line it had not finished is dropped); after a reset there
    // is nobody to take the answers still queued.
    if (n < 0) Drop(client);
    client.ended = true;
  }
}

void TcpLineServer::TakeLines(Client& client) {
  size_t start = 0;
  while (!client.ended) {
    const size_t end = client.input.find('\n', start);
    if (end == std::string::npos) break;
    if (end - start > limits_.maxLineBytes) {
      client.ended = true;
      break;
    }
    // Sending and closing leave the input alone, so the view holds.
    const std::string_view line = std::string_view(client.input).substr(start, end - start);
    start = end + 1;
    handler_.OnLine(client.id, line);
  }
  client.input.erase(0, start);
  if (client.input.size() > limits_.maxLineBytes) client.ended = true;
}

bool TcpLineServer::WriteQueued(Client& client) {
  while (client.outputStart < client.output.size()) {
    const ssize_t n = send(client.fd, client.output.data() + client.outputStart,
                           client.output.size() - client.outputStart, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      client.outputStart += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  return true;
}

void TcpLineServer::Flush(Client& client) {
  if (!WriteQueued(client)) {
    Drop(client);  // the peer is gone
    return;
  }
  if (client.outputStart == client.output.size()) {
    client.output.clear();
    client.outputStart = 0;
  } else if (client.outputStart > limits_.maxQueuedBytes / 2) {
    client.output.erase(0, client.outputStart);
    client.outputStart = 0;
  }
}

void TcpLineServer::EndClients() {
  for (size_t i = 0; i < clients_.size();) {
    Client& client = clients_[i];
    if (!client.ended) {
      ++i;
      continue;
    }
    // What is queued gets one offer, without waiting for the peer.
    WriteQueued(client);
    close(client.fd);
    const ClientId id = client.id;
    clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
    handler_.OnEnd(id);
  }
}

}  // namespace platform
