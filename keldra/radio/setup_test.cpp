// Setups put back onto the simulated radio: what crosses the line, in order.
#include "keldra/radio/setup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using Frames = std::vector<std::string>;

class SetupTest : public ::testing::Test {
 protected:
  SetupTest() { rig.Captured(); }
  void Send(const CatCommand& command, int times = 1) {
    for (int i = 0; i < times; ++i) rig.k->exchange.SendAndRead(command);
  }
  void Tune(std::string_view freqText) { Send(WithFrequency(CmdSetFrequency, BcdFromFreqText(freqText))); }
  std::string Hz(uint32_t freq10Hz) { return FreqTextOf(BcdFromUnits(freq10Hz)); }
  ft980sim::Ft980& radio() { return rig.sim->radio(); }

  KeldraRig rig{kLinkRig};
};

TEST_F(SetupTest, NothingChangedReadsTheStatusOnly) {
  rig.k->setups.ReadAndRemember();
  rig.ClearTranscript();
  rig.k->setups.RestoreSetup();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus"}));
}

TEST_F(SetupTest, FrequencyAndModeComeBackInOrder) {
  rig.k->setups.ReadAndRemember();
  Tune("1410000");
  Send(ModeCommand(ModeCode::Cwn));
  rig.ClearTranscript();
  rig.k->setups.RestoreSetup();
  // The HAM VFO's frequency, then the mode; the operating frequency is
  // right already.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus", "CmdSetFrequency", "CmdSetMode"}));
  EXPECT_EQ(Hz(radio().operatingFreq()), "1425000");
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Usb);
}

// A clarifier offset of +1.23 kHz (and -1.23 kHz) is stepped out anew after
// the clarifier was toggled back to zero: the radio steps the clarifier,
// not the dial, while it is on.
TEST_F(SetupTest, TheClarifierOffsetIsRebuiltByStepsAndTheDialStays) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "+1.23 kHz" : "-1.23 kHz");
    KeldraRig fresh{kLinkRig};
    fresh.Captured();
    auto send = [&](const CatCommand& c, int n) {
      for (int i = 0; i < n; ++i) fresh.k->exchange.SendAndRead(c);
    };
    send(CmdToggleRitRx, 1);
    send(up ? CmdStep100Up : CmdStep100Down, 12);
    send(up ? CmdStep10Up : CmdStep10Down, 3);
    ASSERT_EQ(fresh.sim->radio().clarifierOffset10Hz(), up ? 123 : -123);
    fresh.k->setups.ReadAndRemember();
    const uint32_t dial = fresh.sim->radio().hamVfoFreq();
    fresh.ClearTranscript();
    fresh.k->setups.RestoreSetup();
    testing_session::ExpectGoldenTranscript(
        up ? "restore_clarifier_plus_1k23" : "restore_clarifier_minus_1k23", fresh.sim->transcript());
    EXPECT_EQ(fresh.sim->radio().clarifierOffset10Hz(), up ? 123 : -123);
    EXPECT_EQ(fresh.sim->radio().hamVfoFreq(), dial);
  }
}

// A setup whose clarified frequency lies beyond the clarifier's reach (a
// status block garbled on the line: here 20 kHz off) is stepped out only
// as far as the radio's clarifier goes, 10 kHz; a wild one would
// otherwise send steps for hours.
TEST_F(SetupTest, AnOffsetBeyondTheClarifiersReachStopsAtItsLimit) {
  Send(CmdToggleRitRx);
  rig.k->setups.ReadAndRemember();
  SavedSetup& s = rig.k->setups.savedSetup;
  const Bcd4Freq clarified = BcdFromUnits(radio().operatingFreq() + 2000);
  std::copy(clarified.begin(), clarified.end(), s.begin() + status::kVfoClarifier.position - 1);
  rig.ClearTranscript();
  rig.k->setups.RestoreSetup();
  const Frames frames = rig.Frames();
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "CmdStep100Up"), 100);
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "CmdStep10Up"), 0);
  EXPECT_EQ(radio().clarifierOffset10Hz(), 1000);
}

// The clarifier comes back as it was kept, whatever it is now: on in the
// kept state with the kept offset stepped out, or off; the dial stays
// where the setup had it.
TEST_F(SetupTest, TheClarifierComesBackToItsKeptState) {
  struct Side {
    bool rx, tx;
    int32_t offset;  // 10 Hz units
  };
  struct Case {
    const char* name;
    Side kept, now;
    const char* golden;  // the transcript, where one is kept
  } const cases[] = {
      {"kept on Rx, off now", {true, false, 123}, {false, false, 0}, "restore_clarifier_from_off"},
      {"kept on both, on Rx now", {true, true, 123}, {true, false, -50}, nullptr},
      {"kept on Tx, on both now", {false, true, -40}, {true, true, 70}, nullptr},
      {"kept off, on Rx now", {false, false, 0}, {true, false, 50}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeldraRig fresh{kLinkRig};
    fresh.Captured();
    ft980sim::Ft980& sim = fresh.sim->radio();
    auto send = [&](const CatCommand& command, int times) {
      for (int i = 0; i < times; ++i) fresh.k->exchange.SendAndRead(command);
    };
    // Off (which clears the offset), then on as the side says, offset
    // stepped out.
    auto put = [&](const Side& side) {
      send(CmdToggleRitRx, sim.ritRx() ? 1 : 0);
      send(CmdToggleRitTx, sim.ritTx() ? 1 : 0);
      send(CmdToggleRitRx, side.rx ? 1 : 0);
      send(CmdToggleRitTx, side.tx ? 1 : 0);
      const bool up = side.offset > 0;
      send(up ? CmdStep100Up : CmdStep100Down, std::abs(side.offset) / 10);
      send(up ? CmdStep10Up : CmdStep10Down, std::abs(side.offset) % 10);
      ASSERT_EQ(sim.clarifierOffset10Hz(), side.offset);
    };
    put(c.kept);
    fresh.k->setups.ReadAndRemember();
    const uint32_t dial = sim.hamVfoFreq();
    put({false, false, 0});
    fresh.k->exchange.SendAndRead(WithFrequency(CmdSetFrequency, BcdFromFreqText("1410000")));
    put(c.now);
    fresh.ClearTranscript();
    fresh.k->setups.RestoreSetup();
    if (c.golden) testing_session::ExpectGoldenTranscript(c.golden, fresh.sim->transcript());
    EXPECT_EQ(sim.ritRx(), c.kept.rx);
    EXPECT_EQ(sim.ritTx(), c.kept.tx);
    EXPECT_EQ(sim.clarifierOffset10Hz(), c.kept.offset);
    EXPECT_EQ(sim.hamVfoFreq(), dial);
  }
}

TEST_F(SetupTest, BothVfosChangedFromGen) {
  rig.k->setups.ReadAndRemember();  // on the HAM VFO at 14.250 MHz
  Send(CmdSelectGen);
  Tune("0900000");
  Send(CmdSelectHam);
  Tune("0710000");
  Send(CmdSelectGen);
  rig.ClearTranscript();
  rig.k->setups.RestoreSetup();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus", "CmdSelectHam", "CmdSetFrequency", "CmdSelectGen",
                                  "CmdSetFrequency", "CmdSelectHam"}));
  EXPECT_TRUE(radio().hamVfoSelected());
  EXPECT_EQ(Hz(radio().hamVfoFreq()), "1425000");
  EXPECT_EQ(Hz(radio().genVfoFreq()), "1000000");
}

TEST_F(SetupTest, ToggleTwiceComesBack) {
  rig.k->setups.SaveSetupA();
  Tune("1410000");
  Send(ModeCommand(ModeCode::Lsb));
  rig.k->setups.ToggleSetups();  // back to A, and the 14.100 LSB set kept
  EXPECT_EQ(Hz(radio().operatingFreq()), "1425000");
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Usb);
  rig.k->setups.ToggleSetups();
  EXPECT_EQ(Hz(radio().operatingFreq()), "1410000");
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Lsb);
}

TEST_F(SetupTest, AlignVfosGivesTheOtherVfoThisFrequency) {
  Tune("1420000");
  rig.k->window.ClearMessageLine();
  rig.k->setups.AlignVfos();
  EXPECT_FALSE(radio().hamVfoSelected());
  EXPECT_EQ(Hz(radio().genVfoFreq()), "1420000");
  EXPECT_EQ(rig.Text(20, 25, 22), "VFO Alignment  HAM=GEN");
  // The GEN VFO at 9 MHz cannot give its frequency to the HAM VFO.
  Tune("0900000");
  rig.k->window.ClearMessageLine();
  rig.ClearTranscript();
  rig.k->setups.AlignVfos();
  EXPECT_EQ(rig.Text(20, 25, 34), "ERROR - Beyond FT980 Capability - ");
  EXPECT_FALSE(radio().hamVfoSelected()) << "the kept setup came back";
  EXPECT_EQ(Hz(radio().genVfoFreq()), "0900000");
}

TEST_F(SetupTest, TimeSignalAndBack) {
  rig.Type(" ");
  rig.k->timeSignal.ListenTimeSignal(false);
  EXPECT_TRUE(radio().hamVfoSelected());
  EXPECT_EQ(Hz(radio().operatingFreq()), "1425000");
  EXPECT_EQ(rig.Text(1, 1, 17), "Setup restored...");
  // While it listened: GEN, 10 MHz, AM wide.
  const Frames frames = rig.Frames();
  ASSERT_GE(frames.size(), 6u);
  EXPECT_EQ((Frames{frames.begin(), frames.begin() + 5}),
            (Frames{"CmdReadStatus", "CmdSelectVfo", "CmdSelectGen", "CmdSetFrequency", "CmdSetMode"}));
}

// A setup kept with the clarifier off, restored while it is on and
// stepped: the clarifier goes off before any frequency goes out, and no
// error shows.
TEST(SetupKeys, TheToggleFromAClarifiedFrequencyTurnsTheClarifierOffFirst) {
  testing_session::KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  for (platform::Key key : {platform::ExtendedKey(platform::scan::kShiftF2), platform::ExtendedKey(platform::scan::kPgUp),
                            platform::Key{platform::ch::kCtrlBackslash, 0x2B}, platform::ExtendedKey(platform::scan::kUp),
                            platform::ExtendedKey(platform::scan::kUp)}) {
    session.Press(key);
  }
  session.Run();
  ASSERT_TRUE(session.sim()->radio().ritRx());
  session.sim()->ClearTranscript();
  session.Press(platform::ExtendedKey(platform::scan::kShiftF3));
  session.Run();
  EXPECT_EQ(session.MessageLine().find("ERROR"), std::string::npos) << session.MessageLine();
  EXPECT_FALSE(session.sim()->radio().ritRx());
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1425000u);
  testing_session::ExpectGoldenTranscript("restore_from_clarified_frequency", session.sim()->transcript());
}

// A radio left with its clarifier on (+500 Hz) comes back from start-up on
// the same dial frequency and offset.
TEST(StartUpRestore, ARadioLeftWithItsClarifierOnStaysWhereItWas) {
  testing_session::KeldraSession session;
  ft980sim::Ft980& radio = session.sim()->radio();
  auto frontPanel = [&radio](std::initializer_list<uint8_t> wire) {
    radio.SetExtControl(true);
    for (uint8_t b : wire) radio.Receive(b);
    for (uint8_t b : {0, 0, 0, 0, 0x0B}) radio.Receive(b);
    radio.TakeOutput();
    radio.SetExtControl(false);
  };
  frontPanel({0x00, 0x00, 0x00, 0x27, 0x0A});  // clarifier on receive
  for (int i = 0; i < 5; ++i) frontPanel({0x00, 0x00, 0x00, 0x18, 0x0A});
  ASSERT_EQ(radio.clarifierOffset10Hz(), 50);
  const uint32_t dial = radio.hamVfoFreq();
  session.TypeStartUpKeys();
  session.Run();
  ASSERT_FALSE(session.exited());
  EXPECT_EQ(radio.hamVfoFreq(), dial);
  EXPECT_EQ(radio.clarifierOffset10Hz(), 50);
  EXPECT_EQ(radio.operatingFreq(), dial + 50);
}

}  // namespace
}  // namespace keldra
