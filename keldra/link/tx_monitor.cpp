// The transmit-frequency monitors of split operation: the spot check while
// the right Shift key is held, and the continuous monitor of the idle loop.
// They tune with the frequency operations' set-and-verify.
#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

void Link::MonitorTxWhileKeyDown() {
  RadioStatus& r = radio_;
  if (!r.splitActive) return;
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
  while (keys_.RightShiftDown()) {
    clock_.ClockTick();
    machine_.Idle();
  }
  frequency_.SetFrequencyChecked(receiveFreq);
  window_.PushWindowState();
  window_.ClearMessageLine();
  window_.PopWindowState();
}

void Link::ShowTxFrequency() {
  if (!activity_.continuousTxMonitor) return;
  TxFollowUp();
}

}  // namespace keldra
