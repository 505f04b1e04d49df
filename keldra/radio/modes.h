// The radio's functions other than its frequency: mode, HAM/GEN VFO, VFO
// or memory operation and the split selections, the offset display, and
// the option boxes that choose a mode or a configuration.
#pragma once

#include "keldra/link/cat_line.h"

namespace keldra {

class Keldra;

class ModeOps {
 public:
  explicit ModeOps(Keldra& keldra) : k_(keldra) {}

  void SetMode(ModeCode mode);
  void ToggleHamGen();
  void ToggleVfoMem();
  void SetSelection(Selection selection);
  void ToggleOffsetDisplay();
  // The option boxes: F3 (then the FSK shift box when the radio ends in
  // FSK) and F5.
  void ChooseMode();
  void ChooseConfiguration();

 private:
  Keldra& k_;
};

}  // namespace keldra
