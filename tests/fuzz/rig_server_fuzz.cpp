// keldra's network server as hostile clients meet it: a captured keldra on
// the simulated FT-980 serves on 127.0.0.1 with a PTT limit of 5 seconds,
// and the input is a schedule on the virtual clock of what three clients
// send (commands with arbitrary arguments, batches of them, raw bytes),
// their hang-ups and returns, the operator's keys, the Exit Options and
// the moments the program could not watch (as a stop or the shell leave
// it). At every wait of the program it checks what must always hold:
//
// - a client keeps the transmitter no longer than the limit (and a turn);
// - a key typed at the idle wait is taken within one client turn (while
//   the transmit monitor's reads between keys do not run);
// - the transmitter goes up for a client only after a line of that client
//   that may key it came since the program last could not watch: a line
//   answered as a refusal is never carried out later.
//
// Each event is two bytes, the kind and the delay before it in 50 ms
// steps, and what it sends follows it up to the next line end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keldra/main_loop/main_loop.h"
#include "keldra/main_loop/rig_operations.h"
#include "platform/pc_keys.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/loopback_client.h"

namespace {

using testing_session::LoopbackClient;

constexpr int kClients = 3;
constexpr int kMaxEvents = 24;
constexpr int kPttLimitSeconds = 5;
constexpr int64_t kPttLimitMs = kPttLimitSeconds * 1000;
// The longest one client turn works the radio: one step of the clarifier,
// or a short operation of a key's of a few exchanges (the longest: a split
// selection with the clarifier on, two status reads and its toggles).
constexpr int64_t kTurnMs = 1500;
// After the last event: the limit's drop has come, the lines are served.
constexpr int64_t kSettleMs = kPttLimitMs + 2000;
constexpr int64_t kMaxRunMs = 5 * 60 * 1000;

void Fail(const char* what, int64_t nowMs) {
  std::fprintf(stderr, "%s (at %lld ms)\n", what, static_cast<long long>(nowMs));
  std::abort();
}

const char* const kCommands[] = {"T 1", "T 0", "J ", "F ", "M ", "V ", "S 1 ", "S 0 VFOA", "E ",
                                 "f",   "m",   "t", "j", "s", "\\dump_state", "q"};
const char* const kWords[] = {"VFOA", "VFOB", "MEM", "USB 0", "LSB 2400", "CW 500", "AM 0", "FM 0", "RTTY -1"};

// A line that may ask for PTT: every form of T and of its long name, with
// whatever prefix a client puts before it.
bool MayKey(std::string_view line) {
  return line.find('T') != std::string_view::npos || line.find("ptt") != std::string_view::npos;
}

struct Event {
  enum class Kind { Line, Batch, Raw, HangUp, Key, ExitOptions, Blind } kind;
  int client = 0;
  int64_t delayMs = 0;
  std::string text;
  platform::Key key{};
};

// The schedule the input describes.
std::vector<Event> Schedule(std::string_view input) {
  std::vector<Event> events;
  while (input.size() >= 2 && static_cast<int>(events.size()) < kMaxEvents) {
    const auto kind = static_cast<uint8_t>(input[0]);
    Event event;
    event.delayMs = static_cast<uint8_t>(input[1]) * 50;
    input.remove_prefix(2);
    const size_t end = input.find('\n');
    const std::string_view rest = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    event.client = kind % kClients;
    auto word = [&](size_t i) { return i < rest.size() ? static_cast<uint8_t>(rest[i]) : 0; };
    auto command = [&](size_t i) {
      std::string line = kCommands[word(i) % std::size(kCommands)];
      if (line.back() == ' ') {
        // An argument: a word, or a number near the radio's ranges.
        const uint8_t a = word(i + 1);
        if (a & 1) {
          line += kWords[(a >> 1) % std::size(kWords)];
        } else {
          const int32_t number = static_cast<int32_t>(word(i + 2) << 8 | word(i + 3)) - 32768;
          line += std::to_string(line[0] == 'F' ? 14000000 + number * 100 : number);
        }
      }
      return line;
    };
    switch ((kind / kClients) % 8) {
      case 0:
      case 1: event.kind = Event::Kind::Line; event.text = command(0) + "\n"; break;
      case 2:
        event.kind = Event::Kind::Batch;
        for (size_t i = 0; i < 16 && i * 4 < rest.size(); ++i) event.text += command(i * 4) + "\n";
        break;
      case 3: event.kind = Event::Kind::Raw; event.text = std::string(rest) + "\n"; break;
      case 4: event.kind = Event::Kind::HangUp; break;
      case 5: {
        const platform::Key keys[] = {platform::kKeyTab, platform::kKeyEsc, platform::ExtendedKey(platform::scan::kUp),
                                      platform::ExtendedKey(platform::scan::kDown), platform::Key{' ', platform::scan::kSpace}};
        event.kind = Event::Kind::Key;
        event.key = keys[word(0) % std::size(keys)];
        break;
      }
      case 6: event.kind = Event::Kind::ExitOptions; break;
      default: event.kind = Event::Kind::Blind; break;
    }
    events.push_back(std::move(event));
  }
  return events;
}

class Driver {
 public:
  Driver(testing_session::KeldraRig& rig, std::vector<Event> events)
      : k_(*rig.k), machine_(rig.machine), events_(std::move(events)) {}

  // At every wait of the program.
  void OnWait() {
    const int64_t nowMs = machine_.NowMs();
    if (nowMs - startMs_ > kMaxRunMs) Fail("the run went on too long", nowMs);
    Check(nowMs);
    while (next_ < events_.size() && nowMs >= dueMs_) {
      if (!Fire(events_[next_], nowMs)) return;  // not now; at a later wait
      ++next_;
      if (next_ < events_.size()) dueMs_ = nowMs + events_[next_].delayMs;
    }
    for (int n = 0; n < kClients; ++n) {
      if (!clients_[n]) continue;
      const std::string answer = clients_[n]->Receive(0);
      if (show_ && !answer.empty())
        std::fprintf(stderr, "%lld ms client %d: %s", static_cast<long long>(nowMs), n, answer.c_str());
    }
  }
  // The program waits for the operator: the run ends once everything has
  // happened and settled.
  void OnOperatorsTurn() {
    // A pop-up or a page a key opened waits for the operator: Esc.
    if (!AtIdleWait() && machine_.keyboard.Empty()) machine_.keyboard.Push(platform::kKeyEsc);
    if (next_ >= events_.size() && keyPushedMs_ < 0 && machine_.NowMs() - dueMs_ > kSettleMs)
      machine_.Exit(testing_session::kScriptSpent);
  }
  void Start() {
    startMs_ = machine_.NowMs();
    dueMs_ = startMs_ + (events_.empty() ? 0 : events_[0].delayMs);
  }
  ~Driver() {
    for (int n = 0; n < kClients; ++n) {
      if (!clients_[n]) continue;
      const std::string answer = clients_[n]->Receive(0);
      if (show_ && !answer.empty()) std::fprintf(stderr, "at the end, client %d: %s", n, answer.c_str());
      // Reset, not closed: a million runs leave no connections waiting.
      clients_[n]->Abort();
    }
  }

 private:
  bool AtIdleWait() const {
    const keldra::ClientTurn turn = k_.mainLoop.clientTurn();
    return turn == keldra::ClientTurn::Open || turn == keldra::ClientTurn::Busy;
  }

  LoopbackClient& ClientOf(int n) {
    if (!clients_[n]) clients_[n] = std::make_unique<LoopbackClient>(k_.rigServer.port());
    return *clients_[n];
  }

  bool Fire(const Event& event, int64_t nowMs) {
    if (show_) {
      std::fprintf(stderr, "%lld ms event %d client %d: %s\n", static_cast<long long>(nowMs),
                   static_cast<int>(event.kind), event.client, event.text.c_str());
    }
    switch (event.kind) {
      case Event::Kind::Line:
      case Event::Kind::Batch:
      case Event::Kind::Raw: {
        // A line that may key counts from when it was sent.
        size_t from = 0;
        while (from < event.text.size()) {
          const size_t end = event.text.find('\n', from);
          if (MayKey(std::string_view(event.text).substr(from, end - from))) mayKey_[event.client] = true;
          from = end + 1;
        }
        ClientOf(event.client).Send(event.text);
        return true;
      }
      case Event::Kind::HangUp:
        if (clients_[event.client]) clients_[event.client]->Close();
        clients_[event.client].reset();
        // What it sent and was not yet worked on is left behind; a command
        // under way was read while it was there.
        if (!k_.activity.clientCommand) mayKey_[event.client] = false;
        return true;
      case Event::Kind::Key:
        // One key at a time, typed at the idle wait.
        if (keyPushedMs_ >= 0 || !AtIdleWait() || !machine_.keyboard.Empty()) return false;
        machine_.keyboard.Push(event.key);
        keyPushedMs_ = nowMs;
        keyMeasured_ = !k_.activity.continuousTxMonitor;
        if (show_) std::fprintf(stderr, "%lld ms key %d/%d\n", static_cast<long long>(nowMs), event.key.ch, event.key.scan);
        return true;
      case Event::Kind::ExitOptions:
        if (keyPushedMs_ >= 0 || !AtIdleWait() || !machine_.keyboard.Empty()) return false;
        // The pop-up, then Esc at the operator's next look.
        machine_.keyboard.Push(platform::ExtendedKey(platform::scan::kAltX));
        machine_.keyboard.Push(platform::kKeyEsc);
        return true;
      case Event::Kind::Blind:
        // Not in the middle of a client's command: that one was read
        // before and goes on.
        if (k_.activity.clientCommand) return false;
        machine_.DropKeyLines();
        for (bool& may : mayKey_) may = false;
        return true;
    }
    return true;
  }

  void Check(int64_t nowMs) {
    const bool clientHolds = k_.rigOperations.ClientHoldsRts();
    if (clientHolds && !clientHeld_) {
      bool anyMay = false;
      for (bool may : mayKey_) anyMay = anyMay || may;
      if (!anyMay) Fail("the transmitter went up for a client that had not asked since", nowMs);
      heldSinceMs_ = nowMs;
    }
    clientHeld_ = clientHolds;
    if (clientHolds && nowMs - heldSinceMs_ > kPttLimitMs + kTurnMs) Fail("a client kept PTT past the limit", nowMs);
    // The transmit monitor's own reads between keys are the idle wait's,
    // not a client's: a key that waits while it runs is not measured.
    if (k_.activity.continuousTxMonitor) keyMeasured_ = false;
    if (keyPushedMs_ >= 0) {
      if (machine_.keyboard.Empty()) {
        if (keyMeasured_ && show_)
          std::fprintf(stderr, "a key waited %lld ms\n", static_cast<long long>(nowMs - keyPushedMs_));
        keyPushedMs_ = -1;
      } else if (keyMeasured_ && nowMs - keyPushedMs_ > kTurnMs) {
        Fail("a key waited longer than a client's turn", nowMs);
      }
    }
  }

  keldra::Keldra& k_;
  platform::Machine& machine_;
  std::vector<Event> events_;
  size_t next_ = 0;
  int64_t startMs_ = 0;
  int64_t dueMs_ = 0;
  std::unique_ptr<LoopbackClient> clients_[kClients];
  bool mayKey_[kClients] = {};
  bool clientHeld_ = false;
  int64_t heldSinceMs_ = 0;
  int64_t keyPushedMs_ = -1;
  bool keyMeasured_ = false;
  const bool show_ = std::getenv("KELDRA_FUZZ_SHOW") != nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::ScratchDirectory dir;
  testing_session::KeldraRig rig({.link = false});
  rig.sim = rig.AttachSimulator(1);
  keldra::rigctld::ListenAddress anyPort;
  anyPort.port = 0;
  if (rig.k->rigServer.Start(anyPort, keldra::RigServer::Settings{.pttLimitSeconds = kPttLimitSeconds}))
    std::abort();
  Driver driver(rig, Schedule(fuzz_support::TextOf(data, size)));
  // The title screen and the configuration summary, then the schedule.
  rig.Type("  ");
  bool started = false;
  rig.host.OnEveryWait([&] {
    if (!started && rig.k->exchange.inControl && rig.k->mainLoop.clientTurn() != keldra::ClientTurn::Away) {
      started = true;
      driver.Start();
    }
    if (started) driver.OnWait();
  });
  rig.host.OnTestsTurn([&](platform::Machine& machine) {
    if (!started && machine.NowMs() > 60000) machine.Exit(testing_session::kScriptSpent);
    if (started) driver.OnOperatorsTurn();
  });
  const int code = rig.ExitCodeOf([&] { rig.k->mainLoop.RunStartup(); });
  fuzz_support::ShowEndOfRun(rig.machine, code);
  return 0;
}
