// rigmenu: the FT-980 from a menu of two-letter commands.
//
//   rigmenu [--simulate] [--com1..--com4 PATH|sim|none] [--help] [--version]
#include <memory>

#include "ft980sim/sim_line.h"
#include "platform/program.h"
#include "rigmenu/rigmenu.h"
#include "suite_version.h"

// Describes the program and leaves the rest to RunProgram, which is given the arguments and two
// callbacks: one makes the simulated radio, the other runs the menu on a machine.
int main(int argc, char** argv) {
  platform::ProgramDescription description;
  description.name = "rigmenu";
  description.version = suite::kVersion;
  description.purpose =
      "A YAESU FT-980 on COM1 driven from a menu of two-letter commands, with a\n"
      "schedule of shortwave broadcast stations by UTC hour.\n";
  description.notes =
      "Type a command and Enter: ET first takes external control (it opens COM1\n"
      "at 4800 baud 8N2), QQ hands it back and ends; Ctrl-D at the start of a\n"
      "line ends as QQ does. Frames are written, replies are not read; RTS is\n"
      "never raised.\n";
  // A factory and not an object, so a simulator exists only once this is called.
  description.simulator = [] { return std::make_unique<ft980sim::SimLine>(); };
  // Run does not return; the program ends through Machine::Exit from inside the menu.
  return platform::RunProgram(argc, argv, description,
                              [](platform::Machine& machine) { rigmenu::Rigmenu(machine).Run(); });
}
