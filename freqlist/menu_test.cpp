// The pages and the main menu: what the operator sees at start and after
// paging, the corner, the colours and the keys that are no command.
#include <gtest/gtest.h>

#include "tests/testing/freqlist_session.h"

namespace freqlist {
namespace {

namespace keys = testing_keys;

class MenuTest : public InScratchDirectory {};

TEST_F(MenuTest, StartsOnPageOneWithTheLegendAndAnEmptyCorner) {
  FreqlistSession session;
  session.Run();
  ASSERT_FALSE(session.exited());
  session.ExpectScreen("freqlist_empty_page");
  EXPECT_EQ(session.Text(70, 1, 9), "  0.00000");
  // Pages yellow on red, the prompts grey on light red (no blinking).
  EXPECT_EQ(session.Attr(10, 5), 0x4E);
  EXPECT_EQ(session.Attr(50, 19), 0xC7);
  EXPECT_EQ(session.Attr(78, 19), 0xC7);
  EXPECT_EQ(session.Attr(70, 1), 0xC7);
  EXPECT_FALSE(session.machine().video.blinkEnabled);
  EXPECT_TRUE(session.machine().video.CursorHidden());
  EXPECT_EQ(session.program().currentPage(), 1);
  // Nothing has gone to the radio yet.
  EXPECT_TRUE(session.Frames().empty());
}

TEST_F(MenuTest, PagesShowTwentySlotsEachAndPComesRoundAgain) {
  Put("FT-980.DAT", ListingsFile(45));
  FreqlistSession session;
  session.Run();
  session.ExpectScreen("freqlist_page_1");
  session.Type("P");
  session.Run();
  EXPECT_EQ(session.program().currentPage(), 2);
  EXPECT_EQ(session.Text(1, 3, 41), "21 - L21                    021.00000 USB");
  session.Type("p");
  session.Run();
  session.ExpectScreen("freqlist_page_3");
  session.Type("P");
  session.Run();
  EXPECT_EQ(session.program().currentPage(), 4);
  EXPECT_EQ(session.Text(1, 3, 41), "61 -                                     ");
  session.Type("P");
  session.Run();
  EXPECT_EQ(session.program().currentPage(), 1);
  EXPECT_EQ(session.Text(1, 3, 41), " 1 - L01                    001.00000 USB");
}

TEST_F(MenuTest, AnyOtherKeyIsTheGeneralRefusal) {
  FreqlistSession session;
  session.Run();
  for (platform::Key key : {keys::Char('Z'), keys::Char('1'), keys::kEnter, keys::kF1, keys::kUp}) {
    session.Press(key);
    session.Run();
    EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
    EXPECT_EQ(session.Attr(1, 24), 0xC7);
    session.Type("x");  // the key the refusal waits for is no command
    session.Run();
    EXPECT_EQ(session.Text(1, 24, 80), std::string(80, ' '));
  }
  EXPECT_EQ(session.bells(), 5);
  EXPECT_TRUE(session.Frames().empty());
  EXPECT_FALSE(session.exited());
}

// Each single-frame command sends its frame and the confirmation; the
// corner shows the frequency of the reply.
TEST_F(MenuTest, SingleFrameCommandsAndTheCorner) {
  struct Case {
    char key;
    const char* frame;
    const char* corner;
  };
  const Case cases[] = {
      {'u', "CmdStep10Up", " 14.25001"},         {'J', "CmdStep10Down", " 14.25000"},
      {'I', "CmdStep100Up", " 14.25010"},        {'k', "CmdStep100Down", " 14.25000"},
      {'G', "CmdSelectGen", " 10.00000"},        {'H', "CmdSelectHam", " 14.25000"},
      {'C', "CmdToggleExtControl", " 14.25000"},
  };
  FreqlistSession session;
  session.Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    session.ClearTranscript();
    session.Type(std::string(1, c.key));
    session.Run();
    EXPECT_EQ(session.Frames(), std::vector<std::string>{c.frame});
    EXPECT_EQ(testing_session::Confirmations(session.sim()->transcript()), 1);
    EXPECT_EQ(session.Text(70, 1, 9), c.corner);
  }
  EXPECT_FALSE(session.radio().extControl());
}

TEST_F(MenuTest, TheCornerStaysWhenTheReplyHasAnotherLength) {
  FreqlistSession session({}, {.underControl = false});
  session.Type("U");  // echoed, but no reply without computer control
  session.Run();
  EXPECT_EQ(session.Frames(), std::vector<std::string>{"CmdStep10Up"});
  EXPECT_EQ(session.Text(70, 1, 9), "  0.00000");
  EXPECT_EQ(session.Text(1, 24, 30), std::string(30, ' '));  // not refused

  session.Type("C");
  session.Run();
  EXPECT_EQ(session.Text(70, 1, 9), " 14.25000");
  // A byte of the 5-byte reply comes twice: 6 bytes are no reply.
  session.radio().SetFaults({.duplicateEvery = 10});
  session.Type("U");
  session.Run();
  EXPECT_EQ(session.radio().operatingFreq(), 1425001u);
  EXPECT_EQ(session.Text(70, 1, 9), " 14.25000");
  EXPECT_DOUBLE_EQ(session.program().currentFrequency(), 14.25);
}

}  // namespace
}  // namespace freqlist
