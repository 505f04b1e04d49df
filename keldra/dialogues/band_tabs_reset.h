// Ctrl-W: the question whether every band's tabs go back to their
// defaults, and the reset when the operator does not refuse.
#pragma once

namespace keldra {

class KeyInput;
class Popups;
class Tabs;
class TextWindow;

class BandTabsReset {
 public:
  BandTabsReset(TextWindow& window, Popups& popups, KeyInput& keys, Tabs& tabs)
      : window_(window), popups_(popups), keys_(keys), tabs_(tabs) {}

  // N or Esc keeps the present tabs; any other key resets them.
  void ResetAllBandTabs();

 private:
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Tabs& tabs_;
};

}  // namespace keldra
