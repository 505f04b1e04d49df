// The port initialiser: clears the screen and, for COM1 to COM4 in turn,
// writes a progress line and programs the port's UART from the port table.
// It asks nothing and reads no files; the program ends with exit code 0.
#pragma once

#include "platform/machine.h"

namespace portinit {

void RunPortinit(platform::Machine& machine);

}  // namespace portinit
