// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim|none] [--trace FILE] [--help] [--version]
#include <cstdio>
#include <memory>
#include <string>

#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "platform/append_file.h"
#include "platform/program.h"
#include "suite_version.h"

int main(int argc, char** argv) {
  std::string tracePath;
  platform::AppendFile trace;
  platform::ProgramDescription description;
  description.name = "keldra";
  description.version = suite::kVersion;
  description.purpose = "Computer control of a YAESU FT-980 over its CAT interface.\n";
  description.notes =
      "The radio is expected on COM1 unless KELDRA.CFG says COMM=n or Ctrl-P is\n"
      "pressed at the title screen. Files (KELDRA.CFG, menus, logs) live in the\n"
      "current directory.\n";
  description.simulator = [] { return std::make_unique<ft980sim::SimLine>(); };
  description.options = {
      {"--trace", "FILE", "append every CAT frame and reply, with its time, to FILE", &tracePath}};
  description.prepare = [&](std::string& error) {
    if (tracePath.empty()) return true;
    trace = platform::AppendFile::Open(tracePath, error);
    if (!trace.IsOpen()) error = "trace: " + error;
    return trace.IsOpen();
  };
  const int status = platform::RunProgram(argc, argv, description, [&](platform::Machine& machine) {
    auto program = std::make_unique<keldra::Keldra>(machine, keldra::KeldraOptions{.trace = &trace});
    program->mainLoop.RunStartup();
  });
  // A trace that stopped short is no reason to fail, but the operator
  // reading it must know.
  if (!trace.failure().empty())
    std::fprintf(stderr, "keldra: the trace stopped: %s\n", trace.failure().c_str());
  return status;
}
