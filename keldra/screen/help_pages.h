// The four help pages of F1 in a pop-up, turned with PgUp, PgDn, Home, End
// and the arrows; any other key closes them.
#pragma once

#include "platform/machine.h"

namespace keldra {

class Frequency;
class KeyInput;
class Palette;
class Popups;
class RadioStatus;
class Setups;
class TextWindow;

class HelpPages {
 public:
  HelpPages(platform::Machine& machine, RadioStatus& radio, Palette& palette, TextWindow& window,
            Popups& popups, KeyInput& keys, Frequency& frequency, Setups& setups)
      : machine_(machine),
        radio_(radio),
        palette_(palette),
        window_(window),
        popups_(popups),
        keys_(keys),
        frequency_(frequency),
        setups_(setups) {}
  void Show();

 private:
  void DrawPage(int page);
  platform::Machine& machine_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Frequency& frequency_;
  Setups& setups_;
};

}  // namespace keldra
