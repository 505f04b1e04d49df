// The active files panel, (55,7)-(80,13): which menu, log and memory files
// are loaded (active_files.h), in Box1 reversed.
//
//   ╓────────────────────────╖
//   ║  ACTIVE FILES LOADED   ║
//   ║  -------------------   ║
//   ║MeNU:   KELDRA.MNU      ║
//   ║LOG:      (none)        ║
//   ║MEMory:   (none)        ║
//   ╙────────────────────────╜
#pragma once

#include "keldra/screen/active_files.h"

namespace keldra {

class ActiveDisplays;
class Palette;
class Popups;
class RedrawSet;
class TextWindow;
class TopLine;

class ActiveFilesPanel {
 public:
  ActiveFilesPanel(Palette& palette, TextWindow& window, TopLine& topLine, Popups& popups,
                   ActiveDisplays& activeDisplays, RedrawSet& redraw);

  // Draws the panel while it is enabled and no active display covers rows
  // 1-13; the redraw request is then done with.
  void DrawActiveFilesPanel();
  // The panel's place cleared in attribute 7.
  void ClearActiveFilesArea();

  // The files the panel shows; the file operations fill it in.
  ActiveFiles files;
  // The panel was drawn and not cleared since: what a screen drawn anew
  // shows again.
  bool drawn() const { return drawn_; }

 private:
  Palette& palette_;
  TextWindow& window_;
  TopLine& topLine_;
  Popups& popups_;
  ActiveDisplays& activeDisplays_;
  RedrawSet& redraw_;
  bool drawn_ = false;
};

}  // namespace keldra
