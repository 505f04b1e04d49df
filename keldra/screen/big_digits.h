// The big-digit font of the frequency area: glyphs of 3 x 3 cells built from
// the blocks 219 █ and 220 ▄, drawn from the cursor as their top-left
// corner, and the operating frequency written with them.
//
//   ▄▄▄  ▄▄   ▄▄▄  ▄▄▄  ▄ ▄  ▄▄▄  ▄▄▄  ▄▄▄  ▄▄▄  ▄▄▄
//   █ █   █   ▄▄█  ▄▄█  █▄█  █▄▄  █▄▄    █  █▄█  █▄█
//   █▄█  ▄█▄  █▄▄  ▄▄█    █  ▄▄█  █▄█    █  █▄█    █  ▄
//
// Digits move the cursor 4 columns on, "." (the last one above) 2, " " 4
// without drawing, "B" (a solid block in the colours of Box1) 3. The cursor
// always ends on the glyph's top row.
#pragma once

#include <string_view>

namespace keldra {

class TextWindow;

struct BigDigitLook {
  // A scan or a menu step runs: the glyphs turn light red.
  bool scanning = false;
  // Frequency entry rewrites single digits: the 3 x 3 cells at the cursor
  // are blanked first and "." draws nothing.
  bool erase = false;
};

// One glyph at the cursor of the current window; any character without a
// glyph draws nothing and leaves the cursor where it was.
void DrawBigGlyph(TextWindow& window, char ch, BigDigitLook look);

// The frequency of 8 BCD digits (hundreds of MHz first, units of 10 Hz) in
// the window (1,20)-(39,23), or from (1,1) of the current window with the
// erase flag: leading zeros from the tens of MHz on are blank gaps, points
// follow the MHz and the kHz digits unless they fall among the blanks, and a
// final "0" stands for the units of hertz. The caller's window state is
// kept.
void DrawBigFrequency(TextWindow& window, std::string_view digits, BigDigitLook look);

}  // namespace keldra
