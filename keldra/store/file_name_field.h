// The field in which the operator types a DOS file name: only the
// characters a DOS name may hold are taken (no blank, no path separator,
// none of " + , : ; < = > [ ] |), at most 12 of them; others beep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keldra {

class Keldra;

inline constexpr size_t kMaxFileName = 12;

bool InFileNameSet(uint8_t ch);

// Reads a name at the cursor, offering one: Enter as the first key takes
// the offered name, Escape or an extended key gives an empty name, any
// other first key starts a new one. Enter ends; Backspace erases.
std::string ReadFileName(Keldra& k, std::string_view offered);

}  // namespace keldra
