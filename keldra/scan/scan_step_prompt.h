// The band scan's "Scan every" prompt: the step in kHz asked on the top
// line (Enter keeps the last one), and the radio moved up one step at once,
// as the Move keys do. It is a key loop of the dialogues, which implement
// it; the band scan sees only this.
#pragma once

namespace keldra {

class ScanStepPrompt {
 public:
  // False when the operator left the prompt without a step.
  virtual bool AskScanStep() = 0;

 protected:
  ~ScanStepPrompt() = default;
};

}  // namespace keldra
