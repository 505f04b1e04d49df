// Frequencies as the operator types them and the schedule holds them: kHz
// texts of 3 to 5 digits ("500", "9720", "15375"), padded to the 8 digits
// of the radio's 10 Hz form ("00050000", "00972000", "01537500"). An answer
// of 8 digits is already in that form and goes as it is. Anything else
// (letters, signs, points, other lengths) is no frequency: its characters
// would not make BCD bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rigmenu {

std::optional<std::string> FrequencyDigits(std::string_view answer);

// A kHz text in MHz as "##.###": " 9.720", "15.375".
std::string MegahertzText(std::string_view kHz);

}  // namespace rigmenu
