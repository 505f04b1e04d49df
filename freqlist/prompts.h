// Writing and asking on the console as freqlist does it: texts at a place,
// blanks over a stretch of a row, the key-by-key input field and the
// prompts that read a whole line.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace freqlist {

// Row and column count from 1, 1 at the top left; the current colours.
void WriteAt(platform::Console& console, int row, int column, std::string_view text);
void Blank(platform::Console& console, int row, int column, int width);

// The field shows width small squares (character 254) and takes one key at
// a time, without echo: Backspace takes back the last character, Enter
// ends, the space bar and the double quote are ignored (a listing with
// either could not be read back from the data file), as are other control
// keys and keys without a character; filling the last place ends the input.
// The field is blanked afterwards; the characters typed are the result.
std::string ReadInputField(platform::Console& console, int row, int column, int width);

// The prompt, "?" and a blank at the place, then a line typed with echo up
// to Enter, without the blanks around it.
std::string ReadLineAt(platform::Console& console, int row, int column, std::string_view prompt);

// Letters a-z as A-Z, the rest as they are.
std::string UpperCase(std::string_view text);

}  // namespace freqlist
