// A memory file, the input, loaded into the radio's channels through the
// load dialogue (Shift-F1): every line's statements, the channels stored,
// the progress popup and the memory display afterwards.
//
// The fuzz dictionary: statements.dict
#include "tests/fuzz/fuzz_keldra.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  keldra_fuzz::FuzzKeldra fuzz;
  fuzz.dir.Write("FUZZ.MEM", keldra_fuzz::TextOf(data, size));
  fuzz.TypeStartUpKeys();
  fuzz.Press(platform::ExtendedKey(platform::scan::kShiftF1));
  fuzz.Type("FUZZ.MEM\r");
  fuzz.Press(platform::kKeyEsc);
  fuzz.RunProgram();
  return 0;
}
