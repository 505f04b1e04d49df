// The five-byte frames freqlist sends the FT-980, in wire order: P1, P2,
// P3, P4, then the instruction I. The radio echoes each frame; the
// confirmation frame then asks for its reply.
#pragma once

#include <array>
#include <cstdint>

namespace freqlist {

using Frame = std::array<uint8_t, 5>;

inline constexpr Frame CmdToggleExtControl{0x00, 0x00, 0x00, 0x00, 0x00};
inline constexpr Frame CmdSelectGen{0x00, 0x00, 0x00, 0x21, 0x0A};
inline constexpr Frame CmdSelectHam{0x00, 0x00, 0x00, 0x22, 0x0A};
inline constexpr Frame CmdStep100Up{0x00, 0x00, 0x00, 0x18, 0x0A};
inline constexpr Frame CmdStep100Down{0x00, 0x00, 0x00, 0x20, 0x0A};
inline constexpr Frame CmdStep10Up{0x00, 0x00, 0x00, 0x00, 0x02};
inline constexpr Frame CmdStep10Down{0x00, 0x00, 0x00, 0x00, 0x03};
inline constexpr Frame kConfirmation{0x00, 0x00, 0x00, 0x00, 0x0B};

// The mode frame with its parameter from the mode table (10 to 17 hex).
constexpr Frame CmdSetMode(uint8_t parameter) {
  return {0x00, 0x00, 0x00, parameter, 0x0A};
}

// The frequency frame for the packed digit pairs f1 (hundreds and tens of
// MHz) to f4 (100 Hz and 10 Hz): the least significant pair goes first.
constexpr Frame CmdSetFrequency(const std::array<uint8_t, 4>& f) {
  return {f[3], f[2], f[1], f[0], 0x08};
}

}  // namespace freqlist
