// The text attribute of the window from colour letters and the palette's
// pairs, reverse video and highlighting with their monochrome fallbacks.
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

void TextWindow::SetTextLetter(char letter) {
  int colour = ColourOfLetter(letter);
  if (colour < 0) return;
  textAttr = static_cast<uint8_t>((textAttr & 0xF0) | colour | (IsUpper(letter) ? 0x08 : 0));
}

// The upper nibble is the background with the blink bit on top: a
// lower-case letter gives a steady background, an upper-case one blinks.
void TextWindow::SetBackgroundLetter(char letter) {
  int colour = ColourOfLetter(letter);
  if (colour < 0) return;
  textAttr = static_cast<uint8_t>((textAttr & 0x0F) | (colour << 4) | (IsUpper(letter) ? 0x80 : 0));
}

void TextWindow::SetColourPair(char text, char background) {
  if (!palette_.adapter.colour) {
    textAttr = 0x07;
    return;
  }
  SetTextLetter(text);
  SetBackgroundLetter(background);
}

void TextWindow::SetBoxColours(int n) {
  if (n >= 0 && n <= 9 && palette_.adapter.colour) {
    SetColourPair(palette_.colours.box[n].text, palette_.colours.box[n].background);
  } else {
    textAttr = 0x0F;
  }
}

// The old background nibble, blink bit included, becomes the text colour
// (the blink bit turning into intensity); the old text colour loses its
// intensity as the new background.
void TextWindow::ReverseVideo() {
  if (!palette_.adapter.colour) {
    textAttr = 0x70;
    return;
  }
  textAttr = static_cast<uint8_t>(((textAttr & 0x07) << 4) | ((textAttr >> 4) & 0x0F));
}

void TextWindow::NormalVideo() {
  textAttr = palette_.adapter.startAttr;
}
void TextWindow::HighIntensity() {
  textAttr |= 0x08;
}
void TextWindow::LowIntensity() {
  textAttr &= static_cast<uint8_t>(~0x08);
}

void TextWindow::SetBlink(bool on) {
  if (palette_.blinkDisabled) return;
  if (on)
    textAttr |= 0x80;
  else
    textAttr &= 0x7F;
}

void TextWindow::SetHighlight(bool on) {
  if (palette_.adapter.colour) {
    SetTextLetter(on ? palette_.colours.hiColor : palette_.colours.txColor);
  } else if (on) {
    ReverseVideo();
  } else {
    NormalVideo();
  }
}
}  // namespace keldra
