/*
 * Checks the DOS file layer against real files, and then the way a machine runs its command
 * processor and print command as child programs. The base fixture moves the process into a scratch
 * directory and puts directory and environment back afterwards; the second fixture adds a host
 * that counts its suspends and a machine wired to it. Files are prepared and inspected with plain
 * host calls, so the layer under test does not vouch for itself. Working directory, environment
 * and signal dispositions belong to the whole process, so these tests cannot share a process in
 * parallel. Results are taken right after a call, because taking one clears it.
 */
#include "platform/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "platform/clock.h"
#include "platform/emergency.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/null_host.h"
#include "tests/testing/outputs_line.h"

namespace platform {
namespace {

using testing_session::OutputsLine;

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own, two levels below a scratch
// directory, so a name that escaped would show up one level up.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place with the name it made.
    char templ[] = "/tmp/dos_test.XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    outer_ = templ;
    dir_ = outer_ / "work";
    fs::create_directory(dir_);
    // Must be noted before the chdir below: TearDown finds its way back by it.
    start_ = fs::current_path();
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    // The child program tests overwrite these variables. An unset one is kept as nullopt, apart
    // from one set to an empty text, so that TearDown can unset it again.
    for (const char* name : {"COMSPEC", "SHELL", "KELDRA_PRINTER", "PATH"}) {
      const char* value = std::getenv(name);
      savedEnv_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  // Puts the environment back, leaves the scratch directory and then removes it. The order
  // matters: the next test notes its start directory from where this one ends.
  void TearDown() override {
    for (const auto& [name, value] : savedEnv_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    ASSERT_EQ(::chdir(start_.c_str()), 0);
    // A test may have taken the write permission from the directory, and without it the entries
    // inside could not be removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(outer_);
  }

  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next call opens it. Binary mode keeps CR LF and Ctrl-Z as given; an existing file
  // is replaced.
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // The raw bytes of a file. A missing file gives an empty string too, so a test that cares about
  // the difference must look at the directory as well.
  static std::string Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // Names as spelled on the host; the set makes the comparison independent of the order in which
  // the directory yields them.
  static std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }
  // Reads a text to its end. ReadLine returns false both at the end and on an error, so the result
  // of 0 after the loop is what shows that the end was reached.
  std::vector<std::string> ReadAll(const std::string& name) {
    Dos::Handle h = dos.Open(name, OpenMode::Read);
    EXPECT_EQ(dos.TakeResult(), 0);
    std::vector<std::string> lines;
    std::string line;
    while (dos.ReadLine(h, line)) lines.push_back(line);
    EXPECT_EQ(dos.TakeResult(), 0);
    EXPECT_TRUE(dos.AtEnd(h));
    dos.Close(h);
    return lines;
  }

  // Destroyed after TearDown, so a handle that a test leaves open is still open while its file is
  // removed; POSIX allows that.
  Dos dos;
  // The scratch directory, the working directory inside it, and the directory the process came
  // from.
  fs::path outer_, dir_, start_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// An existing file is found under any spelling and keeps its host name; a name not yet there is
// created as spelled. The directory entries are compared as a whole, so a second file differing
// only in case would show.
TEST_F(DosTest, NamesMatchWithoutCaseAndNewFilesKeepTheirSpelling) {
  Put("keldra.cfg", "PORT=2\r\n");
  Dos::Handle h = dos.Open("KELDRA.CFG", OpenMode::Read);
  ASSERT_NE(h, Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 0);
  std::string line;
  EXPECT_TRUE(dos.ReadLine(h, line));
  EXPECT_EQ(line, "PORT=2");
  dos.Close(h);
  EXPECT_TRUE(dos.Exists("Keldra.Cfg"));
  EXPECT_EQ(dos.HostName("KELDRA.cfg"), "keldra.cfg");

  // Creating an existing name in other case empties that file, makes no second one.
  h = dos.Open("KELDRA.CFG", OpenMode::Create);
  ASSERT_NE(h, Dos::kNoHandle);
  dos.Close(h);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"keldra.cfg"});
  EXPECT_EQ(Get("keldra.cfg"), "");

  h = dos.Open("New.Log", OpenMode::Create);
  ASSERT_NE(h, Dos::kNoHandle);
  dos.Close(h);
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"keldra.cfg", "New.Log"}));

  // Of two spellings the exact one wins, else the same one every time.
  Put("a.txt", "lower");
  Put("A.TXT", "upper");
  EXPECT_EQ(dos.HostName("a.txt"), "a.txt");
  EXPECT_EQ(dos.HostName("A.TXT"), "A.TXT");
  // This spelling equals neither file, so no exact match decides; the expected one is the first of
  // the two in byte order.
  EXPECT_EQ(dos.HostName("A.txt"), "A.TXT");
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_EQ(dos.HostName("B.TXT"), "");
  EXPECT_EQ(dos.TakeResult(), 2);
}

// Write adds no line end of its own, so "two" followed by an empty WriteLine makes one line. In
// the Ctrl-Z case the mark has to go before the append: left in place it would end the text ahead
// of "new" for a later reader.
TEST_F(DosTest, WritesCrLfAndAppendsBeforeAClosingCtrlZ) {
  Dos::Handle h = dos.Open("OUT.TXT", OpenMode::Create);
  ASSERT_TRUE(dos.WriteLine(h, "one"));
  ASSERT_TRUE(dos.Write(h, "two"));
  ASSERT_TRUE(dos.WriteLine(h, ""));
  dos.Close(h);
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_EQ(Get("OUT.TXT"), "one\r\ntwo\r\n");

  h = dos.Open("out.txt", OpenMode::Append);
  ASSERT_TRUE(dos.WriteLine(h, "three"));
  dos.Close(h);
  EXPECT_EQ(Get("OUT.TXT"), "one\r\ntwo\r\nthree\r\n");

  Put("dos.log", "old\r\n\x1A");
  h = dos.Open("DOS.LOG", OpenMode::Append);
  ASSERT_TRUE(dos.WriteLine(h, "new"));
  dos.Close(h);
  EXPECT_EQ(Get("dos.log"), "old\r\nnew\r\n");

  h = dos.Open("Fresh.Log", OpenMode::Append);
  ASSERT_NE(h, Dos::kNoHandle);
  ASSERT_TRUE(dos.WriteLine(h, "first"));
  dos.Close(h);
  EXPECT_EQ(Get("Fresh.Log"), "first\r\n");
}

TEST_F(DosTest, ReadsEveryLineEnd) {
  // The 4095 characters take bytes 0 to 4094, the CR is byte 4095 and the LF byte 4096. The reader
  // has to remember the CR across the two reads, or the LF would come out as an extra empty line.
  const std::string longLine(4095, 'x');  // puts the CR of CR LF at the end of a read
  const std::string longLineRead = longLine.substr(0, Dos::kMaxLineLength);
  // CR LF, a lone LF and a lone CR each end a line, and a last line without an end still counts.
  // An end right before the end of the text adds no empty line. Ctrl-Z hides what follows, even at
  // the very start, where no line comes out.
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\n\nb\n", {"a", "", "", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\x1Ajunk\r\nmore\r\n", {"a", "b"}},
      {"a\r\n\x1A", {"a"}},
      {"\x1A\r\nhidden", {}},
      {"", {}},
      {longLine + "\r\ny", {longLineRead, "y"}},
      {longLine + "\r", {longLineRead}},
  };
  for (const auto& c : cases) {
    Put("t.txt", c.bytes);
    EXPECT_EQ(ReadAll("T.TXT"), c.lines) << "bytes: " << c.bytes.substr(0, 30);
  }

  Put("t.txt", "x\n");
  Dos::Handle h = dos.Open("T.TXT", OpenMode::Read);
  EXPECT_FALSE(dos.AtEnd(h));
  std::string line;
  EXPECT_TRUE(dos.ReadLine(h, line));
  EXPECT_TRUE(dos.AtEnd(h));
  EXPECT_FALSE(dos.ReadLine(h, line));
  EXPECT_EQ(dos.TakeResult(), 0);  // the end of a file is no error
  dos.Close(h);
}

// The limit applies to the characters before the line end: 255 of them pass whole, the 256th is
// dropped, and the next line still starts after the real line end, however far away that is.
TEST_F(DosTest, LinesAreCutAt255AndTheRestIsSkipped) {
  const std::string full(Dos::kMaxLineLength, 'm');
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {full + "\r\n" + full + "m\r\nnext\r\n", {full, full, "next"}},
      {std::string(300, 'a') + "\nb", {std::string(255, 'a'), "b"}},
      {std::string(10000, 'c'), {std::string(255, 'c')}},
      {std::string(5000, 'd') + "\re\r\n", {std::string(255, 'd'), "e"}},
  };
  for (const auto& c : cases) {
    Put("t.txt", c.bytes);
    EXPECT_EQ(ReadAll("T.TXT"), c.lines) << "bytes: " << c.bytes.substr(0, 30);
  }
  // A reader that must not lose text learns which lines were cut.
  Put("t.txt", full + "\r\n" + full + "m\r\n" + std::string(5000, 'd') + "\r");
  Dos::Handle h = dos.Open("T.TXT", OpenMode::Read);
  std::string line;
  std::vector<bool> cut;
  for (bool wasCut = false; dos.ReadLine(h, line, &wasCut);) cut.push_back(wasCut);
  dos.Close(h);
  // The flag is set anew for each line: 255 characters give false, 256 and 5000 give true, the
  // last one though a lone CR ends it.
  EXPECT_EQ(cut, (std::vector<bool>{false, true, true}));

  // A line of 64 MB (a file with a hole) is read through without being held.
  constexpr off_t kHuge = off_t{64} << 20;
  {
    // ftruncate leaves a hole of 67,108,864 bytes that read as zeros and take no room on most file
    // systems. The LF written right behind it ends that line, and "next" follows as the second
    // one.
    int fd = ::open("huge.cfg", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kHuge), 0);
    ASSERT_EQ(::pwrite(fd, "\nnext\n", 6, kHuge), 6);
    ::close(fd);
  }
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  // A NUL is an ordinary character to ReadLine, so the first 255 zeros of the hole come back as
  // the line.
  EXPECT_EQ(ReadAll("HUGE.CFG"), (std::vector<std::string>{std::string(255, '\0'), "next"}));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // Linux counts ru_maxrss in kilobytes, so the bound is 16 MB, a quarter of the line. A reader
  // that collected the whole line before cutting it would go over.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "kB more at the peak";
}

TEST_F(DosTest, OnlyRegularFilesOpenAndNoOpenWaits) {
  // Were an open to wait (a fifo with nobody at its other end), the alarm
  // would end the test.
  ::alarm(10);
  ASSERT_EQ(::mkfifo("keldra.cfg", 0644), 0);
  fs::create_symlink("/dev/zero", "zero.mnu");
  fs::create_symlink("/dev/null", "null.log");
  fs::create_directory("sub.dir");
  // The links are judged by what they point to. For the fifo the errno is not enough: a write-only
  // open that does not wait fails with ENXIO when nobody reads, which the errno table turns into
  // 2, while 5 is expected in each mode.
  for (const char* name : {"KELDRA.CFG", "ZERO.MNU", "NULL.LOG", "SUB.DIR"}) {
    for (OpenMode mode : {OpenMode::Read, OpenMode::Create, OpenMode::Append}) {
      SCOPED_TRACE(std::string(name) + " mode " + std::to_string(static_cast<int>(mode)));
      EXPECT_EQ(dos.Open(name, mode), Dos::kNoHandle);
      EXPECT_EQ(dos.TakeResult(), 5);
    }
    EXPECT_FALSE(dos.Exists(name));
  }
  ::alarm(0);
  // A link to a regular file is a file.
  Put("real.txt", "x\r\n");
  fs::create_symlink("real.txt", "link.txt");
  EXPECT_EQ(ReadAll("LINK.TXT"), std::vector<std::string>{"x"});
}

TEST_F(DosTest, RefusesNamesThatLeaveTheDirectory) {
  Put("here.txt", "x");
  // Two dots in a row are refused wherever they stand, as in "x..y", and so are both kinds of
  // slash, the empty name and a single dot.
  const char* refused[] = {"", ".", "..", "../x", "..\\x", "a/b", "a\\b", "/tmp/x", "x..y", "..."};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos.Open(name, OpenMode::Create), Dos::kNoHandle);
    EXPECT_EQ(dos.TakeResult(), 3);
    EXPECT_EQ(dos.Open(name, OpenMode::Append), Dos::kNoHandle);
    EXPECT_EQ(dos.TakeResult(), 3);
    EXPECT_EQ(dos.Open(name, OpenMode::Read), Dos::kNoHandle);
    EXPECT_EQ(dos.TakeResult(), 3);
    EXPECT_FALSE(dos.Exists(name));
    EXPECT_EQ(dos.TakeResult(), 3);
    EXPECT_FALSE(dos.Delete(name));
    EXPECT_EQ(dos.TakeResult(), 3);
    // The source exists here, so the 3 can come only from the new name. In the call after it the
    // refused name is the source, and the answer is still 3, not 2 for a missing file.
    EXPECT_FALSE(dos.Rename("here.txt", name));
    EXPECT_EQ(dos.TakeResult(), 3);
    EXPECT_FALSE(dos.Rename(name, "there.txt"));
    EXPECT_EQ(dos.TakeResult(), 3);
    EXPECT_EQ(dos.FindFirst(name), std::nullopt);
    EXPECT_EQ(dos.TakeResult(), 3);
  }
  // Looks one level up as well, where a file created through "../x" would have landed.
  EXPECT_EQ(Entries(outer_), std::set<std::string>{"work"});
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"here.txt"});

  // Names longer than 8.3 are the program's business and are taken as they are.
  Dos::Handle h = dos.Open("LONGER-NAME.TEXT", OpenMode::Create);
  EXPECT_NE(h, Dos::kNoHandle);
  dos.Close(h);
  EXPECT_TRUE(fs::exists("LONGER-NAME.TEXT"));
}

TEST_F(DosTest, ReportsDosErrors) {
  std::string line;
  EXPECT_EQ(dos.Open("MISSING.TXT", OpenMode::Read), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 2);
  EXPECT_EQ(dos.TakeResult(), 0);  // read once, then cleared
  EXPECT_FALSE(dos.Delete("MISSING.TXT"));
  EXPECT_EQ(dos.TakeResult(), 2);
  EXPECT_FALSE(dos.Rename("MISSING.TXT", "OTHER.TXT"));
  EXPECT_EQ(dos.TakeResult(), 2);
  EXPECT_FALSE(dos.Exists("MISSING.TXT"));
  // Asking after a missing file is a successful question: the answer is false, the result 0. A
  // refused name, by contrast, leaves 3.
  EXPECT_EQ(dos.TakeResult(), 0);

  Put("a.txt", "a");
  Put("b.txt", "b");
  EXPECT_FALSE(dos.Rename("A.TXT", "B.TXT"));
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_EQ(Get("b.txt"), "b");

  // No handle, a standard device number, the first number the layer gives out but with nothing
  // open yet, and one beyond the range.
  for (Dos::Handle bad : {Dos::kNoHandle, 0, 5, 99}) {
    EXPECT_FALSE(dos.ReadLine(bad, line));
    EXPECT_EQ(dos.TakeResult(), 6);
    EXPECT_FALSE(dos.WriteLine(bad, "x"));
    EXPECT_EQ(dos.TakeResult(), 6);
    dos.Close(bad);
    EXPECT_EQ(dos.TakeResult(), 6);
  }
  Dos::Handle h = dos.Open("A.TXT", OpenMode::Read);
  dos.Close(h);
  EXPECT_EQ(dos.TakeResult(), 0);
  dos.Close(h);
  // A closed handle is invalid at once, so closing it a second time gives 6.
  EXPECT_EQ(dos.TakeResult(), 6);

  // A handle is for reading or for writing, as the program opened it.
  h = dos.Open("A.TXT", OpenMode::Read);
  EXPECT_FALSE(dos.Write(h, "x"));
  EXPECT_EQ(dos.TakeResult(), 105);
  dos.Close(h);
  h = dos.Open("A.TXT", OpenMode::Append);
  EXPECT_FALSE(dos.ReadLine(h, line));
  EXPECT_EQ(dos.TakeResult(), 104);
  // A failed call is followed by a successful one that clears the result.
  EXPECT_TRUE(dos.Write(h, "x"));
  // PeekResult leaves the number in place; here it shows that the successful write replaced the
  // 104 of the failed read.
  EXPECT_EQ(dos.PeekResult(), 0);
  dos.Close(h);

  // A directory is not a file.
  fs::create_directory("sub.dir");
  EXPECT_EQ(dos.Open("SUB.DIR", OpenMode::Read), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_EQ(dos.Open("SUB.DIR", OpenMode::Create), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_FALSE(dos.Exists("SUB.DIR"));

  // The handles opened above are closed by now, so the full 15 are free. The one after them must
  // fail with 4.
  std::vector<Dos::Handle> handles;
  for (int i = 0; i < Dos::kMaxOpenFiles; ++i) {
    handles.push_back(dos.Open("A.TXT", OpenMode::Read));
    ASSERT_EQ(dos.TakeResult(), 0);
  }
  EXPECT_EQ(dos.Open("A.TXT", OpenMode::Read), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 4);
  dos.Close(handles[3]);
  Dos::Handle again = dos.Open("B.TXT", OpenMode::Read);
  EXPECT_EQ(again, handles[3]);  // a freed handle is given out again
  // The reused handle must start with the new file's own bytes, with nothing left over from the
  // file it served before.
  EXPECT_TRUE(dos.ReadLine(again, line));
  EXPECT_EQ(line, "b");
}

TEST_F(DosTest, ReadOnlyFilesAndDirectoriesDenyAccess) {
  // Root passes the host's permission checks, so the directory cases below would succeed instead
  // of giving 5.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anything";
  Put("locked.txt", "keep\r\n");
  fs::permissions("locked.txt", fs::perms::owner_read);
  EXPECT_EQ(dos.Open("LOCKED.TXT", OpenMode::Create), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_EQ(dos.Open("LOCKED.TXT", OpenMode::Append), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_EQ(Get("locked.txt"), "keep\r\n");

  // Creating, deleting and renaming need write permission on the directory, not on the file. Read
  // and search permission stay, so that names can still be looked up and the refusal is 5 rather
  // than 2.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(dos.Open("NEW.TXT", OpenMode::Create), Dos::kNoHandle);
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_FALSE(dos.Delete("LOCKED.TXT"));
  EXPECT_EQ(dos.TakeResult(), 5);
  EXPECT_FALSE(dos.Rename("LOCKED.TXT", "OTHER.TXT"));
  EXPECT_EQ(dos.TakeResult(), 5);
}

// The source is matched in any case, while the target is spelled as given.
TEST_F(DosTest, RenamesAndDeletes) {
  Put("menu.mnu", "x");
  EXPECT_TRUE(dos.Rename("MENU.MNU", "Saved.Mnu"));
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Saved.Mnu"});
  // The same DOS name in other letters, or as it stands, is a name that
  // exists: DOS refuses it, and the file keeps its name.
  for (const char* same : {"SAVED.MNU", "Saved.Mnu", "saved.mnu"}) {
    EXPECT_FALSE(dos.Rename("SAVED.MNU", same)) << same;
    EXPECT_EQ(dos.TakeResult(), Dos::kAccessDenied) << same;
  }
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"Saved.Mnu"});
  EXPECT_TRUE(dos.Delete("saved.mnu"));
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_TRUE(Entries(dir_).empty());
}

// Covers each result group of the table; EINVAL stands for the values without an entry of their
// own, which become 31. An errno of 0 stays 0.
TEST_F(DosTest, ResultsFromErrno) {
  const std::pair<int, int> cases[] = {
      {0, 0},      {ENOENT, 2},   {ENOTDIR, 3},  {ENAMETOOLONG, 3}, {EMFILE, 4},  {ENFILE, 4},
      {EACCES, 5}, {EPERM, 5},    {EEXIST, 5},   {EROFS, 5},        {EISDIR, 5},  {EBADF, 6},
      {ENOMEM, 8}, {ENOSPC, 101}, {EDQUOT, 101}, {EIO, 240},        {EFBIG, 242}, {EINVAL, 31},
  };
  for (auto [err, result] : cases) EXPECT_EQ(Dos::ResultFromErrno(err), result) << "errno " << err;
}

TEST_F(DosTest, WildcardsMatchAsOnDos) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.MNU", "keldra.mnu", true},
      {"*.MNU", "keldra.mnux", false},
      {"*.MNU", "keldra", false},
      {"*.*", "keldra", true},
      {"*.*", "a.b", true},
      {"*", "keldra.mnu", true},
      {"K*.LOG", "Keldra.log", true},
      {"K*.LOG", "xk.log", false},
      {"?.LOG", "a.log", true},
      {"?.LOG", "ab.log", false},
      {"AB??.*", "ab.txt", true},
      {"AB??.*", "abcde.txt", false},
      {"KELDRA", "keldra", true},
      {"KELDRA", "keldra.cfg", false},
      {"*.M?", "a.m", true},
      {"*.M?", "a.mnu", false},
      {"FT-980.DAT", "ft-980.dat", true},
      {"*.GZ", "a.tar.gz", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dos::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
  }
}

TEST_F(DosTest, FindFirstAndDirectoryListing) {
  // Created out of order and in mixed case, so that sorting shows. By byte value "Zulu.mnu" would
  // come before "b.mnu"; without regard to case it is last. The name with a leading dot matches
  // "*.mnu" but is expected in neither listing.
  for (const char* name : {"b.mnu", "A.MNU", "c.log", "readme", "keldra.mnu", "Zulu.mnu", "x.mnu",
                           "second.mnu", ".hidden.mnu"}) {
    Put(name, "");
  }
  fs::create_directory("dir.mnu");

  EXPECT_EQ(dos.FindFirst("*.MNU"), "A.MNU");
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_EQ(dos.FindFirst("?.LOG"), "c.log");
  EXPECT_EQ(dos.FindFirst("READ*"), "readme");
  EXPECT_EQ(dos.FindFirst("DIR.MNU"), std::nullopt);
  // The directory matches the pattern by name but is no regular file, so the search ends as if
  // nothing were there.
  EXPECT_EQ(dos.TakeResult(), 18);
  EXPECT_EQ(dos.FindFirst("*.MEM"), std::nullopt);
  EXPECT_EQ(dos.TakeResult(), 18);

  // Each name is padded to 16 columns, "A.MNU" with 11 blanks, except the last on its line. Six
  // matches fill one line of five and start another; the count is set right in nine columns.
  const std::vector<std::string> menus = {
      "A.MNU           b.mnu           keldra.mnu      second.mnu      x.mnu",
      "Zulu.mnu",
      "        6 file(s)",
  };
  EXPECT_EQ(dos.DirectoryListing("*.mnu"), menus);
  EXPECT_EQ(dos.TakeResult(), 0);
  const std::vector<std::string> everything = {
      "A.MNU           b.mnu           c.log           keldra.mnu      readme",
      "second.mnu      x.mnu           Zulu.mnu",
      "        8 file(s)",
  };
  EXPECT_EQ(dos.DirectoryListing(""), everything);
  EXPECT_EQ(dos.DirectoryListing("*"), everything);  // DIR reads "*" as "*.*"
  EXPECT_EQ(dos.DirectoryListing("*.mem"), std::vector<std::string>{"File not found"});
  // A refused pattern gives no lines at all and result 3, unlike a pattern that matches nothing,
  // which gives a line saying so.
  EXPECT_EQ(dos.DirectoryListing("../*"), std::vector<std::string>{});
  EXPECT_EQ(dos.TakeResult(), 3);

  // A host name too long for a field takes the next one as well.
  fs::remove_all(dir_ / "dir.mnu");
  for (const auto& entry : Entries(dir_)) fs::remove(entry);
  for (const char* name : {"a", "b", "c", "d", "a-very-long-name.txt"}) Put(name, "");
  // The long name has 20 characters and takes two fields, 32 columns. With "a", "b" and "c" that
  // makes five fields, so "d" moves to the next line although only four names stand on the first.
  const std::vector<std::string> wide = {
      "a               a-very-long-name.txt            b               c",
      "d",
      "        5 file(s)",
  };
  EXPECT_EQ(dos.DirectoryListing(""), wide);
}

TEST_F(DosTest, CurrentDirectoryRoundTrip) {
  std::string here = dos.CurrentDirectory();
  EXPECT_EQ(fs::path(here), fs::current_path());
  fs::create_directory("sub");
  EXPECT_TRUE(dos.ChangeDirectory("sub"));
  EXPECT_EQ(fs::current_path(), fs::path(here) / "sub");
  EXPECT_TRUE(dos.ChangeDirectory(here));
  EXPECT_EQ(dos.TakeResult(), 0);
  EXPECT_FALSE(dos.ChangeDirectory("missing"));
  EXPECT_EQ(dos.TakeResult(), 2);
  // A failed change leaves the current directory as it was.
  EXPECT_EQ(dos.CurrentDirectory(), here);
}

// --- the machine's child programs ---------------------------------------------

class CountingHost : public NullHost {
 public:
  // The callback runs inside the call, so a test can look at the machine at the very moment the
  // terminal is handed over.
  void Suspend() override {
    ++suspends;
    suspendedDuringRun = true;
    if (onSuspend) onSuspend();
  }
  void Resume() override { ++resumes; }

  int resumes = 0;
  bool suspendedDuringRun = false;
  std::function<void()> onSuspend;
};

// Adds a machine and its host to the scratch directory, with small shell scripts standing in for
// the shell and the printer.
class ChildProgramTest : public DosTest {
 protected:
  // An executable script in the test directory; its absolute path.
  std::string Script(const std::string& name, const std::string& body) {
    Put(name, "#!/bin/sh\n" + body + "\n");
    // Includes the execute permission, without which the script could not be started.
    fs::permissions(name, fs::perms::owner_all);
    return (dir_ / name).string();
  }
  // With no new action given, sigaction only reports the current one, so the check changes
  // nothing.
  static bool SameDisposition(int sig, void (*handler)(int)) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return now.sa_handler == handler;
  }

  // Declared before the machine that is built on it, so it exists first and is destroyed last.
  CountingHost host;
  Machine machine{std::make_unique<VirtualClock>(), true, host};
};

// Four runs: a plain program, a script that reports what it was given, a missing program, and the
// fallback to SHELL. Signal dispositions are noted beforehand, since a run must leave them as it
// found them, also when the program cannot be started.
TEST_F(ChildProgramTest, RunsTheCommandProcessorWithAnEmptyCommandLine) {
  struct sigaction intBefore {
  }, quitBefore{};
  ::sigaction(SIGINT, nullptr, &intBefore);
  ::sigaction(SIGQUIT, nullptr, &quitBefore);

  ::setenv("COMSPEC", "/bin/true", 1);
  // A key typed ahead of the run; it must be gone afterwards rather than reach the program.
  machine.keyboard.Push({'x', 0x2D});
  EXPECT_EQ(machine.RunCommandProcessor(), 0);
  EXPECT_EQ(host.suspends, 1);
  EXPECT_EQ(host.resumes, 1);
  EXPECT_TRUE(machine.keyboard.Empty());
  EXPECT_TRUE(SameDisposition(SIGINT, intBefore.sa_handler));

  // The shell gets argv[0] only, and Ctrl-C is its own again.
  std::string shell = Script("shell.sh", "echo \"$#\" > args.txt; grep SigIgn /proc/$$/status > ign.txt");
  ::setenv("COMSPEC", shell.c_str(), 1);
  EXPECT_EQ(machine.RunCommandProcessor(), 0);
  EXPECT_EQ(Get("args.txt"), "0\n");
  std::string ignored = Get("ign.txt");
  ASSERT_GT(ignored.size(), 8u);
  // The status line holds a hexadecimal mask in which signal n has bit n - 1: SIGINT (2) is 0x2,
  // SIGQUIT (3) is 0x4. Both must be clear, because ignored signals stay ignored across an exec
  // and the shell would not react to Ctrl-C.
  uint64_t mask = std::stoull(ignored.substr(ignored.find(':') + 1), nullptr, 16);
  EXPECT_EQ(mask & ((1u << (SIGINT - 1)) | (1u << (SIGQUIT - 1))), 0u) << ignored;

  ::setenv("COMSPEC", (dir_ / "no-such-shell").c_str(), 1);
  EXPECT_EQ(machine.RunCommandProcessor(), 2);
  // The run that failed to start counts as well: each suspend needs its resume, or the program
  // would be left without its terminal.
  EXPECT_EQ(host.suspends, 3);
  EXPECT_EQ(host.resumes, 3);
  EXPECT_TRUE(SameDisposition(SIGINT, intBefore.sa_handler));
  EXPECT_TRUE(SameDisposition(SIGQUIT, quitBefore.sa_handler));

  // Without COMSPEC the login shell is the command processor.
  ::unsetenv("COMSPEC");
  ::setenv("SHELL", shell.c_str(), 1);
  // Removes what the earlier run wrote, so that the check below can be met only by a new run.
  fs::remove("args.txt");
  EXPECT_EQ(machine.RunCommandProcessor(), 0);
  EXPECT_EQ(Get("args.txt"), "0\n");
}

TEST_F(ChildProgramTest, TheShellRunsWithRtsAndDtrDown) {
  auto line = std::make_unique<OutputsLine>();
  // Taken before the pointer is moved away; the object itself stays where it is, so the reference
  // holds for as long as the machine keeps the line.
  const OutputsLine& seen = *line;
  machine.AttachSerial(1, std::move(line));
  constexpr uint16_t kMcr = 0x3FC;
  machine.bus.Out(kMcr, 0x0B);  // DTR, RTS, OUT2
  ASSERT_TRUE(seen.outputs.rts && seen.outputs.dtr);
  // Starts with both lines up, so the test also fails when the callback does not run.
  ModemOutputs atHandOver{true, true, false, false};
  host.onSuspend = [&] { atHandOver = seen.outputs; };
  ::setenv("COMSPEC", "/bin/true", 1);
  EXPECT_EQ(machine.RunCommandProcessor(), 0);
  EXPECT_FALSE(atHandOver.rts || atHandOver.dtr) << "down before the terminal is handed over";
  EXPECT_TRUE(atHandOver.out2) << "the port's interrupts go on";
  // The register itself reads them low, and the program can tell it happened.
  EXPECT_EQ(machine.bus.In(kMcr), 0x08);
  EXPECT_EQ(machine.KeyLineDrops(), 1u);
}

TEST_F(ChildProgramTest, AnEndAskedForDuringTheShellHangsItUp) {
  // The script sends the end signal to its parent, the process running the machine, and then
  // becomes a sleep of 20 seconds. Unless the shell is hung up, the run would last that long.
  std::string shell = Script("stay.sh", "kill -TERM $PPID; exec sleep 20");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // Handlers, timer and signal stay in a forked child, away from the test runner. It leaves
  // through _exit, so it does not go on to TearDown and remove the directory its parent still
  // uses.
  if (pid == 0) {
    InstallSignalHandlers();
    ::setenv("COMSPEC", shell.c_str(), 1);
    machine.RunCommandProcessor();
    // Back before the end's deadline (its alarm still set: at the deadline
    // the child would have been ended), with the end still to be taken.
    itimerval deadline{};
    ::getitimer(ITIMER_REAL, &deadline);
    // A timer that is not running reads as zero in both parts; anything else means the deadline is
    // still ahead.
    const bool deadlineStands = deadline.it_value.tv_sec != 0 || deadline.it_value.tv_usec != 0;
    ::_exit(deadlineStands && TakeExitSignal() == SIGTERM ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child ended by a signal, as by the deadline's alarm, did not exit normally and fails here,
  // before its exit status is read.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ChildProgramTest, PrintsThroughThePrintCommand) {
  // Copies the text from its standard input to the file named by its first argument. The command
  // set below has three blanks before that argument, so a run of blanks must separate words
  // without making empty ones.
  std::string printer = Script("printer.sh", "cat > \"$1\"; echo request id is lp-1");
  ::setenv("KELDRA_PRINTER", (printer + "   out.txt").c_str(), 1);
  EXPECT_TRUE(machine.PrinterReady());
  EXPECT_TRUE(machine.Print("KELDRA LOG\r\n14.205.00 USB\r\n"));
  EXPECT_EQ(Get("out.txt"), "KELDRA LOG\r\n14.205.00 USB\r\n");

  // Found along PATH like any command.
  ::setenv("PATH", (dir_.string() + ":" + std::getenv("PATH")).c_str(), 1);
  ::setenv("KELDRA_PRINTER", "printer.sh other.txt", 1);
  EXPECT_TRUE(machine.PrinterReady());
  EXPECT_TRUE(machine.Print("x"));
  EXPECT_EQ(Get("other.txt"), "x");

  std::string failing = Script("failing.sh", "cat > /dev/null; exit 1");
  ::setenv("KELDRA_PRINTER", failing.c_str(), 1);
  // Readiness says only that the command can be started. Whether the text was printed is known
  // from its exit status, which is 1 here.
  EXPECT_TRUE(machine.PrinterReady());
  EXPECT_FALSE(machine.Print("x"));

  // A command that leaves without reading costs the text, not the program.
  struct sigaction pipeBefore {};
  ::sigaction(SIGPIPE, nullptr, &pipeBefore);
  std::string deaf = Script("deaf.sh", "exit 0");
  ::setenv("KELDRA_PRINTER", deaf.c_str(), 1);
  // A megabyte is more than a pipe holds by default, so the write cannot finish before the reader
  // is gone. It then meets a broken pipe, whose SIGPIPE would by default end the whole program.
  EXPECT_FALSE(machine.Print(std::string(1 << 20, 'x')));
  EXPECT_TRUE(SameDisposition(SIGPIPE, pipeBefore.sa_handler));

  Put("plain.sh", "#!/bin/sh\n");
  // A path with nothing there, a file without execute permission, a bare name that is not on PATH,
  // and a directory, which has execute permission but is no program.
  for (std::string missing : {(dir_ / "no-printer").string(), (dir_ / "plain.sh").string(),
                              std::string("no-such-printer-here"), dir_.string()}) {
    ::setenv("KELDRA_PRINTER", missing.c_str(), 1);
    EXPECT_FALSE(machine.PrinterReady()) << missing;
    EXPECT_FALSE(machine.Print("x")) << missing;
  }
}

}  // namespace
}  // namespace platform
