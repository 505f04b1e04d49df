// Feeds arbitrary bytes to the network protocol as lines of several
// clients, with sets allowed or not and the radio refusing or not, and
// checks what must always hold: every answer is whole lines, nothing but
// an unkeying reaches the radio while sets are refused, nothing but PTT
// while the transmitter is keyed, and a client holds PTT only while the
// transmitter is keyed. The option parsers take every line too.
//
// The first byte chooses the conditions; each later line's first byte
// chooses the client, or an event (a client gone, time passing, the
// operator's Tab).
//
// The fuzz dictionary: rigctld.dict
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "keldra/rigctld/options.h"
#include "keldra/rigctld/server_session.h"
#include "tests/testing/fake_rig_control.h"

namespace {

using keldra::rigctld::Rprt;

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr Rprt kResults[] = {Rprt::Ok, Rprt::Rejected, Rprt::TimedOut, Rprt::IoError};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  testing_session::FakeRigControl rig;
  rig.setsAllowed = (data[0] & 1) != 0;
  rig.setResult = kResults[(data[0] >> 1) & 3];
  rig.readResult = (data[0] & 8) != 0 ? Rprt::IoError : Rprt::Ok;
  keldra::rigctld::ServerSession session(rig, 1000);
  int64_t nowMs = 0;

  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    const auto selector = static_cast<uint8_t>(line.front());
    line.remove_prefix(1);
    const keldra::rigctld::ClientId client = selector & 3;
    switch (selector >> 5) {
      case 0: session.ClientGone(client); break;
      case 1: session.Tick(nowMs += 400); break;
      case 2: session.OperatorTookPtt(); break;
      default: {
        const size_t callsBefore = rig.calls.size();
        const bool keyed = rig.Keyed();
        keldra::rigctld::ServerSession::Reply reply = session.HandleLine(client, line, nowMs);
        Check(reply.text.empty() || reply.text.back() == '\n');
        Check(!reply.close || reply.text.empty());
        if (!rig.setsAllowed) {
          for (size_t i = callsBefore; i < rig.calls.size(); ++i) Check(rig.calls[i] == "SetPtt 0");
        }
        // A keyed transmitter is moved by nothing but its PTT.
        if (keyed) {
          for (size_t i = callsBefore; i < rig.calls.size(); ++i) Check(rig.calls[i].starts_with("SetPtt"));
        }
        keldra::rigctld::ParseListenAddress(line);
        keldra::rigctld::ParsePttLimitSeconds(line);
      }
    }
    Check(!session.pttHolder() || rig.picture.transmitting);
  }
  return 0;
}
