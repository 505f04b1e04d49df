// The transmit-frequency monitors of split operation: the spot check while
// the right Shift key is held, and the continuous monitor of the idle loop.
// They tune with the frequency operations' set-and-verify.
#include "keldra/keldra.h"
#include "keldra/link/link.h"

namespace keldra {

void Link::MonitorTxWhileKeyDown() {
  RadioStatus& r = k_.radio;
  Screen& s = k_.screen;
  if (!r.splitActive) return;
  r.workFreq = r.operatingFreq();
  const Bcd4Freq receiveFreq = r.workFreq;
  s.PushWindowState();
  s.ClearMessageLine();
  s.GotoXY(s.WhereX() + 4, s.WhereY());
  s.Write("While KEY Down TX Freq being monitored...");
  s.PopWindowState();
  // In RxV the radio transmits on the working memory, in RxM on the VFO.
  int txPosition = status::kMemoryFreq.position;
  if (r.selection() != Selection::RxV) {
    txPosition = (r.vfoHamSelected ? status::kHamVfoFreq : status::kGenVfoFreq).position;
  }
  k_.frequency.SetFrequencyFromPosition(txPosition);
  while (s.RightShiftDown()) {
    k_.clock.ClockTick();
    k_.machine.Idle();
  }
  k_.frequency.SetFrequencyChecked(receiveFreq);
  s.PushWindowState();
  s.ClearMessageLine();
  s.PopWindowState();
}

void Link::ShowTxFrequency() {
  if (!k_.radio.continuousTxMonitor) return;
  TxFollowUp();
}

}  // namespace keldra
