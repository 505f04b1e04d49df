// A TCP server of text lines for the programs' single thread: it listens on
// an IPv4 address, takes up to a limit of clients (one more is closed at
// once), reads what they send without ever blocking and keeps each line
// ended by "\n" until the program asks for it. Lines are handed over one at
// a time (ServeLine), taking the clients in turn, so one client's batch
// never holds the others or the program; the program decides when.
//
// Everything it holds is bounded: a client whose unserved lines fill the
// read limit is not read until they are served; a line longer than the
// limit is answered with the overlong reply and ends its connection (after
// the lines before it); a client whose answers pile up unread beyond the
// output limit goes; a client silent for longer than the idle limit goes.
// Every end of a connection (hang-up, error, overflow, idleness, or Close)
// is reported once. A client that closes its side has the lines it sent
// before served still; a line cut off by the close is dropped unseen. A
// reset drops everything it sent that was not served.
//
// As a PollSource it stands in the machine's waits: client input wakes the
// program, and Service reads, writes and accepts where a poll of its own
// descriptors says they are ready.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/poll_source.h"

namespace platform {

class TcpLineServer final : public PollSource {
 public:
  using ClientId = uint64_t;  // 0 names no client

  struct Limits {
    size_t maxClients = 8;
    size_t maxLineBytes = 1024;
    size_t maxQueuedBytes = 64 * 1024;
    // Unserved input a client may have waiting in the server.
    size_t maxUnservedBytes = 64 * 1024;
    // What a line longer than maxLineBytes is answered before the close.
    std::string overlongReply;
    // A client that sent nothing for this long is closed; 0: never. The
    // clock measures it.
    int64_t idleMs = 0;
    const Clock* clock = nullptr;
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

  // Hands the next waiting line to the handler, taking the clients in turn
  // after the one served last and passing over held (a client whose line
  // is still being worked on). False when no line waits.
  bool ServeLine(ClientId held = 0);
  // The client has closed its side: what it sent before is served still,
  // but nobody may be there to read the answers.
  bool PeerClosed(ClientId client) const;
  // Some client other than held has a line waiting.
  bool LineWaiting(ClientId held = 0) const;

  void AppendPollFds(std::vector<pollfd>& fds) const override;
  void Service() override { Service(true); }
  // look: whether the descriptors may have something; when not (a poll
  // that watched them found nothing since), they are not polled again.
  void Service(bool look);

 private:
  struct Client {
    int fd;
    ClientId id;
    std::string input;
    std::string output;
    size_t outputStart = 0;
    int64_t heardMs = 0;
    bool peerClosed = false;  // its side is closed: nothing more comes
    bool ended = false;
  };

  TcpLineServer(int listenFd, uint16_t port, Handler& handler, Limits limits)
      : listenFd_(listenFd), port_(port), handler_(handler), limits_(std::move(limits)) {}
  int64_t NowMs() const { return limits_.clock ? limits_.clock->NowMs() : 0; }
  bool Reading(const Client& client) const;
  // What stands first in the client's input: a line, one too long, or
  // nothing yet.
  enum class Front { None, Line, Overlong };
  Front FrontOf(const Client& client) const;
  void Accept();
  void Read(Client& client);
  // Ends a connection with nothing more for it.
  void Drop(Client& client);
  // Writes what the client takes now; false when its peer is gone.
  bool WriteQueued(Client& client);
  void Flush(Client& client);
  void CloseIdle();
  void EndClients();
  Client* Find(ClientId id);

  int listenFd_;
  uint16_t port_;
  Handler& handler_;
  Limits limits_;
  std::vector<Client> clients_;
  ClientId nextId_ = 1;
  ClientId servedLast_ = 0;
  bool servicing_ = false;
};

}  // namespace platform
