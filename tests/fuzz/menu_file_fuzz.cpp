// A menu file, the input, as the operator uses one: loaded with Shift-F1
// and shown in its popup (the header's title, colours and statements), the
// first, second and last entries run (their statement lines), stepped
// through with Ctrl-Backspace and Backspace.
//
// The fuzz dictionary: statements.dict
#include "tests/fuzz/fuzz_keldra.h"

namespace {
constexpr platform::Key Extended(uint8_t scan) {
  return platform::ExtendedKey(scan);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace scan = platform::scan;
  keldra_fuzz::FuzzKeldra fuzz;
  fuzz.dir.Write("FUZZ.MNU", keldra_fuzz::TextOf(data, size));
  fuzz.TypeStartUpKeys();
  fuzz.Press(Extended(scan::kShiftF1));
  fuzz.Type("FUZZ\r\r");
  fuzz.Type(" ");
  fuzz.Press(Extended(scan::kDown));
  fuzz.Type("\r ");
  fuzz.Press(Extended(scan::kUp));
  fuzz.Type("\r");
  for (platform::Key step :
       {platform::kKeyCtrlBackspace, platform::kKeyCtrlBackspace, platform::kKeyBackspace}) {
    fuzz.Press(step);
  }
  fuzz.RunProgram();
  return 0;
}
