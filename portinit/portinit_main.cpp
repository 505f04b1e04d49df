// portinit: puts the UARTs of COM1 to COM4 into a known state.
//
//   portinit [--simulate] [--com1..--com4 PATH|sim|none] [--help] [--version]
#include <memory>

#include "ft980sim/sim_line.h"
#include "platform/program.h"
#include "portinit/portinit.h"
#include "suite_version.h"

// Fills in the program's description and hands it to RunProgram with the function that does the
// work; the result becomes the exit status.
int main(int argc, char** argv) {
  platform::ProgramDescription description;
  description.name = "portinit";
  description.version = suite::kVersion;
  description.purpose =
      "Programs the serial ports COM1-COM4: COM1 and COM4 to 4800 baud, COM2 and\n"
      "COM3 to 9600 baud, 8 data bits, no parity (2 stop bits at 4800, 1 at 9600),\n"
      "every modem line low and the port's interrupts off.\n";
  // The 3 seconds are five programmings of 500 ms, two of them for COM2, plus the 500 ms pause
  // between those two.
  description.notes =
      "A port without a device is written like any other and nothing happens.\n"
      "It takes no input: with its output not on a terminal it writes its four\n"
      "lines there as plain text. It ends with status 0 after about 3 seconds.\n";
  // A factory, so each call makes a new SimLine that the caller owns.
  description.simulator = [] { return std::make_unique<ft980sim::SimLine>(); };
  description.writesAndEnds = true;
  return platform::RunProgram(argc, argv, description,
                              [](platform::Machine& machine) { portinit::RunPortinit(machine); });
}
