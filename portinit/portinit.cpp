#include "portinit/portinit.h"

#include <string>

#include "platform/console.h"
#include "portinit/port_table.h"
#include "portinit/program_uart.h"

namespace portinit {

void RunPortinit(platform::Machine& machine) {
  platform::Console(machine).Clear();
  for (const PortSetting& port : kPortTable) {
    // DOS standard output: the screen, or a file when it was redirected.
    machine.ConsoleWrite(std::string(port.line) + "\r\n");
    for (int n = 0; n < port.programmings; ++n) {
      if (n > 0) machine.Delay(kSettleMs);
      ProgramUart(machine, port.base, port.divisor, port.lineControl);
    }
  }
}

}  // namespace portinit
