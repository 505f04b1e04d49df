// The port dialogue (Ctrl-P at the title screen): the serial ports found,
// the choice of one for the radio, and that port opened.
#pragma once

#include "platform/machine.h"

namespace keldra {

class Async;
class KeyInput;
class Link;
class Palette;
class Popups;
class Sound;
class TextWindow;

class PortChoice {
 public:
  PortChoice(platform::Machine& machine, Palette& palette, Sound& sound, TextWindow& window, Popups& popups,
             KeyInput& keys, Async& async, Link& link)
      : machine_(machine),
        palette_(palette),
        sound_(sound),
        window_(window),
        popups_(popups),
        keys_(keys),
        async_(async),
        link_(link) {}

  // The link's linkFailed tells whether the operator gave up (or there is
  // no port at all).
  void ChoosePort();

 private:
  void ListPorts();
  platform::Machine& machine_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Async& async_;
  Link& link_;
};

}  // namespace keldra
