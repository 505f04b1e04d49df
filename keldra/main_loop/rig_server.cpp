#include "keldra/main_loop/rig_server.h"

#include "keldra/main_loop/rig_operations.h"

namespace keldra {

namespace {
constexpr int64_t kMsPerSecond = 1000;

// A flag set for as long as it stands, whatever way it ends.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Raised() { flag_ = was_; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
  bool was_;
};
}  // namespace

RigServer::~RigServer() {
  if (server_) machine_.RemovePollSource(*this);
}

std::optional<std::string> RigServer::Start(const rigctld::ListenAddress& address, Settings settings) {
  session_.emplace(rig_, int64_t{settings.pttLimitSeconds} * kMsPerSecond);
  std::string error;
  platform::TcpLineServer::Limits limits;
  limits.overlongReply = "RPRT " + std::to_string(static_cast<int>(rigctld::Rprt::InvalidParameter)) + "\n";
  limits.idleMs = int64_t{settings.idleSeconds} * kMsPerSecond;
  limits.clock = &machine_.clock();
  server_ = platform::TcpLineServer::Listen(address.address, address.port, *this, error, limits);
  if (!server_) {
    session_.reset();
    return error;
  }
  address_ = address.address;
  keyLineDropsSeen_ = machine_.KeyLineDrops();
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

void RigServer::AppendPollFds(std::vector<pollfd>& fds) const {
  if (server_) server_->AppendPollFds(fds);
}

void RigServer::Service() {
  if (!server_) return;
  // The operator's Tab (or any other way RTS went down) takes the
  // transmitter from the client that keyed it.
  const bool clientRts = rig_.ClientHoldsRts();
  if (session_->pttHolder() && !clientRts) session_->OperatorTookPtt();
  session_->Tick(NowMs());
  // Stopped, or in the shell: whatever waits now may have come meanwhile,
  // unseen by any wait of the machine.
  const bool blind = machine_.KeyLineDrops() != keyLineDropsSeen_;
  keyLineDropsSeen_ = machine_.KeyLineDrops();
  server_->Service(blind || machine_.SourcesMayBeReady());
  if (serving_) {
    blindDuringLine_ = blindDuringLine_ || blind;
    return;
  }
  if (blind || (!rig_.SetsAllowed() && !rig_.LinesWait())) AnswerWaitingLines();
}

bool RigServer::ServeOneLine() {
  if (!server_ || serving_) return false;
  const ClientId held = unfinished_ ? unfinished_->client : 0;
  bool served;
  if (unfinished_ && (unfinishedNext_ || !server_->LineWaiting(held))) {
    const Unfinished work = std::move(*unfinished_);
    unfinished_.reset();
    {
      RigOperations::Continuing continuing(rig_);
      Handle(work.client, work.line);
    }
    // Answered (done, or refused before the radio was asked): nothing of
    // it is left to carry on.
    if (!unfinished_) rig_.AbandonUnfinished();
    unfinishedNext_ = false;
    served = true;
  } else {
    served = server_->ServeLine(held);
    if (served) unfinishedNext_ = true;
  }
  if (blindDuringLine_) {
    blindDuringLine_ = false;
    AnswerWaitingLines();
  }
  return served;
}

void RigServer::OperatorKey() {
  if (server_) EndUnfinished();
}

void RigServer::AnswerWaitingLines() {
  if (serving_) return;
  EndUnfinished();
  RigOperations::SetsRefused refused(rig_);
  while (server_->ServeLine()) {
  }
}

void RigServer::EndUnfinished() {
  if (!unfinished_) return;
  const Unfinished work = std::move(*unfinished_);
  unfinished_.reset();
  rig_.AbandonUnfinished();
  // Answered as every set is while sets are refused.
  RigOperations::SetsRefused refused(rig_);
  Handle(work.client, work.line);
}

void RigServer::OnLine(ClientId client, std::string_view line) {
  Handle(client, line);
}

void RigServer::Handle(ClientId client, std::string_view line) {
  rigctld::ServerSession::Reply reply;
  {
    // A client that has closed its side is not there to hear the answer:
    // nothing it left behind works the radio (a T 1 would key for nobody).
    std::optional<RigOperations::SetsRefused> gone;
    if (server_->PeerClosed(client)) gone.emplace(rig_);
    Raised serving(serving_);
    servingClient_ = client;
    servingClientGone_ = false;
    reply = session_->HandleLine(client, line, NowMs());
    servingClient_ = 0;
  }
  if (rig_.TakeUnfinished()) {
    // Its work goes on at its next turn, unless it went meanwhile.
    if (servingClientGone_) {
      rig_.AbandonUnfinished();
    } else {
      unfinished_ = Unfinished{client, std::string(line)};
    }
    return;
  }
  if (!reply.text.empty()) server_->Send(client, reply.text);
  if (reply.close) server_->Close(client);
}

void RigServer::OnEnd(ClientId client) {
  if (client == servingClient_) servingClientGone_ = true;
  if (unfinished_ && unfinished_->client == client) {
    unfinished_.reset();
    rig_.AbandonUnfinished();
  }
  session_->ClientGone(client);
}

}  // namespace keldra
