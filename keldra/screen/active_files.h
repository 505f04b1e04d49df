// The files the operator has loaded: one menu, one log and one memory
// file at a time. The file operations fill this record; the active files
// panel of the main screen shows it.
#pragma once

#include <string>

namespace keldra {

struct ActiveFile {
  std::string name;  // DOS 8.3 name, upper case; kept when the file is unloaded
  bool loaded = false;
};

struct ActiveFiles {
  ActiveFile menu;
  ActiveFile log;
  ActiveFile memory;
  // The panel is shown only while enabled (Alt-F6 toggles it). A file
  // loaded or unloaded asks for Redraw::ActiveFilesPanel: the panel is drawn
  // again on the next pass of the main loop.
  bool panelEnabled = true;
};

}  // namespace keldra
