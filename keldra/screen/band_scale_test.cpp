// The band scale as the operator sees it: golden pictures of a few bands in
// the plain, tab and printable forms, off the band's edges and in split
// operation; the pointer in the signal colour; and the scale following the
// radio into another band.
#include "keldra/screen/band_scale.h"

#include <gtest/gtest.h>

#include <functional>

#include "keldra/keldra.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_keys::Extended;
using testing_session::CapturedKeldra;
namespace scan = platform::scan;

class BandScaleTest : public CapturedKeldra {
 protected:
  void Send(const CatCommand& command) { rig.k->exchange.SendAndRead(command); }
  void Tune(const char* freqText) { Send(WithFrequency(CmdSetFrequency, BcdFromFreqText(freqText))); }
  void Draw() { rig.k->bandScale.DrawBandScale(); }
};

TEST_F(BandScaleTest, TwentyMetres) {
  Draw();  // 14.250 MHz on the HAM VFO
  rig.screen().ExpectGolden("band_scale_20m");
}

TEST_F(BandScaleTest, FortyMetresWithTheTabsOn) {
  Tune("0715000");
  Send(CmdToggleTabs);
  Draw();
  rig.screen().ExpectGolden("band_scale_40m_tabs");
}

TEST_F(BandScaleTest, FifteenMetresPrintableWithTheTabsOn) {
  Tune("2120000");
  Send(CmdToggleTabs);
  rig.k->bandScale.TogglePrintable();
  rig.screen().ExpectGolden("band_scale_15m_printable");
}

// 14.2 MHz on GEN: column (2 999 999 - 1 420 000) / 50 000 = 31, one more
// on the GEN scale.
TEST_F(BandScaleTest, GeneralCoverage) {
  Send(CmdSelectGen);
  Tune("1420000");
  Draw();
  rig.screen().ExpectGolden("band_scale_gen");
  EXPECT_EQ(rig.k->bandScale.pointerColumn, 31);
  EXPECT_EQ(rig.Char(10 + 32, 19), 30);
}

// 1.7 MHz is 160 m by its MHz byte, below the band's 1.8 MHz edge.
TEST_F(BandScaleTest, BelowTheBandInAConfiguredDialColour) {
  rig.k->palette.colours.hamDial = 'G';
  Tune("0170000");
  Draw();
  rig.screen().ExpectGolden("band_scale_160m_below");
}

// Receive on the VFO at 10.2 MHz, above 30 m; transmit on memory channel 1.
TEST_F(BandScaleTest, AboveTheBandInSplit) {
  Tune("1020000");
  Send(CmdSelectRxV);
  Send(CmdReadStatus);
  Draw();
  rig.screen().ExpectGolden("band_scale_30m_above_split");
}

TEST_F(BandScaleTest, APointerOnASignalIsLightRed) {
  rig.sim->radio().SetSignals(ft980sim::SignalSchedule({1425000}));
  Send(CmdReadStatus);  // the line's inputs come in
  Draw();
  EXPECT_EQ(rig.Attr(23, 19), 0x0B) << "the HAM dial colour while the AGC line is ignored";
  rig.k->link.agcMonitored = true;
  rig.k->bandScale.MovePointer();
  EXPECT_EQ(rig.Attr(23, 19), 0x0C);
  EXPECT_EQ(rig.Attr(3, 18), 0x0B) << "the scale keeps its colour";
}

// A pointer moved into another band brings that band's scale.
TEST_F(BandScaleTest, ThePointerFollowsIntoAnotherBand) {
  Draw();
  Tune("0705000");
  rig.k->bandScale.MovePointer();
  EXPECT_EQ(rig.Text(37, 14, 6), " 40 M ");
  EXPECT_EQ(rig.Char(60, 19), 30);
  // 7.450 MHz is 40 m by its MHz byte, above the band's edge.
  Tune("0745000");
  rig.k->bandScale.MovePointer();
  EXPECT_EQ(rig.Text(37, 14, 6), " 40 M ");
  EXPECT_EQ(rig.Text(8, 19, 3), "\xAE\xAE\x1E");
}

// Each pass asks the scale to keep up: it is drawn again only when what it
// shows has changed (over a screen filled with a pattern, a drawing shows).
TEST_F(BandScaleTest, RedrawnOnlyWhenWhatItShowsChanged) {
  BandScaleDisplay& scale = rig.k->bandScale;
  const auto drawn = [&] { return rig.Text(1, 15, 80) == std::string(80, ' '); };  // between title and label
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the frequency", [&] { Tune("1426000"); }},
      {"the tabs", [&] { Send(CmdToggleTabs); }},
      {"split",
       [&] {
         Send(CmdSelectRxM);
         Send(CmdReadStatus);
       }},
      {"the transmit side", [&] { rig.k->radio.vfoHamSelected = !rig.k->radio.vfoHamSelected; }},
      {"the dial colour", [&] { rig.k->palette.colours.hamDial = 'G'; }},
      {"a slot outside the band", [&] { scale.slotOutsideHamBand = true; }},
  };
  scale.DrawBandScale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.FillScreen();
    scale.RedrawWhenChanged();
    EXPECT_FALSE(drawn()) << "nothing changed";
    c.change();
    scale.RedrawWhenChanged();
    EXPECT_TRUE(drawn());
  }
}

TEST(BandScaleSession, TheScaleFollowsTheRadio) {
  testing_session::KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  EXPECT_EQ(session.Text(35, 14, 6), " 20 M ") << "drawn at start-up";
  session.Press(Extended(scan::kF4));
  session.Run();
  EXPECT_EQ(session.Text(38, 14, 5), " GEN ");
  session.Press(Extended(scan::kF4));
  session.Press(Extended(scan::kF2));
  session.Type("0705000");
  session.Run();
  EXPECT_EQ(session.Text(37, 14, 6), " 40 M ");
  EXPECT_EQ(session.Char(60, 19), 30);
}

}  // namespace
}  // namespace keldra
