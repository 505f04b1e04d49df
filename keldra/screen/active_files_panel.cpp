#include "keldra/screen/active_files_panel.h"

#include "keldra/link/redraw.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"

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
void FileLine(TextWindow& window, const Palette& palette, int row, std::string_view label,
              const ActiveFile& file, bool nameInTxColour) {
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

ActiveFilesPanel::ActiveFilesPanel(Palette& palette, TextWindow& window, TopLine& topLine, Popups& popups,
                                   ActiveDisplays& activeDisplays, RedrawSet& redraw)
    : palette_(palette),
      window_(window),
      topLine_(topLine),
      popups_(popups),
      activeDisplays_(activeDisplays),
      redraw_(redraw) {}

void ActiveFilesPanel::DrawActiveFilesPanel() {
  if (!files.panelEnabled) {
    redraw_.Done(Redraw::ActiveFilesPanel);
    return;
  }
  // Hidden behind an active display, the panel waits for it to go.
  if (activeDisplays_.activeDisplayShown) return;
  redraw_.Done(Redraw::ActiveFilesPanel);
  drawn_ = true;

  SavedWindowState saved(window_);
  window_.Window(kLeft, kTop, kRight, kBottom);
  LabelColours(window_);
  popups_.DrawBox(true, kFrameCorner);
  window_.Write("  ACTIVE FILES LOADED");
  window_.GotoXY(1, 2);
  window_.Write("  -------------------");
  // A kept message on the top line means a menu entry is in use.
  FileLine(window_, palette_, 3, "MeNU:   ", files.menu, topLine_.keptMessageSet);
  FileLine(window_, palette_, 4, "LOG:    ", files.log, false);
  FileLine(window_, palette_, 5, "MEMory: ", files.memory, false);
}

void ActiveFilesPanel::ClearActiveFilesArea() {
  drawn_ = false;
  SavedWindowState saved(window_);
  window_.Window(kLeft, kTop, kRight, kBottom);
  window_.textAttr = 0x07;
  window_.ClearWindow();
}

}  // namespace keldra
