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
  ActiveFile& memory = k_.activeFilesPanel.files.memory;
  memory.name = UpperCaseAscii(memoryFileName);
  memory.loaded = loaded;
  k_.activeFilesPanel.files.panelStale = true;
}

void MemoryFiles::NameForLoading(std::string_view name) {
  memoryFileName = std::string(name);
  memoryLoadPending = true;
}

void MemoryFiles::CancelPendingLoad() {
  memoryLoadPending = false;
}

void MemoryFiles::LoadMemoryFile() {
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
    ScopedPopup popup(k_.popups, 13, 10, 67, 12, k_.palette.colours.box[4], 2, " File Error ");
    k_.window.SetHighlight(true);
    k_.window.ClearToEndOfLine();
    k_.window.Write("    " + memoryFileName + " not found!     <press any key>");
    k_.keys.WaitForKey();
    k_.keys.ReadCommandKey();
    popup.Close();
    memoryLoadPending = false;
    NoteMemoryFile(false);
    return;
  }

  ScopedPopup progress(k_.popups, 2, 3, 23, 8, {k_.palette.colours.txColor, 'k'}, 0, "");
  k_.window.SetHighlight(true);
  k_.popups.WriteCentred(std::string(" M E M O R Y  L O A D") + '\0' + "I N" + '\0' + "P R O G R E S S");
  // The lock matters on a memory; on a VFO the toggle would only report
  // an error for a load that goes well.
  if (r.memorySelected && !r.memoryLocked) k_.memories.ToggleMemoryLock();
  k_.exchange.SendAndRead(CmdSelectVfo);
  ActiveDisplays& displays = k_.activeDisplays;
  displays.memoryShown = true;
  k_.activeDisplays.activeDisplayShown = true;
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
  k_.redraw.Request(Redraw::FilterModel);
  k_.redraw.Request(Redraw::FrequencyArea);
  k_.redraw.Request(Redraw::FrequencyArea);
}

void MemoryFiles::LoadAtCapture() {
  if (!memoryLoadPending) return;
  if (k_.link.foundInExtControl) {
    // The radio was someone else's: its memories are not overwritten
    // without asking.
    {
      SavedWindowState saved(k_.window);
      k_.window.ClearMessageLine();
      k_.window.Write("Load memory file? ");
      k_.popups.AskYesNo(true, true);
    }
    k_.keys.WaitForKey();
    k_.keys.ReadCommandKey();
    const bool yes = !k_.keys.lastKeyExtended && (k_.keys.lastKey == 'Y' || k_.keys.lastKey == platform::ch::kEnter);
    {
      SavedWindowState saved(k_.window);
      k_.window.ClearMessageLine();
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
