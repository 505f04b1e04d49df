/*
 * Checks colours, cursor, printing and line input by driving a console and reading back the
 * machine's cells, cursor state and the returned text. The fixture is built anew for each test, so
 * neither screen contents nor queued keys carry over. Keys are queued before a line is asked for,
 * since input waits for them.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/null_host.h"

namespace platform {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  std::string Row(int row, int from = 1, int length = 80) {
    std::string text;
    for (int c = from; c < from + length; ++c) text += static_cast<char>(machine.video.Get(c, row).ch);
    return text;
  }
  void Type(std::string_view keys) {
    for (char c : keys) machine.keyboard.Push({static_cast<uint8_t>(c), 0});
  }

  NullHost host;
  // The machine takes the host and the console refers to the machine, so the three members must
  // stay in this order.
  Machine machine{std::make_unique<VirtualClock>(), true, host};
  Console console{machine};
};

TEST_F(ConsoleTest, ColoursGoIntoTheAttribute) {
  console.SetColour(14, 4);
  EXPECT_EQ(console.attribute(), 0x4E);
  console.SetColour(7, 12);  // a bright background takes the top bit
  EXPECT_EQ(console.attribute(), 0xC7);
  console.SetForeground(2);
  EXPECT_EQ(console.attribute(), 0xC2);
  console.Clear();
  EXPECT_EQ(machine.video.Get(80, 25).attr, 0xC2);
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, CursorGoesOffAndOnWithItsShape) {
  console.ShowCursor(false);
  EXPECT_TRUE(machine.video.CursorHidden());
  console.ShowCursor(false);
  console.ShowCursor(true);
  EXPECT_FALSE(machine.video.CursorHidden());
  EXPECT_EQ(machine.video.cursorStart, 6);
  EXPECT_EQ(machine.video.cursorEnd, 7);
}

TEST_F(ConsoleTest, PrintingWrapsAndScrolls) {
  console.Clear();
  // Columns 78 to 80 take "abc"; "d" wraps below row 25, so the page scrolls and "abc" ends up in
  // row 24.
  console.Locate(25, 78);
  console.Print("abcd");
  EXPECT_EQ(Row(24, 78, 3), "abc");
  EXPECT_EQ(Row(25, 1, 2), "d ");
  console.PrintLine(" end");
  EXPECT_EQ(Row(24, 1, 6), "d end ");
  EXPECT_EQ(console.row(), 25);
  console.Print("x\ry\r\nz");
  EXPECT_EQ(Row(24, 1, 1), "y");
  EXPECT_EQ(Row(25, 1, 1), "z");
}

TEST_F(ConsoleTest, InputLineEchoesAndTakesBackspace) {
  console.Clear();
  // Backspace takes back the T and \x01 adds nothing, which leaves "EX".
  Type("ET\bX\x01\r");
  std::optional<std::string> line = console.InputLine("? ");
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "EX");
  EXPECT_EQ(Row(1, 1, 5), "? EX ");
  EXPECT_EQ(console.row(), 2);
}

TEST_F(ConsoleTest, EndOfInputAtTheStartOfALine) {
  Type("\x04");
  EXPECT_FALSE(console.InputLine().has_value());
  // After a first character Ctrl-D no longer ends the input and is dropped.
  Type("a\x04\r");
  EXPECT_EQ(console.InputLine().value_or("none"), "a");
  Type("\x1A");
  EXPECT_FALSE(console.InputLine().has_value());
}

}  // namespace
}  // namespace platform
