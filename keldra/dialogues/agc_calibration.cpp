/*
 * Shows the state of the CTS line live in a popup while the operator adjusts the AGC interface.
 * The wiring sketches are drawn once; then a loop reads the line through Link, redraws the state
 * only when it changes, keeps the clock going and watches for Esc or Alt-X. The pin markers are
 * written over the sketches, so the sketches must come first. On the way out the detected signal
 * is cleared and the popup, message line and cursor are put back.
 */
#include "keldra/dialogues/agc_calibration.h"

#include <string>

#include "keldra/link/link.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr uint8_t kPinHigh = 15;  // a sun: the CTS pin carries a signal
constexpr uint8_t kPinIdle = 'o';

// Rows of the popup's inner window; pins are "o", CTS on pin 5 (25 pin) and
// pin 8 (9 pin), the markers at the positions given in agc_calibration.h.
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

void AgcCalibration::DrawWiringSketches() {
  // Written by position: a line feed on the last row would scroll the box.
  for (const auto& line : kWiringSketch) {
    window_.GotoXY(1, line.row);
    window_.Write(line.text);
  }
}

void AgcCalibration::ShowSignalState(bool high, int innerLeft, int innerTop) {
  {
    // The inner block ends before the markers are drawn: by then the popup's own window is back,
    // and the highlight of the message does not reach textAttr below.
    SavedWindowState saved(window_);
    window_.Window(35, 11, 76, 13);
    if (high) {
      sound_.Alarm();
      window_.SetHighlight(true);
      window_.Write("\"SIGNAL DETECTED\" - CTS PIN IS HIGH (+)");
      window_.ClearToEndOfLine();
    } else {
      window_.Write("          CTS PIN IS LOW (-)");
      window_.ClearToEndOfLine();
      // A tone and its lower octave: 200 Hz for 400 ms, then 100 Hz for 200.
      sound_.Chirp(200, 400);
    }
  }
  const uint8_t marker = high ? kPinHigh : kPinIdle;
  const uint8_t attr = window_.textAttr;
  // Sketch positions count from 1, hence the - 1. With the inner window at column 4, row 4, the 25
  // pin marker lands on column 14, row 9.
  window_.PutCell(innerLeft + kCts25PinColumn - 1, innerTop + kCts25PinRow - 1, {marker, attr});
  window_.PutCell(innerLeft + kCts9PinColumn - 1, innerTop + kCts9PinRow - 1, {marker, attr});
}

void AgcCalibration::CalibrateAgc() {
  platform::Machine& m = machine_;
  window_.ClearMessageLine();
  window_.Write("ESC to exit");
  cursor_.HideCursor();
  ScopedPopup popup(popups_, 2, 2, 79, 21, palette_.colours.box[1], 2, "\xAF C A L I B R A T E  AGC \xAE");
  window_.ShrinkWindow();
  const int innerLeft = window_.WindowLeft();
  const int innerTop = window_.WindowTop();

  sound_.Alarm();
  window_.Write("Adjust FT-980 and/or AGC interface circuit for change of this display.");
  window_.WriteLine();
  window_.Write("[COM " + std::to_string(link_.commPort) + "]");
  window_.WriteLine();
  DrawWiringSketches();

  bool first = true;
  bool shown = false;
  for (;;) {
    const bool high = link_.ReadSignalLine();
    // The line may be low at the start, which equals the initial value of shown; first makes sure
    // that this state is drawn too.
    if (first || high != shown) {
      ShowSignalState(high, innerLeft, innerTop);
      shown = high;
      first = false;
    }
    clock_.ClockTick();
    if (m.KeyReady()) {
      keys_.ReadCommandKey();
      if (keys_.altXSeen || (!keys_.lastKeyExtended && keys_.lastKey == platform::ch::kEsc)) break;
      // Skips the idle call, so that further waiting keys are read at once.
      continue;
    }
    m.Idle();
  }

  link_.signalDetected = false;
  // Closed by hand, not at the end of the scope, so that the message line and cursor are restored
  // after the popup has gone.
  popup.Close();
  window_.ClearMessageLine();
  cursor_.RestoreCursor();
}

}  // namespace keldra
