// The screen settings that KELDRA.CFG and the menu files change: colour
// letters and box pairs, the monochrome scheme, direct video, blinking and
// sound. Each change asks for the redraw of what it colours.
#include "keldra/keldra.h"
#include "keldra/screen/screen.h"

namespace keldra {

namespace {
// The frequency box and the indicators; the clock box.
constexpr int kIndicatorBox = 2;
constexpr int kClockBox = 5;
}  // namespace

void Screen::SetColourLetter(ColourRole role, char letter) {
  switch (role) {
    case ColourRole::HamDial: colours.hamDial = letter; break;
    case ColourRole::GenDial: colours.genDial = letter; break;
    case ColourRole::HiColor: colours.hiColor = letter; break;
    case ColourRole::TxColor: colours.txColor = letter; break;
  }
  frequencyDisplayStale = true;
}

void Screen::SetBoxPair(int n, ColourPair pair) {
  if (n < 0 || n > 9) return;
  const ColourPair before = colours.box[n];
  colours.box[n] = pair;
  if (before.text == pair.text && before.background == pair.background) return;
  if (n == kIndicatorBox) fullRedrawPending = true;
  if (n == kClockBox) clockRedrawPending = true;
}

void Screen::UseMonochrome() {
  adapter.colour = false;
  fullRedrawPending = true;
  clockRedrawPending = true;
}

void Screen::UseDirectVideo() {
  adapter.directWrite = true;
  adapter.snow = false;
}

void Screen::SetBlinkAllowed(bool allowed) {
  blinkDisabled = !allowed;
}

void Screen::SetSound(bool on) {
  soundOn = on;
}

}  // namespace keldra
