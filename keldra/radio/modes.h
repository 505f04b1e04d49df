// The radio's functions other than its frequency: mode, HAM/GEN VFO, VFO
// or memory operation and the split selections, the offset display.
#pragma once

#include "keldra/link/cat_line.h"

namespace keldra {

class Clarifier;
class Exchange;
class Notices;
class RadioStatus;
class Tabs;

class Modes {
 public:
  Modes(RadioStatus& radio, Notices& notices, Exchange& exchange, Tabs& tabs, Clarifier& clarifier)
      : radio_(radio), notices_(notices), exchange_(exchange), tabs_(tabs), clarifier_(clarifier) {}

  void SetMode(ModeCode mode);
  void ToggleHamGen();
  void ToggleVfoMem();
  void SetSelection(Selection selection);
  void ToggleOffsetDisplay();

 private:
  RadioStatus& radio_;
  Notices& notices_;
  Exchange& exchange_;
  Tabs& tabs_;
  Clarifier& clarifier_;
};

}  // namespace keldra
