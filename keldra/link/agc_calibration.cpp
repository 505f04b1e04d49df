// The AGC line calibration screen: the radio's AGC interface drives CTS,
// and this screen shows the line's state live while the operator adjusts
// the radio or the interface, with the wiring for both connector sizes.
#include <string>

#include "keldra/keldra.h"
#include "keldra/link/link.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr uint8_t kPinHigh = 15;  // a sun: the CTS pin carries a signal
constexpr uint8_t kPinIdle = 'o';

// Rows of the popup's inner window; pins are "o", CTS on pin 5 (25 pin) and
// pin 8 (9 pin), the markers at the positions given in link.h.
constexpr WiringSketchRow kWiringSketch[] = {
    {3, " For 25 pin connectors"},
    {4, "          +---/\\/\\/\\---o/ o---+  <-- To AGC Interface"},
    {5, "          |   +-----GND-------+"},
    {6, "\\ o o o o o o o o o o o o o /"},
    {7, " \\ o o o o o o o o o o o o /"},
    {8, "         CTS GND"},
    {9, "         (5) (7)"},
    {10, " For 9 pin connectors"},
    {11, "          +-------GND-------+"},
    {12, "\\ o o o o o /               |"},
    {13, " \\ o o o o /                |"},
    {14, "       +---/\\/\\/\\---o/ o----+  <-- To AGC Interface"},
    {15, "      CTS (8)   GND (5)"},
};

}  // namespace

bool Link::ReadSignalLine() {
  k_.link.signalDetected = k_.async.CtsHigh(commPort);
  return k_.link.signalDetected;
}

void Link::DrawWiringSketches() {
  // Written by position: a line feed on the last row would scroll the box.
  for (const auto& line : kWiringSketch) {
    k_.window.GotoXY(1, line.row);
    k_.window.Write(line.text);
  }
}

void Link::ShowSignalState(bool high, int innerLeft, int innerTop) {
  {
    SavedWindowState saved(k_.window);
    k_.window.Window(35, 11, 76, 13);
    if (high) {
      k_.sound.Alarm();
      k_.window.SetHighlight(true);
      k_.window.Write("\"SIGNAL DETECTED\" - CTS PIN IS HIGH (+)");
      k_.window.ClearToEndOfLine();
    } else {
      k_.window.Write("          CTS PIN IS LOW (-)");
      k_.window.ClearToEndOfLine();
      // A tone and its lower octave: 200 Hz for 400 ms, then 100 Hz for 200.
      k_.sound.Chirp(200, 400);
    }
  }
  const uint8_t marker = high ? kPinHigh : kPinIdle;
  const uint8_t attr = k_.window.textAttr;
  k_.window.PutCell(innerLeft + kCts25PinColumn - 1, innerTop + kCts25PinRow - 1, {marker, attr});
  k_.window.PutCell(innerLeft + kCts9PinColumn - 1, innerTop + kCts9PinRow - 1, {marker, attr});
}

void Link::CalibrateAgc() {
  platform::Machine& m = k_.machine;
  k_.window.ClearMessageLine();
  k_.window.Write("ESC to exit");
  k_.cursor.HideCursor();
  ScopedPopup popup(k_.popups, 2, 2, 79, 21, k_.palette.colours.box[1], 2, "\xAF C A L I B R A T E  AGC \xAE");
  k_.window.ShrinkWindow();
  const int innerLeft = k_.window.WindowLeft();
  const int innerTop = k_.window.WindowTop();

  k_.sound.Alarm();
  k_.window.Write("Adjust FT-980 and/or AGC interface circuit for change of this display.");
  k_.window.WriteLine();
  k_.window.Write("[COM " + std::to_string(commPort) + "]");
  k_.window.WriteLine();
  DrawWiringSketches();

  bool first = true;
  bool shown = false;
  for (;;) {
    const bool high = ReadSignalLine();
    if (first || high != shown) {
      ShowSignalState(high, innerLeft, innerTop);
      shown = high;
      first = false;
    }
    k_.clock.ClockTick();
    if (m.KeyReady()) {
      k_.keys.ReadCommandKey();
      if (k_.keys.altXSeen || (!k_.keys.lastKeyExtended && k_.keys.lastKey == platform::ch::kEsc)) break;
      continue;
    }
    m.Idle();
  }

  k_.link.signalDetected = false;
  popup.Close();
  k_.window.ClearMessageLine();
  k_.cursor.RestoreCursor();
}

}  // namespace keldra
