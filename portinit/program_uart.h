// Programs one 8250-family UART: interrupts off, loopback on with every
// modem line low while the divisor and the character format are set, a
// waiting byte taken away before and after the settling pause, then
// loopback off with DTR, RTS, OUT1 and OUT2 low and interrupts still off.
// An address without a UART is written and read all the same.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace portinit {

// Offsets from the base address of the registers used.
inline constexpr uint16_t kData = 0;         // receive buffer; divisor low while the latch is open
inline constexpr uint16_t kInterrupts = 1;   // interrupt enable; divisor high while the latch is open
inline constexpr uint16_t kLineControl = 3;  // format; bit 7 opens the divisor latch
inline constexpr uint16_t kModemControl = 4;

inline constexpr uint8_t kLatchOpen = 0x80;
inline constexpr uint8_t kLoopback = 0x10;  // DTR, RTS, OUT1 and OUT2 off

// The register accesses in exactly this order, with the pause through the
// machine's clock.
void ProgramUart(platform::Machine& machine, uint16_t base, uint16_t divisor, uint8_t lineControl);

}  // namespace portinit
