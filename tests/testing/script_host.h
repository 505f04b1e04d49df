// The operator of a test: a host with no terminal that plays a script.
//
// One rule decides when the operator acts: when the program waits for the
// operator (it looked at the keyboard, found no key and has nothing else to
// do; platform::Machine tells the host). Then the next step of the script
// runs: a key is typed, a wait lets virtual time pass first, the right
// Shift key goes down or up. With the script spent, the turn goes to the
// test: the handler given decides what that means (a threaded session
// pauses the program; a direct call ends it with kScriptSpent).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"

#include "platform/null_host.h"

namespace testing_session {

inline constexpr int kScriptSpent = 99;

class ScriptHost : public platform::NullHost {
 public:
  using TurnHandler = std::function<void(platform::Machine&)>;

  explicit ScriptHost(bool colour = true) : NullHost(colour) {}

  void Type(std::string_view text);
  void Press(platform::Key key);
  void Wait(int ms);
  // The right Shift key goes down (or up) at the operator's next turn.
  void RightShift(bool down);
  // A key typed at a moment of the clock given, whatever the program does
  // then (in the middle of an exchange too): it reaches the keyboard at the
  // program's first look at its input from that moment on.
  void PressAt(const platform::Clock& clock, int64_t atMs, platform::Key key);
  // When each key typed so far at a moment reached the keyboard.
  struct TimedKey {
    int64_t atMs;
    platform::Key key;
    int64_t arrivedMs = -1;
  };
  const std::vector<TimedKey>& timedKeys() const { return timedKeys_; }
  void ReadInput(platform::Keyboard& keyboard) override;
  bool Spent() const { return script_.empty(); }
  void Clear() { script_.clear(); }

  // What happens when the program waits for the operator and the script is
  // spent; by default the program ends with kScriptSpent.
  void OnTestsTurn(TurnHandler handler) { onTurn_ = std::move(handler); }

  void WaitingForOperator(platform::Machine& machine) override;

  // Called at every wait of the program, whatever it waits for (the machine
  // shows the screen before it blocks): a session watches the time there.
  void OnEveryWait(std::function<void()> check) { everyWait_ = std::move(check); }
  void Present(const platform::Video&) override {
    if (everyWait_) everyWait_();
  }

 private:
  struct Step {
    enum class Kind { Key, Wait, ShiftDown, ShiftUp } kind;
    platform::Key key{};
    int ms = 0;
  };
  std::deque<Step> script_;
  const platform::Clock* clock_ = nullptr;
  std::vector<TimedKey> timedKeys_;
  int64_t waitUntilMs_ = -1;
  TurnHandler onTurn_;
  std::function<void()> everyWait_;
};

}  // namespace testing_session
