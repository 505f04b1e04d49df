#include "keldra/radio/memories.h"

#include <cstdio>
#include <string>

#include "keldra/keldra.h"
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
  k_.exchange.SendAndRead(WithParam(CmdSelectChannel, static_cast<uint8_t>(channel - 1)));
  // On a memory the working memory's frequency (the clarifier's base)
  // comes only with the full status.
  if (k_.radio.memorySelected) k_.exchange.SendAndRead(CmdReadStatus);
}

bool Memories::MemoryLockedGuard() {
  const RadioStatus& r = k_.radio;
  if (!(r.memorySelected && r.memoryLocked)) return false;
  k_.messages.ShowMessage(MessageCode::MemoryLocked);
  k_.keys.SetLastKey(kKeyHandled);
  return true;
}

void Memories::ToggleMemoryLock() {
  RadioStatus& r = k_.radio;
  if (!r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::InvalidInVfoMode);
    return;
  }
  k_.clarifier.RitOff();
  k_.exchange.SendAndRead(CmdToggleMemoryLock);
  if (!memoryNoticeQuiet) k_.window.Write(r.memoryLocked ? "Memory L O C K E D " : "Memory U N L O C K E D");
}

void Memories::StoreSetupInMemory() {
  RadioStatus& r = k_.radio;
  if (r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  if (!loadingMemoryFile) {
    k_.window.Write("Present Setup Stored in Mem Chan #" + std::to_string(r.memoryChannel() + 1));
  }
  k_.exchange.SendAndRead(CmdWriteMemory);
  k_.machine.Delay(kStoreWaitMs);
  k_.exchange.SendAndRead(CmdReadStatus);
  k_.machine.Delay(kStoreWaitMs);
}

void Memories::UseMemoryChannel(bool lock, int channel) {
  RadioStatus& r = k_.radio;
  SelectChannel(channel);
  if (lock) {
    k_.window.Write("In Memory Control: Locked on Channel " + std::to_string(channel));
    k_.exchange.SendAndRead(CmdSelectMem);
    k_.exchange.SendAndRead(CmdReadStatus);
    r.memorySelected = true;
    return;
  }
  if (r.ritOn) k_.clarifier.RitOff();
  k_.setups.CopyMemoryToVfo();
  k_.window.Write("FT-980 Memory Channel " + std::to_string(channel) + " switched into VFO");
  r.memorySelected = false;
}

void Memories::OfferMemoryChannel(int channel) {
  RadioStatus& r = k_.radio;
  if (k_.memories.autoVfo) {
    UseMemoryChannel(false, channel);
    return;
  }
  if (k_.memories.autoMemory) {
    UseMemoryChannel(true, channel);
    return;
  }
  k_.window.ClearMessageLine();
  k_.window.Write("Install FT980 Memory Channel " + std::to_string(channel) + " into VFO? ");
  k_.popups.AskYesNo(true, true);
  k_.window.Write(" [ESC=Abort]");
  if (k_.link.foundInExtControl) {
    while (!k_.machine.KeyReady()) k_.machine.Idle();
  } else {
    k_.keys.WaitForKey();
  }
  k_.keys.ReadCommandKey();
  const uint8_t key = k_.keys.lastKeyExtended ? 0 : k_.keys.lastKey;
  if (key == platform::ch::kEsc || key == '\\') {
    if (ritRestorePending) k_.setups.RestoreSetup();
    ritRestorePending = false;
    k_.messages.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  k_.window.ClearMessageLine();
  UseMemoryChannel(key == 'N', channel);
}

// --- readouts -------------------------------------------------------------------

void Memories::WriteBandName(int position) {
  const uint8_t band = k_.radio.At(position);
  if (band == kBandGen || band == kBandHam) k_.window.Write(BandText(band));
}

void Memories::WriteModeName(int position) {
  k_.window.Write(ModeText(static_cast<ModeCode>(k_.radio.At(position))));
}

void Memories::WriteFskShift() {
  k_.window.Write(" " + std::to_string(FskShiftHz(k_.radio.fskShift())));
}

void Memories::WriteMemTag() {
  const RadioStatus& r = k_.radio;
  k_.window.Write(" MEM ");
  k_.window.WriteChar(r.memoryLocked ? ' ' : 127);
  k_.window.Write(TwoColumns(r.memoryChannel() + 1));
}

void Memories::WriteSelectionName(int position) {
  k_.window.Write(SelectionText(static_cast<Selection>(k_.radio.At(position))));
}

void Memories::WriteChannelLine(int channel) {
  const int base = status::ChannelPosition(channel);
  k_.window.Write(FreqDisplayText(k_.radio.FreqAt(base + 2)));
  k_.window.Write(" ");
  WriteModeName(base);
  k_.window.Write(" ");
  WriteBandName(base + 1);
}

void Memories::WriteChannelList(int count, int highlighted) {
  SavedWindowState saved(k_.window);
  k_.window.FullScreenWindow();
  const uint8_t attr = k_.window.textAttr;
  for (int channel = 1; channel <= count && channel <= kChannels; ++channel) {
    const int column = kListLeft + (channel > kColumnHeight ? kSecondColumn : 0);
    const int row = kListTop + (channel - 1) % kColumnHeight;
    k_.window.textAttr = attr;
    if (channel == highlighted) k_.window.SetHighlight(true);
    k_.window.GotoXY(column, row);
    k_.window.Write(TwoColumns(channel) + ": ");
    WriteChannelLine(channel);
    k_.window.SetHighlight(false);
  }
}

void Memories::ShowMemoryList(bool refresh, int highlighted) {
  if (refresh) {
    k_.exchange.SendAndRead(CmdReadStatus);
    k_.machine.Delay(kStoreWaitMs);
  }
  k_.activeDisplays.DrawMemoryDisplay(highlighted);
}

// --- the picker -------------------------------------------------------------------

void Memories::MemoryDisplayLoop() {
  RadioStatus& r = k_.radio;
  const bool tabsWereOn = r.tabsOn;
  if (tabsWereOn) k_.tabs.SetTabs(false);

  int highlighted = r.memoryChannel() + 1;
  ShowMemoryList(false, highlighted);
  for (;;) {
    k_.keys.WaitForKey();
    k_.keys.ReadCommandKey();
    const uint8_t key = k_.keys.lastKey;
    const bool extended = k_.keys.lastKeyExtended;
    int next = highlighted;
    if (!extended && key == platform::ch::kEnter) {
      OfferMemoryChannel(highlighted);
      k_.clarifier.RitOff();
      break;
    }
    if ((!extended && key == platform::ch::kEsc) || (extended && key == platform::scan::kF7)) {
      k_.window.ClearMessageLine();
      if (key == platform::ch::kEsc && !extended) {
        k_.window.Write("Abort -  ");
        k_.window.Write("Main Command Set In Control");
      } else {
        k_.window.Write("Deactivate Memory Display");
      }
      ShowMemoryList(true, r.memoryChannel() + 1);
      break;
    }
    if (extended && key == platform::scan::kIns) {
      if (r.memorySelected) {
        k_.messages.ShowMessage(MessageCode::InvalidForDisplay);
        continue;
      }
      SelectChannel(highlighted);
      k_.window.ClearMessageLine();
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
      k_.messages.ShowMessage(MessageCode::InvalidForDisplay);
      continue;
    }
    highlighted = next;
    if (r.memorySelected) {
      if (r.ritOn) k_.clarifier.RitOff();
      SelectChannel(highlighted);
    } else {
      k_.window.ClearMessageLine();
      k_.window.Write("VFO Control: Use <Ins> to store VFO in Memory Channel " + std::to_string(highlighted));
    }
    ShowMemoryList(false, highlighted);
  }

  if (r.memorySelected && !r.memoryLocked) {
    memoryNoticeQuiet = true;
    ToggleMemoryLock();
    memoryNoticeQuiet = false;
  }
  if (tabsWereOn) k_.tabs.SetTabs(true);
}

}  // namespace keldra
