/*
 * Writes text into the machine's video memory and reads lines from its keyboard. Print interprets
 * control codes and passes the rest to Put, which stores a cell in the current attribute and moves
 * the cursor; NewLine does the scrolling for both. The cursor lives in Video, in 1-based rows and
 * columns, while attr_ is the console's own and colours later output only.
 */
#include "platform/console.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace platform {

void Console::SetColour(int foreground, int background) {
  SetForeground(foreground);
  int bg = background & 0x0F;
  // Bits 4-6 take the low three background bits and bit 7 the fourth: foreground 7 on background 9
  // gives 0x97.
  attr_ = static_cast<uint8_t>((attr_ & 0x0F) | ((bg & 0x07) << 4) | ((bg & 0x08) != 0 ? 0x80 : 0));
}

void Console::SetForeground(int foreground) {
  attr_ = static_cast<uint8_t>((attr_ & 0xF0) | (foreground & 0x0F));
}

void Console::Locate(int row, int column) {
  Video& video = machine_.video;
  video.cursorRow = std::clamp(row, 1, Video::kRows);
  video.cursorColumn = std::clamp(column, 1, Video::kColumns);
}

int Console::row() const {
  return machine_.video.cursorRow;
}

int Console::column() const {
  return machine_.video.cursorColumn;
}

// Only the one bit changes, so the cursor's start line survives being hidden and shown.
void Console::ShowCursor(bool on) {
  constexpr uint8_t kCursorOff = 0x20;  // bit 5 of the start line
  Video& video = machine_.video;
  video.cursorStart =
      static_cast<uint8_t>(on ? video.cursorStart & ~kCursorOff : video.cursorStart | kCursorOff);
}

void Console::Clear() {
  Video& video = machine_.video;
  for (int r = 1; r <= Video::kRows; ++r) {
    for (int c = 1; c <= Video::kColumns; ++c) video.Put(c, r, {' ', attr_});
  }
  Locate(1, 1);
}

void Console::NewLine() {
  Video& video = machine_.video;
  video.cursorColumn = 1;
  if (video.cursorRow < Video::kRows) {
    ++video.cursorRow;
    return;
  }
  // Scrolls from the top down, so each row is copied before it is overwritten. Copied cells keep
  // their colours; the new bottom row takes the current one.
  for (int r = 1; r < Video::kRows; ++r) {
    for (int c = 1; c <= Video::kColumns; ++c) video.Put(c, r, video.Get(c, r + 1));
  }
  for (int c = 1; c <= Video::kColumns; ++c) video.Put(c, Video::kRows, {' ', attr_});
}

void Console::Put(uint8_t ch) {
  Video& video = machine_.video;
  video.Put(video.cursorColumn, video.cursorRow, {ch, attr_});
  // Wraps as soon as the last column is filled, so a character in the bottom right corner scrolls
  // the screen at once.
  if (++video.cursorColumn > Video::kColumns) NewLine();
}

void Console::Print(std::string_view text) {
  Video& video = machine_.video;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t code = static_cast<uint8_t>(text[i]);
    switch (code) {
      case ch::kBell: Beep(); break;
      case ch::kBackspace:
        // Moves without erasing, which is why InputLine sends a space after it.
        if (video.cursorColumn > 1) --video.cursorColumn;
        break;
      case ch::kEnter:
        // CR LF is one line end; a CR alone goes back to column 1.
        if (i + 1 < text.size() && text[i + 1] == ch::kLineFeed) {
          ++i;
          NewLine();
        } else {
          video.cursorColumn = 1;
        }
        break;
      case ch::kLineFeed: NewLine(); break;
      default: Put(code);
    }
  }
}

Key Console::ReadKey() {
  return machine_.ReadKey();
}

bool Console::KeyWaiting() {
  return machine_.KeyReady();
}

std::optional<std::string> Console::InputLine(std::string_view prompt) {
  Print(prompt);
  std::string line;
  for (;;) {
    const Key key = ReadKey();
    if (key.ch == 0) continue;  // function keys and arrows are not text
    if (key.ch == ch::kEnter) {
      NewLine();
      return line;
    }
    // Ends the input only on an empty line; after text, these keys are dropped with the other
    // control codes below.
    if ((key.ch == ch::kCtrlD || key.ch == ch::kCtrlZ) && line.empty()) {
      NewLine();
      return std::nullopt;
    }
    if (key.ch == ch::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      Print("\b \b");
      continue;
    }
    if (key.ch < 32) continue;
    line += static_cast<char>(key.ch);
    Put(key.ch);
  }
}

void Console::Beep() {
  machine_.Bell();
}

}  // namespace platform
