// The mode table: the number the operator types, the text a listing keeps
// and the radio's mode.
#pragma once

#include <array>
#include <string_view>

#include "ft980/cat.h"

namespace freqlist {

struct ModeEntry {
  char number;
  std::string_view text;
  ft980::ModeCode mode;
};

inline constexpr std::array<ModeEntry, 8> kModeTable = {{
    {'1', "LSB", ft980::ModeCode::Lsb},
    {'2', "USB", ft980::ModeCode::Usb},
    {'3', "CWW", ft980::ModeCode::Cww},
    {'4', "CWN", ft980::ModeCode::Cwn},
    {'5', "AMW", ft980::ModeCode::Amw},
    {'6', "AMN", ft980::ModeCode::Amn},
    {'7', "FSK", ft980::ModeCode::Fsk},
    {'8', "FM.", ft980::ModeCode::Fm},
}};

// The entry for an answer "1" to "8"; null for any other answer.
constexpr const ModeEntry* ModeOfNumber(std::string_view answer) {
  for (const ModeEntry& mode : kModeTable) {
    if (answer.size() == 1 && answer[0] == mode.number) return &mode;
  }
  return nullptr;
}

// The mode of a stored mode text; a text not in the table is sent as LSB.
constexpr ft980::ModeCode ModeOfText(std::string_view modeText) {
  for (const ModeEntry& mode : kModeTable) {
    if (mode.text == modeText) return mode.mode;
  }
  return kModeTable[0].mode;
}

// The two lines that show the choice.
inline constexpr std::string_view kModeChoiceLow = "1-LSB 2-USB 3-CWW 4-CWN";
inline constexpr std::string_view kModeChoiceHigh = "5-AMW 6-AMN 7-FSK 8-FM";

}  // namespace freqlist
