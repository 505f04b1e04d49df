// The Move Up, Move Down and Scan every prompts on the top line: the amount
// in kHz shown, kept with Enter, + or -, or typed anew over it; then the
// step.
#pragma once

#include <optional>

#include "keldra/radio/frequency.h"
#include "keldra/scan/scan_step_prompt.h"
#include "platform/machine.h"

namespace keldra {

class KeyInput;
class NumberField;
class TextWindow;
class TopLine;

class MoveAmountPrompt : public ScanStepPrompt {
 public:
  MoveAmountPrompt(platform::Machine& machine, TextWindow& window, TopLine& topLine, KeyInput& keys,
                   NumberField& numberField, Frequency& frequency)
      : machine_(machine),
        window_(window),
        topLine_(topLine),
        keys_(keys),
        numberField_(numberField),
        frequency_(frequency) {}

  // The frequency the checks after the step look at; none when the
  // operator left the prompt without a step.
  std::optional<Bcd4Freq> MoveOrScanStep(MoveKind kind);
  // Scan every: false when the operator abandoned it (Esc); a key that is
  // no answer keeps the step in use.
  bool AskScanStep() override;

 private:
  enum class Answer : uint8_t { Step, NoChange, Abandoned };
  // The prompt and the amount: Step once it is settled.
  Answer AskAmount(MoveKind kind);

  platform::Machine& machine_;
  TextWindow& window_;
  TopLine& topLine_;
  KeyInput& keys_;
  NumberField& numberField_;
  Frequency& frequency_;
};

}  // namespace keldra
