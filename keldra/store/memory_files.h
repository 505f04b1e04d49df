// Memory files (.MEM): each line sets the radio up through the statements
// of a menu entry, and a line with CHANNEL=n stores the setup it reached in
// memory channel n. Prepared with a text editor, or written from the
// radio's channels by SAVE (memory_save.h); read at start-up (LOAD=...MEM
// in KELDRA.CFG), from a menu entry when its menu closes, and through the
// load dialogue.
//
//   * 40 m
//   CHANNEL=1 FREQ=0704000 MODE=CWN VFO=HAM
//   CHANNEL=2 FREQ=0710000 MODE=LSB VFO=HAM
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class ActiveFilesPanel;
class EntryStatements;
class Exchange;
class KeyInput;
class Link;
class Memories;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class Setups;
class TextWindow;

class MemoryFiles {
 public:
  MemoryFiles(platform::Machine& machine, RedrawSet& redraw, RadioStatus& radio, Palette& palette,
              TextWindow& window, Popups& popups, KeyInput& keys, ActiveFilesPanel& activeFilesPanel,
              Exchange& exchange, Link& link, Memories& memories, Setups& setups,
              ActiveDisplays& activeDisplays, EntryStatements& entryStatements)
      : machine_(machine),
        redraw_(redraw),
        radio_(radio),
        palette_(palette),
        window_(window),
        popups_(popups),
        keys_(keys),
        activeFilesPanel_(activeFilesPanel),
        exchange_(exchange),
        link_(link),
        memories_(memories),
        setups_(setups),
        entryStatements_(entryStatements),
        activeDisplays_(activeDisplays) {}
  void Reset();

  // Loads memoryFileName into the radio's channels, with the progress popup
  // and the memory display.
  void LoadMemoryFile();
  // The lines of a memory file read already, into the radio as the load
  // puts them; after each line, afterLine (when given) hears its number.
  void LoadMemoryLines(const std::vector<std::string>& lines,
                       const std::function<void(int lineNumber)>& afterLine = {});
  // The load named for start-up, right after the capture: asked first when
  // the radio was under outside control.
  void LoadAtCapture();

  // LOAD=...MEM: the file to load when the menu closes or at capture.
  void NameForLoading(std::string_view name);
  void CancelPendingLoad();

  std::string memoryFileName;
  bool memoryLoadPending = false;

 private:
  // The active files panel shows the file loaded last.
  void NoteMemoryFile(bool loaded);
  platform::Machine& machine_;
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  ActiveFilesPanel& activeFilesPanel_;
  Exchange& exchange_;
  Link& link_;
  Memories& memories_;
  Setups& setups_;
  EntryStatements& entryStatements_;
  ActiveDisplays& activeDisplays_;
};

}  // namespace keldra
