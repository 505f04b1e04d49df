// Code page 437, the character set of the PC's text screen: every byte is a
// glyph, the control range 1-31 included. The renderer shows cells through
// this table, and characters typed as UTF-8 come back through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point shown for a CP437 byte (0 and 255 show as a blank).
char32_t Cp437ToUnicode(uint8_t byte);

// The CP437 byte of a typed character from the upper half of the code page
// (128-255), or -1 when the code page has none. ASCII maps to itself; the
// glyphs of the control range are not typed characters and are refused.
int UnicodeToCp437(char32_t codePoint);

// Code page 437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace platform
