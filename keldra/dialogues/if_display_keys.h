// F8: the IF filter display and its keys. While the display holds the
// keyboard, Up and Down step the IF shift, Left and Right the IF width,
// Home and End centre them, and Enter, B, Esc or F8 give the keyboard back
// to the main loop with the display left standing; F8 from the main loop
// takes it away.
#pragma once

#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class Cursor;
class Exchange;
class IfDisplay;
class IfFilters;
class KeyInput;
class Notices;
class TextWindow;

class IfDisplayKeys {
 public:
  IfDisplayKeys(platform::Machine& machine, TextWindow& window, Cursor& cursor, KeyInput& keys,
                Notices& notices, Exchange& exchange, IfFilters& ifFilters, IfDisplay& ifDisplay,
                ActiveDisplays& activeDisplays)
      : machine_(machine),
        window_(window),
        cursor_(cursor),
        keys_(keys),
        notices_(notices),
        exchange_(exchange),
        ifFilters_(ifFilters),
        ifDisplay_(ifDisplay),
        activeDisplays_(activeDisplays) {}

  // Shows the IF display and runs its keys, or takes the display away (and
  // reads the status).
  void ToggleIfDisplay();
  // The display's keys, until one of them leaves.
  void IfDisplayLoop();

 private:
  platform::Machine& machine_;
  TextWindow& window_;
  Cursor& cursor_;
  KeyInput& keys_;
  Notices& notices_;
  Exchange& exchange_;
  IfFilters& ifFilters_;
  IfDisplay& ifDisplay_;
  ActiveDisplays& activeDisplays_;
};

}  // namespace keldra
