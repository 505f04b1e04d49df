#include "platform/video.h"

namespace platform {

Cell Video::Get(int column, int row) const {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return {};
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void Video::Put(int column, int row, Cell cell) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  cells_[(row - 1) * kColumns + (column - 1)] = cell;
}

}  // namespace platform
