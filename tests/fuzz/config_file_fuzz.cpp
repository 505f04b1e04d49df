// KELDRA.CFG as the program reads it at start-up: the input is the file.
// keldra starts from its title screen, reads the file in its
// Initialization window (a key for every error screen and the summary),
// brings up the link to the simulated radio with whatever the file set,
// draws its main screen and takes a few keys in the main loop.
//
// The fuzz dictionary: statements.dict
#include <algorithm>

#include "tests/fuzz/fuzz_keldra.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = keldra_fuzz::TextOf(data, size);
  keldra_fuzz::FuzzKeldra fuzz;
  fuzz.dir.Write("KELDRA.CFG", text);
  // A bad value has a screen of its own, and every statement has a "=":
  // at most a key for each, one for the title screen and the summary,
  // and a few for the main loop.
  const auto statements = std::count(text.begin(), text.end(), '=');
  fuzz.Answer({{' ', platform::scan::kSpace}}, static_cast<int>(statements) + 2 + 3);
  fuzz.RunProgram();
  return 0;
}
