// The AGC line calibration screen (Alt-F7): the radio's AGC interface
// drives CTS, and this screen shows the line's state live while the
// operator adjusts the radio or the interface, with the wiring for both
// connector sizes.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace keldra {

class ClockDisplay;
class Cursor;
class KeyInput;
class Link;
class Palette;
class Popups;
class Sound;
class TextWindow;

// The two wiring sketches of the calibration screen, one string per row of
// its inner window from row 3 on, and where the CTS pin markers stand.
struct WiringSketchRow {
  int row;
  std::string_view text;
};
inline constexpr int kCts25PinColumn = 11, kCts25PinRow = 6;
inline constexpr int kCts9PinColumn = 8, kCts9PinRow = 13;

class AgcCalibration {
 public:
  AgcCalibration(platform::Machine& machine, Palette& palette, Sound& sound, TextWindow& window,
                 Cursor& cursor, Popups& popups, ClockDisplay& clock, KeyInput& keys, Link& link)
      : machine_(machine),
        palette_(palette),
        sound_(sound),
        window_(window),
        cursor_(cursor),
        popups_(popups),
        clock_(clock),
        keys_(keys),
        link_(link) {}

  // Until Esc (or Alt-X).
  void CalibrateAgc();

 private:
  void DrawWiringSketches();
  void ShowSignalState(bool high, int innerLeft, int innerTop);
  platform::Machine& machine_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  Link& link_;
};

}  // namespace keldra
