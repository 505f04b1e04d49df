/*
 * Steps the radio up a band in 10 Hz units and starts over from the bottom at the upper limit.
 * ScanBand works out the limits, asks for hang time and step, goes to the lower limit and hands
 * itself to the engine's loop, which moves it on through Step and StepByHand. Those two share
 * position and wrapped.
 */
#include "keldra/scan/band_scan.h"

#include <algorithm>

#include "keldra/link/cat_line.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/tabs.h"
#include "keldra/scan/scan_step_prompt.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"

namespace keldra {

void BandScan::ScanBand() {
  ScanEngine::Run run(engine_);
  if (memories_.MemoryLockedGuard()) return;
  tabs_.ComputeTabLimits();
  {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.Write("<Scan Band> ");
    if (!engine_.AskHangTime()) {
      engine_.Abandon();
      return;
    }
  }
  engine_.memoryScan = false;
  // The prompt moves the radio up one step at once; the scan then starts
  // from the lower limit.
  if (!scanStepPrompt_.AskScanStep() || frequency_.scanStep == 0) {
    engine_.Abandon();
    return;
  }
  if (radio_.ritOn) clarifier_.RitOff();
  GoToLimit(false);
  wrapped = false;
  bandScale_.DrawBandScale();
  messages_.ClearMessageLine();
  engine_.RunScanLoop(*this);
  messages_.ShowMessage(MessageCode::ScanTerminated);
}

int32_t BandScan::step() const {
  return frequency_.scanStep;
}

void BandScan::GoToLimit(bool upper) {
  bandPlan_.GoBandEdge(upper, false);
  position = upper ? tabs_.upperLimit : tabs_.lowerLimit;
}

// The position advances even when the radio refuses the frequency; otherwise the scan would try
// the same one for ever.
void BandScan::MoveTo(int32_t freq10Hz) {
  frequency_.SetFrequencyChecked(BcdFromUnits(static_cast<uint32_t>(freq10Hz)));
  position = freq10Hz;
}

void BandScan::Step() {
  if (position + step() > tabs_.upperLimit) {
    GoToLimit(false);
    bandScale_.DrawBandScale();
    wrapped = true;
  }
  // With limits 100 and 109 and a step of 5, 105 is followed by 100: the wrap has already moved
  // there, and a further move would skip to 105 unheard.
  if (wrapped) {
    wrapped = false;
  } else {
    MoveTo(position + step());
  }
  engine_.SignalHeard();
  engine_.ShowStepAndWait();
}

bool BandScan::StepByHand(bool forward) {
  wrapped = false;
  if (forward && position + step() > tabs_.upperLimit) {
    GoToLimit(false);
    wrapped = true;
  } else if (forward) {
    MoveTo(position + step());
  } else if (position <= tabs_.lowerLimit) {
    GoToLimit(true);
  } else {
    // A step that would overshoot lands on the lower limit, and the next one back goes to the top.
    MoveTo(std::max(position - step(), tabs_.lowerLimit));
  }
  // A frequency the radio refused has been reported.
  return static_cast<int32_t>(UnitsFromBcd(radio_.operatingFreq())) != position;
}

}  // namespace keldra
