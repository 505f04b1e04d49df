/*
 * Sends one port's register sequence over the bus, closing the divisor latch before the data
 * register is read.
 */
#include "portinit/program_uart.h"

#include "portinit/port_table.h"

namespace portinit {

void ProgramUart(platform::Machine& machine, uint16_t base, uint16_t divisor, uint8_t lineControl) {
  platform::IoBus& bus = machine.bus;
  auto port = [base](uint16_t offset) { return static_cast<uint16_t>(base + offset); };
  bus.Out(port(kInterrupts), 0x00);
  bus.Out(port(kModemControl), kLoopback);
  bus.Out(port(kLineControl), kLatchOpen);
  bus.Out(port(kData), static_cast<uint8_t>(divisor & 0xFF));
  // The latch is still open, so this is the divisor's high byte, 0 for 24, and enables no
  // interrupts.
  bus.Out(port(kInterrupts), static_cast<uint8_t>(divisor >> 8));
  bus.Out(port(kLineControl), lineControl);  // closes the latch
  bus.In(port(kData));                       // a byte still waiting is taken away
  machine.Delay(kSettleMs);
  bus.In(port(kData));
  bus.Out(port(kModemControl), 0x00);
  bus.Out(port(kInterrupts), 0x00);
}

}  // namespace portinit
