// FT-980.DAT: its lines, and the program's start and end with files that
// cannot be kept as they are.
#include "freqlist/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "freqlist/test_session.h"

namespace freqlist {
namespace {

namespace fs = std::filesystem;

TEST(DataFile, LinesHoldThreeQuotedFields) {
  EXPECT_EQ(ListingLine({"DX", "014.19500", "USB"}), "\"DX\",\"014.19500\",\"USB\"");
  EXPECT_EQ(ListingLine({}), "\"\",\"\",\"\"");
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"\"DX\",\"014.19500\",\"USB\"", {"DX", "014.19500", "USB"}},
      {"\"A,B\",\"007.00000\",\"FM.\"", {"A,B", "007.00000", "FM."}},  // a comma inside quotes
      {"  \"X\" , 7 ,USB  ", {"X", "7", "USB"}},
      {"\"A\"junk,\"B\"", {"A", "B"}},  // after the closing quote up to the comma
      {"\"open", {"open"}},
      {"a,,b,", {"a", "", "b"}},
      {",", {""}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineFields(c.line), c.fields) << c.line;
}

class DataFileTest : public InScratchDirectory {};

TEST_F(DataFileTest, ReadsListingsWhateverTheirLinesAndSavesThemBack) {
  Put("ft-980.dat", "\"B\",\"014.00000\",\"USB\"\n\"A\",\n\"007.00000\",\"LSB\"\r\n\r\n\x1A");
  platform::Dos dos;
  ListingTable table;
  std::string problem;
  ASSERT_TRUE(ReadListingFile(dos, table, problem)) << problem;
  ASSERT_EQ(table.listingCount(), 2);
  EXPECT_EQ(table.Slot(1), (Listing{"B", "014.00000", "USB"}));
  EXPECT_EQ(table.Slot(2), (Listing{"A", "007.00000", "LSB"}));  // in file order

  std::string reason;
  ASSERT_TRUE(SaveListingFile(dos, table, reason)) << reason;
  // The file the program found keeps its name; nothing else is left.
  EXPECT_EQ(Get("ft-980.dat"), "\"B\",\"014.00000\",\"USB\"\r\n\"A\",\"007.00000\",\"LSB\"\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(DataFileTest, AMissingFileIsAnEmptyOneAndAnUnreadableOneAProblem) {
  platform::Dos dos;
  ListingTable table;
  std::string problem;
  EXPECT_TRUE(ReadListingFile(dos, table, problem));
  EXPECT_EQ(table.listingCount(), 0);
  fs::create_directory("FT-980.DAT");
  EXPECT_FALSE(ReadListingFile(dos, table, problem));
  EXPECT_EQ(problem, "Could not read FT-980.DAT: Access denied");
}

// The file the program starts with can be broken or too long for the table:
// the program says so after the terminal is given back, ends with status 1
// and leaves the file alone, so that no later save can shorten it.
TEST_F(DataFileTest, ABrokenOrOverlongFileEndsTheProgramUntouched) {
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {ListingsFile(3) + "\"L04\",\"007.00000\"\r\n",
       "FT-980.DAT ends in the middle of listing 4; the file is left as it is"},
      {ListingsFile(81), "FT-980.DAT holds 81 listings, more than 80; the file is left as it is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Put("FT-980.DAT", c.file);
    FreqlistSession session;
    session.Run();
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitCode(), platform::kExitFailure);
    EXPECT_EQ(session.exitMessage(), c.message);
    EXPECT_EQ(Get("FT-980.DAT"), c.file);
    EXPECT_TRUE(session.Frames().empty());
  }
  // Eighty fill the table and start the program.
  Put("FT-980.DAT", ListingsFile(80));
  FreqlistSession session;
  session.Run();
  ASSERT_FALSE(session.exited());
  EXPECT_EQ(session.program().table().listingCount(), 80);
}

TEST_F(DataFileTest, APortThatCannotBeOpenedEndsTheProgram) {
  Put("FT-980.DAT", ListingsFile(2));
  FreqlistSession session({}, {.simulatorOnCom1 = false});
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), platform::kExitFailure);
  EXPECT_EQ(session.exitMessage(), "COM1 could not be opened: Device unavailable");
  EXPECT_EQ(Get("FT-980.DAT"), ListingsFile(2));
}

TEST_F(DataFileTest, QuittingWithoutAFileWritesAnEmptyOne) {
  FreqlistSession session;
  session.Type("Q");
  session.Answer("y");
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), platform::kExitChosen);
  EXPECT_TRUE(fs::exists("FT-980.DAT"));
  EXPECT_EQ(Get("FT-980.DAT"), "");
  EXPECT_EQ(session.Row(21).substr(49, 25), "Are you sure? [Y/N] - ? y");
}

TEST_F(DataFileTest, AnyAnswerButYKeepsTheProgramRunning) {
  Put("FT-980.DAT", ListingsFile(1));
  FreqlistSession session;
  session.Add("NEW", "7", '2');
  session.Type("Q");
  session.Answer("yes");
  session.Run();
  ASSERT_FALSE(session.exited());
  EXPECT_EQ(session.Text(1, 24, 24), "Just playing around, huh");
  EXPECT_EQ(session.Text(50, 21, 29), std::string(29, ' '));
  session.Type(" ");
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 59), std::string(59, ' '));
  EXPECT_EQ(Get("FT-980.DAT"), ListingsFile(1));  // only Q with Y writes it
}

// A save that fails keeps the old file and the listings, says why on row
// 24 and goes back to the menu; Q then works once the cause is gone.
TEST_F(DataFileTest, AFailedSaveKeepsTheOldFileAndTheProgram) {
  const std::string old = ListingsFile(2);
  Put("FT-980.DAT", old);
  // Stand-in for a disk that will not take the file, even for root: the old
  // file is read-only, and DOS does not replace a read-only file.
  fs::permissions("FT-980.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  FreqlistSession session;
  session.Add("NEW", "7", '2');
  session.Type("Q");
  session.Answer("Y");
  session.Run();
  ASSERT_FALSE(session.exited());
  EXPECT_EQ(session.Text(1, 24, 40), "Could not save FT-980.DAT: Access denied");
  EXPECT_EQ(Get("FT-980.DAT"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
            1);  // nothing left beside it
  EXPECT_EQ(session.program().table().listingCount(), 3);

  session.Type(" ");  // the key after the message
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 40), std::string(40, ' '));
  EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");
  fs::permissions("FT-980.DAT", fs::perms::owner_write, fs::perm_options::add);
  session.Type("Q");
  session.Answer("Y");
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), platform::kExitChosen);
  EXPECT_EQ(Get("FT-980.DAT"), old + "\"NEW\",\"007.00000\",\"USB\"\r\n");
}

TEST_F(DataFileTest, AReadOnlyDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  Put("FT-980.DAT", ListingsFile(1));
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  FreqlistSession session;
  session.Add("NEW", "7", '2');
  session.Type("Q");
  session.Answer("Y");
  session.Run();
  ASSERT_FALSE(session.exited());
  EXPECT_EQ(session.Text(1, 24, 40), "Could not save FT-980.DAT: Access denied");
  EXPECT_EQ(Get("FT-980.DAT"), ListingsFile(1));
}

}  // namespace
}  // namespace freqlist
