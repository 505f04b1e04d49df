/*
 * Scans the marked slots by passing this object to the scan engine's loop, which drives the step
 * overrides. The slot table's current entry is the shared position: an automatic step moves it,
 * recalls that slot, then displays it. Refusals and the hang time prompt come before the scan
 * flags are set.
 */
#include "keldra/scan/slot_scan.h"

#include <cstdio>
#include <string>

#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/memories.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/slots.h"

namespace keldra {

namespace {
constexpr int kSlotsColumn = 36;
constexpr int kSlotColumn = 62;
}  // namespace

void SlotScan::ScanSlots() {
  ScanEngine::Run run(engine_);
  if (memories_.MemoryLockedGuard()) return;
  // Refused before anything changes on the radio.
  if (slots_.table.count < 2) {
    messages_.ShowMessage(MessageCode::TwoSlotsNeeded);
    return;
  }
  const bool tabsWereOn = engine_.SwitchTabsOff();
  {
    // The inner block ends this saved state before the band scale is drawn; the failure path must
    // put the tabs back itself.
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    if (!engine_.AskHangTime()) {
      engine_.SwitchTabsBackOn(tabsWereOn);
      engine_.Abandon();
      return;
    }
  }
  engine_.memoryScan = false;
  engine_.markerScan = true;
  if (radio_.ritOn) clarifier_.RitOff();
  bandScale_.DrawBandScale();
  messages_.ClearMessageLine();
  engine_.RunScanLoop(*this);
  messages_.ShowMessage(MessageCode::ScanTerminated);
}

void SlotScan::ShowSlot() {
  const SlotTable& t = slots_.table;
  SavedWindowState saved(window_);
  window_.RowsWindow(0);
  window_.NormalVideo();
  window_.GotoXY(kSlotsColumn, 1);
  window_.Write(" [Slots 1 thru " + std::to_string(t.count) + "]  SLOT>");
  window_.GotoXY(kSlotColumn, 1);
  // Clearing first removes a longer earlier entry: "(pseudo): " takes ten columns, while slot 3
  // alone prints as "  3".
  window_.ClearToEndOfLine();
  char slot[8];
  std::snprintf(slot, sizeof slot, "%3d", t.current);
  window_.Write(std::string(t.pseudo ? "(pseudo): " : "") + slot);
}

void SlotScan::Step() {
  SlotTable& t = slots_.table;
  t.StepCurrent(false);
  slots_.RecallSlot(t.current);
  ShowSlot();
  engine_.ShowStepAndWait();
  // A key during the first wait skips the second hang period.
  if (engine_.keyDuringWait) return;
  engine_.SignalHeard();
  engine_.ShowStepAndWait();
}

bool SlotScan::StepByHand(bool forward) {
  SavedWindowState saved(window_);
  window_.ClearMessageLine();
  window_.Write("<Scan Marker Mode> ");
  slots_.StepSlot(forward);
  return true;
}

}  // namespace keldra
