// The colours keldra draws with and the display adapter they show on: the
// colour set (ten box pairs, the dial colours, the highlight and text
// colours) as letters k b g c r m y w (upper case is bright text, or a
// blinking background), colour or monochrome, and whether blinking is
// allowed. KELDRA.CFG and the menu files change it; a change asks for the
// redraw of what it colours.
#pragma once

#include <array>
#include <cstdint>

#include "keldra/link/redraw.h"
#include "platform/video.h"

namespace keldra {

// A colour pair: text letter and background letter.
struct ColourPair {
  char text;
  char background;
};

struct ColourSet {
  std::array<ColourPair, 10> box;
  char hamDial;
  char genDial;
  char hiColor;
  char txColor;
};

inline constexpr ColourSet kDefaultColours = {{{{'W', 'y'},
                                                {'w', 'k'},
                                                {'k', 'y'},
                                                {'W', 'c'},
                                                {'Y', 'b'},
                                                {'k', 'c'},
                                                {'k', 'g'},
                                                {'B', 'y'},
                                                {'Y', 'k'},
                                                {'G', 'k'}}},
                                              'C',
                                              'y',
                                              'R',
                                              'Y'};

// The colour of a letter (0-7), or -1 for a character that names none.
int ColourOfLetter(char letter);

struct DisplayAdapter {
  int adapter = 9;  // 1 CGA ... 7 Hercules ... 9 VGA; -2 failed detection
  int mode = 2;     // graphics mode reported with it (colour page only)
  bool colour = true;
  uint16_t videoSegment = 0xB800;
  bool snow = false;
  uint8_t cursorBottom = 12;
  int videoPage = 0;
  bool directWrite = true;
  uint8_t startAttr = 0x07;
};

class Palette {
 public:
  Palette(const platform::Video& video, RedrawSet& redraw) : video_(video), redraw_(redraw) {}

  // The adapter found (VGA on a colour terminal, Hercules on a monochrome
  // one), blinking allowed, the default colours.
  void Start();

  bool IsColour() const { return adapter.colour; }

  // The settings of the configuration and the menu files.
  enum class ColourRole : uint8_t { HamDial, GenDial, HiColor, TxColor };
  void SetColourLetter(ColourRole role, char letter);
  // Pair n (0-9); a change of box 2 or box 5 redraws what they colour.
  void SetBoxPair(int n, ColourPair pair);
  void UseMonochrome();
  void UseDirectVideo();
  void SetBlinkAllowed(bool allowed);
  void LoadDefaultColours();

  ColourSet colours = kDefaultColours;
  DisplayAdapter adapter;
  bool blinkDisabled = false;

 private:
  const platform::Video& video_;
  RedrawSet& redraw_;
};

}  // namespace keldra
