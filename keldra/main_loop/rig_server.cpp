#include "keldra/main_loop/rig_server.h"

#include "keldra/main_loop/rig_operations.h"

namespace keldra {

namespace {
constexpr int64_t kMsPerSecond = 1000;
}  // namespace

RigServer::~RigServer() {
  if (server_) machine_.RemovePollSource(*this);
}

std::optional<std::string> RigServer::Start(const rigctld::ListenAddress& address, int pttLimitSeconds) {
  session_.emplace(rig_, int64_t{pttLimitSeconds} * kMsPerSecond);
  std::string error;
  server_ = platform::TcpLineServer::Listen(address.address, address.port, *this, error);
  if (!server_) {
    session_.reset();
    return error;
  }
  address_ = address.address;
  machine_.AddPollSource(*this);
  return std::nullopt;
}

std::string RigServer::ListeningNote() const {
  if (!server_) return {};
  return "Network control on " + address_ + ":" + std::to_string(server_->port());
}

uint16_t RigServer::port() const {
  return server_ ? server_->port() : 0;
}

// Lines that wait leave the waits alone: they would wake them at once, again
// and again.
void RigServer::AppendPollFds(std::vector<pollfd>& fds) const {
  if (server_ && !rig_.LinesWait()) server_->AppendPollFds(fds);
}

void RigServer::Service() {
  if (!server_) return;
  // The operator's Tab (or any other way RTS went down) takes the
  // transmitter from the client that keyed it.
  const bool clientRts = rig_.ClientHoldsRts();
  if (session_->pttHolder() && !clientRts) session_->OperatorTookPtt();
  session_->Tick(NowMs());
  if (!rig_.LinesWait()) server_->Service();
}

void RigServer::OnLine(ClientId client, std::string_view line) {
  const rigctld::ServerSession::Reply reply = session_->HandleLine(client, line, NowMs());
  if (!reply.text.empty()) server_->Send(client, reply.text);
  if (reply.close) server_->Close(client);
}

void RigServer::OnEnd(ClientId client) {
  session_->ClientGone(client);
}

}  // namespace keldra
