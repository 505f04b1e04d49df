// freqlist in a real terminal: the radio behind ft980sim --pty, keys typed
// into tmux, the listings saved on Q and the terminal given back; a port
// that does not open ends the program with its reason after the terminal.
#include <gtest/gtest.h>

#include <string>

#include "tests/testing/process_view.h"
#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::HaveTmux;
using testing_session::PtyRadio;
using testing_session::ReadFile;
using testing_session::ScratchDir;
using testing_session::Tmux;
using testing_session::WriteFile;

// Each test puts its own FT-980.DAT into a scratch directory, runs freqlist there inside tmux, and
// reads the file back once the program has ended.
class FreqlistTerminal : public ::testing::Test {
 protected:
  void Put(const std::string& text) { WriteFile(dir_ / "FT-980.DAT", text); }
  std::string Get() { return ReadFile(dir_ / "FT-980.DAT"); }
  std::string InDirectory(const std::string& arguments) {
    // After freqlist ends, the shell prints its exit status and then icanon or -icanon, which
    // tells whether line mode is back. The sleep keeps the pane open so that the final screen can
    // still be captured.
    return "cd " + dir_.path() + " && " + FREQLIST_PATH + " " + arguments +
           "; echo EXIT=$?; stty -a | grep -o -- ' -*icanon' | tr -d ' '; sleep 60";
  }

  ScratchDir dir_;
};

TEST_F(FreqlistTerminal, TunesTheRadioOnAPtyAndSavesOnQuit) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Put("\"DX\",\"014.19500\",\"USB\"\r\n");
  PtyRadio radio(FT980SIM_PATH);
  // An empty path would leave --com1 without its argument.
  ASSERT_FALSE(radio.path().empty());
  Tmux tmux;
  tmux.Start(InDirectory("--com1 " + radio.path()));
  ASSERT_TRUE(tmux.WaitFor("Make your selection"));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find(" 1 - DX                     014.19500 USB"), std::string::npos) << screen;
  EXPECT_NE(screen.find("- - - Ledgend - - -"), std::string::npos);
  EXPECT_NE(screen.find("  0.00000"), std::string::npos);

  tmux.Keys("c");  // computer control: the full status comes back
  ASSERT_TRUE(tmux.WaitFor("*  *  *  *     14.25000"));
  tmux.Keys("s");
  ASSERT_TRUE(tmux.WaitFor("Enter the line number ->"));
  tmux.Keys("1 Enter");
  // The stars matter: 014.19500 already stands in the listing, so the bare number would match
  // before the radio had tuned.
  ASSERT_TRUE(tmux.WaitFor("*  *  *  *     14.19500"));
  tmux.Keys("-l u");  // 10 Hz up
  ASSERT_TRUE(tmux.WaitFor("14.19501"));

  tmux.Keys("a");
  ASSERT_TRUE(tmux.WaitFor("Desc-"));
  tmux.Keys("-l WWV");
  // Sent apart from the text, because -l types its argument literally and would spell out the word
  // Enter.
  tmux.Keys("Enter");
  tmux.Keys("-l 10");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Mode number -"));
  tmux.Keys("5");
  ASSERT_TRUE(tmux.WaitFor("Ok to enter?"));
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitFor(" 2 - WWV                    010.00000 AMW"));

  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("Are you sure?"));
  tmux.Keys("-l y");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  // This matches -icanon as well, so it only waits for the line to appear; the check below tells
  // the two apart.
  ASSERT_TRUE(tmux.WaitFor("icanon"));
  EXPECT_EQ(tmux.Screen().find("-icanon"), std::string::npos);
  // EXIT=0 has been seen by now, so the save is complete. The typed 10 is stored padded as
  // 010.00000, after the listing that was there before.
  EXPECT_EQ(Get(), "\"DX\",\"014.19500\",\"USB\"\r\n\"WWV\",\"010.00000\",\"AMW\"\r\n");
}

TEST_F(FreqlistTerminal, APortThatDoesNotOpenIsNamedAfterTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Put("\"DX\",\"014.19500\",\"USB\"\r\n");
  Tmux tmux;
  tmux.Start(InDirectory("--com1 none"));
  ASSERT_TRUE(tmux.WaitFor("EXIT=1"));
  ASSERT_TRUE(tmux.WaitFor("icanon"));
  std::string screen = tmux.Screen();
  // The reason stands directly above the shell's EXIT=1, so it was printed on the screen the shell
  // uses and not lost with the program's own.
  EXPECT_NE(screen.find("freqlist: COM1 could not be opened: Device unavailable\nEXIT=1"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("-icanon"), std::string::npos);
  // A start that fails leaves the listings byte for byte as they were.
  EXPECT_EQ(Get(), "\"DX\",\"014.19500\",\"USB\"\r\n");
}

}  // namespace
