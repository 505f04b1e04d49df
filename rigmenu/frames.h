// The frames the menu controller writes to the FT-980 (ft980/cat.h
// describes the radio's commands): five bytes in wire order, parameter
// bytes 1 to 4 and then the instruction, with nothing between them. Every
// frame is followed by the status request, which the radio takes as the
// confirmation of the frame before it; its reply is never read.
//
//   plain instruction i       0, 0, 0, 0, i
//   parameter v for i         0, 0, 0, v, i     (IF width, IF shift, FSK)
//   function f                0, 0, 0, f, 10
//   set frequency d1..d8      d7d8, d5d6, d3d4, d1d2, 8   (packed BCD, 10 Hz)
//   status request            0, 0, 0, 0, 11
#pragma once

#include <cstdint>
#include <string_view>

#include "ft980/cat.h"

namespace rigmenu {

using Frame = ft980::WireFrame;

constexpr Frame ParameterFrame(uint8_t instruction, uint8_t value) {
  return ft980::WireOrder(ft980::CatCmd(instruction, value, 0));
}
constexpr Frame PlainFrame(uint8_t instruction) {
  return ParameterFrame(instruction, 0);
}
constexpr Frame SwitchFrame(uint8_t function) {
  return ParameterFrame(ft980::instruction::kFunction, function);
}
inline constexpr Frame kStatusRequestFrame = ft980::WireOrder(ft980::CmdConfirm);

constexpr bool IsSwitchFrame(const Frame& frame) {
  return frame[4] == ft980::instruction::kFunction;
}

// The set-frequency frame for the 8 decimal digits of a frequency in 10 Hz
// units (FrequencyDigits makes them); other texts give the frame of 0 Hz.
Frame FrequencyFrame(std::string_view digits);

}  // namespace rigmenu
