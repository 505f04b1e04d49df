// The transmit-frequency monitors of split operation: the spot check while
// the right Shift key is held, and the continuous monitor of the idle loop.
#include "keldra/keldra.h"
#include "keldra/link/link.h"

namespace keldra {

void Link::SetFrequencyChecked(const std::array<uint8_t, 4>& bcd) {
  RadioStatus& r = k_.radio;
  k_.exchange.SendAndRead(WithFrequency(CmdSetFrequency, bcd));
  r.workFreq = r.operatingFreq();
  if (r.continuousTxMonitor) return;
  if (bcd != r.operatingFreq()) {
    k_.screen.ClearMessageLine();
    k_.messages.ShowMessage(MessageCode::BeyondCapability);
  }
}

void Link::SetFrequencyFromPosition(int position) {
  RadioStatus& r = k_.radio;
  const Bcd4Freq wanted = r.FreqAt(position);
  k_.exchange.SendAndRead(WithFrequency(CmdSetFrequency, wanted));
  if (r.operatingFreq() != wanted) k_.messages.ShowMessage(MessageCode::BeyondCapability);
}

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
  SetFrequencyFromPosition(txPosition);
  while (s.RightShiftDown()) {
    k_.clock.ClockTick();
    k_.machine.Idle();
  }
  SetFrequencyChecked(receiveFreq);
  s.PushWindowState();
  s.ClearMessageLine();
  s.PopWindowState();
}

void Link::ShowTxFrequency() {
  if (!k_.radio.continuousTxMonitor) return;
  TxFollowUp();
}

}  // namespace keldra
