/*
 * Holds the colour letters and adapter settings the screen code draws with, and requests redraws
 * of the areas that a setting colours. Start resets all of it, so configuration settings have to
 * be applied afterwards. Drawing code reads the public fields directly and branches on IsColour().
 */
#include "keldra/screen/palette.h"

#include <string_view>

namespace keldra {

namespace {
// A letter's position is its colour number: b is 1, r is 4.
constexpr std::string_view kLetters = "kbgcrmyw";

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// The frequency box and the indicators; the clock box.
constexpr int kIndicatorBox = 2;
constexpr int kClockBox = 5;
}  // namespace

// Case is dropped, so 'R' and 'r' both give 4; a caller that needs brightness or blinking must
// look at the letter itself.
int ColourOfLetter(char letter) {
  char lower = IsUpper(letter) ? static_cast<char>(letter - 'A' + 'a') : letter;
  size_t at = kLetters.find(lower);
  return at == std::string_view::npos || lower == 0 ? -1 : static_cast<int>(at);
}

void Palette::Start() {
  // The adapter detection of a PC reports VGA on a colour terminal and a
  // Hercules card on a monochrome one; nothing else can be seen here.
  adapter = DisplayAdapter{};
  if (video_.colour) {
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
  blinkDisabled = false;
  LoadDefaultColours();
}

void Palette::LoadDefaultColours() {
  colours = kDefaultColours;
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::Clock);
}

void Palette::SetColourLetter(ColourRole role, char letter) {
  switch (role) {
    case ColourRole::HamDial: colours.hamDial = letter; break;
    case ColourRole::GenDial: colours.genDial = letter; break;
    case ColourRole::HiColor: colours.hiColor = letter; break;
    case ColourRole::TxColor: colours.txColor = letter; break;
  }
  redraw_.Request(Redraw::FrequencyArea);
}

void Palette::SetBoxPair(int n, ColourPair pair) {
  if (n < 0 || n > 9) return;
  const ColourPair before = colours.box[n];
  colours.box[n] = pair;
  // An unchanged pair asks for no redraw, and a changed one other than 2 and 5 is just stored.
  if (before.text == pair.text && before.background == pair.background) return;
  if (n == kIndicatorBox) redraw_.Request(Redraw::FrequencyArea);
  if (n == kClockBox) redraw_.Request(Redraw::Clock);
}

void Palette::UseMonochrome() {
  // Only the flag behind IsColour() changes; the adapter number and video segment stay as Start
  // set them.
  adapter.colour = false;
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::Clock);
}

void Palette::UseDirectVideo() {
  adapter.directWrite = true;
  adapter.snow = false;
}

void Palette::SetBlinkAllowed(bool allowed) {
  blinkDisabled = !allowed;
}

}  // namespace keldra
