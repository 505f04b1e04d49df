// A TCP server of text lines for the programs' single thread: it listens on
// an IPv4 address, takes up to a limit of clients (one more is closed at
// once), reads what they send without ever blocking and hands over each
// line ended by "\n". Everything it holds is bounded: a line longer than the
// limit ends its connection, and so does a client whose answers pile up
// unread beyond the output limit, so a client that never reads cannot make
// the program wait or grow. Every end of a connection (hang-up, error,
// overflow, or Close) is reported once; a line cut off by a hang-up is
// dropped unseen.
//
// As a PollSource it stands in the machine's waits: client input wakes the
// program, and Service reads, writes and accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/poll_source.h"

namespace platform {

class TcpLineServer final : public PollSource {
 public:
  using ClientId = uint64_t;

  struct Limits {
    size_t maxClients = 8;
    size_t maxLineBytes = 1024;
    size_t maxQueuedBytes = 64 * 1024;
  };

  class Handler {
   public:
    virtual ~Handler() = default;
    // A line as the client sent it, without its "\n".
    virtual void OnLine(ClientId client, std::string_view line) = 0;
    // The client's connection has ended; its id is never used again.
    virtual void OnEnd(ClientId client) = 0;
  };

  // Listens on an IPv4 address in dotted form and a port (0: a free one the
  // system picks). Null, with the reason in error, when it cannot.
  static std::unique_ptr<TcpLineServer> Listen(std::string_view address, uint16_t port, Handler& handler,
                                               std::string& error, Limits limits);
  static std::unique_ptr<TcpLineServer> Listen(std::string_view address, uint16_t port, Handler& handler,
                                               std::string& error) {
    return Listen(address, port, handler, error, Limits{});
  }
  ~TcpLineServer() override;
  TcpLineServer(const TcpLineServer&) = delete;
  TcpLineServer& operator=(const TcpLineServer&) = delete;

  uint16_t port() const { return port_; }
  size_t ClientCount() const { return clients_.size(); }

  // Queues text for a client and writes what the client will take now.
  void Send(ClientId client, std::string_view text);
  // Ends a connection once what is queued has been offered to it.
  void Close(ClientId client);

  void AppendPollFds(std::vector<pollfd>& fds) const override;
  void Service() override;

 private:
  struct Client {
    int fd;
    ClientId id;
    std::string input;
    std::string output;
    size_t outputStart = 0;
    bool ended = false;
  };

  TcpLineServer(int listenFd, uint16_t port, Handler& handler, Limits limits)
      : listenFd_(listenFd), port_(port), handler_(handler), limits_(limits) {}
  void Accept();
  void Read(Client& client);
  void TakeLines(Client& client);
  // Ends a connection with nothing more for it.
  void Drop(Client& client);
  // Writes what the client takes now; false when its peer is gone.
  bool WriteQueued(Client& client);
  void Flush(Client& client);
  void EndClients();
  Client* Find(ClientId id);

  int listenFd_;
  uint16_t port_;
  Handler& handler_;
  Limits limits_;
  std::vector<Client> clients_;
  ClientId nextId_ = 1;
  bool servicing_ = false;
};

}  // namespace platform
