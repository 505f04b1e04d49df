// Framed pop-up windows. Each one saves the cells below it in one of two
// large (whole screen) or four small (up to 666 cells) fixed areas together
// with the caller's window state, and gives it all back when it closes;
// pop-ups close strictly in the reverse order of opening across both
// classes, so every area also records which class was most recent before it.
#include "keldra/screen/popups.h"

namespace keldra {

namespace {

struct FrameStyle {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr FrameStyle kFrameStyles[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},       {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}, {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1}, {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
};

}  // namespace

Popups::Popups(TextWindow& window, const Palette& palette) : window_(window), palette_(palette) {
  for (int i = 0; i < kLargeAreas; ++i) large_[i].cells = &largePool_[i * kLargeCells];
  for (int i = 0; i < kSmallAreas; ++i) small_[i].cells = &smallPool_[i * kSmallCells];
}

void Popups::Start() {
  openLarge_ = 0;
  openSmall_ = 0;
  mostRecentLarge_ = true;
}

void Popups::OpenPopup(int x1, int y1, int x2, int y2, char text, char background, int style,
                       std::string_view title) {
  if (x1 < 1 || y1 < 1 || x2 > platform::Video::kColumns || y2 > platform::Video::kRows || x1 > x2 || y1 > y2)
    return;
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  SaveArea* area;
  bool large;
  if (width * height <= kSmallCells && openSmall_ < kSmallAreas) {
    area = &small_[openSmall_++];
    large = false;
  } else if (openLarge_ < kLargeAreas) {
    area = &large_[openLarge_++];
    large = true;
  } else {
    return;
  }
  area->left = static_cast<uint8_t>(x1);
  area->top = static_cast<uint8_t>(y1);
  area->width = static_cast<uint8_t>(width);
  area->height = static_cast<uint8_t>(height);
  area->caller = window_.CurrentState();
  area->previousLarge = mostRecentLarge_;
  mostRecentLarge_ = large;
  platform::Cell* saved = area->cells;
  for (int r = y1; r <= y2; ++r)
    for (int c = x1; c <= x2; ++c) *saved++ = window_.CellAt(c, r);

  window_.Window(x1, y1, x2, y2);
  window_.SetColourPair(text, background);
  window_.ClearWindow();

  // The frame goes straight into the cells: written through a window it
  // would scroll the screen when the pop-up reaches the bottom-right corner.
  const FrameStyle& f = kFrameStyles[style >= 1 && style <= 7 ? style : 0];
  auto put = [this](int c, int r, uint8_t ch) { window_.PutCell(c, r, {ch, window_.textAttr}); };
  put(x2, y1, f.topRight);
  put(x1, y1, f.topLeft);
  for (int c = x1 + 1; c < x2; ++c) put(c, y1, f.horizontal);
  put(x2, y2, f.bottomRight);
  put(x1, y2, f.bottomLeft);
  for (int c = x1 + 1; c < x2; ++c) put(c, y2, f.horizontal);
  for (int r = y1 + 1; r < y2; ++r) {
    put(x1, r, f.vertical);
    put(x2, r, f.vertical);
  }
  if (!title.empty()) {
    int column = (x1 + x2 - static_cast<int>(title.size())) / 2;
    for (char c : title) {
      if (column >= 1 && column <= platform::Video::kColumns) put(column, y1, static_cast<uint8_t>(c));
      ++column;
    }
  }

  if (style >= 1 && style <= 7) window_.Window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  window_.ClearWindow();
}

void Popups::ClosePopup() {
  if (openLarge_ == 0 && openSmall_ == 0) return;
  // The chain of classes always names a class with an open popup; should it
  // not, the other class still holds the most recent one.
  bool large = mostRecentLarge_ ? openLarge_ > 0 : openSmall_ == 0;
  SaveArea& area = large ? large_[openLarge_ - 1] : small_[openSmall_ - 1];
  mostRecentLarge_ = area.previousLarge;
  const platform::Cell* saved = area.cells;
  for (int r = area.top; r < area.top + area.height; ++r)
    for (int c = area.left; c < area.left + area.width; ++c) window_.PutCell(c, r, *saved++);
  window_.ApplyState(area.caller);
  if (large)
    --openLarge_;
  else
    --openSmall_;
}

}  // namespace keldra
