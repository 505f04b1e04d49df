// The DOS file services the file operations of keldra stand on: a read-only
// file refused for writing whoever runs the program, a new file created
// without ever emptying an old one, appends of CR LF lines under a name in
// any case, and names that would leave the current directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos.h"
#include "tests/testing/working_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DosFilesTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) { dir.Write(name, bytes); }
  std::string Get(const std::string& name) { return dir.Read(name); }

  testing_session::WorkingDirectory dir;
  Dos dos;
};

TEST_F(DosFilesTest, AReadOnlyFileOpensForReadingOnly) {
  Put("keldra.log", "kept\r\n");
  ASSERT_EQ(::chmod("keldra.log", 0444), 0);
  for (OpenMode mode : {OpenMode::Append, OpenMode::Create}) {
    EXPECT_EQ(dos.Open("KELDRA.LOG", mode), Dos::kNoHandle);
    EXPECT_EQ(dos.TakeResult(), Dos::kAccessDenied);
  }
  EXPECT_EQ(Get("keldra.log"), "kept\r\n") << "neither appended to nor emptied";
  Dos::Handle h = dos.Open("KELDRA.LOG", OpenMode::Read);
  ASSERT_NE(h, Dos::kNoHandle);
  std::string line;
  EXPECT_TRUE(dos.ReadLine(h, line));
  EXPECT_EQ(line, "kept");
  dos.Close(h);
  // Writable for someone is not read-only.
  ASSERT_EQ(::chmod("keldra.log", 0644), 0);
  h = dos.Open("KELDRA.LOG", OpenMode::Append);
  EXPECT_NE(h, Dos::kNoHandle);
  dos.Close(h);
}

TEST_F(DosFilesTest, CreateNewNeverEmptiesAFile) {
  EXPECT_TRUE(dos.CreateNew("keldra.log"));
  EXPECT_EQ(dos.TakeResult(), Dos::kOk);
  EXPECT_TRUE(fs::exists("keldra.log"));
  EXPECT_EQ(fs::file_size("keldra.log"), 0u);

  Put("LOG2.LOG", "record\r\n");
  EXPECT_FALSE(dos.CreateNew("log2.log"));
  EXPECT_EQ(dos.TakeResult(), Dos::kAccessDenied);
  EXPECT_EQ(Get("LOG2.LOG"), "record\r\n");
  EXPECT_FALSE(fs::exists("log2.log"));

  for (const char* name : {"../out.log", "sub/in.log", "..", "a\\b.log"}) {
    EXPECT_FALSE(dos.CreateNew(name)) << name;
    EXPECT_EQ(dos.TakeResult(), Dos::kPathNotFound) << name;
  }
}

// Records appended one after the other, each line ended by CR LF, to the
// file found under any spelling of its name; a new file takes the name as
// spelled.
TEST_F(DosFilesTest, AppendsLinesUnderTheNameFound) {
  Put("Keldra.Log", "first\r\n");
  Dos::Handle h = dos.Open("KELDRA.LOG", OpenMode::Append);
  ASSERT_NE(h, Dos::kNoHandle);
  EXPECT_TRUE(dos.WriteLine(h, "second"));
  EXPECT_TRUE(dos.WriteLine(h, ""));
  dos.Close(h);
  EXPECT_EQ(dos.TakeResult(), Dos::kOk);
  EXPECT_EQ(Get("Keldra.Log"), "first\r\nsecond\r\n\r\n");

  h = dos.Open("NEW.LOG", OpenMode::Append);
  ASSERT_NE(h, Dos::kNoHandle);
  EXPECT_TRUE(dos.WriteLine(h, "x"));
  dos.Close(h);
  EXPECT_EQ(Get("NEW.LOG"), "x\r\n");

  EXPECT_EQ(dos.Open("../NEW.LOG", OpenMode::Append), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), Dos::kPathNotFound);
}

// A full disk takes no part of a record: the file goes back to what it was
// at the open (a closing Ctrl-Z too), and the handle takes nothing more,
// so no later record is glued to a broken one.
TEST_F(DosFilesTest, AFailedAppendLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    std::string before;  // empty: no file
    size_t room;         // bytes the disk takes
    std::vector<std::string> writes;
    std::string after;
  } const cases[] = {
      {"cut short", "hello\r\n", 5, {"FREQ=1425000\r\n"}, "hello\r\n"},
      {"no room at all", "hello\r\n", 0, {"FREQ=1425000\r\n"}, "hello\r\n"},
      {"a closing Ctrl-Z", "hello\r\n\x1A", 3, {"FREQ=1425000\r\n"}, "hello\r\n\x1A"},
      {"a record in two writes", "hello\r\n", 20, {"[2] note\r\n", "FREQ=1425000\r\n"}, "hello\r\n"},
      {"a new file", "", 4, {"FREQ=1425000\r\n"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("KELDRA.LOG");
    if (!c.before.empty()) Put("KELDRA.LOG", c.before);
    dos.LimitDiskRoom(c.room);
    const Dos::Handle h = dos.Open("KELDRA.LOG", OpenMode::Append);
    ASSERT_NE(h, Dos::kNoHandle);
    bool written = true;
    for (const std::string& bytes : c.writes) written = dos.Write(h, bytes) && written;
    EXPECT_FALSE(written);
    EXPECT_EQ(dos.TakeResult(), Dos::kDiskFull);
    EXPECT_EQ(Get("KELDRA.LOG"), c.after);
    // Room again, but not for the rest of a broken record.
    dos.LimitDiskRoom(std::nullopt);
    EXPECT_FALSE(dos.WriteLine(h, "more"));
    EXPECT_EQ(dos.TakeResult(), Dos::kDiskFull);
    dos.Close(h);
    EXPECT_EQ(Get("KELDRA.LOG"), c.after);
  }
  // The next open appends as ever.
  const Dos::Handle h = dos.Open("KELDRA.LOG", OpenMode::Append);
  EXPECT_TRUE(dos.WriteLine(h, "next"));
  dos.Close(h);
  EXPECT_EQ(Get("KELDRA.LOG"), "next\r\n");
}

}  // namespace
}  // namespace platform
