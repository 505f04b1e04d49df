// The server's side of every client conversation: each line a client sends
// gets its answer here, and the rules that outlive a single line live here
// too.
//
// - Sets are refused with RPRT -9 (and nothing reaches the radio) while the
//   program is away from its main loop, and while the transmitter is keyed
//   by anyone, PTT apart; gets answer all the same. Dropping PTT is never
//   refused.
// - The server is in VFO mode: a client may put a VFO word before the
//   arguments of every command (Hamlib's clients do once \chk_vfo said
//   so), and may leave it out. A get addressed to a side answers from the
//   status block, which holds both VFOs and the memories, so nothing
//   switches; a set acts on the side the radio receives on, and one
//   addressed to another side is not available (RPRT -11).
// - One client at a time holds PTT: the one that keyed it. Another client's
//   T 1 is refused while it holds it; anyone's T 0 drops it. It drops when
//   the holder's connection ends (a quit, a hang-up, a closed socket), once
//   the holder has kept it keyed for the time limit, and the operator
//   taking the transmitter (Tab) takes it from the client.
// - The time limit caps a client, as a transmit time-out timer does: once
//   it has dropped a client's PTT, that client's T 1 is refused until the
//   client has sent T 0. Keying again without a T 0 restarts nothing.
// - An unknown command answers RPRT -4 (not implemented); a known one with
//   missing, extra or bad arguments RPRT -1; a blank line nothing. A line
//   that starts with a separator gets the extended answer: a header, the
//   values by name, then the RPRT line.
//
// Times are milliseconds of the caller's clock, passed in with each call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keldra/rigctld/command_line.h"
#include "keldra/rigctld/rig_control.h"

namespace keldra::rigctld {

// Names a connection for as long as it lasts; never used again.
using ClientId = uint64_t;

class ServerSession {
 public:
  static constexpr int64_t kDefaultPttLimitMs = 120000;

  explicit ServerSession(RigControl& rig, int64_t pttLimitMs = kDefaultPttLimitMs)
      : rig_(rig), pttLimitMs_(pttLimitMs) {}

  struct Reply {
    std::string text;    // the answer's lines, each ending in "\n"; empty for none
    bool close = false;  // the client asked to end its connection
  };
  Reply HandleLine(ClientId client, std::string_view line, int64_t nowMs);

  // The client's connection ended, however it ended.
  void ClientGone(ClientId client);
  // Drops PTT held past the time limit; the caller calls it as time goes by.
  void Tick(int64_t nowMs);
  // The operator keyed or unkeyed the transmitter himself.
  void OperatorTookPtt() { pttHolder_.reset(); }

  std::optional<ClientId> pttHolder() const { return pttHolder_; }

 private:
  using Args = std::vector<std::string_view>;
  using VfoWordText = std::optional<std::string_view>;
  // A get's values, one a line, or the error that stands for them; a set's
  // result.
  struct Answer {
    Rprt result = Rprt::Ok;
    std::vector<std::string> values;
  };
  Answer Execute(const CommandLine& line, ClientId client, int64_t nowMs);
  Answer Get(CommandId id, const VfoWordText& vfoWord);
  // A set reaches the radio only while sets are allowed.
  template <typename Operation>
  Rprt Allowed(Operation operation) {
    return rig_.SetsAllowed() ? operation() : Rprt::Rejected;
  }
  // And, PTT apart, only while nobody transmits.
  template <typename Operation>
  Rprt Settable(Operation operation) {
    return Allowed([&] { return rig_.Keyed() ? Rprt::Rejected : operation(); });
  }
  Rprt OnReceiveSide(const VfoWordText& vfoWord);
  Rprt SetFreq(const Args& args, const VfoWordText& vfoWord);
  Rprt SetMode(const Args& args, const VfoWordText& vfoWord);
  Rprt SetVfo(const Args& args);
  Rprt SetPtt(const Args& args, ClientId client, int64_t nowMs);
  Rprt SetSplit(const Args& args);
  Rprt SetMem(const Args& args);
  Rprt SetRit(const Args& args);
  Rprt SetPowerstat(const Args& args);
  void DropPtt();
  bool TimedOut(ClientId client) const;
  void ForgetTimeOut(ClientId client);

  RigControl& rig_;
  int64_t pttLimitMs_;
  std::optional<ClientId> pttHolder_;
  int64_t pttSinceMs_ = 0;
  // Clients whose PTT the time limit dropped and that have not sent T 0.
  std::vector<ClientId> timedOut_;
};

}  // namespace keldra::rigctld
