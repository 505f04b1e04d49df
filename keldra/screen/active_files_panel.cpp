#include "keldra/screen/active_files_panel.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr int kLeft = 55, kTop = 7, kRight = 80, kBottom = 13;
constexpr int kPanelColours = 1;
constexpr uint8_t kFrameCorner = 214;  // ╓: single horizontal, double vertical
constexpr char kNoneColour = 'K';      // dark grey
constexpr size_t kNameRoom = 16;       // the inside's width after the label

void LabelColours(Screen& s) {
  s.SetBoxColours(kPanelColours);
  s.ReverseVideo();
}

// A label and the file's name, or "  (none)" while it is not loaded.
void FileLine(Screen& s, int row, std::string_view label, const ActiveFile& file, bool nameInTxColour) {
  LabelColours(s);
  s.GotoXY(1, row);
  s.Write(label);
  if (!file.loaded) {
    s.SetTextLetter(kNoneColour);
    s.Write("  (none)");
    return;
  }
  if (nameInTxColour) s.SetTextLetter(s.colours.txColor);
  s.Write(std::string_view(file.name).substr(0, kNameRoom));
}
}  // namespace

ActiveFilesPanel::ActiveFilesPanel(Keldra& keldra) : k_(keldra) {}

void ActiveFilesPanel::DrawActiveFilesPanel() {
  ActiveFiles& files = k_.activeFiles;
  if (!files.panelEnabled) {
    files.panelStale = false;
    return;
  }
  // Hidden behind an active display, the panel waits for it to go.
  if (k_.activeDisplayShown) return;
  files.panelStale = false;
  drawn_ = true;

  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.Window(kLeft, kTop, kRight, kBottom);
  LabelColours(s);
  s.DrawBox(true, kFrameCorner);
  s.Write("  ACTIVE FILES LOADED");
  s.GotoXY(1, 2);
  s.Write("  -------------------");
  // A kept message on the top line means a menu entry is in use.
  FileLine(s, 3, "MeNU:   ", files.menu, s.keptMessageSet);
  FileLine(s, 4, "LOG:    ", files.log, false);
  FileLine(s, 5, "MEMory: ", files.memory, false);
}

void ActiveFilesPanel::ClearActiveFilesArea() {
  drawn_ = false;
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.Window(kLeft, kTop, kRight, kBottom);
  s.textAttr = 0x07;
  s.ClearWindow();
}

}  // namespace keldra
