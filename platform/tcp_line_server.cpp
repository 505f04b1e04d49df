#include "platform/tcp_line_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// What one Service reads from a client and accepts at most, so that one
// busy peer cannot hold the program.
constexpr size_t kReadChunk = 4096;
constexpr size_t kReadBudget = 16 * kReadChunk;
constexpr int kAcceptsPerService = 16;
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;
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
      new TcpLineServer(fd, ntohs(socketAddress.sin_port), handler, std::move(limits)));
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
  client.input.clear();
  client.ended = true;
}

void TcpLineServer::Close(ClientId id) {
  if (Client* client = Find(id)) {
    client->input.clear();
    client->ended = true;
  }
}

bool TcpLineServer::Reading(const Client& client) const {
  return !client.ended && !client.peerClosed && client.input.size() < limits_.maxUnservedBytes;
}

TcpLineServer::Front TcpLineServer::FrontOf(const Client& client) const {
  if (client.ended) return Front::None;
  const size_t end = client.input.find('\n');
  if (end == std::string::npos) return client.input.size() > limits_.maxLineBytes ? Front::Overlong : Front::None;
  return end > limits_.maxLineBytes ? Front::Overlong : Front::Line;
}

bool TcpLineServer::PeerClosed(ClientId id) const {
  auto it = std::find_if(clients_.begin(), clients_.end(), [id](const Client& c) { return c.id == id; });
  return it == clients_.end() || it->peerClosed || it->ended;
}

bool TcpLineServer::LineWaiting(ClientId held) const {
  return std::any_of(clients_.begin(), clients_.end(),
                     [&](const Client& c) { return c.id != held && FrontOf(c) != Front::None; });
}

bool TcpLineServer::ServeLine(ClientId held) {
  const size_t count = clients_.size();
  if (count == 0) return false;
  // The turn passes to the first client after the one served last.
  size_t first = 0;
  while (first < count && clients_[first].id <= servedLast_) ++first;
  for (size_t k = 0; k < count; ++k) {
    Client& client = clients_[(first + k) % count];
    if (client.id == held) continue;
    const Front front = FrontOf(client);
    if (front == Front::None) continue;
    servedLast_ = client.id;
    if (front == Front::Overlong) {
      Send(client.id, limits_.overlongReply);
      Close(client.id);
      return true;
    }
    // The handler's work may wait, and the waits read and end clients: it
    // gets a line of its own.
    const size_t end = client.input.find('\n');
    const std::string line = client.input.substr(0, end);
    client.input.erase(0, end + 1);
    handler_.OnLine(client.id, line);
    return true;
  }
  return false;
}

void TcpLineServer::AppendPollFds(std::vector<pollfd>& fds) const {
  fds.push_back({listenFd_, POLLIN, 0});
  for (const Client& client : clients_) {
    const bool waiting = client.outputStart < client.output.size();
    const short events = static_cast<short>((Reading(client) ? POLLIN : 0) | (waiting ? POLLOUT : 0));
    fds.push_back({client.fd, events, 0});
  }
}

void TcpLineServer::Service(bool look) {
  if (servicing_) return;
  struct Turn {
    bool& servicing;
    explicit Turn(bool& flag) : servicing(flag) { servicing = true; }
    ~Turn() { servicing = false; }
  } turn(servicing_);
  // One look at every descriptor: only those it finds ready are read,
  // written or accepted from.
  std::vector<pollfd> fds;
  AppendPollFds(fds);
  if (look && poll(fds.data(), fds.size(), 0) > 0) {
    for (size_t i = 0; i < clients_.size(); ++i) {
      Client& client = clients_[i];
      const short ready = fds[i + 1].revents;
      if (client.ended || ready == 0) continue;
      if ((ready & POLLIN) != 0 || ((ready & kGone) != 0 && Reading(client))) Read(client);
      // Gone both ways: nobody takes the answers.
      if (!client.ended && (ready & kGone) != 0 && !Reading(client)) Drop(client);
      if (!client.ended && (ready & POLLOUT) != 0) Flush(client);
    }
    if ((fds[0].revents & POLLIN) != 0) {
      // A newcomer may have sent its lines before it was taken in: they are
      // read with it.
      const size_t known = clients_.size();
      Accept();
      for (size_t i = known; i < clients_.size(); ++i) Read(clients_[i]);
    }
  }
  for (Client& client : clients_) {
    // Closed on its side: it goes once what it sent before is served.
    if (client.peerClosed && FrontOf(client) == Front::None) client.ended = true;
  }
  CloseIdle();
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
    Client client{fd, nextId_++, {}, {}};
    client.heardMs = NowMs();
    clients_.push_back(std::move(client));
  }
}

void TcpLineServer::Read(Client& client) {
  char buffer[kReadChunk];
  for (size_t total = 0; total < kReadBudget && Reading(client);) {
    const size_t room = std::min(sizeof buffer, limits_.maxUnservedBytes - client.input.size());
    const ssize_t n = recv(client.fd, buffer, room, 0);
    if (n > 0) {
      client.input.append(buffer, static_cast<size_t>(n));
      client.heardMs = NowMs();
      total += static_cast<size_t>(n);
      // Less than there was room for: the socket holds no more now, and the
      // next poll says when it does.
      if (static_cast<size_t>(n) < room) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0) {
      // Reset: there is nobody to take the answers, and nothing it sent is
      // carried out any more.
      Drop(client);
      return;
    }
    // Closed on its side: a line it had not finished is dropped.
    client.peerClosed = true;
    const size_t end = client.input.rfind('\n');
    client.input.erase(end == std::string::npos ? 0 : end + 1);
  }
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

void TcpLineServer::CloseIdle() {
  if (limits_.idleMs <= 0 || !limits_.clock) return;
  const int64_t nowMs = NowMs();
  for (Client& client : clients_) {
    if (!client.ended && nowMs - client.heardMs > limits_.idleMs && FrontOf(client) == Front::None)
      client.ended = true;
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
