// D: the slot asked for, its page shown, the confirmation, and the slots
// above moving down.
#include <gtest/gtest.h>

#include "tests/testing/freqlist_session.h"

namespace freqlist {
namespace {

class DeletingTest : public InScratchDirectory {};

TEST_F(DeletingTest, DeletingSlotFiveOfTenMovesTheRestDown) {
  Put("FT-980.DAT", ListingsFile(10));
  FreqlistSession session;
  session.Type("D");
  session.Answer("5");
  // The run stops at the unanswered confirmation, so the prompt and the slot number can be checked
  // before anything is deleted.
  session.Run();
  // "Slot number - " takes 14 columns and " 5 " three; the eighteenth is a blank left by clearing
  // the row first.
  EXPECT_EQ(session.Text(50, 19, 18), "Slot number -  5  ");
  EXPECT_EQ(session.Text(50, 21, 26), "Ok to delete? [Y or N]- ? ");
  EXPECT_FALSE(session.machine().video.CursorHidden());  // a line is typed here
  session.Answer("y");
  session.Run();
  const ListingTable& table = session.program().table();
  // Slots 6 to 10 each move down one, so L06 lands in 5 and L10 in 9, while slot 4 below the gap
  // keeps its text and slot 10 is left empty.
  EXPECT_EQ(table.listingCount(), 9);
  EXPECT_EQ(table.Slot(4).description, "L04");
  EXPECT_EQ(table.Slot(5).description, "L06");
  EXPECT_EQ(table.Slot(9).description, "L10");
  EXPECT_EQ(table.Slot(10), Listing{});
  EXPECT_EQ(session.program().currentPage(), 1);
  // On page 1 a slot stands two rows below its number: slot 5 on row 7, the vacated slot 10 on row
  // 12.
  EXPECT_EQ(session.Text(1, 7, 41), " 5 - L06                    006.00000 USB");
  EXPECT_EQ(session.Text(1, 12, 41), "10 -                                     ");
  EXPECT_TRUE(session.machine().video.CursorHidden());
}

TEST_F(DeletingTest, AnotherAnswerKeepsTheListingOnItsPage) {
  Put("FT-980.DAT", ListingsFile(30));
  FreqlistSession session;
  session.Type("D");
  session.Answer("25");
  session.Answer("no");
  session.Run();
  EXPECT_EQ(session.program().table().listingCount(), 30);
  // The page was turned to slot 25 before the question was asked, and only a deletion goes back to
  // page 1.
  EXPECT_EQ(session.program().currentPage(), 2);
  EXPECT_EQ(session.Text(1, 7, 41), "25 - L25                    025.00000 USB");
  EXPECT_EQ(session.Text(50, 21, 29), std::string(29, ' '));
  EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");
}

// An empty slot, slot 0, a negative one and one beyond 80 change nothing.
TEST_F(DeletingTest, NoListingThereNothingDeleted) {
  Put("FT-980.DAT", ListingsFile(10));
  FreqlistSession session;
  // With ten listings, 11 is the first number past the end; an empty answer is refused too.
  for (const char* slot : {"11", "0", "-5", "81", "99", ""}) {
    SCOPED_TRACE(slot);
    session.Type("D");
    session.Fill(slot, 2);
    session.Run();
    EXPECT_EQ(session.Text(1, 24, 36), "That slot is empty.....Press any key");
    session.Type(" ");
    session.Run();
    EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");
  }
  EXPECT_EQ(session.program().table().listingCount(), 10);
  // One session serves all six answers, so the bells add up to one per refusal.
  EXPECT_EQ(session.bells(), 6);
}

}  // namespace
}  // namespace freqlist
