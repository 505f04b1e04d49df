/*
 * Feeds scripted keys to the three entry fields and checks the returned text, the cells drawn, the
 * cursor and the number of bells. Keys are queued before the field is called, and the field then
 * reads them until Enter, ESC or the end of the script. Tests that stop without Enter go through
 * RunField, which lets them look at the screen of an unfinished entry.
 */
#include <functional>
#include <optional>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using FieldTest = ColourScreen;

// Runs a field; nullopt when it was still reading keys as the script ran out.
std::optional<std::string> RunField(const std::function<std::string()>& field) {
  // Running out of keys raises ProcessExit inside the field. Turning it into nullopt keeps "still
  // waiting" apart from a field that returned an empty string.
  try {
    return field();
  } catch (const platform::ProcessExit&) {
    return std::nullopt;
  }
}

// The sign and three digits fill columns 17-20; the '4' is one digit too many and rings the bell.
// There is no Enter, hence nullopt.
TEST_F(FieldTest, IntegerFieldMinusDoesNotUseUpADigit) {
  rig.Type("-1234");
  EXPECT_EQ(RunField([&] { return rig.k->keys.IntegerField(20, 5, 0x70, 3); }), std::nullopt);
  EXPECT_EQ(rig.Text(16, 5, 5), " -123");
  EXPECT_EQ(rig.Attr(17, 5), 0x70);
  EXPECT_EQ(rig.host.bells, 1);
  EXPECT_EQ(rig.machine.video.cursorColumn, 20);
  EXPECT_EQ(rig.machine.video.cursorRow, 5);
}

// The first bell is for the '4'. Four Backspaces then remove "-123", and with the sign goes its
// extra character, so "987" fills the field again and the '6' rings the second bell.
TEST_F(FieldTest, IntegerFieldBackspacesWithdrawTheAllowance) {
  rig.Type("-1234");
  for (int i = 0; i < 4; ++i) rig.Press(kBackspace);
  rig.Type("9876");
  rig.Press(kEnter);
  EXPECT_EQ(rig.k->keys.IntegerField(20, 5, 0x70, 3), "987");
  EXPECT_EQ(rig.host.bells, 2);
  EXPECT_EQ(rig.Text(17, 5, 4), " 987");
}

// Covers keys that must change nothing: a '-' after a digit, a letter, arrow keys, and Backspace
// on an empty field. Del has to work as Backspace does.
TEST_F(FieldTest, IntegerFieldKeys) {
  struct Case {
    std::vector<platform::Key> keys;
    std::string result;
    std::string cells;  // columns 16-20
  };
  const Case cases[] = {
      {{{'1', 2}, {'-', 12}, {'2', 3}, {'x', 45}, kEnter}, "12", "   12"},
      {{{'4', 5}, {'5', 6}, kDel, Extended(72), Extended(75), {'6', 7}, kEnter}, "46", "   46"},
      {{kBackspace, {'-', 12}, kBackspace, {'7', 8}, kEnter}, "7", "    7"},
      {{kEnter}, "", "     "},
  };
  for (const Case& c : cases) {
    // A fresh screen for each case, or the cells of a longer earlier entry would still show.
    rig.machine.video = platform::Video{};
    for (platform::Key key : c.keys) rig.Press(key);
    EXPECT_EQ(rig.k->keys.IntegerField(20, 5, 0x70, 4), c.result);
    EXPECT_EQ(rig.Text(16, 5, 5), c.cells) << c.result;
  }
  // No digits allowed: back at once, without reading a key.
  EXPECT_EQ(RunField([&] { return rig.k->keys.IntegerField(20, 5, 0x70, 0); }), "");
}

// The field takes 3 integer digits and 4 fraction characters. In "12.\b3" the Backspace over the
// point also takes the '2', which leaves "13". In "1.2E\be+-" the deleted 'E' makes room for 'e',
// and the second sign is dropped without a beep.
TEST_F(FieldTest, RealFieldEntries) {
  struct Case {
    std::string typed;  // \b is Backspace
    std::string result;
    int beeps;
    std::string cells;  // columns 36-45, the point at 40
  };
  const Case cases[] = {
      {"12.5e-3", "12.5e-3", 0, "  12.5e-3 "}, {"1.23456", "1.2345", 1, "   1.2345 "},
      {"1234", "123", 1, " 123.     "},        {"1.2E\be+-", "1.2e+", 0, "   1.2e+  "},
      {"1.2Ee9", "1.2E9", 0, "   1.2E9  "},    {"1.+2-", "1.2", 0, "   1.2    "},
      {"12.\b3", "13", 0, "  13.     "},       {"-12.\b\b\b5", "5", 0, "   5.     "},
      {"1.25\b", "1.2", 0, "   1.2    "},      {".5", ".5", 0, "    .5    "},
      {"-123", "-123", 0, "-123.     "},
  };
  for (const Case& c : cases) {
    rig.machine.video = platform::Video{};
    for (char ch : c.typed) rig.Press(ch == '\b' ? kBackspace : platform::Key{static_cast<uint8_t>(ch), 0});
    rig.Press(kEnter);
    // The bell count runs on from case to case, so only the difference belongs to this one.
    const int before = rig.host.bells;
    EXPECT_EQ(rig.k->keys.RealField(40, 10, 0x1F, 3, 4), c.result) << c.typed;
    EXPECT_EQ(rig.host.bells - before, c.beeps) << c.typed;
    EXPECT_EQ(rig.Text(36, 10, 10), c.cells) << c.typed;
  }
  EXPECT_EQ(rig.Attr(40, 10), 0x1F);
  // One column past the right edge and one row below the last: the field must return at once. Had
  // it read a key, the result would be nullopt.
  EXPECT_EQ(RunField([&] { return rig.k->keys.RealField(81, 10, 0x1F, 3, 4); }), "");
  EXPECT_EQ(RunField([&] { return rig.k->keys.RealField(10, 26, 0x1F, 3, 4); }), "");
}

// The final 'l' lands in column 19, the right edge, which triggers the wrap: "worl" moves from
// columns 16-19 to 10-13 of row 6, the cursor goes to 14, and four markers stay behind.
TEST_F(FieldTest, TextAreaWrapsWordsAndLeavesMarkers) {
  rig.Type("hello worl");
  EXPECT_EQ(RunField([&] { return rig.k->keys.TextArea(5, 10, 19, 0x1E, 50); }), std::nullopt);
  EXPECT_EQ(rig.k->keys.textAreaStatus, 0);
  EXPECT_EQ(rig.Text(10, 5, 10), "hello \xFF\xFF\xFF\xFF");
  EXPECT_EQ(rig.Text(10, 6, 10), "worl      ");
  EXPECT_EQ(rig.Attr(16, 5), 0x1E);
  EXPECT_EQ(rig.machine.video.cursorColumn, 14);
  EXPECT_EQ(rig.machine.video.cursorRow, 6);

  rig.machine.video = platform::Video{};
  rig.Type("hello world");
  rig.Press(kEnter);
  EXPECT_EQ(rig.k->keys.TextArea(5, 10, 19, 0x1E, 50), "hello world");
  EXPECT_EQ(rig.Text(10, 6, 10), "world     ");
}

// In "abcdefghi z" the space itself falls in the last column, so the row ends without markers. In
// "\bab\b\b\bc" the first Backspace and the last of the three find no text and beep.
TEST_F(FieldTest, TextAreaCases) {
  struct Case {
    std::string typed;  // \b Backspace, \x1B ESC
    std::string result;
    int beeps;
    std::string row5, row6;  // columns 10-19
  };
  const Case cases[] = {
      {"hello worl\b\b\b\b\bX", "helloX", 0, "helloX\xFF\xFF\xFF\xFF", "          "},
      {"abcdefghi z", "abcdefghi z", 0, "abcdefghi ", "z         "},
      {"abcdefghijk", "abcdefghijk", 0, "abcdefghij", "k         "},
      {"abcdefghij\b", "abcdefghi", 0, "abcdefghi ", "          "},
      {"\bab\b\b\bc", "c", 2, "c         ", "          "},
      {"typed\x1B", "", 0, "typed     ", "          "},
  };
  for (const Case& c : cases) {
    rig.machine.video = platform::Video{};
    for (char ch : c.typed) rig.Press(ch == '\b' ? kBackspace : platform::Key{static_cast<uint8_t>(ch), 0});
    // ESC ends the field by itself; an Enter queued after it would be left over for the next case.
    if (c.typed.back() != '\x1B') rig.Press(kEnter);
    const int before = rig.host.bells;
    EXPECT_EQ(rig.k->keys.TextArea(5, 10, 19, 0x1E, 50), c.result) << c.typed;
    EXPECT_EQ(rig.host.bells - before, c.beeps) << c.typed;
    EXPECT_EQ(rig.Text(10, 5, 10), c.row5) << c.typed;
    EXPECT_EQ(rig.Text(10, 6, 10), c.row6) << c.typed;
  }

  // The arrow key comes when the text is already full at 3 characters. It is dropped before the
  // length test, so only the 'd' beeps.
  rig.Type("abcd");
  rig.Press(Extended(72));
  rig.Press(kEnter);
  const int before = rig.host.bells;
  EXPECT_EQ(rig.k->keys.TextArea(5, 10, 19, 0x1E, 3), "abc");
  EXPECT_EQ(rig.host.bells - before, 1);
}

TEST_F(FieldTest, TextAreaRejectsBadArguments) {
  struct Case {
    int top, left, right, max;
  };
  for (Case c : {Case{5, 10, 19, 0}, Case{5, 10, 10, 5}, Case{5, 12, 10, 5}, Case{5, 10, 81, 5},
                 Case{26, 10, 19, 5}}) {
    // Cleared first, so that the 1 checked below must come from this call.
    rig.k->keys.textAreaStatus = 0;
    EXPECT_EQ(RunField([&] { return rig.k->keys.TextArea(c.top, c.left, c.right, 0x1E, c.max); }), "");
    EXPECT_EQ(rig.k->keys.textAreaStatus, 1);
  }
}

}  // namespace
}  // namespace keldra
