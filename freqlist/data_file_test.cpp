// FT-980.DAT: its lines, and the program's start and end with files that
// cannot be kept as they are.
#include "freqlist/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <random>

#include "tests/testing/freqlist_session.h"

namespace freqlist {

void PrintTo(const Listing& listing, std::ostream* os) {
  *os << "{\"" << listing.description << "\", \"" << listing.frequencyText << "\", \"" << listing.modeText
      << "\"}";
}

namespace {

namespace fs = std::filesystem;

TEST(DataFile, LinesHoldThreeQuotedFields) {
  using Lines = std::optional<std::vector<std::string>>;
  EXPECT_EQ(ListingLines({"DX", "014.19500", "USB"}), Lines({"\"DX\",\"014.19500\",\"USB\""}));
  EXPECT_EQ(ListingLines({}), Lines({"\"\",\"\",\"\""}));
  // What a quoted line cannot hold: a quote, a field too long for one line.
  EXPECT_EQ(ListingLines({"ab\"c", "007.00000", "LSB"}), Lines({"ab\"c,\"007.00000\",\"LSB\""}));
  const std::string d240(240, 'D'), o254 = "," + std::string(253, 'o');
  EXPECT_EQ(ListingLines({d240, "014.00000", "USB"}),
            Lines({"\"" + d240 + "\",", "\"014.00000\",", "\"USB\""}));
  EXPECT_EQ(ListingLines({o254, "014.00000", "USB"}), Lines({"\"" + o254, "\"014.00000\",", "\"USB\""}));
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

// Reads FT-980.DAT as it stands, saves it and reads it again: the second
// reading must find what the first found, in lines the reader takes whole.
std::vector<Listing> ReadSaveAndReadAgain(const std::vector<Listing>& expected) {
  platform::Dos dos;
  ListingTable first;
  std::string problem;
  EXPECT_TRUE(ReadListingFile(dos, first, problem)) << problem;
  EXPECT_EQ(first.Listings(), expected);
  std::string reason;
  EXPECT_TRUE(SaveListingFile(dos, first, reason)) << reason;
  std::ifstream saved("FT-980.DAT", std::ios::binary);
  for (std::string line; std::getline(saved, line);) EXPECT_LE(line.size(), 256u) << line;  // with its CR
  ListingTable second;
  EXPECT_TRUE(ReadListingFile(dos, second, problem)) << problem;
  return second.Listings();
}

TEST_F(DataFileTest, WhateverTheFileHeldIsSavedSoThatItReadsBackTheSame) {
  const std::string d240(240, 'D'), q253(253, 'q'), b255 = "x\"" + std::string(253, 'b');
  const std::string open254 = std::string(120, 'o') + ", " + std::string(132, 'p');
  struct Case {
    std::string file;
    std::vector<Listing> listings;
  };
  const Case cases[] = {
      // A long description on a line of its own, the other fields below it.
      {"\"" + d240 + "\",\r\n\"014.00000\",\"USB\"\r\n", {{d240, "014.00000", "USB"}}},
      {"\"" + q253 + "\"\r\n\"001.00000\"\r\n\"LSB\"\r\n", {{q253, "001.00000", "LSB"}}},
      // Quotes inside fields written without quotes.
      {"ab\"c,\"007.00000\",\"LSB\"\r\n", {{"ab\"c", "007.00000", "LSB"}}},
      {"x\"y , 1\"4.00000,U\"B\r\n", {{"x\"y", "1\"4.00000", "U\"B"}}},
      {b255 + "\r\n7,FM.\r\n", {{b255, "7", "FM."}}},
      // A quote that is never closed takes the rest of its line.
      {"\"" + open254 + "\r\n\"014.00000\",\"USB\"\r\n", {{open254, "014.00000", "USB"}}},
      // Commas and blanks inside quotes, empty fields, fields of two
      // listings sharing lines.
      {"\"A,B\",\"  7 \",\"FM.\"\r\n", {{"A,B", "  7 ", "FM."}}},
      {"\"E\",\r\n,\r\n\"\"\r\n", {{"E", "", ""}}},
      {"\"A\",\"001.00000\"\r\n\"USB\",\"B\"\n\"002.00000\",\"LSB\"",
       {{"A", "001.00000", "USB"}, {"B", "002.00000", "LSB"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 40));
    Put("FT-980.DAT", c.file);
    EXPECT_EQ(ReadSaveAndReadAgain(c.listings), c.listings);
  }
}

// Files made of the characters that matter to the format, at random but the
// same on every run: whatever the reader accepts, a save reads back the
// same, and a second save writes the same bytes.
TEST_F(DataFileTest, RandomFilesReadBackTheSameAfterASave) {
  std::mt19937 random(980);
  const std::string pieces[] = {"\"", ",", " ", "\t", "a", "Z", "\"x\"", "\r\n", "\n", "\r", "7.0"};
  int accepted = 0;
  for (int run = 0; run < 800; ++run) {
    std::string file;
    const int length = std::uniform_int_distribution<>(0, 60)(random);
    for (int i = 0; i < length; ++i) {
      if (random() % 12 == 0) {
        file += std::string(std::uniform_int_distribution<>(100, 260)(random), 'L');
      } else {
        file += pieces[random() % std::size(pieces)];
      }
    }
    SCOPED_TRACE(file);
    Put("FT-980.DAT", file);
    platform::Dos dos;
    ListingTable read;
    std::string problem;
    if (!ReadListingFile(dos, read, problem)) continue;
    ++accepted;
    EXPECT_EQ(ReadSaveAndReadAgain(read.Listings()), read.Listings());
    const std::string saved = Get("FT-980.DAT");
    std::string reason;
    ListingTable again;
    ReadListingFile(dos, again, problem);
    ASSERT_TRUE(SaveListingFile(dos, again, reason)) << reason;
    EXPECT_EQ(Get("FT-980.DAT"), saved);
  }
  EXPECT_GT(accepted, 150);
}

// A listing the file format cannot hold is not saved at all: the old file
// stands and the operator is told which one.
TEST_F(DataFileTest, AListingThatCannotBeWrittenBackIsNotSaved) {
  Put("FT-980.DAT", ListingsFile(1));
  ListingTable table;
  table.Append({"L01", "001.00000", "USB"});
  table.Append({"\"a\",b", "007.00000", "USB"});  // neither quoted nor bare reads back
  platform::Dos dos;
  std::string reason;
  EXPECT_FALSE(SaveListingFile(dos, table, reason));
  EXPECT_EQ(reason, "listing 2 cannot be written as it stands");
  EXPECT_EQ(Get("FT-980.DAT"), ListingsFile(1));
  EXPECT_EQ(ListingLines(table.Slot(2)), std::nullopt);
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
      // A line that cannot be read whole would lose what stands beyond 255.
      {ListingsFile(2) + "\"A\",\"007.00000\",\"USB\"" + std::string(240, ' ') + ",\"B\",\"1\",\"LSB\"\r\n",
       "Line 3 of FT-980.DAT is longer than 255 characters; the file is left as it is"},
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
