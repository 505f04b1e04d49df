/*
 * Reads and writes cells on the active page by 1-based position and selects pages, so one page can
 * be filled while another is shown.
 */
#include "platform/video.h"

namespace platform {

Cell Video::Get(int column, int row) const {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return {};
  // Column 1 of row 2 is index 80.
  return pages_[activePage_][(row - 1) * kColumns + (column - 1)];
}

void Video::Put(int column, int row, Cell cell) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  pages_[activePage_][(row - 1) * kColumns + (column - 1)] = cell;
}

void Video::SetActivePage(int page) {
  if (page >= 0 && page < kPages) activePage_ = page;
}

void Video::SetVisiblePage(int page) {
  if (page >= 0 && page < kPages) visiblePage_ = page;
}

}  // namespace platform
