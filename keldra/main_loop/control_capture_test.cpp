// Capture and release of CAT control against the simulated FT-980: the
// transcripts of the start-up and of the way out.
#include "keldra/main_loop/control_capture.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::kLinkRigWithoutRadio;
using Frames = std::vector<std::string>;

// Runs the capture and release of the radio on a simulated rig and checks each outcome from
// several sides: the frames sent, the program's own flags, the simulated radio's state and the
// modem outputs of COM 1. A test picks a rig with or without a radio, names or opens the port,
// then calls BringUpLink or ReleaseControl. Calls that end the program run inside ExitCodeOf,
// which yields the exit code so that the checks after it can still run.
TEST(Capture, FreeRadioIsProbedThenCaptured) {
  KeldraRig rig{kLinkRig};
  rig.k->link.commPort = 1;
  rig.k->controlCapture.BringUpLink();
  // The toggle goes out between two status reads: the first shows whether it is needed, the second
  // reads the state it left.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus", "CmdToggleExtControl", "CmdReadStatus"}));
  EXPECT_TRUE(rig.k->link.portOpen);
  EXPECT_TRUE(rig.k->exchange.inControl);
  EXPECT_FALSE(rig.k->link.foundInExtControl);
  EXPECT_FALSE(rig.k->activity.quietMessages);
  EXPECT_TRUE(rig.sim->radio().extControl());
  EXPECT_EQ(rig.MessageLine(), "FT-980  C A P T U R E D - KELDRA Now In Control -");
  SavedSetup status{};
  rig.k->radio.TakeSnapshot(status);
  // The saved setup and both working setups must start out equal to the radio's state after
  // capture.
  EXPECT_EQ(rig.k->setups.savedSetup, status);
  EXPECT_EQ(rig.k->setups.setupA, status);
  EXPECT_EQ(rig.k->setups.setupB, status);
  // The line is 4800 baud 8N2 with the transmitter unkeyed.
  const platform::LineSettings line = rig.machine.UartOf(1)->Settings();
  EXPECT_EQ(line.baud, 4800);
  EXPECT_EQ(line.stopBits, 2);
  const platform::ModemOutputs out = rig.machine.UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out1);
  EXPECT_TRUE(out.out2);
  EXPECT_EQ(rig.Text(65, 22, 5), "COM 1");
}

TEST(Capture, RadioLeftCapturedIsNotToggled) {
  KeldraRig rig{kLinkRig};
  // With EXT control already on, a toggle would hand the radio back, so the transcript must hold
  // status reads alone.
  rig.sim->radio().SetExtControl(true);
  rig.k->link.commPort = 1;
  rig.k->controlCapture.BringUpLink();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus", "CmdReadStatus"}));
  EXPECT_TRUE(rig.k->exchange.inControl);
  EXPECT_TRUE(rig.k->link.foundInExtControl);
  EXPECT_TRUE(rig.sim->radio().extControl());
  EXPECT_EQ(rig.MessageLine(), "FT-980  C A P T U R E D - Radio previously in EXT control...");
}

TEST(Capture, SilentRadioEndsWithCommunicationFailure) {
  KeldraRig rig{kLinkRigWithoutRadio};  // nothing on COM1 at all
  rig.k->link.commPort = 1;
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->controlCapture.BringUpLink(); }), platform::kExitFailure);
  EXPECT_NE(rig.Screen().find("COMMUNICATION FAILED"), std::string::npos);
}

TEST(Release, HandsControlBackAndDropsTheLines) {
  KeldraRig rig{kLinkRig};
  rig.k->link.commPort = 1;
  rig.k->controlCapture.BringUpLink();
  // DTR is raised first so that the release has a line to drop.
  rig.k->link.ToggleKeyLine(KeyLine::Dtr);
  // Forgets the start-up frames; the transcript then holds the release alone.
  rig.ClearTranscript();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->controlCapture.ReleaseControl(); }), 0);
  EXPECT_EQ(rig.Frames(), (Frames{"CmdToggleExtControl"}));
  EXPECT_FALSE(rig.sim->radio().extControl());
  const platform::ModemOutputs out = rig.machine.UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out1 || out.out2);
  EXPECT_FALSE(rig.k->async.IsOpen(1)) << "the termination path closed the port";
}

TEST(Release, WithoutControlSendsNothingButDropsTheLines) {
  KeldraRig rig{kLinkRig};
  // The port is opened without BringUpLink, so control was never taken and there is nothing to
  // toggle back.
  rig.OpenCom1();
  rig.k->async.SetRts(1, true);
  rig.k->async.SetDtr(1, true);
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->controlCapture.ReleaseControl(); }), 0);
  EXPECT_TRUE(rig.Frames().empty());
  const platform::ModemOutputs out = rig.machine.UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out1 || out.out2);
}

}  // namespace
}  // namespace keldra
