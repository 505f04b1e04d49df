// The big-digit font and the frequency written with it.
#include "keldra/screen/big_digits.h"

#include <gtest/gtest.h>

#include "keldra/link/frequency_text.h"
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::ColourScreen;

// Every glyph once, on a blue background so that the cells a glyph leaves
// alone show; then the same in the scanning colour.
TEST_F(ColourScreen, BigDigitFontAsTheTableDrawsIt) {
  rig.k->window.Window(1, 2, 80, 9);
  rig.k->window.SetColourPair('w', 'b');
  rig.k->window.ClearWindow();
  rig.k->window.GotoXY(2, 1);
  for (char ch : std::string_view("0123456789. B")) DrawBigGlyph(rig.k->window, ch, {});
  rig.k->window.GotoXY(2, 5);
  for (char ch : std::string_view("0123456789. B")) DrawBigGlyph(rig.k->window, ch, {.scanning = true});
  rig.screen().ExpectGolden("big_digit_font");
}

TEST_F(ColourScreen, BigGlyphCursorAndEraseRules) {
  rig.k->window.Window(1, 1, 40, 10);
  rig.k->window.GotoXY(5, 2);
  DrawBigGlyph(rig.k->window, '7', {});
  EXPECT_EQ(rig.k->window.WhereX(), 9);
  EXPECT_EQ(rig.k->window.WhereY(), 2);  // back on the top row
  DrawBigGlyph(rig.k->window, 'x', {});  // no glyph: nothing, the cursor stays
  EXPECT_EQ(rig.k->window.WhereX(), 9);
  DrawBigGlyph(rig.k->window, '.', {});
  EXPECT_EQ(rig.k->window.WhereX(), 11);
  DrawBigGlyph(rig.k->window, 'B', {});
  EXPECT_EQ(rig.k->window.WhereX(), 14);
  EXPECT_EQ(rig.Attr(11, 3), 0x07);  // "B" in Box1

  // The erase flag blanks the glyph's cells first: a "1" over an "8"
  // leaves none of the "8" behind, and a point blanks without moving.
  rig.k->window.GotoXY(20, 2);
  DrawBigGlyph(rig.k->window, '8', {});
  rig.k->window.GotoXY(20, 2);
  DrawBigGlyph(rig.k->window, '1', {.erase = true});
  EXPECT_EQ(rig.screen().Text(20, 2, 3), "▄▄ ");
  EXPECT_EQ(rig.screen().Text(20, 3, 3), " █ ");
  EXPECT_EQ(rig.Attr(22, 2), 0x07);
  rig.k->window.GotoXY(20, 2);
  DrawBigGlyph(rig.k->window, '.', {.erase = true});
  EXPECT_EQ(rig.k->window.WhereX(), 20);
  EXPECT_EQ(rig.screen().Text(20, 4, 3), "   ");
}

struct BigFrequencyCase {
  uint32_t freq10Hz;
  // Rows 20-22, columns 1-36.
  const char* rows[3];
};

TEST_F(ColourScreen, BigFrequencyBlanksLeadingZerosAndTheirPoints) {
  const BigFrequencyCase cases[] = {
      // 14.200.00 MHz reads 14.200.000.
      {1420000,
       {"▄▄  ▄ ▄   ▄▄▄ ▄▄▄ ▄▄▄   ▄▄▄ ▄▄▄ ▄▄▄ ", " █  █▄█   ▄▄█ █ █ █ █   █ █ █ █ █ █ ",
        "▄█▄   █ ▄ █▄▄ █▄█ █▄█ ▄ █▄█ █▄█ █▄█ "}},
      // Below 10 MHz the tens of MHz are a blank gap.
      {705000,
       {"    ▄▄▄   ▄▄▄ ▄▄▄ ▄▄▄   ▄▄▄ ▄▄▄ ▄▄▄ ", "      █   █ █ █▄▄ █ █   █ █ █ █ █ █ ",
        "      █ ▄ █▄█ ▄▄█ █▄█ ▄ █▄█ █▄█ █▄█ "}},
      // Below 1 MHz no MHz point: 500.000 after two gaps.
      {50000,
       {"          ▄▄▄ ▄▄▄ ▄▄▄   ▄▄▄ ▄▄▄ ▄▄▄ ", "          █▄▄ █ █ █ █   █ █ █ █ █ █ ",
        "          ▄▄█ █▄█ █▄█ ▄ █▄█ █▄█ █▄█ "}},
      // The widest: 29.999.990, eight glyphs and two points in 36 columns.
      {2999999,
       {"▄▄▄ ▄▄▄   ▄▄▄ ▄▄▄ ▄▄▄   ▄▄▄ ▄▄▄ ▄▄▄ ", "▄▄█ █▄█   █▄█ █▄█ █▄█   █▄█ █▄█ █ █ ",
        "█▄▄   █ ▄   █   █   █ ▄   █   █ █▄█ "}},
  };
  for (const BigFrequencyCase& c : cases) {
    SCOPED_TRACE(c.freq10Hz);
    rig.FillScreen();
    rig.k->window.FullScreenWindow();
    DrawBigFrequency(rig.k->window, BcdDigits(BcdFromUnits(c.freq10Hz)), {});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.screen().Text(1, 20 + i, 36), c.rows[i]) << "row " << 20 + i;
    // The window (1,20)-(39,23) is cleared around the digits, nothing
    // beyond it is touched, and the caller's window is back.
    EXPECT_EQ(rig.screen().Text(1, 23, 39), std::string(39, ' '));
    EXPECT_EQ(rig.Char(40, 20), 'A' + (20 + 40) % 26);
    EXPECT_EQ(rig.Char(1, 19), 'A' + (19 + 1) % 26);
    EXPECT_EQ(rig.k->window.WindowTop(), 1);
    EXPECT_EQ(rig.Attr(11, 20), 0x0F);
  }
}

}  // namespace
}  // namespace keldra
