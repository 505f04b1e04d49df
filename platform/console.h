// The text console of the companion programs, as a program of the PC's
// BASIC era drives it: colours and a cursor on the active display page,
// printing with line ends, wrapping and scrolling, clearing, and keyboard
// input of single keys and of whole lines with echo.
//
// Colours are the 16 text colours (0-15) on a background (0-15); a
// background above 7 is written with the attribute's top bit, which shows
// as a bright background while blinking is off (Video::blinkEnabled).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

class Machine;

class Console {
 public:
  explicit Console(Machine& machine) : machine_(machine) {}

  void SetColour(int foreground, int background);
  void SetForeground(int foreground);
  uint8_t attribute() const { return attr_; }
  // 1-based; positions off the screen are clamped.
  void Locate(int row, int column);
  int row() const;
  int column() const;
  // The hardware cursor on or off, its shape kept.
  void ShowCursor(bool on);
  // The whole active page in the current colours, the cursor at the top left.
  void Clear();
  // Text at the cursor: CR and LF as line ends ("\n" alone is CR LF), BEL
  // rings, BS steps back; lines wrap at column 80 and the page scrolls up
  // below row 25.
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {}) {
    Print(text);
    Print("\n");
  }

  // The next key, waiting for it; nothing is echoed.
  Key ReadKey();
  bool KeyWaiting();
  // The prompt, then a line typed with echo: Backspace takes back a
  // character, Enter ends the line (the cursor goes to the next line).
  // Ctrl-D or Ctrl-Z at the start of a line ends the input: nullopt.
  std::optional<std::string> InputLine(std::string_view prompt = {});
  void Beep();

 private:
  void NewLine();
  void Put(uint8_t ch);
  Machine& machine_;
  uint8_t attr_ = 0x07;
};

}  // namespace platform
