// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim|none] [--sim-signal MHZ,...]
//          [--help] [--version]
#include <cstdint>
#include <memory>
#include <vector>

#include "ft980sim/options.h"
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
  // The stations the built-in simulator hears: its AGC line (CTS) is high
  // near them, so that a scan can be seen to stop without a radio.
  std::vector<uint32_t> simSignals;
  description.options.push_back(
      {"--sim-signal", "[--sim-signal MHZ,...]",
       "  --sim-signal MHZ,...\n"
       "                  stations for the built-in simulator: its AGC signal line\n"
       "                  (CTS) is high within 1 kHz of each (e.g. 7.040,14.250)\n",
       [&simSignals](std::string_view value, std::string& error) {
         if (ft980sim::ParseMhzList(value, simSignals, error)) return true;
         error = "--sim-signal: " + error;
         return false;
       }});
  description.simulator = [&simSignals] {
    auto line = std::make_unique<ft980sim::SimLine>();
    line->radio().SetSignals(ft980sim::SignalSchedule(simSignals));
    return line;
  };
  return platform::RunProgram(argc, argv, description, [](platform::Machine& machine) {
    auto program = std::make_unique<keldra::Keldra>(machine);
    program->mainLoop.RunStartup();
  });
}
