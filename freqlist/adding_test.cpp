// A: the input fields, the mode and the confirmation, the order of the
// table, and what reaches FT-980.DAT.
#include <gtest/gtest.h>

#include "tests/testing/freqlist_session.h"
#include "tests/testing/golden.h"

namespace freqlist {
namespace {

namespace keys = testing_keys;

class AddingTest : public InScratchDirectory {};

std::vector<std::string> Slots(FreqlistSession& session, int count) {
  std::vector<std::string> rows;
  for (int row = 3; row < 3 + count; ++row) rows.push_back(session.Text(1, row, 41));
  return rows;
}

TEST_F(AddingTest, ListingsGoIntoTheirPlaceInTheOrder) {
  FreqlistSession session;
  session.Add("ZULU", "14.2", '2');
  session.Add("ALPHA", "7", '1');
  session.Add("ALPHA", "3.5", '4');  // directly after the first ALPHA
  session.Add("alpha", "21", '8');   // lower case after ZULU
  session.Run();
  EXPECT_EQ(Slots(session, 5), (std::vector<std::string>{
                                   " 1 - ALPHA                  007.00000 LSB",
                                   " 2 - ALPHA                  003.50000 CWN",
                                   " 3 - ZULU                   014.20000 USB",
                                   " 4 - alpha                  021.00000 FM.",
                                   " 5 -                                     ",
                               }));
  EXPECT_EQ(session.program().table().listingCount(), 4);
  EXPECT_TRUE(session.Frames().empty());  // adding is not a radio command
}

TEST_F(AddingTest, TheTypedFrequencyBecomesThreeDigitsAPointAndFive) {
  FreqlistSession session;
  const char* typed[] = {"14.2", "7", "1234.5", "28.123456", ""};
  char description = 'A';
  for (const char* frequency : typed) session.Add(std::string(1, description++), frequency, '2');
  session.Run();
  EXPECT_EQ(Slots(session, 5), (std::vector<std::string>{
                                   " 1 - A                      014.20000 USB",
                                   " 2 - B                      007.00000 USB",
                                   " 3 - C                      234.50000 USB",
                                   " 4 - D                      028.12345 USB",
                                   " 5 - E                      000.00000 USB",
                               }));
}

TEST_F(AddingTest, TheFormBesideTheLegend) {
  FreqlistSession session;
  session.Type("A");
  session.Answer("40M-NET");
  session.Answer("7.0655");
  session.Type("9");  // no such mode
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 34), "There is no 9 shown..Press any key");
  session.Type(" ");
  session.Press(keys::kEnter);  // nothing at all is no mode either
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 33), "There is no  shown..Press any key");
  session.Type(" 1");
  session.Run();
  session.ExpectScreen("freqlist_add_form");
  session.Type("Q");  // neither Y nor N
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 28), "A simple Y or N will suffice");
  EXPECT_EQ(session.Text(71, 23, 1), "Q");
  session.Type(" y");
  session.Run();
  EXPECT_EQ(session.Text(1, 3, 41), " 1 - 40M-NET                007.06550 LSB");
  EXPECT_EQ(session.Text(50, 20, 29), std::string(29, ' '));  // the form is gone
  EXPECT_EQ(session.bells(), 3);
}

TEST_F(AddingTest, NAddsNothingAndShowsPageOne) {
  Put("FT-980.DAT", ListingsFile(30));
  FreqlistSession session;
  session.Type("P");
  session.Type("A");
  session.Answer("GONE");
  session.Answer("7");
  session.Type("2n");
  session.Run();
  EXPECT_EQ(session.program().table().listingCount(), 30);
  EXPECT_EQ(session.program().currentPage(), 1);
  EXPECT_EQ(session.Text(50, 20, 29), std::string(29, ' '));
  EXPECT_EQ(session.Text(1, 3, 41), " 1 - L01                    001.00000 USB");
}

// The field shows small squares for the places still free. The space bar
// and the double quote do nothing (a description with either could not be
// read back from the file), nor does Backspace at the first place, nor a
// key without a character; filling the last place ends the input.
TEST_F(AddingTest, TheInputFieldRefusesBlanksAndDoubleQuotes) {
  FreqlistSession session;
  session.Type("A");
  session.Press(keys::kBackspace);
  session.Type("\"A \"B");
  session.Press(keys::kUp);
  session.Press(keys::kEsc);
  session.Run();
  EXPECT_EQ(session.Text(56, 20, 22),
            "AB\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0"
            "\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0\u25A0");
  session.Press(keys::kBackspace);
  session.Type("C\"D");
  session.Press(keys::kEnter);
  session.Type("14.0700001");  // nine characters fill the field: the 1 is the mode
  session.Type("Y");
  session.Run();
  const Listing& listing = session.program().table().Slot(1);
  EXPECT_EQ(listing.description, "ACD");
  EXPECT_EQ(listing.frequencyText, "014.07000");
  EXPECT_EQ(listing.modeText, "LSB");
  session.Type("Q");
  session.Answer("Y");
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(Get("FT-980.DAT"), "\"ACD\",\"014.07000\",\"LSB\"\r\n");
}

TEST_F(AddingTest, AFullTableHasNoMoreRoom) {
  Put("FT-980.DAT", ListingsFile(80));
  FreqlistSession session;
  session.Type("A");
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 32), "There is no more room in the inn");
  EXPECT_EQ(session.bells(), 1);
  session.Type("x");
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 32), std::string(32, ' '));
  EXPECT_EQ(session.program().table().listingCount(), 80);
  EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");
}

// The bytes of FT-980.DAT after a few additions and deletions.
TEST_F(AddingTest, TheDataFileAfterAddsAndDeletes) {
  Put("FT-980.DAT", "\"DX\",\"014.19500\",\"USB\"\r\n");
  FreqlistSession session;
  session.Add("WWV", "10", '5');
  session.Add("40M", "7.0655", '1');
  session.Add("CW-CALL", "14.05", '3');
  session.Add("RTTY", "14.08", '7');
  session.Type("D");
  session.Answer("3");  // DX
  session.Answer("Y");
  session.Add("BEACON", "28.2", '4');
  session.Add("NFM", "29.6", '8');
  session.Type("D");
  session.Answer("5");  // RTTY
  session.Answer("y");
  session.Type("Q");
  session.Answer("y");
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 0);
  testing_session::ExpectGolden("freqlist_after_adds_and_deletes.dat", Get("FT-980.DAT"));
}

}  // namespace
}  // namespace freqlist
