// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim|none] [--help] [--version]
#include <memory>

#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "platform/program.h"
#include "suite_version.h"

int main(int argc, char** argv) {
  platform::ProgramDescription description;
  description.name = "keldra";
  description.version = suite::kVersion;
  description.purpose = "Computer control of a YAESU FT-980 over its CAT interface.\n";
  description.notes =
      "The radio is expected on COM1 unless KELDRA.CFG says COMM=n or Ctrl-P is\n"
      "pressed at the title screen. Files (KELDRA.CFG, menus, logs) live in the\n"
      "current directory.\n";
  description.simulator = [] { return std::make_unique<ft980sim::SimLine>(); };
  return platform::RunProgram(argc, argv, description, [](platform::Machine& machine) {
    auto program = std::make_unique<keldra::Keldra>(machine);
    program->mainLoop.RunStartup();
  });
}
