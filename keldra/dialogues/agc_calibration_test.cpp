// The AGC calibration screen against the simulated FT-980's signal line.
#include "keldra/dialogues/agc_calibration.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::kScriptSpent;
using testing_session::Trimmed;

// Two ways for the screen to end. The first rig gets no key, so the run stops when the script is
// spent, inside the loop: the popup still stands and signalDetected is not yet cleared. The second
// rig presses Esc and goes through the whole exit.
TEST(AgcCalibration, ShowsTheSignalLineAndLeavesOnEsc) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  // A signal on the operating frequency is what makes the simulated radio raise the line.
  rig.sim->radio().SetSignals(ft980sim::SignalSchedule({rig.sim->radio().operatingFreq()}));
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->agcCalibration.CalibrateAgc(); }), kScriptSpent);
  // Popup 2-79 x 2-21, shrunk inner window from column 4, row 4.
  EXPECT_EQ(Trimmed(rig.Text(4, 4, 74)),
            "Adjust FT-980 and/or AGC interface circuit for change of this display.");
  EXPECT_EQ(Trimmed(rig.Text(4, 5, 74)), "[COM 1]");
  EXPECT_EQ(Trimmed(rig.Text(4, 6, 74)), " For 25 pin connectors");
  EXPECT_EQ(Trimmed(rig.Text(4, 13, 74)), " For 9 pin connectors");
  EXPECT_EQ(Trimmed(rig.Text(35, 11, 42)), "\"SIGNAL DETECTED\" - CTS PIN IS HIGH (+)");
  // 4 + 11 - 1 = 14 and 4 + 6 - 1 = 9: the marker is checked at its place on the screen.
  EXPECT_EQ(rig.Char(4 + kCts25PinColumn - 1, 4 + kCts25PinRow - 1), 15);
  EXPECT_EQ(rig.Char(4 + kCts9PinColumn - 1, 4 + kCts9PinRow - 1), 15);
  EXPECT_TRUE(rig.k->link.signalDetected);
  EXPECT_EQ(rig.MessageLine(), "ESC to exit");

  KeldraRig low{kLinkRig};
  low.Captured();
  low.Press(testing_keys::kEsc);
  low.k->agcCalibration.CalibrateAgc();
  EXPECT_FALSE(low.k->link.signalDetected);
  // Nothing may stay open, whichever kind of popup was used.
  EXPECT_EQ(low.k->popups.OpenSmallPopups() + low.k->popups.OpenLargePopups(), 0);
  EXPECT_EQ(low.MessageLine(), "");
}

// No signal is scheduled here, so the line stays low and the state is drawn just once. A second
// drawing would add another 600 ms to the time checked below.
TEST(AgcCalibration, PinMarkersStandOnPins) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  const int64_t start = rig.machine.NowMs();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->agcCalibration.CalibrateAgc(); }), kScriptSpent);
  // The alarm (6 x 60 ms) and one chirp of 200 Hz and its octave (600 ms).
  EXPECT_EQ(rig.machine.NowMs() - start, 960);
  EXPECT_EQ(rig.Attr(4, 4), 0x07) << "interface calibration is grey on black (Box1)";
  EXPECT_EQ(rig.Char(4 + kCts25PinColumn - 1, 4 + kCts25PinRow - 1), 'o');
  EXPECT_EQ(rig.Char(4 + kCts9PinColumn - 1, 4 + kCts9PinRow - 1), 'o');
  EXPECT_EQ(Trimmed(rig.Text(35, 11, 42)), "          CTS PIN IS LOW (-)");
  EXPECT_FALSE(rig.k->link.signalDetected);
}

}  // namespace
}  // namespace keldra
