// The setup line from the status image.
#include "keldra/store/setup_line.h"

#include <gtest/gtest.h>

#include "keldra/link/radio_status.h"

namespace keldra {
namespace {

// Builds a status image for the given frequency, mode and selection. The HAM VFO stands at 0701000
// and the GEN VFO at 0600500, apart from the operating frequencies the tests pass, so the expected
// FREQ= tells which of them the line took.
RadioStatus Radio(Bcd4Freq freq, ModeCode mode, Selection selection, bool ham = true) {
  RadioStatus r;
  r.SetFreqAt(status::kOperatingFreq.position, freq);
  r.Set(status::kOperatingMode.position, static_cast<uint8_t>(mode));
  r.Set(status::kSelection.position, static_cast<uint8_t>(selection));
  r.Set(status::kVfoBand.position, ham ? kBandHam : kBandGen);
  r.Set(status::kOperatingBand.position, ham ? kBandHam : kBandGen);
  // Both filters start centred, which keeps IFSHIFT= and IFWIDTH= out of the line until a test
  // moves them.
  r.Set(status::kIfShift.position, 15);
  r.Set(status::kIfWidth.position, 127);
  r.SetFreqAt(status::kHamVfoFreq.position, {0x00, 0x70, 0x10, 0x00});
  r.SetFreqAt(status::kGenVfoFreq.position, {0x00, 0x60, 0x05, 0x00});
  r.DeriveStatusFlags();
  return r;
}

TEST(SetupLine, CentredFiltersOnAVfo) {
  RadioStatus r = Radio({0x01, 0x42, 0x50, 0x00}, ModeCode::Usb, Selection::Vfo);
  EXPECT_EQ(BuildSetupLine(r), "FREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB");
  r = Radio({0x00, 0x95, 0x50, 0x00}, ModeCode::Fm, Selection::Vfo, false);
  // FM is expected with a trailing blank, filling the three characters that USB or CWN take.
  EXPECT_EQ(BuildSetupLine(r), "FREQ=0955000 VFO=GEN CONTROL=VFO MODE=FM ");
}

TEST(SetupLine, ShiftWidthAndFsk) {
  RadioStatus r = Radio({0x01, 0x40, 0x80, 0x00}, ModeCode::Fsk, Selection::Vfo);
  r.Set(status::kFskShift.position, 0x40);
  r.Set(status::kIfShift.position, 10);
  r.Set(status::kIfWidth.position, 150);
  EXPECT_EQ(BuildSetupLine(r),
            "FREQ=1408000 VFO=HAM CONTROL=VFO MODE=FSK FSK=425 IFSHIFT=-0500 IFWIDTH=-018");
}

TEST(SetupLine, FilterTextsAtTheirLimits) {
  struct Case {
    int position;
    const char* shift;
  } const shifts[] = {{0, "-1500"}, {14, "-0100"}, {15, ""}, {16, "0100"}, {30, "1500"}};
  for (const Case& c : shifts) EXPECT_EQ(IfShiftText(c.position), c.shift) << c.position;
  // Width runs against the position, where shift runs with it: (127 - 150) * 100 / 127 is -18.1,
  // hence "-018", and one step below the centre gives 0.79, rounded to "001".
  struct WidthCase {
    int position;
    const char* width;
  } const widths[] = {{0, "100"}, {126, "001"}, {127, ""}, {150, "-018"}, {254, "-100"}};
  for (const WidthCase& c : widths) EXPECT_EQ(IfWidthText(c.position), c.width) << c.position;
}

TEST(SetupLine, AMemoryNamesItsChannelAndTheVfoBesideIt) {
  RadioStatus r = Radio({0x00, 0x70, 0x40, 0x00}, ModeCode::Cwn, Selection::Mem);
  // The image counts channels from 0, so 4 reads as CHANNEL=5. The operating frequency 0704000
  // belongs to the memory and gives way to the HAM VFO's 0701000.
  r.Set(status::kMemoryChannel.position, 4);
  EXPECT_EQ(BuildSetupLine(r), "FREQ=0701000 VFO=HAM CONTROL=MEM MODE=CWN CHANNEL=5");
  // Receiving on the VFO, transmitting from the memory: the VFO's own.
  r = Radio({0x01, 0x42, 0x50, 0x00}, ModeCode::Usb, Selection::RxV);
  r.Set(status::kMemoryChannel.position, 15);
  EXPECT_EQ(BuildSetupLine(r), "FREQ=1425000 VFO=HAM CONTROL=RxV MODE=USB CHANNEL=16");
}

TEST(SetupLine, ALongLineTakesTheChannelToALineOfItsOwn) {
  RadioStatus r = Radio({0x00, 0x70, 0x40, 0x00}, ModeCode::Fsk, Selection::RxM);
  r.Set(status::kIfShift.position, 0);
  r.Set(status::kIfWidth.position, 0);
  r.Set(status::kMemoryChannel.position, 9);
  // The first line has 75 characters before any channel is added, so it stays over 68 even with
  // CHANNEL= moved off it.
  EXPECT_EQ(BuildSetupLine(r),
            "FREQ=0701000 VFO=HAM CONTROL=RxM MODE=FSK FSK=170 IFSHIFT=-1500 IFWIDTH=100\r\nCHANNEL=10");
}

}  // namespace
}  // namespace keldra
