// rigmenu in a real terminal, the radio behind ft980sim --pty: the typed
// lines reach the radio as frames through the device path, and a port
// that will not open is named on the terminal after it is restored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::ExchangeWithRadio;
using testing_session::HaveTmux;
using testing_session::PtyRadio;
using testing_session::Tmux;

constexpr char kMenuPrompt[] = "Please make Selection from menu.";

// A line typed at the menu: its keys, and Enter once rigmenu shows them
// after its prompt.
bool TypeAtMenu(Tmux& tmux, const std::string& line) {
  tmux.Keys(line);
  if (!tmux.WaitFor(std::string(kMenuPrompt) + " " + line)) return false;
  tmux.Keys("Enter");
  return true;
}

// The command done: the menu stands again, its prompt waiting for a line.
bool MenuWaits(Tmux& tmux) {
  return tmux.WaitFor([](const std::string& screen) {
    return screen.find(std::string(kMenuPrompt) + "\n") != std::string::npos;
  });
}

TEST(RigmenuTerminal, TypedCommandsTuneTheRadioAndQqHandsControlBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  PtyRadio radio(FT980SIM_PATH);
  ASSERT_FALSE(radio.path().empty());
  Tmux tmux;
  tmux.Start(std::string(RIGMENU_PATH) + " --com1 " + radio.path() + "; echo EXIT=$?; sleep 60");
  ASSERT_TRUE(tmux.WaitFor(kMenuPrompt));
  EXPECT_NE(tmux.Screen().find("Ext Toggle   <ET>     Select Freq     <SF>    Set Mode     <SM>"),
            std::string::npos);
  // One command at a time, so the keys stay within what the keyboard
  // buffer holds.
  for (const char* line : {"et", "gv"}) {
    ASSERT_TRUE(TypeAtMenu(tmux, line));
    ASSERT_TRUE(MenuWaits(tmux)) << line;
  }
  ASSERT_TRUE(TypeAtMenu(tmux, "sf"));
  ASSERT_TRUE(tmux.WaitFor("Enter frequency in Khz."));
  tmux.Keys("15375 Enter");
  tmux.Keys("qq Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  EXPECT_NE(tmux.Screen().find("Program terminated by the Operator."), std::string::npos);

  int fd = open(radio.path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  // The reply to rigmenu's last toggle may still be on its way: not ours.
  ExchangeWithRadio(fd, {}, 0);
  // Control was handed back: a status request is echoed and not answered.
  const std::vector<unsigned char> readStatus = {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x0B};
  EXPECT_EQ(ExchangeWithRadio(fd, readStatus, 5).size(), 5u);
  // Taken again, the radio reports the frequency rigmenu set: positions 2
  // to 5 of the status, the last bytes on the wire but one.
  const std::vector<unsigned char> toggle = {0, 0, 0, 0, 0x00, 0, 0, 0, 0, 0x0B};
  std::vector<unsigned char> back = ExchangeWithRadio(fd, toggle, 5 + 148);
  close(fd);
  ASSERT_EQ(back.size(), 5u + 148u);
  const size_t end = back.size();
  EXPECT_EQ(back[end - 2], 0x01);  // position 2: 10 MHz and 1 MHz
  EXPECT_EQ(back[end - 3], 0x53);
  EXPECT_EQ(back[end - 4], 0x75);
  EXPECT_EQ(back[end - 5], 0x00);
}

TEST(RigmenuTerminal, APortThatWillNotOpenIsNamedAfterTheTerminalIsBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux tmux;
  tmux.Start(std::string(RIGMENU_PATH) + " --com1 none; echo EXIT=$?; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("Please make Selection from menu."));
  tmux.Keys("ET Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=1"));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("rigmenu: COM1: Device unavailable\nEXIT=1"), std::string::npos) << screen;
  EXPECT_EQ(tmux.Run("display -p -t t '#{alternate_on}'"), "0\n");
}

}  // namespace
