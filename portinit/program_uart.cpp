#include "portinit/program_uart.h"

#include "platform/uart8250.h"
#include "portinit/port_table.h"

namespace portinit {

void ProgramUart(platform::Machine& machine, uint16_t base, uint16_t divisor, uint8_t lineControl) {
  using namespace platform::uart;
  platform::IoBus& bus = machine.bus;
  auto port = [base](uint16_t offset) { return static_cast<uint16_t>(base + offset); };
  bus.Out(port(kIer), 0x00);
  bus.Out(port(kMcr), kMcrLoop);  // DTR, RTS, OUT1 and OUT2 off
  bus.Out(port(kLcr), kLcrDlab);
  bus.Out(port(kData), static_cast<uint8_t>(divisor & 0xFF));
  bus.Out(port(kIer), static_cast<uint8_t>(divisor >> 8));
  bus.Out(port(kLcr), lineControl);  // closes the latch
  bus.In(port(kData));               // a byte still waiting is taken away
  machine.Delay(kSettleMs);
  bus.In(port(kData));
  bus.Out(port(kMcr), 0x00);
  bus.Out(port(kIer), 0x00);
}

}  // namespace portinit
