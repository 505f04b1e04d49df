// One statement line wherever the program reads one: as the only line of
// KELDRA.CFG at start-up (the start-up and general statements, in the
// Initialization window), then, with the radio captured, as the header of
// a menu file and as the line of its first entry (the general and the
// entry statements), the menu shown and the entry run.
//
// The fuzz dictionary: statements.dict
#include <algorithm>

#include "tests/fuzz/fuzz_keldra.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(keldra_fuzz::FirstLine(keldra_fuzz::TextOf(data, size)));
  keldra_fuzz::FuzzKeldra fuzz;
  fuzz.dir.Write("KELDRA.CFG", line + "\r\n");
  fuzz.dir.Write("FUZZ.MNU", line + "\r\n[1] fuzz\r\n" + line + "\r\n[2] tune\r\nFREQ=1425000\r\n");
  // The title screen, an error screen for each bad value (every statement
  // has a "="), the summary; a key left over is the space bar in the main
  // loop, which finds no menu.
  const auto statements = std::count(line.begin(), line.end(), '=');
  fuzz.Type(std::string(static_cast<size_t>(statements) + 2, ' '));
  fuzz.Press(platform::ExtendedKey(platform::scan::kShiftF1));
  fuzz.Type("FUZZ\r\r");
  fuzz.RunProgram();
  return 0;
}
