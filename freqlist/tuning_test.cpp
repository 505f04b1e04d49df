// S, F and M against the simulated radio: the frames, their order and what
// stops them; the exchange's give-up when the radio is silent.
#include <gtest/gtest.h>

#include "tests/testing/freqlist_session.h"

namespace freqlist {
namespace {

namespace keys = testing_keys;
using testing_session::ExpectGoldenTranscript;

class TuningTest : public InScratchDirectory {
 protected:
  void SetUp() override {
    InScratchDirectory::SetUp();
    Put("FT-980.DAT",
        "\"ALT-MODE\",\"007.05000\",\"XYZ\"\r\n\"DX\",\"014.19500\",\"USB\"\r\n\"NFM\",\"029.60000\",\"FM."
        "\"\r\n");
  }
};

// The frequency first, then the mode, each echoed, confirmed and answered.
TEST_F(TuningTest, SelectingSendsTheFrequencyThenTheMode) {
  FreqlistSession session;
  session.Run();
  session.ClearTranscript();
  session.Type("S");
  session.Answer("2");
  session.Run();
  ExpectGoldenTranscript("freqlist_select", session.sim()->transcript());
  EXPECT_EQ(session.radio().operatingFreq(), 1419500u);
  EXPECT_EQ(session.radio().operatingMode(), ft980sim::Mode::Usb);
  EXPECT_EQ(session.Text(70, 1, 9), " 14.19500");
  EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");

  // FM. has its own parameter; a mode text not in the table is sent as LSB.
  session.radio().SetExtControl(true);
  session.Type("S");
  session.Answer("3");
  session.Type("S");
  session.Answer("1");
  session.Run();
  EXPECT_EQ(session.radio().operatingFreq(), 705000u);
  EXPECT_EQ(session.radio().operatingMode(), ft980sim::Mode::Lsb);
  const auto& transcript = session.sim()->transcript();
  std::vector<std::vector<uint8_t>> modeFrames;
  for (const auto& entry : transcript) {
    if (entry.event.what == "CmdSetMode" && entry.event.direction == ft980sim::Direction::ToRadio)
      modeFrames.push_back(entry.event.bytes);
  }
  EXPECT_EQ(modeFrames, (std::vector<std::vector<uint8_t>>{
                            {0, 0, 0, 0x11, 0x0A}, {0, 0, 0, 0x17, 0x0A}, {0, 0, 0, 0x10, 0x0A}}));
}

TEST_F(TuningTest, AWrongEchoStopsTheSelectionBeforeTheMode) {
  FreqlistSession session;
  session.Run();
  session.ClearTranscript();
  session.radio().SetFaults({.wrongEchoEvery = 1});
  session.Type("S");
  session.Answer("2");
  session.Run();
  ExpectGoldenTranscript("freqlist_select_wrong_echo", session.sim()->transcript());
  EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
  EXPECT_EQ(session.Text(70, 1, 9), "  0.00000");
  session.Type(" ");
  session.Run();
  EXPECT_EQ(session.Frames(), std::vector<std::string>{"CmdSetFrequency"});
}

// Slot 0, a negative one, one past the last listing and one beyond 80 are
// all empty slots; nothing goes to the radio.
TEST_F(TuningTest, SelectingAnEmptySlotIsRefused) {
  FreqlistSession session;
  for (const char* slot : {"4", "0", "-1", "81", "99", "", "x"}) {
    SCOPED_TRACE(slot);
    session.Type("S");
    session.Fill(slot, 2);
    session.Run();
    EXPECT_EQ(session.Text(1, 24, 36), "That slot is empty.....Press any key");
    EXPECT_EQ(session.Text(50, 19, 29), std::string(29, ' '));
    session.Type(" ");
    session.Run();
    EXPECT_EQ(session.Text(1, 24, 36), std::string(36, ' '));
  }
  EXPECT_TRUE(session.Frames().empty());
  EXPECT_FALSE(session.exited());
}

TEST_F(TuningTest, DirectFrequencyInsideTheBoundsIsSentAsTyped) {
  struct Case {
    const char* typed;
    bool sent;
    std::vector<uint8_t> frame;
  };
  const Case cases[] = {
      {"29.99998", true, {0x98, 0x99, 0x99, 0x02, 0x08}},
      {"0.51", true, {0x00, 0x10, 0x05, 0x00, 0x08}},
      {"7.0123456", true, {0x34, 0x12, 0x70, 0x00, 0x08}},  // cut to 10 Hz
      {"0.5", false, {}},
      {"29.999999", false, {}},
      {"30", false, {}},
      {"", false, {}},
      {"abc", false, {}},
  };
  FreqlistSession session;
  session.Run();
  session.radio().SetExtControl(true);
  session.Type("G");  // the GEN VFO takes all of 0.15 to 30 MHz
  session.Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    session.ClearTranscript();
    session.Type("F");
    session.Fill(c.typed, 9);
    session.Run();
    if (!c.sent) {
      EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
      EXPECT_TRUE(session.Frames().empty());
      session.Type(" ");
      session.Run();
      continue;
    }
    ASSERT_EQ(session.Frames(), std::vector<std::string>{"CmdSetFrequency"});
    EXPECT_EQ(session.sim()->transcript().front().event.bytes, c.frame);
  }
  EXPECT_EQ(session.Text(70, 1, 9), "  7.01234");
}

TEST_F(TuningTest, DirectModeByItsNumber) {
  FreqlistSession session;
  session.Type("M");
  session.Run();
  EXPECT_EQ(session.Text(1, 23, 23), "1-LSB 2-USB 3-CWW 4-CWN");
  EXPECT_EQ(session.Text(1, 24, 22), "5-AMW 6-AMN 7-FSK 8-FM");
  EXPECT_EQ(session.Text(50, 19, 24), "Enter the mode number - ");
  session.Type("5");
  session.Run();
  EXPECT_EQ(session.radio().operatingMode(), ft980sim::Mode::Amw);
  EXPECT_EQ(session.Text(1, 23, 29), std::string(29, ' '));
  session.Type("M9");
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
  EXPECT_EQ(session.Frames(), std::vector<std::string>{"CmdSetMode"});
}

// A radio that never answers: the frame goes out every 0.4 s; after 10 s
// the general refusal, and the menu works on.
TEST_F(TuningTest, ARadioThatNeverAnswersIsGivenUpAfterTenSeconds) {
  FreqlistSession session;
  session.Run();
  // Answered up to the first frame, silent from its confirmation on.
  session.radio().SetFaults({.silentAfterFrames = 1});
  session.Type("U");
  session.Run();
  session.ClearTranscript();
  const int64_t startMs = session.machine().NowMs();
  session.Type("U");
  session.Run();
  const int64_t tookMs = session.machine().NowMs() - startMs;
  EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
  EXPECT_GE(tookMs, 10000);
  EXPECT_LT(tookMs, 10500);
  EXPECT_EQ(session.Frames(), std::vector<std::string>(25, "CmdStep10Up"));
  EXPECT_EQ(testing_session::Confirmations(session.sim()->transcript()), 0);
  session.Type(" ");
  session.Run();
  EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");
  EXPECT_FALSE(session.exited());
}

}  // namespace
}  // namespace freqlist
