/*
 * Writes the status values into rows 1-20, scrolling if they run past row 20, then requests a
 * redraw of that area to replace them.
 */
#include "keldra/screen/status_dump.h"

#include <string>

#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/screen/text_window.h"

namespace keldra {

void StatusDump::DumpStatus() {
  SavedWindowState saved(window_);
  window_.RowsWindow(20);
  window_.GotoXY(1, 16);
  for (int position = 1; position <= kStatusLength; ++position) {
    if (position > 1) window_.Write(" ");
    window_.Write(std::to_string(radio_.At(position)));
  }
  window_.WriteLine();
  redraw_.Request(Redraw::WorkArea);
}

}  // namespace keldra
