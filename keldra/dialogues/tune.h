// TUNE: RTS toggled by the operator, and the watchdog-timed TUNE that
// keys a carrier in FSK with its countdown on the top line and always lets
// go.
#pragma once

#include "platform/machine.h"

namespace keldra {

class ClockDisplay;
class Cursor;
class Exchange;
class KeyInput;
class Link;
class Notices;
class RadioStatus;
class TextWindow;
class TxMonitor;

class Tune {
 public:
  Tune(platform::Machine& machine, RadioStatus& radio, TextWindow& window, Cursor& cursor,
       ClockDisplay& clock, KeyInput& keys, Notices& notices, Exchange& exchange, Link& link,
       TxMonitor& txMonitor)
      : machine_(machine),
        radio_(radio),
        window_(window),
        cursor_(cursor),
        clock_(clock),
        keys_(keys),
        notices_(notices),
        exchange_(exchange),
        link_(link),
        txMonitor_(txMonitor) {}

  void TuneToggle();
  void WatchdogTune();

 private:
  platform::Machine& machine_;
  RadioStatus& radio_;
  TextWindow& window_;
  Cursor& cursor_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  Notices& notices_;
  Exchange& exchange_;
  Link& link_;
  TxMonitor& txMonitor_;
};

}  // namespace keldra
