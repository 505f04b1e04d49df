#include "keldra/scan/memory_scan.h"

#include <cstdio>
#include <string>

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/memories.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/memory_list.h"
#include "keldra/screen/number_field.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

constexpr int kPromptColumn = 6;
constexpr int kPromptRow = 3;
// Counted from the end of the prompt, this passes the seven characters of <CR>=16 and six of the
// ten blanks, which puts the field inside the gap.
constexpr int kCountCursorBack = 13;
constexpr int kChannelColumn = 12;
constexpr int kActiveAreaBottom = 13;

// The fixed width lets a 1 written after a 16 cover both digits.
std::string TwoColumns(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", n);
  return text;
}

}  // namespace

void MemoryScan::ScanMemories() {
  ScanEngine::Run run(engine_);
  {
    SavedWindowState saved(window_);
    window_.Window(1, 1, 80, kActiveAreaBottom);
    window_.textAttr = 0x07;
    window_.ClearWindow();
  }
  // Escape at a prompt leaves everything as it was: the tabs, and the top
  // of the screen drawn again at the next pass.
  redraw_.Request(Redraw::ActiveArea);
  ScopedPopup popup(popups_, 20, 10, 65, 16, palette_.colours.box[4], 2, "");
  const bool tabsWereOn = engine_.SwitchTabsOff();
  auto abandon = [&] {
    popup.Close();
    engine_.SwitchTabsBackOn(tabsWereOn);
    engine_.Abandon();
  };
  window_.Write("FT-980 I N T E R N A L  M E M O R Y  S C A N ");
  if (!AskLastChannel()) {
    abandon();
    return;
  }
  window_.GotoXY(1, kPromptRow);
  window_.ClearToEndOfLine();
  engine_.memoryScan = true;
  window_.GotoXY(kPromptColumn, kPromptRow);
  if (!engine_.AskHangTime()) {
    abandon();
    return;
  }

  if (radio_.ritOn) clarifier_.RitOff();
  exchange_.SendAndRead(CmdSelectMem);
  if (!radio_.memoryLocked) memories_.ToggleMemoryLock();

  window_.ClearWindow();
  window_.Write("S C A N   Channels 1 thru " + std::to_string(lastChannel));
  window_.GotoXY(4, kPromptRow);
  window_.Write("Chn No: ");
  window_.GotoXY(1, 5);
  char hang[32];
  std::snprintf(hang, sizeof hang, "Channel Hang Time: %.3f Sec", engine_.hangMs / 1000.0);
  window_.Write(hang);
  channel = 0;
  engine_.RunScanLoop(*this);
  // What follows the scan stands on the whole status of the channel it
  // stopped on.
  if (channel != 0) exchange_.SendAndRead(CmdReadStatus);

  popup.Close();
  // The channel the radio stands on (a key typed before the first step
  // leaves it where the memories were).
  if (channel == 0) channel = radio_.memoryChannel() + 1;
  {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.Write("Scan halted at Channel " + TwoColumns(channel) + " ");
  }
  activeDisplays_.ShowMemoryDisplay();
  keys_.NumLockOff();
}

bool MemoryScan::AskLastChannel() {
  window_.GotoXY(kPromptColumn, kPromptRow);
  window_.Write("Scan Chn 1 to Chn:          <CR>=16");
  window_.GotoXY(window_.WhereX() - kCountCursorBack, kPromptRow);
  const double typed =
      numberField_.Read(Memories::kChannels, false, false, window_.AbsoluteX(), window_.AbsoluteY());
  if (numberField_.escaped()) return false;
  // 0, Enter, and a count typed with a minus sign (the field takes one)
  // scan them all: the channel counter never runs past 16.
  lastChannel = typed >= 1 ? static_cast<int>(typed) : Memories::kChannels;
  return true;
}

void MemoryScan::SelectAndShow(int n) {
  channel = n;
  // The scan turned the clarifier off and shows the channel from its
  // record: the full status is read once, when the scan ends.
  memories_.SelectChannelOnly(n);
  window_.GotoXY(kChannelColumn, kPromptRow);
  window_.Write(TwoColumns(n) + " =  ");
  memoryList_.WriteChannelLine(n);
  window_.ClearToEndOfLine();
}

void MemoryScan::Step() {
  // With a last channel of 3 the order is 1, 2, 3, 1.
  SelectAndShow(channel >= lastChannel ? 1 : channel + 1);
  engine_.WaitStep(engine_.hangMs, true);
}

// Shows the channel without the hang time wait that Step adds. The result is always false, whereas
// BandScan returns true when the radio is not on the frequency asked for.
bool MemoryScan::StepByHand(bool forward) {
  if (forward) {
    SelectAndShow(channel >= lastChannel ? 1 : channel + 1);
  } else {
    SelectAndShow(channel <= 1 ? lastChannel : channel - 1);
  }
  return false;
}

}  // namespace keldra
