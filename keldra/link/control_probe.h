// The probe for an earlier control. The radio toggles external control
// with one command and answers nothing while it is not under external
// control, so a status read that gets no reply tells a free radio from one
// that an earlier run left captured.
#pragma once

#include "platform/machine.h"

namespace keldra {

class Exchange;
class Link;
class Notices;
class RadioStatus;
struct Activity;

class ControlProbe {
 public:
  ControlProbe(platform::Machine& machine, Activity& activity, RadioStatus& radio, Notices& notices,
               Exchange& exchange, Link& link)
      : machine_(machine),
        activity_(activity),
        radio_(radio),
        notices_(notices),
        exchange_(exchange),
        link_(link) {}

  // Out of control: a quiet status read first; a radio that answers was
  // left captured (foundInExtControl) and stays as it is. Otherwise the
  // toggle: it captures a free radio, or hands a captured one back.
  void TestPreviousControl();

 private:
  platform::Machine& machine_;
  Activity& activity_;
  RadioStatus& radio_;
  Notices& notices_;
  Exchange& exchange_;
  Link& link_;
};

}  // namespace keldra
