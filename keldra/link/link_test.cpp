// The serial link against the simulated FT-980: the port opened with the
// key lines low, DTR driven and shown, the frequency texts, and a whole
// session from capture to release.
#include "keldra/link/link.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;

// --- key lines -----------------------------------------------------------------------

TEST(KeyLines, DtrToggleShowsAtColumnNine) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->link.ToggleKeyLine(KeyLine::Dtr);
  EXPECT_TRUE(rig.machine.UartOf(1)->Outputs().dtr);
  EXPECT_EQ(rig.Text(73, 20, 4),
            "\x18"
            "DTR");
  rig.k->link.ToggleKeyLine(KeyLine::Dtr);
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().dtr);
  EXPECT_EQ(rig.Text(73, 20, 4), "    ");
  EXPECT_TRUE(rig.Frames().empty());
}

TEST(Frequency, DisplayForm) {
  EXPECT_EQ(FreqDisplayText(BcdFromFreqText("1425000")), "14.250.000");
  EXPECT_EQ(FreqDisplayText(BcdFromFreqText("0705000")), " 7.050.000");
  EXPECT_EQ(FreqDisplayText(BcdFromFreqText("2999999")), "29.999.990");
}

// --- the whole program -----------------------------------------------------------------

namespace whole_program {

using testing_session::KeldraSession;

TEST(LinkSession, StartUpCapturesAndEnterReleases) {
  KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  ASSERT_FALSE(session.exited());
  Keldra& k = session.keldra();
  EXPECT_TRUE(k.exchange.inControl);
  EXPECT_TRUE(session.sim()->radio().extControl());
  EXPECT_EQ(session.Text(65, 22, 5), "COM 1");

  session.Press(testing_keys::kTab);
  session.Run();
  EXPECT_TRUE(session.sim()->radio().transmitting());
  session.Press(testing_keys::kTab);
  session.Run();
  EXPECT_FALSE(session.sim()->radio().transmitting());
  EXPECT_EQ(session.Text(65, 20, 4), "    ");

  session.Press(testing_keys::kAltX);
  session.Press(testing_keys::kEnter);
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_FALSE(session.sim()->radio().extControl());
  const platform::ModemOutputs out = session.machine().UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out2);
}

}  // namespace whole_program
}  // namespace
}  // namespace keldra

namespace keldra {
namespace {

// Opening the port sets the line up with RTS and DTR low all the way: a
// pulse of RTS would key the transmitter.
TEST(OpenLink, NeverRaisesTheKeyLines) {
  testing_session::KeldraRig rig{testing_session::kLinkRig};
  rig.OpenCom1();
  for (const auto& entry : rig.sim->transcript()) {
    EXPECT_NE(entry.event.what, "RTS on");
    EXPECT_NE(entry.event.what, "DTR on");
  }
  EXPECT_TRUE(rig.k->link.portOpen);
}

}  // namespace
}  // namespace keldra
