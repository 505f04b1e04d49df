/*
 * Checks the order, shifting and bounds of the listing table. Tables are filled with Insert when
 * sorted order matters, and with Append when the test needs a given order or a full table. Results
 * are read back through Slot, which counts from 1, so the checks see the same numbering as the
 * operator.
 */
#include "freqlist/listings.h"

#include <gtest/gtest.h>

#include <vector>

namespace freqlist {
namespace {

std::vector<std::string> Descriptions(const ListingTable& table) {
  std::vector<std::string> names;
  for (int n = 1; n <= table.listingCount(); ++n) names.push_back(table.Slot(n).description);
  return names;
}

TEST(ListingTable, InsertsInOrderAfterEqualDescriptions) {
  ListingTable table;
  EXPECT_EQ(table.Insert({"ZULU", "001.00000", "USB"}), 1);
  EXPECT_EQ(table.Insert({"ALPHA", "002.00000", "USB"}), 1);
  // The two ALPHA entries differ in frequency, which lets the later checks tell which one came
  // first.
  EXPECT_EQ(table.Insert({"ALPHA", "003.00000", "LSB"}), 2);  // after the first ALPHA
  EXPECT_EQ(table.Insert({"alpha", "004.00000", "USB"}), 4);  // lower case after ZULU
  EXPECT_EQ(table.Insert({"ALPH", "005.00000", "USB"}), 1);   // a start first
  EXPECT_EQ(Descriptions(table), (std::vector<std::string>{"ALPH", "ALPHA", "ALPHA", "ZULU", "alpha"}));
  EXPECT_EQ(table.Slot(2).frequencyText, "002.00000");
  EXPECT_EQ(table.Slot(3).frequencyText, "003.00000");
}

// A file put together by hand need not be in order: a new listing walks
// down from the top past every greater description and stops at the first
// that is not.
TEST(ListingTable, InsertsIntoATableOutOfOrderFromTheTopDown) {
  struct Case {
    std::vector<std::string> file;
    std::string added;
    int slot;
    std::vector<std::string> after;
  };
  // In the first case B, at the top, is not greater than C, so nothing moves and the new listing
  // takes slot 6. In the second, B, X, Y and Z each move up before the walk stops at the old A,
  // leaving slot 2.
  const Case cases[] = {
      {{"A", "Z", "Y", "X", "B"}, "C", 6, {"A", "Z", "Y", "X", "B", "C"}},
      {{"A", "Z", "Y", "X", "B"}, "A", 2, {"A", "A", "Z", "Y", "X", "B"}},
      {{"B", "Z", "Y"}, "X", 2, {"B", "X", "Z", "Y"}},
      {{"M", "Z", "Y"}, "N", 2, {"M", "N", "Z", "Y"}},
      {{"Z", "Y"}, "A", 1, {"A", "Z", "Y"}},
  };
  for (const Case& c : cases) {
    ListingTable table;
    for (const std::string& name : c.file) table.Append({name, "007.00000", "USB"});
    EXPECT_EQ(table.Insert({c.added, "014.00000", "LSB"}), c.slot) << c.added;
    EXPECT_EQ(Descriptions(table), c.after) << c.added;
    // Names alone cannot tell the new A from the old one; the frequency can.
    EXPECT_EQ(table.Slot(c.slot).frequencyText, "014.00000");
  }
}

TEST(ListingTable, ComparesCharactersAsUnsignedBytes) {
  // As a signed char 0x82 would be -126 and sort before z, so this fails if the unsigned cast is
  // lost.
  EXPECT_TRUE(DescriptionLess("zz", "\x82t"));  // é (130) after z
  EXPECT_FALSE(DescriptionLess("\x82t", "zz"));
  EXPECT_TRUE(DescriptionLess("", "A"));
  EXPECT_FALSE(DescriptionLess("A", "A"));
}

TEST(ListingTable, DeletingMovesTheSlotsAboveDown) {
  ListingTable table;
  for (char c = 'A'; c < 'A' + 10; ++c) table.Insert({std::string(1, c), "007.00000", "USB"});
  table.Delete(5);
  EXPECT_EQ(table.listingCount(), 9);
  EXPECT_EQ(Descriptions(table), (std::vector<std::string>{"A", "B", "C", "D", "F", "G", "H", "I", "J"}));
  // The top slot must be cleared after the move, or the last listing would remain there as a
  // second copy.
  EXPECT_EQ(table.Slot(10), Listing{});
  for (int n : {0, -1, 10, 81}) table.Delete(n);  // no listing there: nothing happens
  EXPECT_EQ(table.listingCount(), 9);
}

TEST(ListingTable, HoldsEightyAndNoSlotOutsideThem) {
  ListingTable table;
  for (int i = 0; i < ListingTable::kSlots; ++i) table.Append({"X", "007.00000", "USB"});
  EXPECT_TRUE(table.Full());
  // "A" would sort before every X, so a 0 here shows that a full table is turned away before
  // anything moves.
  EXPECT_EQ(table.Insert({"A", "007.00000", "USB"}), 0);
  EXPECT_EQ(table.listingCount(), 80);
  EXPECT_TRUE(table.HasDescription(80));
  // Numbers outside 1 to 80 reach the shared empty listing instead of indexing the array.
  for (int n : {0, -3, 81, 99}) EXPECT_FALSE(table.HasDescription(n)) << n;
  EXPECT_EQ(PageOfSlot(1), 1);
  EXPECT_EQ(PageOfSlot(20), 1);
  EXPECT_EQ(PageOfSlot(21), 2);
  EXPECT_EQ(PageOfSlot(80), 4);
}

}  // namespace
}  // namespace freqlist
