/*
 * Checks box frames, dividers, character runs, centred text and the yes/no prompt by reading back
 * the characters, attributes, window bounds and cursor they leave on the rig's screen. Each test
 * sets a window first, because the drawing is placed relative to the current one. DrawBox narrows
 * that window to the inside of its frame; DrawDivider is then called from the narrowed window and
 * reaches back out to the frame.
 */
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using FrameTest = ColourScreen;
using MonoFrameTest = MonoScreen;

TEST_F(FrameTest, DrawBoxCornerStyles) {
  struct Case {
    uint8_t corner;
    std::string chars;  // top-left, top-right, bottom-left, bottom-right, horizontal, vertical
  };
  // The corner alone selects all six characters. 0xDB repeats itself in every place, and 'x',
  // which is no frame corner, falls back to the double frame of 0xC9.
  const Case cases[] = {
      {0xDA, "\xDA\xBF\xC0\xD9\xC4\xB3"}, {0xD5, "\xD5\xB8\xD4\xBE\xCD\xB3"},
      {0xD6, "\xD6\xB7\xD3\xBD\xC4\xBA"}, {0xDB, "\xDB\xDB\xDB\xDB\xDB\xDB"},
      {0xC9, "\xC9\xBB\xC8\xBC\xCD\xBA"}, {'x', "\xC9\xBB\xC8\xBC\xCD\xBA"},
  };
  for (const Case& c : cases) {
    rig.FillScreen();
    rig.k->window.Window(5, 5, 14, 9);
    rig.k->window.textAttr = 0x3F;
    rig.k->popups.DrawBox(false, c.corner);
    std::string got = {static_cast<char>(rig.Char(5, 5)), static_cast<char>(rig.Char(14, 5)),
                       static_cast<char>(rig.Char(5, 9)), static_cast<char>(rig.Char(14, 9)),
                       static_cast<char>(rig.Char(9, 9)), static_cast<char>(rig.Char(14, 7))};
    EXPECT_EQ(got, c.chars) << int(c.corner);
    EXPECT_EQ(rig.Char(9, 5), static_cast<uint8_t>(c.chars[4])) << int(c.corner);
    EXPECT_EQ(rig.Char(5, 7), static_cast<uint8_t>(c.chars[5])) << int(c.corner);
    EXPECT_EQ(rig.Attr(5, 5), 0x3F);
    EXPECT_EQ(rig.Text(6, 6, 8), std::string(8, ' '));
    EXPECT_EQ(rig.Text(6, 8, 8), std::string(8, ' '));
    // The cell just right of the box still holds the FillScreen pattern, (9 + 15) % 26 = 24 or
    // 'Y', so the box has not spilled past its window.
    EXPECT_EQ(rig.Char(15, 9), 'A' + (9 + 15) % 26);
    // The 10 x 5 window has lost one cell on each side, leaving 8 x 3 from (6, 6) with the cursor
    // at its top left, so later text cannot overwrite the frame.
    EXPECT_EQ(rig.k->window.WindowLeft(), 6);
    EXPECT_EQ(rig.k->window.WindowTop(), 6);
    EXPECT_EQ(rig.k->window.WindowWidth(), 8);
    EXPECT_EQ(rig.k->window.WindowHeight(), 3);
    EXPECT_EQ(rig.k->window.AbsoluteX(), 6);
    EXPECT_EQ(rig.k->window.AbsoluteY(), 6);
  }
}

TEST_F(MonoFrameTest, ReverseFramesInMonochromeExceptBlocks) {
  rig.k->window.Window(1, 1, 10, 5);
  rig.k->window.textAttr = 0x0F;
  rig.k->popups.DrawBox(true, 0xDA);
  EXPECT_EQ(rig.Attr(1, 1), 0x70);
  EXPECT_EQ(rig.Attr(10, 5), 0x70);
  // Only the frame is reversed; text inside continues in 0x07, and the bright 0x0F set before the
  // call does not come back.
  EXPECT_EQ(rig.k->window.textAttr, 0x07);
  EXPECT_EQ(rig.Attr(2, 2), 0x07);

  rig.k->window.Window(1, 10, 10, 15);
  rig.k->window.textAttr = 0x0F;
  // Solid blocks ignore the reverse request, so both the frame and later text keep 0x0F.
  rig.k->popups.DrawBox(true, 0xDB);
  EXPECT_EQ(rig.Attr(1, 10), 0x0F);
  EXPECT_EQ(rig.k->window.textAttr, 0x0F);
}

TEST_F(FrameTest, ReverseIsIgnoredInColour) {
  rig.k->window.Window(1, 1, 10, 5);
  rig.k->window.textAttr = 0x1E;
  rig.k->popups.DrawBox(true, 0xDA);
  EXPECT_EQ(rig.Attr(1, 1), 0x1E);
  EXPECT_EQ(rig.k->window.textAttr, 0x1E);
}

TEST_F(FrameTest, DrawDividerAcrossTheFrame) {
  struct Case {
    uint8_t junction;
    // 0 picks the middle. Other values count from the frame's edge as 1: column 3 is screen column
    // 5 + 3 - 1 = 7, row 2 is screen row 6.
    int column, row;
    bool vertical;
    int at;  // screen column or row of the divider
    // Both follow from the junction, not from the frame: inside the same double frame, 0xC3 draws
    // 0xC4 and ends in 0xB4.
    uint8_t line, end;
  };
  const Case cases[] = {
      {0xC2, 0, 0, true, 10, 0xB3, 0xC1}, {0xCB, 3, 0, true, 7, 0xBA, 0xCA},
      {0xD1, 0, 0, true, 10, 0xB3, 0xCF}, {0xD2, 0, 0, true, 10, 0xBA, 0xD0},
      {0xC3, 0, 0, false, 8, 0xC4, 0xB4}, {0xC6, 0, 2, false, 6, 0xCD, 0xB5},
      {0xC7, 0, 0, false, 8, 0xC4, 0xB6}, {0xCC, 0, 0, false, 8, 0xCD, 0xB9},
  };
  for (const Case& c : cases) {
    rig.k->window.Window(5, 5, 15, 11);  // 11 x 7 with the frame
    rig.k->popups.DrawBox(false, 0xC9);
    rig.k->popups.DrawDivider(false, c.column, c.row, c.junction);
    if (c.vertical) {
      EXPECT_EQ(rig.Char(c.at, 5), c.junction) << int(c.junction);
      for (int r = 6; r <= 10; ++r) EXPECT_EQ(rig.Char(c.at, r), c.line) << int(c.junction) << " row " << r;
      EXPECT_EQ(rig.Char(c.at, 11), c.end) << int(c.junction);
    } else {
      EXPECT_EQ(rig.Char(5, c.at), c.junction) << int(c.junction);
      for (int col = 6; col <= 14; ++col) EXPECT_EQ(rig.Char(col, c.at), c.line) << int(c.junction);
      EXPECT_EQ(rig.Char(15, c.at), c.end) << int(c.junction);
    }
    EXPECT_EQ(rig.k->window.WindowLeft(), 6);
    EXPECT_EQ(rig.k->window.WindowTop(), 6);
    EXPECT_EQ(rig.k->window.WindowWidth(), 9);
    EXPECT_EQ(rig.k->window.WindowHeight(), 5);
  }
}

TEST_F(MonoFrameTest, ReverseDividerInMonochrome) {
  rig.k->window.Window(5, 5, 15, 11);
  rig.k->popups.DrawBox(false, 0xC9);
  rig.k->window.textAttr = 0x0F;
  rig.k->popups.DrawDivider(true, 0, 0, 0xC3);
  EXPECT_EQ(rig.Attr(5, 8), 0x70);
  EXPECT_EQ(rig.Attr(15, 8), 0x70);
  // Unlike DrawBox, the divider gives the caller's attribute back.
  EXPECT_EQ(rig.k->window.textAttr, 0x0F);
}

TEST_F(FrameTest, Runs) {
  rig.k->window.Window(11, 3, 30, 10);
  // The count is the number of cells after the first, so 4 draws five dashes, window columns 3 to
  // 7.
  rig.k->popups.HorizontalRun(3, 2, 4, '-');
  EXPECT_EQ(rig.Text(11, 4, 10), "  -----   ");
  // Zero column and row mean the cursor, which the run before left just after its last dash.
  rig.k->popups.HorizontalRun(0, 0, 1, '=');
  EXPECT_EQ(rig.Text(11, 4, 10), "  -----== ");
  rig.k->popups.VerticalRun(5, 3, 2, '|');
  EXPECT_EQ(rig.Char(15, 5), '|');
  EXPECT_EQ(rig.Char(15, 6), '|');
  EXPECT_EQ(rig.Char(15, 7), '|');
  EXPECT_EQ(rig.Char(15, 8), ' ');
}

TEST_F(FrameTest, WriteCentred) {
  struct Case {
    std::string text;
    int width;
    // (window row, column, text) after the blank rows went in at the top
    std::vector<std::tuple<int, int, std::string>> lines;
    // A single line still gets two blank rows above it.
    int blankRows;
  };
  // A NUL ends a line but still takes a cell and counts in the centring, hence the explicit string
  // lengths. The column is half the spare width, (20 - 4) / 2 = 8; the halves 17 / 2 = 8.5 and 15
  // / 2 = 7.5 both land on 8, so neither truncating nor rounding up fits all cases.
  const Case cases[] = {
      {std::string("ab\0wxyz", 7), 20, {{3, 8, std::string("ab\0", 3)}, {4, 8, "wxyz"}}, 2},
      {std::string("a\0bb\0ccc", 8),
       20,
       {{4, 9, std::string("a\0", 2)}, {5, 8, std::string("bb\0", 3)}, {6, 8, "ccc"}},
       3},
      {std::string("ab\0", 3), 21, {{3, 9, std::string("ab\0", 3)}}, 2},
      {"single", 21, {{3, 8, "single"}}, 2},
  };
  for (const Case& c : cases) {
    rig.k->window.Window(11, 3, 10 + c.width, 10);
    rig.k->window.ClearWindow();
    rig.k->popups.WriteCentred(c.text);
    for (const auto& [row, column, text] : c.lines)
      EXPECT_EQ(rig.Text(10 + column, 2 + row, static_cast<int>(text.size())), text) << c.text;
    for (int row = 1; row <= c.blankRows; ++row)
      EXPECT_EQ(rig.Text(11, 2 + row, c.width), std::string(c.width, ' ')) << c.text << " row " << row;
    EXPECT_EQ(rig.k->window.WhereX(), 1);
    EXPECT_EQ(rig.k->window.WhereY(), 1);
  }
}

TEST_F(FrameTest, AskYesNoCursorAndBlinkingDefault) {
  struct Case {
    bool yes, after;
    std::string text;
    int capital, cursor;
  };
  // The prompt fills columns 10 to 14. Without after, the cursor rests on the capital; with it,
  // the cursor stands at 15 for yes and 16 for no.
  const Case cases[] = {
      {true, true, "[Y/n]", 11, 15},
      {false, true, "[y/N]", 13, 16},
      {true, false, "[Y/n]", 11, 11},
      {false, false, "[y/N]", 13, 13},
  };
  for (const Case& c : cases) {
    rig.k->window.FullScreenWindow();
    rig.k->window.ClearWindow();
    rig.k->window.GotoXY(10, 5);
    rig.k->popups.AskYesNo(c.yes, c.after);
    EXPECT_EQ(rig.Text(10, 5, 5), c.text);
    // 0x87 is 0x07 plus the blink bit 0x80, which must not leak to the bracket or into textAttr.
    EXPECT_EQ(rig.Attr(c.capital, 5), 0x87);
    EXPECT_EQ(rig.Attr(10, 5), 0x07);
    EXPECT_EQ(rig.k->window.textAttr, 0x07);
    EXPECT_EQ(rig.k->window.WhereX(), c.cursor) << c.yes << c.after;
    EXPECT_EQ(rig.k->window.WhereY(), 5);
  }
}

}  // namespace
}  // namespace keldra
