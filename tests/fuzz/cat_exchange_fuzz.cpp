// The CAT exchange fed hostile bytes (hostile_line.h): the input edits
// what the simulated FT-980 on COM1 sends. keldra starts from its title
// screen (the capture reads the whole status block), a round of keys
// steps, switches and shows the radio, and Alt-X hands control back.
#include <memory>

#include "tests/fuzz/fuzz_keldra.h"
#include "tests/fuzz/hostile_line.h"

namespace {

constexpr platform::Key Extended(uint8_t scan) {
  return platform::ExtendedKey(scan);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace scan = platform::scan;
  keldra_fuzz::FuzzKeldra fuzz(
      std::make_unique<keldra_fuzz::HostileLine>(keldra_fuzz::ByteEditor(data, size)));
  fuzz.TypeStartUpKeys();
  // Steps the radio answers with 5 bytes, a band change and a band edge,
  // VFO and memory, the memory display and the status page, the offset
  // display, the memory lock, then the release.
  for (uint8_t key : {scan::kUp, scan::kPgUp, scan::kCtrlPgUp, scan::kHome}) fuzz.Press(Extended(key));
  fuzz.Type("\\\\");
  fuzz.Press(Extended(scan::kF7));
  fuzz.Press(platform::kKeyEsc);
  fuzz.Type("\x11");  // Ctrl-Q
  fuzz.Press(platform::kKeyEsc);
  for (uint8_t key : {scan::kCtrlEnd, scan::kCtrlEnd, scan::kDel, scan::kDel, scan::kAltX}) {
    fuzz.Press(Extended(key));
  }
  fuzz.Press(platform::kKeyEnter);
  fuzz.RunProgram();
  return 0;
}
