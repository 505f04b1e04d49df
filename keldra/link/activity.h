// What the program is doing besides waiting for a key, where the layers
// below need to know it: a scan or a menu step runs (the general statements
// of menu lines are not applied, and keys typed during an exchange are kept
// for the scan's own key checks), the continuous transmit monitor runs (keys
// are kept for it too), a network client's command runs at the idle wait
// (the keys typed meanwhile are the operator's, kept), and the message line is silent (while the
// configuration is read, during the probe for an earlier control, and from
// the moment release begins at exit). One record, owned by the program's
// wiring and handed to whoever sets or reads it.
#pragma once

namespace keldra {

struct Activity {
  bool scanActive = false;
  bool continuousTxMonitor = false;
  bool clientCommand = false;
  bool quietMessages = true;
};

}  // namespace keldra
