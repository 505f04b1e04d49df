// The built programs in a real terminal: keldra in tmux, the radio behind
// ft980sim --pty. These cover the terminal renderer, the key decoding and
// the device path that the in-process sessions leave out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/testing/process_view.h"
#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::ExchangeWithRadio;
using testing_session::HaveTmux;
using testing_session::PtyRadio;
using testing_session::ReadFile;
using testing_session::ScratchDir;
using testing_session::Tmux;
using testing_session::WriteFile;

// Asks the radio for its status as any CAT client would; the bytes it sends
// back (the echo, and the reply only under external control), waiting for
// the expected ones.
std::vector<unsigned char> StatusRequest(const std::string& path, size_t expected) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return {};
  std::vector<unsigned char> bytes = ExchangeWithRadio(fd, {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x0B}, expected);
  close(fd);
  return bytes;
}

// The devices a process holds open, as /proc shows them.
std::vector<std::string> OpenDevices(int pid) {
  std::vector<std::string> devices;
  std::string dir = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.rfind("/dev/", 0) == 0) devices.push_back(target);
  }
  return devices;
}

// The setup found at capture goes back to the radio before the main loop
// takes keys; keys typed meanwhile are discarded, as the operator knows. The
// main loop's first pass draws the main screen in full, the filter model
// with it; from then on keys reach it.
bool WaitForMainLoop(Tmux& tmux) {
  return tmux.WaitFor("Filter Model");
}

// keldra on the radio's pty, through the title screen, the configuration
// window and the capture to its main loop.
bool StartOnRadio(Tmux& tmux, const PtyRadio& radio) {
  tmux.Start(std::string(KELDRA_PATH) + " --com1 " + radio.path() + "; echo EXIT=$?; sleep 60");
  if (!tmux.WaitFor("K E L D R A")) return false;
  tmux.Keys("Space");
  // The configuration window's summary waits for its key.
  if (!tmux.WaitFor("errors detected")) return false;
  tmux.Keys("Space");
  return tmux.WaitFor("C A P T U R E D") && WaitForMainLoop(tmux);
}

TEST(Terminal, TitleScreenAltXEscRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux tmux;
  tmux.Start(std::string(KELDRA_PATH) +
             " --simulate; echo EXIT=$?; stty -a | grep -o -- ' -*icanon' | tr -d ' '; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("K E L D R A"));
  EXPECT_TRUE(tmux.WaitFor("<Press any key to continue or Alt X to exit>"));
  EXPECT_EQ(tmux.Run("display -p -t t '#{alternate_on}'"), "1\n");
  tmux.Keys("M-x");
  ASSERT_TRUE(tmux.WaitFor("Exit Options"));
  EXPECT_NE(tmux.Screen().find("\xE2\x95\x94"), std::string::npos);  // the double frame
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  ASSERT_TRUE(tmux.WaitFor("icanon"));
  // Back on the normal screen, in cooked mode, with the last picture left
  // standing as text.
  std::string screen = tmux.Screen();
  EXPECT_EQ(screen.find("-icanon"), std::string::npos);
  EXPECT_EQ(tmux.Run("display -p -t t '#{alternate_on}'"), "0\n");
  EXPECT_NE(screen.find("No Warranties Provided"), std::string::npos);
}

TEST(Terminal, TermSignalEndsThroughTheExitPath) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir;
  // Without job control a background program keeps the terminal's group.
  WriteFile(dir / "run.sh", std::string(KELDRA_PATH) + " --simulate </dev/tty & echo $! >" + (dir / "pid") +
                                "\nwait $!\necho EXIT=$?\n"
                                "stty -a | grep -o -- ' -*icanon' | tr -d ' '\nsleep 60\n");
  Tmux tmux;
  tmux.Start("sh " + (dir / "run.sh"));
  ASSERT_TRUE(tmux.WaitFor("K E L D R A"));
  tmux.Keys("Space");
  // The configuration window's summary waits for its key.
  ASSERT_TRUE(tmux.WaitFor("errors detected"));
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("C A P T U R E D"));
  ASSERT_TRUE(WaitForMainLoop(tmux));
  tmux.Keys("Tab");  // the transmitter keyed
  ASSERT_TRUE(tmux.WaitFor("<< TX CMD >>"));
  const int pid = std::atoi(ReadFile(dir / "pid").c_str());
  ASSERT_GT(pid, 0);
  // On the simulator no serial device of the machine is touched: nobody
  // named one.
  for (const std::string& device : OpenDevices(pid)) {
    EXPECT_TRUE(device.rfind("/dev/pts/", 0) == 0 || device == "/dev/tty" || device == "/dev/null") << device;
  }
  kill(pid, SIGTERM);
  EXPECT_TRUE(tmux.WaitFor("EXIT=143"));
  ASSERT_TRUE(tmux.WaitFor("icanon"));
  EXPECT_EQ(tmux.Screen().find("-icanon"), std::string::npos);
}

// Through capture to the main screen and out by the Exit Options: Enter hands
// control back, Z leaves the radio under computer control.
void CaptureAndLeaveWith(const char* key, size_t bytesAfter) {
  PtyRadio radio(FT980SIM_PATH);
  ASSERT_FALSE(radio.path().empty());
  Tmux tmux;
  ASSERT_TRUE(StartOnRadio(tmux, radio));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("KELDRA Now In Control"), std::string::npos);
  EXPECT_NE(screen.find("\xC2\xBB\xE2\x88\xA9\xC2\xAB"), std::string::npos);  // the control indicator
  EXPECT_NE(screen.find("COM 1"), std::string::npos);
  EXPECT_NE(screen.find("FT980"), std::string::npos);
  tmux.Keys("M-x");
  ASSERT_TRUE(tmux.WaitFor("Exit Options"));
  tmux.Keys(key);
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  EXPECT_EQ(StatusRequest(radio.path(), bytesAfter).size(), bytesAfter);
}

TEST(Terminal, CaptureThroughAPtyAndReleaseWithEnter) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CaptureAndLeaveWith("Enter", 5);  // the echo only
}

TEST(Terminal, CaptureThroughAPtyAndLeaveCapturedWithZ) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CaptureAndLeaveWith("z", 5 + 148);  // echo and the full status
}

// Typed commands through the real terminal: a frequency and a band name,
// each echoed on row 25 as typed and tuned on Enter; EXIT then leaves the
// radio captured on the band's middle.
TEST(Terminal, TypedFrequencyAndBandName) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  PtyRadio radio(FT980SIM_PATH);
  ASSERT_FALSE(radio.path().empty());
  Tmux tmux;
  ASSERT_TRUE(StartOnRadio(tmux, radio));
  tmux.Keys("14.195m");
  ASSERT_TRUE(tmux.WaitFor("COMMAND >          14.195m"));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(" 14.195.000"));
  tmux.Keys("forty Enter");
  ASSERT_TRUE(tmux.WaitFor("  7.150.000"));
  EXPECT_NE(tmux.Screen().find("40 M"), std::string::npos);
  tmux.Keys("exit Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  // Still under computer control: the radio answers with its status, the
  // operating frequency at positions 2-5 (position 1 comes last).
  const std::vector<unsigned char> bytes = StatusRequest(radio.path(), 5 + 148);
  ASSERT_EQ(bytes.size(), 5u + 148u);
  const size_t position1 = bytes.size() - 1;
  EXPECT_EQ((std::vector<unsigned char>{bytes[position1 - 1], bytes[position1 - 2], bytes[position1 - 3],
                                        bytes[position1 - 4]}),
            (std::vector<unsigned char>{0x00, 0x71, 0x50, 0x00}));
}

}  // namespace
