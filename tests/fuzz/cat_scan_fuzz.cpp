// The scans with hostile bytes on the line (hostile_line.h): the input
// edits what the simulated FT-980 on COM1 sends while a captured keldra,
// its AGC line watched and a station on the air at 14.030 MHz, saves its
// setup, scans the radio's memories and then the band (which stops and
// holds on the station), each for eight seconds before Escape, restores
// the setup and hands control back with Alt-X.
#include <memory>

#include "tests/fuzz/fuzz_keldra.h"
#include "tests/fuzz/hostile_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace scan = platform::scan;
  constexpr int kScanMs = 8000;
  auto line = std::make_unique<keldra_fuzz::HostileLine>(keldra_fuzz::ByteEditor(data, size));
  line->radio().SetSignals(ft980sim::SignalSchedule({1403000}));
  keldra_fuzz::FuzzKeldra fuzz(std::move(line));
  fuzz.dir.Write("KELDRA.CFG", "AGC=YES\r\n");
  fuzz.TypeStartUpKeys();
  fuzz.Press(platform::ExtendedKey(scan::kShiftF2));
  fuzz.Type("\x0e\r");  // Ctrl-N, the hang time as it stands
  fuzz.rig.Wait(kScanMs);
  fuzz.Press(platform::kKeyEsc);
  fuzz.Type("\x02\r\r");  // Ctrl-B, the hang time and the step as they stand
  fuzz.rig.Wait(kScanMs);
  fuzz.Press(platform::kKeyEsc);
  fuzz.Press(platform::ExtendedKey(scan::kShiftF3));
  fuzz.Press(platform::ExtendedKey(scan::kAltX));
  fuzz.Press(platform::kKeyEnter);
  fuzz.RunProgram();
  return 0;
}
