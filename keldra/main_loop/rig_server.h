// keldra's network radio-control server: the clients' connections polled
// in the machine's waits beside the keys, never blocking, each line
// answered by the protocol's session on the radio's operations. It listens
// only when asked, and then from start-up to the end; at every turn it
// drops a client's PTT held past the time limit, and learns when RTS went
// down by another hand.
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

  RigServer(platform::Machine& machine, RigOperations& rig) : machine_(machine), rig_(rig) {}
  ~RigServer() override;
  RigServer(const RigServer&) = delete;
  RigServer& operator=(const RigServer&) = delete;

  // Listens and serves from now on; the reason when it cannot (a port in
  // use, an address not of this machine).
  std::optional<std::string> Start(const rigctld::ListenAddress& address, int pttLimitSeconds);
  // "Network control on ADDRESS:PORT", for the start-up summary; empty
  // while the server does not listen.
  std::string ListeningNote() const;
  uint16_t port() const;

  void AppendPollFds(std::vector<pollfd>& fds) const override;
  void Service() override;
  void OnLine(ClientId client, std::string_view line) override;
  void OnEnd(ClientId client) override;

 private:
  int64_t NowMs() const { return machine_.clock().NowMs(); }

  platform::Machine& machine_;
  RigOperations& rig_;
  std::string address_;
  std::optional<rigctld::ServerSession> session_;
  std::unique_ptr<platform::TcpLineServer> server_;
};

}  // namespace keldra
