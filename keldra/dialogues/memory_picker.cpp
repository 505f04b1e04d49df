/*
 * Shows the memory channels and lets the operator pick one, store into one or leave. The picker
 * loop keeps its own highlighted channel, counted from 1, while the radio's status counts from 0.
 * On a memory channel the radio follows each move of the highlight; on the VFO only the highlight
 * moves, until Ins or Enter acts on it. Tabs are off while the loop runs.
 */
#include "keldra/dialogues/memory_picker.h"

#include <string>

#include "keldra/dialogues/memory_offer.h"
#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
constexpr int kColumnHeight = 8;  // channels 1-8 on the left, 9-16 on the right
}  // namespace

void MemoryPicker::ToggleMemoryDisplay() {
  if (activeDisplays_.memoryShown) {
    activeDisplays_.CloseMemoryDisplay();
  } else {
    activeDisplays_.OpenMemoryDisplay();
    MemoryDisplayLoop();
    activeDisplays_.ReleaseKeyboard();
  }
  exchange_.SendAndRead(CmdReadStatus);
}

void MemoryPicker::ShowMemoryList(bool refresh, int highlighted) {
  if (refresh) memories_.ReadChannels();
  activeDisplays_.DrawMemoryDisplay(highlighted);
}

void MemoryPicker::MemoryDisplayLoop() {
  RadioStatus& r = radio_;
  const bool tabsWereOn = r.tabsOn;
  // Tabs come back only at the end of this function, so a key that leaves must break out of the
  // loop rather than return.
  if (tabsWereOn) tabs_.SetTabs(false);

  int highlighted = r.memoryChannel() + 1;
  ShowMemoryList(false, highlighted);
  for (;;) {
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    const uint8_t key = keys_.lastKey;
    const bool extended = keys_.lastKeyExtended;
    int next = highlighted;
    if (!extended && key == platform::ch::kEnter) {
      memoryOffer_.OfferMemoryChannel(highlighted);
      clarifier_.RitOff();
      break;
    }
    // Characters and scan codes share lastKey, so each comparison also needs the extended flag.
    if ((!extended && key == platform::ch::kEsc) || (extended && key == platform::scan::kF7)) {
      window_.ClearMessageLine();
      if (key == platform::ch::kEsc && !extended) {
        window_.Write("Abort -  ");
        window_.Write("Main Command Set In Control");
      } else {
        window_.Write("Deactivate Memory Display");
      }
      // Rereads the channels and puts the highlight back on the radio's own channel, dropping a
      // move made under VFO control.
      ShowMemoryList(true, r.memoryChannel() + 1);
      break;
    }
    if (extended && key == platform::scan::kIns) {
      if (r.memorySelected) {
        notices_.ShowMessage(MessageCode::InvalidForDisplay);
        continue;
      }
      // The store call takes no channel number, so the highlighted channel has to be selected
      // first.
      memories_.SelectChannel(highlighted);
      window_.ClearMessageLine();
      memories_.StoreSetupInMemory();
      ShowMemoryList(false, highlighted);
      continue;
    }
    const int row = (highlighted - 1) % kColumnHeight;
    const int columnBase = highlighted > kColumnHeight ? kColumnHeight : 0;
    if (extended && key == platform::scan::kHome) {
      next = 1;
    } else if (extended && key == platform::scan::kEnd) {
      next = Memories::kChannels;
    } else if (extended && key == platform::scan::kUp) {
      // Up and Down wrap within their own column: from channel 9, row is 0 and columnBase 8, so Up
      // gives 8 + 7 + 1 = 16. Adding kColumnHeight - 1 keeps the remainder from going negative.
      next = columnBase + (row + kColumnHeight - 1) % kColumnHeight + 1;
    } else if (extended && key == platform::scan::kDown) {
      next = columnBase + (row + 1) % kColumnHeight + 1;
    } else if (extended && (key == platform::scan::kLeft || key == platform::scan::kRight)) {
      // With two columns, Left and Right both jump to the same row of the other one: 3 goes to
      // 0-based row 2 and so to 11, and 11 back to 3.
      next = (kColumnHeight - columnBase) + row + 1;
    } else {
      notices_.ShowMessage(MessageCode::InvalidForDisplay);
      continue;
    }
    highlighted = next;
    if (r.memorySelected) {
      if (r.ritOn) clarifier_.RitOff();
      memories_.SelectChannel(highlighted);
    } else {
      window_.ClearMessageLine();
      window_.Write("VFO Control: Use <Ins> to store VFO in Memory Channel " + std::to_string(highlighted));
    }
    ShowMemoryList(false, highlighted);
  }

  // The lock call is a toggle, so it runs only when the memory is unlocked; otherwise it would
  // undo the lock.
  if (r.memorySelected && !r.memoryLocked) {
    memories_.memoryNoticeQuiet = true;
    memories_.ToggleMemoryLock();
    memories_.memoryNoticeQuiet = false;
  }
  if (tabsWereOn) tabs_.SetTabs(true);
}

}  // namespace keldra
