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
  k_.screen.SetLastKey(kKeyHandled);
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
  if (!memoryNoticeQuiet) k_.screen.Write(r.memoryLocked ? "Memory L O C K E D " : "Memory U N L O C K E D");
}

void Memories::StoreSetupInMemory() {
  RadioStatus& r = k_.radio;
  if (r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  if (!loadingMemoryFile) {
    k_.screen.Write("Present Setup Stored in Mem Chan #" + std::to_string(r.memoryChannel() + 1));
  }
  k_.exchange.SendAndRead(CmdWriteMemory);
  k_.machine.Delay(kStoreWaitMs);
  k_.exchange.SendAndRead(CmdReadStatus);
  k_.machine.Delay(kStoreWaitMs);
}

void Memories::UseMemoryChannel(bool lock, int channel) {
  RadioStatus& r = k_.radio;
  Screen& s = k_.screen;
  SelectChannel(channel);
  if (lock) {
    s.Write("In Memory Control: Locked on Channel " + std::to_string(channel));
    k_.exchange.SendAndRead(CmdSelectMem);
    k_.exchange.SendAndRead(CmdReadStatus);
    r.memorySelected = true;
    return;
  }
  if (r.ritOn) k_.clarifier.RitOff();
  k_.setups.CopyMemoryToVfo();
  s.Write("FT-980 Memory Channel " + std::to_string(channel) + " switched into VFO");
  r.memorySelected = false;
}

void Memories::OfferMemoryChannel(int channel) {
  RadioStatus& r = k_.radio;
  Screen& s = k_.screen;
  if (r.autoVfo) {
    UseMemoryChannel(false, channel);
    return;
  }
  if (r.autoMemory) {
    UseMemoryChannel(true, channel);
    return;
  }
  s.ClearMessageLine();
  s.Write("Install FT980 Memory Channel " + std::to_string(channel) + " into VFO? ");
  s.AskYesNo(true, true);
  s.Write(" [ESC=Abort]");
  if (r.foundInExtControl) {
    while (!k_.machine.KeyReady()) k_.machine.Idle();
  } else {
    s.WaitForKey();
  }
  s.ReadCommandKey();
  const uint8_t key = s.lastKeyExtended ? 0 : s.lastKey;
  if (key == platform::ch::kEsc || key == '\\') {
    if (ritRestorePending) k_.setups.RestoreSetup();
    ritRestorePending = false;
    k_.messages.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  s.ClearMessageLine();
  UseMemoryChannel(key == 'N', channel);
}

// --- readouts -------------------------------------------------------------------

void Memories::WriteBandName(int position) {
  const uint8_t band = k_.radio.At(position);
  if (band == kBandGen || band == kBandHam) k_.screen.Write(BandText(band));
}

void Memories::WriteModeName(int position) {
  k_.screen.Write(ModeText(static_cast<ModeCode>(k_.radio.At(position))));
}

void Memories::WriteFskShift() {
  k_.screen.Write(" " + std::to_string(FskShiftHz(k_.radio.fskShift())));
}

void Memories::WriteMemTag() {
  const RadioStatus& r = k_.radio;
  k_.screen.Write(" MEM ");
  k_.screen.WriteChar(r.memoryLocked ? ' ' : 127);
  k_.screen.Write(TwoColumns(r.memoryChannel() + 1));
}

void Memories::WriteSelectionName(int position) {
  k_.screen.Write(SelectionText(static_cast<Selection>(k_.radio.At(position))));
}

void Memories::WriteChannelLine(int channel) {
  const int base = status::ChannelPosition(channel);
  k_.screen.Write(FreqDisplayText(k_.radio.FreqAt(base + 2)));
  k_.screen.Write(" ");
  WriteModeName(base);
  k_.screen.Write(" ");
  WriteBandName(base + 1);
}

void Memories::WriteChannelList(int count, int highlighted) {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.FullScreenWindow();
  const uint8_t attr = s.textAttr;
  for (int channel = 1; channel <= count && channel <= kChannels; ++channel) {
    const int column = kListLeft + (channel > kColumnHeight ? kSecondColumn : 0);
    const int row = kListTop + (channel - 1) % kColumnHeight;
    s.textAttr = attr;
    if (channel == highlighted) s.SetHighlight(true);
    s.GotoXY(column, row);
    s.Write(TwoColumns(channel) + ": ");
    WriteChannelLine(channel);
    s.SetHighlight(false);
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
  Screen& s = k_.screen;
  const bool tabsWereOn = r.tabsOn;
  if (tabsWereOn) k_.tabs.SetTabs(false);

  int highlighted = r.memoryChannel() + 1;
  ShowMemoryList(false, highlighted);
  for (;;) {
    s.WaitForKey();
    s.ReadCommandKey();
    const uint8_t key = s.lastKey;
    const bool extended = s.lastKeyExtended;
    int next = highlighted;
    if (!extended && key == platform::ch::kEnter) {
      OfferMemoryChannel(highlighted);
      k_.clarifier.RitOff();
      break;
    }
    if ((!extended && key == platform::ch::kEsc) || (extended && key == platform::scan::kF7)) {
      s.ClearMessageLine();
      if (key == platform::ch::kEsc && !extended) {
        s.Write("Abort -  ");
        s.Write("Main Command Set In Control");
      } else {
        s.Write("Deactivate Memory Display");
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
      s.ClearMessageLine();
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
      s.ClearMessageLine();
      s.Write("VFO Control: Use <Ins> to store VFO in Memory Channel " + std::to_string(highlighted));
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
