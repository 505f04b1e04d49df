// The colour set: colour letters, the ten box pairs, reverse video and
// highlighting (with their monochrome fallbacks), the defaults and the
// colour help page.
#include <string>

#include "keldra/keldra.h"
#include "keldra/screen/screen.h"

namespace keldra {

namespace {

// The order matters: a letter's position is its colour number in the attribute byte, from k = 0 to
// w = 7.
constexpr std::string_view kLetters = "kbgcrmyw";

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

// Gives 0 to 7 for a letter in either case, or -1 for anything else. The case is dropped here, so
// callers look at the letter again for intensity or blink: 'Y' and 'y' both give 6.
int ColourOfLetter(char letter) {
  char lower = IsUpper(letter) ? static_cast<char>(letter - 'A' + 'a') : letter;
  size_t at = kLetters.find(lower);
  return at == std::string_view::npos || lower == 0 ? -1 : static_cast<int>(at);
}

// Replaces the lower nibble and keeps the background and blink bit. An upper-case letter adds
// intensity: 'Y' on 0x17 gives 6 | 8, so 0x1E. An unknown letter changes nothing.
void Screen::SetTextLetter(char letter) {
  int colour = ColourOfLetter(letter);
  if (colour < 0) return;
  textAttr = static_cast<uint8_t>((textAttr & 0xF0) | colour | (IsUpper(letter) ? 0x08 : 0));
}

// The upper nibble is the background with the blink bit on top: a
// lower-case letter gives a steady background, an upper-case one blinks.
void Screen::SetBackgroundLetter(char letter) {
  int colour = ColourOfLetter(letter);
  if (colour < 0) return;
  // 'B' on 0x07 gives 0x10 for blue plus 0x80 for blink, so 0x97.
  textAttr = static_cast<uint8_t>((textAttr & 0x0F) | (colour << 4) | (IsUpper(letter) ? 0x80 : 0));
}

void Screen::SetColourPair(char text, char background) {
  if (!adapter.colour) {
    textAttr = 0x07;
    return;
  }
  // Each call replaces only its own nibble, so an unknown letter leaves that half of the old
  // attribute in place.
  SetTextLetter(text);
  SetBackgroundLetter(background);
}

void Screen::SetBoxColours(int n) {
  if (n >= 0 && n <= 9 && adapter.colour) {
    SetColourPair(colours.box[n].text, colours.box[n].background);
  } else {
    // Bright white on black for a box number outside 0 to 9, and for every box in monochrome.
    textAttr = 0x0F;
  }
}

// The old background nibble, blink bit included, becomes the text colour
// (the blink bit turning into intensity); the old text colour loses its
// intensity as the new background.
void Screen::ReverseVideo() {
  if (!adapter.colour) {
    textAttr = 0x70;
    return;
  }
  // 0x8F becomes 0x78. As the old intensity is lost, reversing twice need not restore the start:
  // 0x1E goes to 0x61 and then to 0x16.
  textAttr = static_cast<uint8_t>(((textAttr & 0x07) << 4) | ((textAttr >> 4) & 0x0F));
}

// Replaces the whole attribute, so HighIntensity or SetBlink must come after it to have an effect.
void Screen::NormalVideo() {
  textAttr = adapter.startAttr;
}
void Screen::HighIntensity() {
  textAttr |= 0x08;
}
void Screen::LowIntensity() {
  textAttr &= static_cast<uint8_t>(~0x08);
}

void Screen::SetBlink(bool on) {
  // While blinking is disabled the attribute stays as it is, for off as well as on.
  if (blinkDisabled) return;
  if (on)
    textAttr |= 0x80;
  else
    textAttr &= 0x7F;
}

void Screen::SetHighlight(bool on) {
  if (adapter.colour) {
    // In colour only the text half changes and the background stays; the monochrome branches
    // replace the whole attribute.
    SetTextLetter(on ? colours.hiColor : colours.txColor);
  } else if (on) {
    ReverseVideo();
  } else {
    NormalVideo();
  }
}

// Overwrites every colour letter and box pair, then only marks the frequency display and the clock
// as due; nothing is drawn here.
void Screen::LoadDefaultColours() {
  colours = kDefaultColours;
  frequencyDisplayStale = true;
  clockRedrawPending = true;
}

// Leaves the pop-up open for the caller to close. Samples change the current attribute, so plain()
// is called again before ordinary text.
void Screen::ColourPage() {
  OpenPopup(1, 1, 33, 24, 'w', 'k', 2, "");
  auto plain = [this] {
    NormalVideo();
    HighIntensity();
  };
  auto line = [this](int row, std::string_view text) {
    GotoXY(1, row);
    Write(text);
  };

  plain();
  // Split after \x19, since a b directly behind it would be taken as part of the hex escape.
  line(1,
       "\x19"
       "b thru w for Background Only\x19");

  struct Sample {
    char letter;
    std::string_view text;
  };
  static constexpr Sample kBackgrounds[] = {{'b', " b    blue"}, {'g', " g   green"}, {'c', " c    cyan"},
                                            {'r', " r     red"}, {'m', " m magenta"}, {'y', " y   brown"},
                                            {'w', " w   white"}, {'k', " k   black"}};
  for (int i = 0; i < 8; ++i) {
    GotoXY(1 + (i % 3) * 10, 2 + i / 3);
    SetColourPair('W', kBackgrounds[i].letter);
    Write(kBackgrounds[i].text);
  }

  plain();
  line(5, "Use any \x18\x18(b thru W)\x19\x19 for Text");

  static constexpr Sample kTexts[] = {{'K', "        grey"}, {'B', "   lite blue"}, {'G', "  lite green"},
                                      {'C', "   lite cyan"}, {'R', "    lite red"}, {'M', "  l. magenta"},
                                      {'Y', "      yellow"}, {'W', " brite white"}};
  // Upper-case letters give the bright text colours, one to a row from 6 to 13; 'K' becomes grey
  // because intensity is added to black.
  for (int i = 0; i < 8; ++i) {
    SetColourPair(kTexts[i].letter, 'k');
    line(6 + i, std::string(1, kTexts[i].letter) + " \xDB\xDB\xDB" + std::string(kTexts[i].text));
  }

  plain();
  line(14, " ==\x19Present KELDRA Colors\x19==");

  for (int n = 0; n < 10; ++n) {
    const ColourPair& pair = colours.box[n];
    // Three pairs to a row: Box4 lands at column 11, row 16, and Box9 alone at column 1, row 18.
    GotoXY(1 + (n % 3) * 10, 15 + n / 3);
    SetColourPair(pair.text, pair.background);
    Write(" Box" + std::to_string(n) + "=" + pair.text + " " + pair.background);
  }
  plain();
  GotoXY(11, 18);
  Write("================");

  GotoXY(5, 19);
  SetColourPair(colours.hamDial, 'k');
  Write(std::string("HamDial=") + colours.hamDial);
  GotoXY(18, 19);
  SetColourPair(colours.genDial, 'k');
  Write(std::string("GenDial=") + colours.genDial);

  plain();
  line(20, "GraphDriver: " + std::to_string(adapter.adapter));
  line(21, "GraphMode:   " + std::to_string(adapter.mode));
  line(22, adapter.directWrite ? "Direct Screen" : "write to BIOS");
}

}  // namespace keldra
