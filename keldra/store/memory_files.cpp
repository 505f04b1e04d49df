#include "keldra/store/memory_files.h"

#include <string>
#include <vector>

#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/entry_statements.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
// Each stored channel is given time on the radio.
constexpr int kStoreWaitMs = 500;
}  // namespace

void MemoryFiles::Reset() {
  memoryFileName.clear();
  memoryLoadPending = false;
  entryStatements_.ClearChannelNamed();
}

void MemoryFiles::NoteMemoryFile(bool loaded) {
  ActiveFile& memory = activeFilesPanel_.files.memory;
  memory.name = UpperCaseAscii(memoryFileName);
  memory.loaded = loaded;
  redraw_.Request(Redraw::ActiveFilesPanel);
}

void MemoryFiles::NameForLoading(std::string_view name) {
  memoryFileName = std::string(name);
  memoryLoadPending = true;
}

void MemoryFiles::CancelPendingLoad() {
  memoryLoadPending = false;
}

void MemoryFiles::LoadMemoryFile() {
  platform::Dos& dos = machine_.dos;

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
    ScopedPopup popup(popups_, 13, 10, 67, 12, palette_.colours.box[4], 2, " File Error ");
    window_.SetHighlight(true);
    window_.ClearToEndOfLine();
    window_.Write("    " + memoryFileName + " not found!     <press any key>");
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    popup.Close();
    memoryLoadPending = false;
    NoteMemoryFile(false);
    return;
  }
  LoadMemoryLines(lines);
}

void MemoryFiles::LoadMemoryLines(const std::vector<std::string>& lines,
                                  const std::function<void(int lineNumber)>& afterLine) {
  RadioStatus& r = radio_;
  ScopedPopup progress(popups_, 2, 3, 23, 8, {palette_.colours.txColor, 'k'}, 0, "");
  window_.SetHighlight(true);
  popups_.WriteCentred(std::string(" M E M O R Y  L O A D") + '\0' + "I N" + '\0' + "P R O G R E S S");
  // The lock matters on a memory; on a VFO the toggle would only report
  // an error for a load that goes well.
  if (r.memorySelected && !r.memoryLocked) memories_.ToggleMemoryLock();
  exchange_.SendAndRead(CmdSelectVfo);
  ActiveDisplays& displays = activeDisplays_;
  displays.memoryShown = true;
  activeDisplays_.activeDisplayShown = true;
  displays.DrawMemoryDisplay(r.memoryChannel() + 1);

  memories_.loadingMemoryFile = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    StatementLine line(lines[i]);
    // Only a CHANNEL= of this line stores: not one a menu entry or an
    // earlier line left.
    entryStatements_.ClearChannelNamed();
    entryStatements_.ApplyEntryStatements(line);
    if (entryStatements_.channelNamed()) {
      memories_.StoreSetupInMemory();
      displays.DrawMemoryDisplay(r.memoryChannel() + 1);
      machine_.Delay(kStoreWaitMs);
    }
    if (afterLine) afterLine(static_cast<int>(i) + 1);
  }
  memories_.loadingMemoryFile = false;

  entryStatements_.ClearChannelNamed();
  progress.Close();
  // The memory display goes, and the upper area with it.
  displays.memoryShown = false;
  redraw_.Request(Redraw::ActiveArea);
  displays.RefreshActiveArea(false);
  memoryLoadPending = false;
  NoteMemoryFile(true);
  redraw_.Request(Redraw::FilterModel);
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::FrequencyArea);
}

void MemoryFiles::LoadAtCapture() {
  if (!memoryLoadPending) return;
  if (link_.foundInExtControl) {
    // The radio was someone else's: its memories are not overwritten
    // without asking.
    {
      SavedWindowState saved(window_);
      window_.ClearMessageLine();
      window_.Write("Load memory file? ");
      popups_.AskYesNo(true, true);
    }
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    const bool yes =
        !keys_.lastKeyExtended && (keys_.lastKey == 'Y' || keys_.lastKey == platform::ch::kEnter);
    {
      SavedWindowState saved(window_);
      window_.ClearMessageLine();
    }
    if (!yes) {
      memoryFileName.clear();
      memoryLoadPending = false;
      return;
    }
  }
  LoadMemoryFile();
  setups_.ReadAndRemember();
}

}  // namespace keldra
