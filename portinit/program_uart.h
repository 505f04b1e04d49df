// Programs one 8250-family UART: interrupts off, loopback on with every
// modem line low while the divisor and the character format are set, a
// waiting byte taken away before and after the settling pause, then
// loopback off with DTR, RTS, OUT1 and OUT2 low and interrupts still off.
// An address without a UART is written and read all the same.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace portinit {

// The register accesses in exactly this order, with the pause through the
// machine's clock.
void ProgramUart(platform::Machine& machine, uint16_t base, uint16_t divisor, uint8_t lineControl);

}  // namespace portinit
