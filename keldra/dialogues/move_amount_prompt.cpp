#include "keldra/dialogues/move_amount_prompt.h"

#include <cmath>
#include <cstdio>

#include "keldra/screen/key_input.h"
#include "keldra/screen/number_field.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// The top line's texts of the Move and Scan every prompts.
constexpr int kMoveColumn = 4;
constexpr int kAmountColumn = 14;
// The new amount is typed over the one shown (up to "500.00"), clear of the
// "Khz" after it.
constexpr int kAmountFieldColumn = kAmountColumn;
constexpr int kMaxMoveKhz = 500;

}  // namespace

MoveAmountPrompt::Answer MoveAmountPrompt::AskAmount(MoveKind kind) {
  platform::Machine& m = machine_;
  topLine_.ClearTopLine();
  {
    SavedWindowState saved(window_);
    topLine_.SelectTopLine();
    if (kind == MoveKind::ScanEvery) {
      window_.GotoXY(1, 1);
      window_.Write("Scan every           Khz");
    } else {
      window_.GotoXY(kMoveColumn, 1);
      window_.SetHighlight(true);
      window_.Write("Move ");
      window_.SetHighlight(false);
      window_.Write(kind == MoveKind::Up ? "Up          Khz" : "Dwn         Khz");
    }
    char amount[16];
    std::snprintf(amount, sizeof amount, "%4.2f", frequency_.moveStepKhz);
    window_.GotoXY(kAmountColumn, 1);
    window_.Write(amount);

    keys_.FlushKeyboard();
    keys_.WaitForKey();
    platform::Key key{};
    m.keyboard.Peek(key);
    const bool digit = (key.ch >= '0' && key.ch <= '9') || key.ch == '.';
    if (digit) {
      const double typed =
          numberField_.Read(kMaxMoveKhz, true, true, kAmountFieldColumn, window_.WindowTop());
      if (numberField_.abandoned()) return Answer::Abandoned;
      if (typed != 0) frequency_.moveStepKhz = typed;
    } else {
      m.ReadKey();
      if (key.ch == platform::ch::kEsc) return Answer::Abandoned;
      const bool keep = key.ch == platform::ch::kEnter || key.ch == '+' || key.ch == '-';
      if (!keep) return Answer::NoChange;
    }
  }
  // The amount is settled: the message line is free for what the step and
  // the checks after it have to say.
  {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
  }
  return Answer::Step;
}

std::optional<Bcd4Freq> MoveAmountPrompt::MoveOrScanStep(MoveKind kind) {
  if (AskAmount(kind) != Answer::Step) return std::nullopt;
  return frequency_.StepByMoveAmount(kind);
}

bool MoveAmountPrompt::AskScanStep() {
  switch (AskAmount(MoveKind::ScanEvery)) {
    case Answer::Step: frequency_.StepByMoveAmount(MoveKind::ScanEvery); return true;
    case Answer::Abandoned: return false;
    case Answer::NoChange: break;
  }
  // Another key changes nothing: the scan goes on with the step in use (the
  // one shown, before any scan), without the step up at once.
  if (frequency_.scanStep == 0) {
    frequency_.scanStep = static_cast<uint16_t>(std::lround(std::fabs(frequency_.moveStepKhz) * 100));
  }
  return true;
}

}  // namespace keldra
