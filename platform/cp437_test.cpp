/*
 * Checks the code page table in both directions, against literal glyph lists, the C library's
 * converter and itself. Bytes 0 and 255 need care throughout, since both show as a space and
 * cannot be told apart by their glyph.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace platform {
namespace {

// The characters the displays draw with, as the screens show them.
TEST(Cp437, DrawingCharactersOfTheDisplays) {
  const std::u32string glyphs = U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╧╨╤╥╙╘╒╓┘┌█▄≈↑↓«»";
  // Paired with the glyphs by position, so a glyph and its byte must be added or removed together.
  const uint8_t bytes[] = {176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,
                           192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 207, 208,
                           209, 210, 211, 212, 213, 214, 217, 218, 219, 220, 247, 24,  25,  174, 175};
  ASSERT_EQ(glyphs.size(), std::size(bytes));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(Cp437ToUnicode(bytes[i]), glyphs[i]) << "byte " << int(bytes[i]);
  }
}

TEST(Cp437, ControlRangeShowsThePcGlyphsAndBlanksShowAsSpace) {
  const std::u32string low = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int b = 0; b < 32; ++b) EXPECT_EQ(Cp437ToUnicode(b), low[b]) << "byte " << b;
  EXPECT_EQ(Cp437ToUnicode(127), U'⌂');
  EXPECT_EQ(Cp437ToUnicode(255), U' ');
  for (int b = 32; b < 127; ++b) EXPECT_EQ(Cp437ToUnicode(b), char32_t(b));
}

// The C library carries its own CP437 converter: the upper half must agree
// with it character for character.
TEST(Cp437, UpperHalfAgreesWithTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter";
  // Byte 255 is left out: the table shows it as a plain space, while its character is U+00A0.
  for (int b = 0x80; b < 0xFF; ++b) {
    char in = static_cast<char>(b);
    char out[4] = {};
    char* inp = &in;
    char* outp = out;
    size_t inLeft = 1, outLeft = 4;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1)) << b;
    // The lowest byte comes first; the fourth is zero for any code point, as they end at 0x10FFFF.
    char32_t expected = uint8_t(out[0]) | uint8_t(out[1]) << 8 | uint8_t(out[2]) << 16;
    EXPECT_EQ(Cp437ToUnicode(b), expected) << "byte " << b;
  }
  iconv_close(cd);
}

TEST(Cp437, EveryCharacterHasItsOwnGlyphExceptTheBlanks) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    // Both blanks would collide with the space of byte 32.
    if (b == 0 || b == 255) continue;
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(b)).second) << "byte " << b;
  }
}

TEST(Cp437, TypedCharactersMapBack) {
  for (int b = 0x80; b < 0xFF; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(b)), b);
  // The loop above stops at 254 because 255 shows as a space, which maps back to 32; only U+00A0
  // leads to 255.
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), 255);
  EXPECT_EQ(UnicodeToCp437(U'A'), 'A');
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(U'☺'), -1);  // a glyph of the control range is no typed key
}

}  // namespace
}  // namespace platform
