// Memory files (.MEM): each line sets the radio up through the statements
// of a menu entry, and a line with CHANNEL=n stores the setup it reached in
// memory channel n. Prepared with a text editor; the program only reads
// them, at start-up (LOAD=...MEM in KELDRA.CFG), from a menu entry when its
// menu closes, and through the load dialogue.
//
//   * 40 m
//   CHANNEL=1 FREQ=0704000 MODE=CWN VFO=HAM
//   CHANNEL=2 FREQ=0710000 MODE=LSB VFO=HAM
#pragma once

#include <string>
#include <string_view>

namespace keldra {

class Keldra;

class MemoryFiles {
 public:
  explicit MemoryFiles(Keldra& keldra) : k_(keldra) {}
  void Reset();

  // Loads memoryFileName into the radio's channels, with the progress popup
  // and the memory display.
  void LoadMemoryFile();
  // The load named for start-up, right after the capture: asked first when
  // the radio was under outside control.
  void LoadAtCapture();

  // LOAD=...MEM: the file to load when the menu closes or at capture.
  void NameForLoading(std::string_view name);
  void CancelPendingLoad();

  std::string memoryFileName;
  bool memoryLoadPending = false;
  bool channelNamed = false;  // the line just applied held a valid CHANNEL=

 private:
  // The active files panel shows the file loaded last.
  void NoteMemoryFile(bool loaded);
  Keldra& k_;
};

}  // namespace keldra
