/*
 * Builds a keldra with a serial line on COM1 and runs it, while one callback answers key waits
 * from a cycling list; the script and the answers must be in place before RunProgram.
 */
#include "tests/fuzz/fuzz_keldra.h"

#include <utility>

#include "tests/testing/script_host.h"

namespace keldra_fuzz {

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

// The program's own start-up starts every subsystem itself.
FuzzKeldra::FuzzKeldra() : rig({.link = false}) {
  rig.sim = rig.AttachSimulator(1);
  AnswerTurns();
}

FuzzKeldra::FuzzKeldra(std::unique_ptr<platform::SerialLine> com1) : rig({.link = false}) {
  rig.machine.AttachSerial(1, std::move(com1));
  AnswerTurns();
}

void FuzzKeldra::AnswerTurns() {
  rig.host.OnTestsTurn([this](platform::Machine& machine) {
    // Exit has to leave this callback: with no answers the lines below would index an empty list
    // and take a remainder by zero.
    if (turnsLeft_ <= 0 || answers_.empty()) machine.Exit(testing_session::kScriptSpent);
    --turnsLeft_;
    machine.keyboard.Push(answers_[next_]);
    next_ = (next_ + 1) % answers_.size();
  });
}

void FuzzKeldra::Answer(std::vector<platform::Key> keys, int turns) {
  answers_ = std::move(keys);
  next_ = 0;
  turnsLeft_ = turns;
}

void FuzzKeldra::RunProgram() {
  const int code = rig.ExitCodeOf([&] { k().mainLoop.RunStartup(); });
  fuzz_support::ShowEndOfRun(rig.machine, code);
}

}  // namespace keldra_fuzz
