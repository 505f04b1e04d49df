#include "keldra/store/memory_files.h"

#include <string>
#include <vector>

#include "keldra/keldra.h"
#include "keldra/store/entry_statements.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
// Each stored channel is given time on the radio.
constexpr int kStoreWaitMs = 500;
}  // namespace

void MemoryFiles::Reset() {
  memoryFileName.clear();
  memoryLoadPending = false;
  channelNamed = false;
}

void MemoryFiles::NoteMemoryFile(bool loaded) {
  ActiveFile& memory = k_.activeFiles.memory;
  memory.name = UpperCaseAscii(memoryFileName);
  memory.loaded = loaded;
  k_.activeFiles.panelStale = true;
}

void MemoryFiles::NameForLoading(std::string_view name) {
  memoryFileName = std::string(name);
  memoryLoadPending = true;
}

void MemoryFiles::CancelPendingLoad() {
  memoryLoadPending = false;
}

void MemoryFiles::LoadMemoryFile() {
  Screen& s = k_.screen;
  RadioStatus& r = k_.radio;
  platform::Dos& dos = k_.machine.dos;

  // The file is read whole and closed before anything goes to the radio.
  std::vector<std::string> lines;
  const platform::Dos::Handle file = dos.Open(memoryFileName, platform::OpenMode::Read);
  if (file != platform::Dos::kNoHandle) {
    std::string line;
    while (dos.ReadLine(file, line)) lines.push_back(line);
    dos.Close(file);
  }
  dos.TakeResult();
  if (file == platform::Dos::kNoHandle) {
    ScopedPopup popup(s, 13, 10, 67, 12, s.colours.box[4], 2, " File Error ");
    s.SetHighlight(true);
    s.ClearToEndOfLine();
    s.Write("    " + memoryFileName + " not found!     <press any key>");
    s.WaitForKey();
    s.ReadCommandKey();
    popup.Close();
    memoryLoadPending = false;
    NoteMemoryFile(false);
    return;
  }

  ScopedPopup progress(s, 2, 3, 23, 8, {s.colours.txColor, 'k'}, 0, "");
  s.SetHighlight(true);
  s.WriteCentred(std::string(" M E M O R Y  L O A D") + '\0' + "I N" + '\0' + "P R O G R E S S");
  // The lock matters on a memory; on a VFO the toggle would only report
  // an error for a load that goes well.
  if (r.memorySelected && !r.memoryLocked) k_.memories.ToggleMemoryLock();
  k_.exchange.SendAndRead(CmdSelectVfo);
  ActiveDisplays& displays = k_.activeDisplays;
  displays.memoryShown = true;
  k_.activeDisplayShown = true;
  displays.DrawMemoryDisplay(r.memoryChannel() + 1);

  k_.memories.loadingMemoryFile = true;
  for (const std::string& text : lines) {
    StatementLine line(text);
    ApplyEntryStatements(k_, line);
    if (!channelNamed) continue;
    k_.memories.StoreSetupInMemory();
    displays.DrawMemoryDisplay(r.memoryChannel() + 1);
    channelNamed = false;
    k_.machine.Delay(kStoreWaitMs);
  }
  k_.memories.loadingMemoryFile = false;

  channelNamed = false;
  progress.Close();
  // The memory display goes, and the upper area with it.
  displays.memoryShown = false;
  displays.areaChanged = true;
  displays.RefreshActiveArea(false);
  memoryLoadPending = false;
  NoteMemoryFile(true);
  r.modeDisplayStale = true;
  s.frequencyDisplayStale = true;
  s.fullRedrawPending = true;
}

void MemoryFiles::LoadAtCapture() {
  Screen& s = k_.screen;
  if (!memoryLoadPending) return;
  if (k_.radio.foundInExtControl) {
    // The radio was someone else's: its memories are not overwritten
    // without asking.
    {
      SavedWindowState saved(s);
      s.ClearMessageLine();
      s.Write("Load memory file? ");
      s.AskYesNo(true, true);
    }
    s.WaitForKey();
    s.ReadCommandKey();
    const bool yes = !s.lastKeyExtended && (s.lastKey == 'Y' || s.lastKey == platform::ch::kEnter);
    {
      SavedWindowState saved(s);
      s.ClearMessageLine();
    }
    if (!yes) {
      memoryFileName.clear();
      memoryLoadPending = false;
      return;
    }
  }
  LoadMemoryFile();
  k_.setups.ReadAndRemember();
}

}  // namespace keldra
