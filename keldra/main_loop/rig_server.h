// keldra's network radio-control server: the clients' connections polled
// in the machine's waits beside the keys, never blocking, each line
// answered by the protocol's session on the radio's operations. It listens
// only when asked, and then from start-up to the end.
//
// Its schedule:
// - The operator's keys come first. The idle wait serves at most one
//   client line a pass (ServeOneLine), taking the clients in turn, and
//   looks for a key before the next; a key typed meanwhile is acted on as
//   soon as that line's work is done.
// - A command that needs many exchanges (the clarifier's steps) does one
//   a turn and keeps its place: its client's next lines wait behind it,
//   the other clients are served between its turns, and a key the operator
//   presses ends it, answered RPRT -9.
// - Away from the idle wait (start-up, a key's work with its pop-ups, a
//   scan, TUNE) every line is answered as soon as it is read: gets from the
//   status image, sets RPRT -9, nothing sent. A line still waiting when the
//   program went away is answered so too: nothing is carried out later
//   than it could be answered.
// - The lines a client sent before it closed its side are answered, their
//   sets refused: the radio is worked only for a client that is there.
// - After the program could not watch (stopped, or running the shell)
//   every line that waits then is answered the same way when it is read.
// - At every turn it drops a client's PTT held past the time limit, and
//   learns when RTS went down by another hand.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keldra/rigctld/options.h"
#include "keldra/rigctld/server_session.h"
#include "platform/machine.h"
#include "platform/tcp_line_server.h"

namespace keldra {

class RigOperations;

class RigServer final : public platform::PollSource, public platform::TcpLineServer::Handler {
 public:
  using ClientId = platform::TcpLineServer::ClientId;

  struct Settings {
    int pttLimitSeconds = rigctld::kDefaultPttLimitSeconds;
    int idleSeconds = rigctld::kDefaultIdleSeconds;
  };

  RigServer(platform::Machine& machine, RigOperations& rig) : machine_(machine), rig_(rig) {}
  ~RigServer() override;
  RigServer(const RigServer&) = delete;
  RigServer& operator=(const RigServer&) = delete;

  // Listens and serves from now on; the reason when it cannot (a port in
  // use, an address not of this machine).
  std::optional<std::string> Start(const rigctld::ListenAddress& address, Settings settings);
  std::optional<std::string> Start(const rigctld::ListenAddress& address, int pttLimitSeconds) {
    return Start(address, Settings{.pttLimitSeconds = pttLimitSeconds});
  }
  // "Network control on ADDRESS:PORT", for the start-up summary; empty
  // while the server does not listen.
  std::string ListeningNote() const;
  uint16_t port() const;

  // The idle wait's turn for the clients: one line, or one exchange of a
  // line that needs several. False when nothing waited.
  bool ServeOneLine();
  // The operator's key is about to be worked: a client's command still
  // unfinished ends here.
  void OperatorKey();

  void AppendPollFds(std::vector<pollfd>& fds) const override;
  void Service() override;
  void OnLine(ClientId client, std::string_view line) override;
  void OnEnd(ClientId client) override;

 private:
  int64_t NowMs() const { return machine_.clock().NowMs(); }
  // Every line waiting is answered at once, its sets refused.
  void AnswerWaitingLines();
  // A line handled through the session and answered, unless the radio's
  // work on it goes on at the client's next turn.
  void Handle(ClientId client, std::string_view line);
  void EndUnfinished();

  platform::Machine& machine_;
  RigOperations& rig_;
  std::string address_;
  std::optional<rigctld::ServerSession> session_;
  std::unique_ptr<platform::TcpLineServer> server_;
  // The line whose work goes on, and whose turn is next.
  struct Unfinished {
    ClientId client;
    std::string line;
  };
  std::optional<Unfinished> unfinished_;
  bool unfinishedNext_ = false;
  // A line is being worked on: the waits inside it read and write only.
  bool serving_ = false;
  ClientId servingClient_ = 0;
  bool servingClientGone_ = false;
  // The program could not watch while a line was worked on: what waits is
  // answered as soon as the line is done.
  bool blindDuringLine_ = false;
  uint32_t keyLineDropsSeen_ = 0;
};

}  // namespace keldra
