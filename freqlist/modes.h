// The mode table: the number the operator types, the text a listing keeps
// and the parameter of the mode frame.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace freqlist {

struct ModeEntry {
  char number;
  std::string_view text;
  uint8_t parameter;
};

inline constexpr std::array<ModeEntry, 8> kModeTable = {{
    {'1', "LSB", 0x10},
    {'2', "USB", 0x11},
    {'3', "CWW", 0x12},
    {'4', "CWN", 0x13},
    {'5', "AMW", 0x14},
    {'6', "AMN", 0x15},
    {'7', "FSK", 0x16},
    {'8', "FM.", 0x17},
}};

// The entry for an answer "1" to "8"; null for any other answer.
constexpr const ModeEntry* ModeOfNumber(std::string_view answer) {
  for (const ModeEntry& mode : kModeTable) {
    if (answer.size() == 1 && answer[0] == mode.number) return &mode;
  }
  return nullptr;
}

// The parameter for a stored mode text; a text not in the table is sent
// as LSB.
constexpr uint8_t ModeParameter(std::string_view modeText) {
  for (const ModeEntry& mode : kModeTable) {
    if (mode.text == modeText) return mode.parameter;
  }
  return kModeTable[0].parameter;
}

// The two lines that show the choice.
inline constexpr std::string_view kModeChoiceLow = "1-LSB 2-USB 3-CWW 4-CWN";
inline constexpr std::string_view kModeChoiceHigh = "5-AMW 6-AMN 7-FSK 8-FM";

}  // namespace freqlist
