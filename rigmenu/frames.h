// The frames the menu controller writes to the FT-980: five bytes in wire
// order, parameter bytes 1 to 4 and then the instruction, with nothing
// between them. Every frame is followed by the status request, which the
// radio takes as the confirmation of the frame before it; its reply is
// never read.
//
//   plain instruction i       0, 0, 0, 0, i
//   parameter v for i         0, 0, 0, v, i     (IF width, IF shift, FSK)
//   switch function f         0, 0, 0, f, 10
//   set frequency d1..d8      d7d8, d5d6, d3d4, d1d2, 8   (packed BCD, 10 Hz)
//   status request            0, 0, 0, 0, 11
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rigmenu {

using Frame = std::array<uint8_t, 5>;

enum class Instruction : uint8_t {
  ToggleExtControl = 0,
  Step10Up = 2,
  Step10Down = 3,
  IfWidth = 4,
  IfShift = 5,
  FskShift = 6,
  SetFrequency = 8,
  Ldb = 9,
  Switch = 10,
  StatusRequest = 11,
};

// Function codes of the switch instruction. Memory channels 1-12 are the
// channel number less one in BCD: 0-9, then 16 and 17, which the radio also
// reads as the modes LSB and USB.
namespace function {
inline constexpr uint8_t kModeLsb = 16;  // 16-23: LSB USB CWW CWN AMW AMN FSK FM
inline constexpr uint8_t kModeAmw = 20;
inline constexpr uint8_t kStep100Up = 24;
inline constexpr uint8_t kReceiveOnMemory = 28;
inline constexpr uint8_t kReceiveOnVfo = 29;
inline constexpr uint8_t kMemory = 30;
inline constexpr uint8_t kVfo = 31;
inline constexpr uint8_t kStep100Down = 32;
inline constexpr uint8_t kGeneralVfo = 33;
inline constexpr uint8_t kHamVfo = 34;
inline constexpr uint8_t kTxClarifier = 38;
inline constexpr uint8_t kRxClarifier = 39;
inline constexpr uint8_t kStep5kDown = 43;
inline constexpr uint8_t kStep5kUp = 44;
inline constexpr uint8_t kBandDown = 45;
inline constexpr uint8_t kBandUp = 47;
}  // namespace function

constexpr Frame ParameterFrame(Instruction instruction, uint8_t value) {
  return {0, 0, 0, value, static_cast<uint8_t>(instruction)};
}
constexpr Frame PlainFrame(Instruction instruction) {
  return ParameterFrame(instruction, 0);
}
constexpr Frame SwitchFrame(uint8_t function) {
  return ParameterFrame(Instruction::Switch, function);
}
inline constexpr Frame kStatusRequestFrame = PlainFrame(Instruction::StatusRequest);

constexpr bool IsSwitchFrame(const Frame& frame) {
  return frame[4] == static_cast<uint8_t>(Instruction::Switch);
}

// The set-frequency frame for the 8 decimal digits of a frequency in 10 Hz
// units (FrequencyDigits makes them): each pair of digits is one BCD byte,
// the least significant pair first.
Frame FrequencyFrame(std::string_view digits);

}  // namespace rigmenu
