#include "keldra/screen/active_files_panel.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr int kLeft = 55, kTop = 7, kRight = 80, kBottom = 13;
constexpr int kPanelColours = 1;
constexpr uint8_t kFrameCorner = 214;  // ╓: single horizontal, double vertical
constexpr char kNoneColour = 'K';      // dark grey
constexpr size_t kNameRoom = 16;       // the inside's width after the label

void LabelColours(TextWindow& window) {
  window.SetBoxColours(kPanelColours);
  window.ReverseVideo();
}

// A label and the file's name, or "  (none)" while it is not loaded.
void FileLine(TextWindow& window, const Palette& palette, int row, std::string_view label, const ActiveFile& file, bool nameInTxColour) {
  LabelColours(window);
  window.GotoXY(1, row);
  window.Write(label);
  if (!file.loaded) {
    window.SetTextLetter(kNoneColour);
    window.Write("  (none)");
    return;
  }
  if (nameInTxColour) window.SetTextLetter(palette.colours.txColor);
  window.Write(std::string_view(file.name).substr(0, kNameRoom));
}
}  // namespace

ActiveFilesPanel::ActiveFilesPanel(Keldra& keldra) : k_(keldra) {}

void ActiveFilesPanel::DrawActiveFilesPanel() {
  if (!files.panelEnabled) {
    files.panelStale = false;
    return;
  }
  // Hidden behind an active display, the panel waits for it to go.
  if (k_.activeDisplays.activeDisplayShown) return;
  files.panelStale = false;
  drawn_ = true;

  SavedWindowState saved(k_.window);
  k_.window.Window(kLeft, kTop, kRight, kBottom);
  LabelColours(k_.window);
  k_.popups.DrawBox(true, kFrameCorner);
  k_.window.Write("  ACTIVE FILES LOADED");
  k_.window.GotoXY(1, 2);
  k_.window.Write("  -------------------");
  // A kept message on the top line means a menu entry is in use.
  FileLine(k_.window, k_.palette, 3, "MeNU:   ", files.menu, k_.topLine.keptMessageSet);
  FileLine(k_.window, k_.palette, 4, "LOG:    ", files.log, false);
  FileLine(k_.window, k_.palette, 5, "MEMory: ", files.memory, false);
}

void ActiveFilesPanel::ClearActiveFilesArea() {
  drawn_ = false;
  SavedWindowState saved(k_.window);
  k_.window.Window(kLeft, kTop, kRight, kBottom);
  k_.window.textAttr = 0x07;
  k_.window.ClearWindow();
}

}  // namespace keldra
