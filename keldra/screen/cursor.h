// The shapes of the hardware cursor: hidden, restored, a line or a block,
// and the shape found at start-up, set again when the program ends.
#pragma once

#include <cstdint>

#include "keldra/screen/palette.h"
#include "platform/video.h"

namespace keldra {

class Cursor {
 public:
  Cursor(platform::Video& video, const Palette& palette) : video_(video), palette_(palette) {}

  // The shape found now is the start shape and the one restored.
  void Start();
  void HideCursor();
  void RestoreCursor();
  void LineCursor();
  void BlockCursor();
  void RestoreStartCursor();

  uint8_t startCursorStart = 6;
  uint8_t startCursorEnd = 7;
  uint8_t savedCursorStart = 6;
  uint8_t savedCursorEnd = 7;

 private:
  platform::Video& video_;
  const Palette& palette_;
};

}  // namespace keldra
