#include "keldra/screen/messages.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

// Each code reads its own row, the one the table gives it (none is hidden
// behind an earlier row of the same code); every other code reads as
// "Invalid Command" with the prefix.
TEST(MessageTable, EveryCodeReadsItsOwnRowOrInvalidCommand) {
  bool own[256] = {};
  for (const MessageRow& row : MessageRows()) {
    SCOPED_TRACE(static_cast<int>(row.code));
    EXPECT_EQ(&MessageRowOf(row.code), &row);
    own[static_cast<uint8_t>(row.code)] = true;
  }
  for (int code = 0; code < 256; ++code) {
    if (own[code]) continue;
    SCOPED_TRACE(code);
    const MessageRow& row = MessageRowOf(static_cast<MessageCode>(code));
    EXPECT_TRUE(row.prefix);
    EXPECT_FALSE(row.userFile);
    EXPECT_EQ(row.text, "Invalid Command");
  }
  EXPECT_FALSE(own[static_cast<uint8_t>(MessageCode::InvalidCommand)]);
}

TEST(MessageTable, IoErrorTexts) {
  // Results 2 and 102 put the file name first, 3 ignores the name it is given, and 150 shows the
  // number itself because it has no words of its own.
  EXPECT_EQ(IoErrorText(2, "KELDRA.MNU"), "KELDRA.MNU not found...");
  EXPECT_EQ(IoErrorText(3, "X"), "Path not found...");
  EXPECT_EQ(IoErrorText(102, "A.LOG"), "A.LOG not assigned...");
  EXPECT_EQ(IoErrorText(101, ""), "Disk full-unable to write...");
  EXPECT_EQ(IoErrorText(255, ""), "File disappeared!");
  EXPECT_EQ(IoErrorText(150, ""), "Unknown I/O Error: 150");
}

// A keldra that has just started: the screen layer is up, nothing captured.
class MessageLine : public ::testing::Test {
 protected:
  MessageLine() : session_({}, {.simulatorOnCom1 = false}), k_(session_.keldra()) {
    k_.mainLoop.StartScreen();
    k_.activity.quietMessages = false;
  }
  std::string MessageRow() { return session_.Text(20, 25, 61); }
  testing_session::KeldraSession session_;
  Keldra& k_;
};

TEST_F(MessageLine, PrefixBellAndText) {
  // Eight characters of prefix and 37 of text make 45, so the 46th compared is the blank that must
  // follow.
  k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
  // The bell character 7 sounds and takes no cell.
  EXPECT_EQ(MessageRow().substr(0, 46), "ERROR - Not Available In Memory-Selected Mode ");
  EXPECT_EQ(session_.bells(), 1);
  // The default hiColor 'R' is colour 4 plus 8 for bright, over background 0: 0x0C.
  EXPECT_EQ(session_.Attr(20, 25), 0x0C);  // HICOLOR on black
}

TEST_F(MessageLine, QuietAndEmptyCodes) {
  k_.activity.quietMessages = true;
  k_.messages.ShowMessage(MessageCode::NotInControl);
  k_.messages.ShowMessage(MessageCode::InvalidCommand);
  EXPECT_EQ(MessageRow(), std::string(61, ' '));
  EXPECT_TRUE(k_.exchange.inControl == false);
  k_.activity.quietMessages = false;
  k_.messages.ShowMessage(MessageCode::InvalidCommand);
  k_.messages.ShowMessage(MessageCode::ClearLine);
  EXPECT_EQ(MessageRow(), std::string(61, ' '));
}

TEST_F(MessageLine, BellCharacterZeroIsSilent) {
  k_.messages.bellCharacter = 0;
  k_.messages.ShowMessage(MessageCode::NotEnoughEntries);
  // The prefix fills columns 20 to 27, so the 0 lands in 28 and the text starts at 29.
  EXPECT_EQ(session_.Char(28, 25), 0);
  EXPECT_EQ(session_.bells(), 0);
  EXPECT_EQ(session_.Text(29, 25, 15), "Invalid Command");
}

TEST_F(MessageLine, UserFileErrorsBlinkAndPause) {
  int64_t before = k_.machine.NowMs();
  k_.messages.ShowMessage(MessageCode::UserFileFreq);
  // The bell takes no cell, so the fixed words start at 28; they are 26 characters long, which
  // puts the statement name at 54.
  EXPECT_EQ(session_.Text(28, 25, 43), "Error In User File? Check \"FREQ=\" statement");
  EXPECT_NE(session_.Attr(28, 25) & 0x80, 0);  // blinking
  EXPECT_EQ(session_.Attr(54, 25) & 0x80, 0);  // the statement name does not blink
  EXPECT_GE(k_.machine.NowMs() - before, 2000);
}

TEST_F(MessageLine, TransmitMonitorPausesEveryMessage) {
  k_.activity.continuousTxMonitor = true;
  int64_t before = k_.machine.NowMs();
  k_.messages.ShowMessage(MessageCode::InvalidCommand);
  EXPECT_GE(k_.machine.NowMs() - before, 2000);
  before = k_.machine.NowMs();
  // The monitor is still on here: the quick return comes from the row's own pause setting.
  k_.messages.ShowMessage(MessageCode::BeyondCapability);  // returns at once
  EXPECT_LT(k_.machine.NowMs() - before, 100);
}

TEST_F(MessageLine, WindowStateRestored) {
  k_.window.Window(5, 5, 30, 10);
  k_.window.GotoXY(3, 4);
  k_.window.textAttr = 0x1E;
  k_.messages.ShowMessage(MessageCode::OperatorAborted);
  EXPECT_EQ(k_.window.WindowLeft(), 5);
  EXPECT_EQ(k_.window.WhereX(), 3);
  EXPECT_EQ(k_.window.WhereY(), 4);
  EXPECT_EQ(k_.window.textAttr, 0x1E);
  EXPECT_EQ(MessageRow().substr(0, 16), "Operator ABORTED");
}

TEST_F(MessageLine, NotInControlWindow) {
  // Set to true first, so that the false checked below can only come from showing the window.
  k_.exchange.inControl = true;
  k_.messages.ShowMessage(MessageCode::NotInControl);
  EXPECT_FALSE(k_.exchange.inControl);
  // Nine lines centred in the 20-row window, moved down by five rows; the
  // indicator is "»", a blinking X and "«".
  session_.ExpectScreen("not_in_control");
  EXPECT_EQ(session_.Attr(1, 1), 0x40);  // HICOLOR on black, reversed
  // The indicator: "»", a blank and "«", with a blinking X over the blank.
  EXPECT_EQ(session_.Text(70, 23, 3), "\xC2\xBBX\xC2\xAB");
  EXPECT_NE(session_.Attr(71, 23) & 0x80, 0);
}

// Every text of the table, with the bell character 0 taking a cell and a
// file name of twelve characters, fits the 61 columns of the message line
// whole (a text reaching its last cell would scroll the line away).
TEST_F(MessageLine, EveryTextFitsTheLine) {
  k_.messages.bellCharacter = 0;
  k_.messages.SetCurrentFileName("ABCDEFGH.MNU");
  // The counter has to be wider than the code: a uint8_t would wrap from 255 to 0 and the loop
  // would not end.
  for (int code = 0; code <= 255; ++code) {
    // Qualified because the fixture's own MessageRow() hides the type name here.
    const keldra::MessageRow& row = MessageRowOf(static_cast<MessageCode>(code));
    if (row.effect == MessageEffect::FailureWindow || row.effect == MessageEffect::NotInControlWindow)
      continue;
    SCOPED_TRACE(code);
    std::string expected;
    // The NUL is added as a character because one inside the literal would end the string there.
    if (row.prefix) expected += std::string("ERROR - ") + '\0';
    if (row.userFile) expected += "Error In User File? Check ";
    if (row.effect == MessageEffect::BlinkingPrinter) expected += "P R I N T E R  E R R O R";
    if (row.effect == MessageEffect::FileNameFirst) expected += k_.messages.currentFileName();
    expected += row.text;
    // An ASSERT, since with a text longer than the line the subtraction below would wrap round to
    // a huge count of blanks.
    ASSERT_LT(expected.size(), 61u);
    k_.messages.ShowMessage(static_cast<MessageCode>(code));
    EXPECT_EQ(session_.screen().Bytes(20, 25, 61), expected + std::string(61 - expected.size(), ' '));
  }
}

TEST_F(MessageLine, ReportIoErrorWaitsForKey) {
  k_.messages.SetCurrentFileName("NOTHERE.MNU");
  k_.machine.dos.Open("NOTHERE.MNU", platform::OpenMode::Read);
  k_.window.FullScreenWindow();
  k_.window.GotoXY(1, 10);
  // Queued beforehand, since ReportIoError does not return until it has a key.
  k_.machine.keyboard.Push(testing_keys::Char('a'));
  k_.messages.ReportIoError();
  EXPECT_TRUE(k_.messages.ioErrorShown);
  EXPECT_EQ(session_.Text(1, 10, 24), "NOTHERE.MNU not found...");
  EXPECT_EQ(session_.Text(1, 11, 29), " <Press any key to continue> ");
  k_.messages.ReportIoError();  // the result was read: nothing more to say
  EXPECT_FALSE(k_.messages.ioErrorShown);
}

}  // namespace
}  // namespace keldra
