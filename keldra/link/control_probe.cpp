/*
 * Finds out whether the radio is already captured, and otherwise sends the toggle.
 * Exchange::inControl carries the answer: the status read sets it when the radio replies and
 * reports external control.
 */
#include "keldra/link/control_probe.h"

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "platform/machine.h"

namespace keldra {

namespace {
constexpr int kProbeSettleMs = 200;
}  // namespace

void ControlProbe::TestPreviousControl() {
  RadioStatus& r = radio_;
  if (!exchange_.inControl) {
    notices_.Notice(" - First Testing For Previous Control");
    // Quiet, because a read whose echo fails on every attempt shows a message that would otherwise
    // be fatal.
    activity_.quietMessages = true;
    exchange_.SendAndRead(CmdReadStatus);
    machine_.Delay(kProbeSettleMs);
    activity_.quietMessages = false;
    if (exchange_.inControl) {
      link_.foundInExtControl = true;
      notices_.ClearMessageLine();
      notices_.Notice("Radio previously in EXT control...");
      r.DeriveStatusFlags();
      return;
    }
  }
  // Captures a free radio, or releases a captured one.
  exchange_.SendAndRead(CmdToggleExtControl);
  r.DeriveStatusFlags();
}

}  // namespace keldra
