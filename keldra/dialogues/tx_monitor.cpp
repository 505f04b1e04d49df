/*
 * Shows or tunes to the transmit frequency: in split while right Shift is held, and in a follow-up
 * after RTS changes. The follow-up is shared with the continuous monitor and looks at RIT first,
 * then split, then plain operation.
 */
#include "keldra/dialogues/tx_monitor.h"

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/frequency_text.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/frequency.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

void TxMonitor::MonitorTxWhileKeyDown() {
  RadioStatus& r = radio_;
  if (!r.splitActive) return;
  // Taken before retuning, because the operating frequency in the status then changes to the
  // transmit one.
  const Bcd4Freq receiveFreq = r.operatingFreq();
  window_.PushWindowState();
  window_.ClearMessageLine();
  window_.GotoXY(window_.WhereX() + 4, window_.WhereY());
  window_.Write("While KEY Down TX Freq being monitored...");
  window_.PopWindowState();
  // In RxV the radio transmits on the working memory, in RxM on the VFO.
  int txPosition = status::kMemoryFreq.position;
  if (r.selection() != Selection::RxV) {
    txPosition = (r.vfoHamSelected ? status::kHamVfoFreq : status::kGenVfoFreq).position;
  }
  frequency_.SetFrequencyFromPosition(txPosition);
  // If the key is already up the loop makes no pass, and the receive frequency is set again at
  // once.
  while (keys_.RightShiftDown()) {
    clock_.ClockTick();
    machine_.Idle();
  }
  frequency_.SetFrequencyChecked(receiveFreq);
  window_.PushWindowState();
  window_.ClearMessageLine();
  window_.PopWindowState();
}

void TxMonitor::ShowTxFrequency() {
  if (!activity_.continuousTxMonitor) return;
  TxFollowUp();
}

void TxMonitor::TxFollowUp() {
  RadioStatus& r = radio_;
  if (r.ritOn) {
    // ShowTxFrequency gets here only with the continuous monitor on, so it shows nothing under
    // RIT; the readout comes only from a direct call.
    if (activity_.continuousTxMonitor) return;
    window_.ClearToEndOfLine();
    window_.GotoXY(window_.WhereX() + 4, window_.WhereY());
    window_.Write(FreqDisplayText(r.hamSelected ? r.hamVfoFreq() : r.genVfoFreq()));
    window_.Write(" RIT Tx Freq");
  } else if (r.splitActive) {
    exchange_.SendAndRead(CmdReadStatus);
  } else {
    frequency_.SetFrequencyChecked(r.operatingFreq());
  }
}

}  // namespace keldra
