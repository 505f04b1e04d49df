// rigmenu's typed lines: the input is what the operator types, byte by
// byte, at the main menu
// and at every prompt it leads to, with the simulated FT-980 on COM1. An
// Enter and the end of input (Ctrl-D) follow, which end the program at any
// prompt that takes a line.
//
// The fuzz dictionary: rigmenu_lines.dict
#include <memory>
#include <string_view>

#include "ft980sim/sim_line.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "rigmenu/rigmenu.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing_session::ScriptHost host;
  platform::Machine machine(std::make_unique<platform::VirtualClock>(), true, host);
  machine.AttachSerial(1, std::make_unique<ft980sim::SimLine>());
  const fuzz_support::HangWatch hangWatch(host, machine);
  fuzz_support::TypeAsKeys(host, data, size);
  host.Type("\r\x04");
  int code = -1;
  try {
    rigmenu::Rigmenu program(machine);
    program.Run();
  } catch (const platform::ProcessExit& exit) {
    // The program's end, or the script spent at a prompt that wants more.
    code = exit.code;
  }
  fuzz_support::ShowEndOfRun(machine, code);
  return 0;
}
