// The transmit-frequency monitors of split operation: the spot check while
// the right Shift key is held, and the continuous monitor of the idle loop.
// They tune with the frequency operations' set-and-verify.
#include "keldra/keldra.h"
#include "keldra/link/link.h"

namespace keldra {

void Link::MonitorTxWhileKeyDown() {
  RadioStatus& r = k_.radio;
  if (!r.splitActive) return;
  const Bcd4Freq receiveFreq = r.operatingFreq();
  k_.window.PushWindowState();
  k_.window.ClearMessageLine();
  k_.window.GotoXY(k_.window.WhereX() + 4, k_.window.WhereY());
  k_.window.Write("While KEY Down TX Freq being monitored...");
  k_.window.PopWindowState();
  // In RxV the radio transmits on the working memory, in RxM on the VFO.
  int txPosition = status::kMemoryFreq.position;
  if (r.selection() != Selection::RxV) {
    txPosition = (r.vfoHamSelected ? status::kHamVfoFreq : status::kGenVfoFreq).position;
  }
  k_.frequency.SetFrequencyFromPosition(txPosition);
  while (k_.keys.RightShiftDown()) {
    k_.clock.ClockTick();
    k_.machine.Idle();
  }
  k_.frequency.SetFrequencyChecked(receiveFreq);
  k_.window.PushWindowState();
  k_.window.ClearMessageLine();
  k_.window.PopWindowState();
}

void Link::ShowTxFrequency() {
  if (!k_.activity.continuousTxMonitor) return;
  TxFollowUp();
}

}  // namespace keldra
