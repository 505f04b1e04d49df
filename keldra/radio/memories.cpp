#include "keldra/radio/memories.h"

#include <cstdio>
#include <string>

#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/memory_display.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr int kColumnHeight = 8;   // channels 1-8 on the left, 9-16 on the right
constexpr int kListLeft = 26;      // screen column of the left list
constexpr int kListTop = 4;        // screen row of channels 1 and 9
constexpr int kSecondColumn = 30;  // the right list stands this much further right
constexpr int kStoreWaitMs = 10;

std::string TwoColumns(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", n);
  return text;
}

}  // namespace

void Memories::SelectChannel(int channel) {
  exchange_.SendAndRead(WithParam(CmdSelectChannel, static_cast<uint8_t>(channel - 1)));
  // On a memory the working memory's frequency (the clarifier's base)
  // comes only with the full status.
  if (radio_.memorySelected) exchange_.SendAndRead(CmdReadStatus);
}

bool Memories::MemoryLockedGuard() {
  const RadioStatus& r = radio_;
  if (!(r.memorySelected && r.memoryLocked)) return false;
  messages_.ShowMessage(MessageCode::MemoryLocked);
  keys_.SetLastKey(kKeyHandled);
  return true;
}

void Memories::ToggleMemoryLock() {
  RadioStatus& r = radio_;
  if (!r.memorySelected) {
    messages_.ShowMessage(MessageCode::InvalidInVfoMode);
    return;
  }
  clarifier_.RitOff();
  exchange_.SendAndRead(CmdToggleMemoryLock);
  if (!memoryNoticeQuiet) window_.Write(r.memoryLocked ? "Memory L O C K E D " : "Memory U N L O C K E D");
}

void Memories::StoreSetupInMemory() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    messages_.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  if (!loadingMemoryFile) {
    window_.Write("Present Setup Stored in Mem Chan #" + std::to_string(r.memoryChannel() + 1));
  }
  exchange_.SendAndRead(CmdWriteMemory);
  machine_.Delay(kStoreWaitMs);
  exchange_.SendAndRead(CmdReadStatus);
  machine_.Delay(kStoreWaitMs);
}

void Memories::UseMemoryChannel(bool lock, int channel) {
  RadioStatus& r = radio_;
  SelectChannel(channel);
  if (lock) {
    window_.Write("In Memory Control: Locked on Channel " + std::to_string(channel));
    exchange_.SendAndRead(CmdSelectMem);
    exchange_.SendAndRead(CmdReadStatus);
    r.memorySelected = true;
    return;
  }
  if (r.ritOn) clarifier_.RitOff();
  setups_.CopyMemoryToVfo();
  window_.Write("FT-980 Memory Channel " + std::to_string(channel) + " switched into VFO");
  r.memorySelected = false;
}

void Memories::OfferMemoryChannel(int channel) {
  if (autoVfo) {
    UseMemoryChannel(false, channel);
    return;
  }
  if (autoMemory) {
    UseMemoryChannel(true, channel);
    return;
  }
  window_.ClearMessageLine();
  window_.Write("Install FT980 Memory Channel " + std::to_string(channel) + " into VFO? ");
  popups_.AskYesNo(true, true);
  window_.Write(" [ESC=Abort]");
  if (link_.foundInExtControl) {
    while (!machine_.KeyReady()) machine_.Idle();
  } else {
    keys_.WaitForKey();
  }
  keys_.ReadCommandKey();
  const uint8_t key = keys_.lastKeyExtended ? 0 : keys_.lastKey;
  if (key == platform::ch::kEsc || key == '\\') {
    if (ritRestorePending) setups_.RestoreSetup();
    ritRestorePending = false;
    messages_.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  window_.ClearMessageLine();
  UseMemoryChannel(key == 'N', channel);
}

// --- readouts -------------------------------------------------------------------

void Memories::WriteBandName(int position) {
  const uint8_t band = radio_.At(position);
  if (band == kBandGen || band == kBandHam) window_.Write(BandText(band));
}

void Memories::WriteModeName(int position) {
  window_.Write(ModeText(static_cast<ModeCode>(radio_.At(position))));
}

void Memories::WriteFskShift() {
  window_.Write(" " + std::to_string(FskShiftHz(radio_.fskShift())));
}

void Memories::WriteMemTag() {
  const RadioStatus& r = radio_;
  window_.Write(" MEM ");
  window_.WriteChar(r.memoryLocked ? ' ' : 127);
  window_.Write(TwoColumns(r.memoryChannel() + 1));
}

void Memories::WriteSelectionName(int position) {
  window_.Write(SelectionText(static_cast<Selection>(radio_.At(position))));
}

void Memories::WriteChannelLine(int channel) {
  const int base = status::ChannelPosition(channel);
  window_.Write(FreqDisplayText(radio_.FreqAt(base + 2)));
  window_.Write(" ");
  WriteModeName(base);
  window_.Write(" ");
  WriteBandName(base + 1);
}

void Memories::WriteChannelList(int count, int highlighted) {
  SavedWindowState saved(window_);
  window_.FullScreenWindow();
  const uint8_t attr = window_.textAttr;
  for (int channel = 1; channel <= count && channel <= kChannels; ++channel) {
    const int column = kListLeft + (channel > kColumnHeight ? kSecondColumn : 0);
    const int row = kListTop + (channel - 1) % kColumnHeight;
    window_.textAttr = attr;
    if (channel == highlighted) window_.SetHighlight(true);
    window_.GotoXY(column, row);
    window_.Write(TwoColumns(channel) + ": ");
    WriteChannelLine(channel);
    window_.SetHighlight(false);
  }
}

void Memories::ShowMemoryList(bool refresh, int highlighted) {
  if (refresh) {
    exchange_.SendAndRead(CmdReadStatus);
    machine_.Delay(kStoreWaitMs);
  }
  activeDisplays_.DrawMemoryDisplay(highlighted);
}

// --- the picker -------------------------------------------------------------------

void Memories::MemoryDisplayLoop() {
  RadioStatus& r = radio_;
  const bool tabsWereOn = r.tabsOn;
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
      OfferMemoryChannel(highlighted);
      clarifier_.RitOff();
      break;
    }
    if ((!extended && key == platform::ch::kEsc) || (extended && key == platform::scan::kF7)) {
      window_.ClearMessageLine();
      if (key == platform::ch::kEsc && !extended) {
        window_.Write("Abort -  ");
        window_.Write("Main Command Set In Control");
      } else {
        window_.Write("Deactivate Memory Display");
      }
      ShowMemoryList(true, r.memoryChannel() + 1);
      break;
    }
    if (extended && key == platform::scan::kIns) {
      if (r.memorySelected) {
        messages_.ShowMessage(MessageCode::InvalidForDisplay);
        continue;
      }
      SelectChannel(highlighted);
      window_.ClearMessageLine();
      StoreSetupInMemory();
      ShowMemoryList(false, highlighted);
      continue;
    }
    const int row = (highlighted - 1) % kColumnHeight;
    const int columnBase = highlighted > kColumnHeight ? kColumnHeight : 0;
    if (extended && key == platform::scan::kHome) {
      next = 1;
    } else if (extended && key == platform::scan::kEnd) {
      next = kChannels;
    } else if (extended && key == platform::scan::kUp) {
      next = columnBase + (row + kColumnHeight - 1) % kColumnHeight + 1;
    } else if (extended && key == platform::scan::kDown) {
      next = columnBase + (row + 1) % kColumnHeight + 1;
    } else if (extended && (key == platform::scan::kLeft || key == platform::scan::kRight)) {
      next = (kColumnHeight - columnBase) + row + 1;
    } else {
      messages_.ShowMessage(MessageCode::InvalidForDisplay);
      continue;
    }
    highlighted = next;
    if (r.memorySelected) {
      if (r.ritOn) clarifier_.RitOff();
      SelectChannel(highlighted);
    } else {
      window_.ClearMessageLine();
      window_.Write("VFO Control: Use <Ins> to store VFO in Memory Channel " + std::to_string(highlighted));
    }
    ShowMemoryList(false, highlighted);
  }

  if (r.memorySelected && !r.memoryLocked) {
    memoryNoticeQuiet = true;
    ToggleMemoryLock();
    memoryNoticeQuiet = false;
  }
  if (tabsWereOn) tabs_.SetTabs(true);
}

}  // namespace keldra
