// Saving a file safely through the DOS services: commit, replace, and the
// texts of the results a program shows when it cannot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/dos.h"
#include "tests/testing/working_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The directory object is declared before dos, so it is built first and outlives it.
class DosSaveTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) { dir.Write(name, bytes); }
  std::string Get(const std::string& name) { return dir.Read(name); }
  // Comparing the whole set shows a leftover temporary file or a second spelling of a name as an
  // extra entry.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
    return names;
  }

  testing_session::WorkingDirectory dir;
  Dos dos;
};

TEST_F(DosSaveTest, ReplaceTakesThePlaceOfTheOldFileUnderItsHostName) {
  Put("ft-980.dat", "old\r\n");
  Dos::Handle h = dos.Open("FT-980.$$$", OpenMode::Create);
  ASSERT_NE(h, Dos::kNoHandle);
  ASSERT_TRUE(dos.WriteLine(h, "new"));
  // Commit takes an open handle, so it comes before Close; Replace works on names, once the new
  // file is closed.
  EXPECT_TRUE(dos.Commit(h));
  EXPECT_EQ(dos.TakeResult(), 0);
  dos.Close(h);
  EXPECT_TRUE(dos.Replace("FT-980.$$$", "FT-980.DAT"));
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_EQ(Entries(), std::set<std::string>{"ft-980.dat"});
  EXPECT_EQ(Get("ft-980.dat"), "new\r\n");

  // Without an old file the new one takes the name as spelled.
  Put("x.new", "x");
  // The source is found without regard to case too: X.NEW is x.new on the host, and that entry is
  // gone afterwards.
  EXPECT_TRUE(dos.Replace("X.NEW", "Keep.Dat"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"Keep.Dat", "ft-980.dat"}));
}

TEST_F(DosSaveTest, ReplaceRefusesAndLeavesBothAsTheyWere) {
  Put("new.txt", "new");
  // The target exists, so a missing source has to fail before the target is touched; the last
  // check of this test reads new.txt again.
  EXPECT_FALSE(dos.Replace("MISSING.TXT", "NEW.TXT"));
  EXPECT_EQ(dos.TakeResult(), 2);
  EXPECT_FALSE(dos.Replace("NEW.TXT", "../OUT.TXT"));
  EXPECT_EQ(dos.TakeResult(), 3);

  // A read-only file is kept, for root as well.
  Put("locked.dat", "keep");
  fs::permissions("locked.dat", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(dos.Replace("NEW.TXT", "LOCKED.DAT"));
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_EQ(Get("locked.dat"), "keep");

  // So is a directory of that name.
  fs::create_directory("folder.dat");
  EXPECT_FALSE(dos.Replace("NEW.TXT", "FOLDER.DAT"));
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_TRUE(fs::is_directory("folder.dat"));
  EXPECT_EQ(Get("new.txt"), "new");
}

TEST_F(DosSaveTest, CommitNeedsAFileOpenForOutput) {
  Put("in.txt", "x\r\n");
  Dos::Handle in = dos.Open("IN.TXT", OpenMode::Read);
  EXPECT_FALSE(dos.Commit(in));
  // 105 means the handle is open but not for output; the same handle gives 6 once it is closed.
  EXPECT_EQ(dos.TakeResult(), 105);
  dos.Close(in);
  EXPECT_FALSE(dos.Commit(in));
  EXPECT_EQ(dos.TakeResult(), 6);
}

TEST(DosResultText, NamesEveryResultThisLayerGives) {
  EXPECT_EQ(Dos::ResultText(Dos::kDiskFull), "Disk full");
  EXPECT_EQ(Dos::ResultText(Dos::kAccessDenied), "Access denied");
  EXPECT_EQ(Dos::ResultText(Dos::kDiskWriteError), "Disk write error");
  EXPECT_EQ(Dos::ResultText(77), "DOS error 77");
  for (int err = 1; err < 200; ++err) {
    int result = Dos::ResultFromErrno(err);
    // Searching back from position 0 asks whether the text begins with "DOS error", the fallback
    // seen for 77. A result newly returned by ResultFromErrno therefore needs its own text in
    // ResultText.
    EXPECT_EQ(Dos::ResultText(result).rfind("DOS error", 0), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace platform
