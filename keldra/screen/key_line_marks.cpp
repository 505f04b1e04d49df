/*
 * Writes or blanks the RTS and DTR marks inside a small window of their own. KeyLineChanged
 * handles one line's new state, and DrawKeyLineIndicators reuses it for the lines the link reports
 * high.
 */
#include "keldra/screen/key_line_marks.h"

#include <cstdint>

#include "keldra/link/link.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr int kLineWindowLeft = 65, kLineWindowTop = 20, kLineWindowRight = 80, kLineWindowBottom = 24;
constexpr int kRtsColumn = 1, kDtrColumn = 9;
constexpr uint8_t kUpArrow = 24;
}  // namespace

void KeyLineMarks::KeyLineChanged(KeyLine line, bool high) {
  const bool rts = line == KeyLine::Rts;
  SavedWindowState saved(window_);
  window_.Window(kLineWindowLeft, kLineWindowTop, kLineWindowRight, kLineWindowBottom);
  // Columns count from the window's left edge, so 9 is screen column 73.
  window_.GotoXY(rts ? kRtsColumn : kDtrColumn, 1);
  // Bright on black wherever it is drawn from.
  window_.NormalVideo();
  window_.HighIntensity();
  if (high) {
    window_.WriteChar(kUpArrow);
    window_.Write(rts ? "RTS" : "DTR");
  } else {
    // Four blanks cover the arrow and the three letters.
    window_.Write("    ");
  }
}

void KeyLineMarks::DrawKeyLineIndicators() {
  if (link_.rtsHigh) KeyLineChanged(KeyLine::Rts, true);
  if (link_.dtrHigh) KeyLineChanged(KeyLine::Dtr, true);
}

}  // namespace keldra
