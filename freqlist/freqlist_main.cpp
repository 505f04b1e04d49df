// freqlist: the listing manager for the FT-980.
//
//   freqlist [--simulate] [--com1..--com4 PATH|sim|none] [--help] [--version]
#include <memory>

#include "freqlist/freqlist.h"
#include "ft980sim/sim_line.h"
#include "platform/program.h"
#include "suite_version.h"

int main(int argc, char** argv) {
  platform::ProgramDescription description;
  description.name = "freqlist";
  description.version = suite::kVersion;
  description.purpose =
      "The listing manager: up to 80 named frequencies with their modes, tuned,\n"
      "stepped and scanned on a YAESU FT-980 over its CAT interface on COM1.\n";
  description.notes =
      "The listings are kept in FT-980.DAT in the current directory, read at start\n"
      "and written when the program is left with Q. COM1 runs at 4800 baud, 8 data\n"
      "bits, no parity, 2 stop bits; RTS is never raised. C puts the radio under\n"
      "computer control (and takes it back); until then it echoes without replying.\n";
  // A factory, not an object: each call builds a new SimLine and passes its ownership to the
  // caller.
  description.simulator = [] { return std::make_unique<ft980sim::SimLine>(); };
  // The program object needs a machine, so it is built inside the callback, once RunProgram
  // supplies one. It lives until Run returns, and what RunProgram returns becomes the exit status.
  return platform::RunProgram(argc, argv, description, [](platform::Machine& machine) {
    freqlist::Freqlist program(machine);
    program.Run();
  });
}
