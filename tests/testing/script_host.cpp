/*
 * Steps queue up in script_ and WaitingForOperator plays them from the front, at most one key per
 * turn. Timed keys take a separate path: ReadInput pushes them by the clock, whatever the script
 * holds. Once the script is empty, each further turn goes to onTurn_ or ends the program.
 */
#include "tests/testing/script_host.h"

#include "platform/machine.h"

namespace testing_session {

void ScriptHost::Type(std::string_view text) {
  for (char c : text) Press({static_cast<uint8_t>(c), 0});
}

void ScriptHost::Press(platform::Key key) {
  script_.push_back({Step::Kind::Key, key, 0});
}

void ScriptHost::Wait(int ms) {
  script_.push_back({Step::Kind::Wait, {}, ms});
}

void ScriptHost::RightShift(bool down) {
  script_.push_back({down ? Step::Kind::ShiftDown : Step::Kind::ShiftUp, {}, 0});
}

void ScriptHost::PressAt(const platform::Clock& clock, int64_t atMs, platform::Key key) {
  clock_ = &clock;
  timedKeys_.push_back({atMs, key});
}

void ScriptHost::ReadInput(platform::Keyboard& keyboard) {
  if (!clock_) return;
  for (TimedKey& timed : timedKeys_) {
    // arrivedMs doubles as the delivered mark, so a key is pushed once: one set for 200 and first
    // polled at 230 records 230.
    if (timed.arrivedMs >= 0 || clock_->NowMs() < timed.atMs) continue;
    timed.arrivedMs = clock_->NowMs();
    keyboard.Push(timed.key);
  }
}

void ScriptHost::WaitingForOperator(platform::Machine& machine) {
  if (script_.empty()) {
    if (onTurn_) {
      onTurn_(machine);
    } else {
      machine.Exit(kScriptSpent);
    }
    return;
  }
  // Steps run until one is for the program to answer: a key, a wait still
  // running, or the end of the script (the program sees the shift first).
  while (!script_.empty()) {
    Step& step = script_.front();
    switch (step.kind) {
      case Step::Kind::Wait:
        // -1 means no wait has begun. The step stays in front until its deadline: Wait(500) begun
        // at 1000 holds the script until 1500.
        if (waitUntilMs_ < 0) waitUntilMs_ = machine.NowMs() + step.ms;
        if (machine.NowMs() < waitUntilMs_) return;
        waitUntilMs_ = -1;
        break;
      case Step::Kind::ShiftDown: machine.keyboard.rightShiftDown = true; break;
      case Step::Kind::ShiftUp: machine.keyboard.rightShiftDown = false; break;
      case Step::Kind::Key:
        machine.keyboard.Push(step.key);
        script_.pop_front();
        return;
    }
    script_.pop_front();
  }
}

}  // namespace testing_session
