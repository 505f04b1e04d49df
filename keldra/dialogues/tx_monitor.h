// The transmit-frequency monitors of split operation: the spot check while
// the right Shift key is held, the continuous monitor of the idle loop, and
// the follow-up after RTS changed. They tune with the frequency operations'
// set-and-verify.
#pragma once

#include "platform/machine.h"

namespace keldra {

class ClockDisplay;
class Exchange;
class Frequency;
class KeyInput;
class RadioStatus;
class TextWindow;
struct Activity;

class TxMonitor {
 public:
  TxMonitor(platform::Machine& machine, Activity& activity, RadioStatus& radio, TextWindow& window,
            ClockDisplay& clock, KeyInput& keys, Exchange& exchange, Frequency& frequency)
      : machine_(machine),
        activity_(activity),
        radio_(radio),
        window_(window),
        clock_(clock),
        keys_(keys),
        exchange_(exchange),
        frequency_(frequency) {}

  void MonitorTxWhileKeyDown();
  void ShowTxFrequency();
  // After RTS changed: the RIT transmit readout, a status read in split, or
  // the operating frequency sent again and checked.
  void TxFollowUp();

 private:
  platform::Machine& machine_;
  Activity& activity_;
  RadioStatus& radio_;
  TextWindow& window_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  Exchange& exchange_;
  Frequency& frequency_;
};

}  // namespace keldra
