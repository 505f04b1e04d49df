// The four standard serial ports as the port initialiser leaves them, in
// the order it takes them:
//
//   port  base  divisor  speed  line control  format
//   COM1  3F8   24       4800   07            8 data bits, no parity, 2 stop
//   COM2  2F8   12       9600   03            8 data bits, no parity, 1 stop
//   COM3  3E8   12       9600   03            8 data bits, no parity, 1 stop
//   COM4  2E8   24       4800   07            8 data bits, no parity, 2 stop
//
// The speed is the UART's 115 200 divided by the divisor; the line control
// value is the word-length code 3 (8 bits) plus 4 for two stop bits, with
// the divisor latch bit (80) left out. COM2 is programmed twice, half a
// second apart.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace portinit {

struct PortSetting {
  std::string_view line;  // the progress line, spelt as the program always has
  uint16_t base;
  uint16_t divisor;
  uint8_t lineControl;
  int programmings;  // how often ProgramUart runs, with a pause between
};

inline constexpr std::array<PortSetting, 4> kPortTable = {{
    {"Initalizing Com1", platform::Machine::kComBase[0], 24, 0x07, 1},
    {"Initalizing Com2", platform::Machine::kComBase[1], 12, 0x03, 2},
    {"Initalizing Com3", platform::Machine::kComBase[2], 12, 0x03, 1},
    {"Initalizing Com4", platform::Machine::kComBase[3], 24, 0x07, 1},
}};

// The settling pause inside ProgramUart and between COM2's programmings.
inline constexpr int kSettleMs = 500;

}  // namespace portinit
