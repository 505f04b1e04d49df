// Start-up of the screen layer and direct access to the cells of video
// memory.
#include "keldra/screen/screen.h"

#include "keldra/keldra.h"

namespace keldra {

Screen::Screen(Keldra& keldra) : k_(keldra) {
  for (int i = 0; i < kLargeAreas; ++i) large_[i].cells = &largePool_[i * kLargeCells];
  for (int i = 0; i < kSmallAreas; ++i) small_[i].cells = &smallPool_[i * kSmallCells];
}

void Screen::Start() {
  platform::Video& video = k_.machine.video;
  // The adapter detection of a PC reports VGA on a colour terminal and a
  // Hercules card on a monochrome one; nothing else can be seen here.
  adapter = DisplayAdapter{};
  if (video.colour) {
    adapter.adapter = 9;
    adapter.mode = 2;
  } else {
    adapter.adapter = 7;
    adapter.mode = 0;
  }
  adapter.snow = adapter.adapter == 1;
  adapter.colour = adapter.adapter != 7;
  adapter.videoSegment = adapter.adapter == 7 ? 0xB000 : 0xB800;
  adapter.videoPage = 0;
  adapter.directWrite = true;
  adapter.startAttr = 0x07;
  adapter.cursorBottom = (adapter.adapter >= 3 && adapter.adapter <= 10) ? 12 : 6;

  openLarge_ = 0;
  openSmall_ = 0;
  mostRecentLarge_ = true;

  stackDepth_ = 0;
  soundOn = true;
  lastKeyExtended = false;
  altXSeen = false;
  blinkDisabled = false;
  LoadDefaultColours();

  startCursorStart = video.cursorStart;
  startCursorEnd = video.cursorEnd;
  savedCursorStart = video.cursorStart;
  savedCursorEnd = video.cursorEnd;
}

platform::Cell Screen::CellAt(int column, int row) const {
  return k_.machine.video.Get(column, row);
}

void Screen::PutCell(int column, int row, platform::Cell cell) {
  k_.machine.video.Put(column, row, cell);
}

void Screen::PutText(int column, int row, std::string_view text) {
  for (char c : text) {
    if (column > platform::Video::kColumns) break;
    PutCell(column++, row, {static_cast<uint8_t>(c), textAttr});
  }
}

}  // namespace keldra
