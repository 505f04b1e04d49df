/*
 * Checks the text window and the top line on the cells of a virtual screen. The tests select a
 * window, act on it and compare characters, attributes and cursor with values worked out by hand.
 * Where stray writes matter, the screen is first filled with letters derived from row plus column,
 * so a neighbouring cell can be checked by the same formula. Window positions are relative while
 * the rig reads absolute screen positions, so expected places differ by the window's origin.
 */
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using WindowTest = ColourScreen;

TEST_F(WindowTest, WritingWrapsAtTheRightEdgeAndScrollsAfterTheLastCell) {
  rig.FillScreen();
  // Five columns by three rows: ten letters fill two rows exactly and leave the cursor at the
  // start of the third.
  rig.k->window.Window(10, 5, 14, 7);
  rig.k->window.textAttr = 0x1F;
  rig.k->window.Write("abcdefghij");
  EXPECT_EQ(rig.Text(10, 5, 5), "abcde");
  EXPECT_EQ(rig.Text(10, 6, 5), "fghij");
  EXPECT_EQ(rig.k->window.WhereX(), 1);
  EXPECT_EQ(rig.k->window.WhereY(), 3);
  rig.k->window.Write("klmno");  // the last cell of the bottom row scrolls the window up
  EXPECT_EQ(rig.Text(10, 5, 5), "fghij");
  EXPECT_EQ(rig.Text(10, 6, 5), "klmno");
  EXPECT_EQ(rig.Text(10, 7, 5), "     ");
  // The row that scrolled in has the window's attribute, not the one of the fill pattern.
  EXPECT_EQ(rig.Attr(12, 7), 0x1F);
  EXPECT_EQ(rig.k->window.WhereX(), 1);
  EXPECT_EQ(rig.k->window.WhereY(), 3);
  // Cells around the window are untouched.
  EXPECT_EQ(rig.Char(9, 5), 'A' + (5 + 9) % 26);
  EXPECT_EQ(rig.Char(15, 7), 'A' + (7 + 15) % 26);
  EXPECT_EQ(rig.Char(12, 8), 'A' + (8 + 12) % 26);
}

TEST_F(WindowTest, ControlCharactersMoveTheCursorAndTheRestAreWritten) {
  rig.k->window.Window(1, 1, 10, 2);
  // BS moves without erasing, so the X replaces the b.
  rig.k->window.Write("ab\x08X");
  EXPECT_EQ(rig.Text(1, 1, 3), "aX ");
  rig.k->window.Write("\x07");
  EXPECT_EQ(rig.host.bells, 1);
  // The bell neither writes a cell nor moves the cursor, which still stands after "aX".
  EXPECT_EQ(rig.k->window.WhereX(), 3);
  // Z replaces the a and leaves the cursor in column 2. The first BS reaches column 1, the other
  // two do nothing, and the X is not erased.
  rig.k->window.Write("\rZ\x08\x08\x08");  // BS stops at column 1
  EXPECT_EQ(rig.Text(1, 1, 2), "ZX");
  EXPECT_EQ(rig.k->window.WhereX(), 1);
  // The explicit length is needed because the zero byte would otherwise end the string. Both 0 and
  // 0xFF are written as ordinary characters, and LF keeps the column, here 1.
  rig.k->window.Write(std::string_view("\n\x00\xFF", 3));
  EXPECT_EQ(rig.Char(1, 2), 0);
  EXPECT_EQ(rig.Char(2, 2), 0xFF);
  rig.k->window.Write("\n");  // LF on the last row scrolls
  EXPECT_EQ(rig.Char(1, 1), 0);
  EXPECT_EQ(rig.Text(1, 2, 3), "   ");
  EXPECT_EQ(rig.k->window.WhereY(), 2);
  // The column is still 3 after the scroll, since LF without CR changes only the row.
  EXPECT_EQ(rig.k->window.WhereX(), 3);
}

TEST_F(WindowTest, BadWindowRequestsAreIgnored) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // In order: left column 0, left beyond right, column 81, row 26, top below bottom, and row 0.
  for (Case c : {Case{0, 1, 10, 10}, Case{5, 5, 4, 5}, Case{1, 1, 81, 25}, Case{1, 1, 80, 26},
                 Case{3, 3, 3, 2}, Case{1, 0, 5, 5}}) {
    // Set afresh for each case, so one wrongly accepted request cannot affect the next. The cursor
    // is moved off its home position because an accepted window would send it back there.
    rig.k->window.Window(5, 6, 20, 12);
    rig.k->window.GotoXY(3, 4);
    rig.k->window.Window(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(rig.k->window.WindowLeft(), 5) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    EXPECT_EQ(rig.k->window.WindowTop(), 6);
    EXPECT_EQ(rig.k->window.WindowWidth(), 16);
    EXPECT_EQ(rig.k->window.WindowHeight(), 7);
    EXPECT_EQ(rig.k->window.WhereX(), 3);
  }
  // The window is 16 columns wide, so 17 is the first column outside.
  rig.k->window.GotoXY(17, 1);  // outside the window
  EXPECT_EQ(rig.k->window.WhereX(), 3);
}

TEST_F(WindowTest, HardwareCursorFollowsTheWindowCursor) {
  rig.k->window.Window(10, 5, 30, 9);
  rig.k->window.GotoXY(3, 2);
  // Column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6; two more characters then bring the column to 14.
  EXPECT_EQ(rig.k->window.AbsoluteX(), 12);
  EXPECT_EQ(rig.k->window.AbsoluteY(), 6);
  EXPECT_EQ(rig.machine.video.cursorColumn, 12);
  EXPECT_EQ(rig.machine.video.cursorRow, 6);
  rig.k->window.Write("xy");
  EXPECT_EQ(rig.machine.video.cursorColumn, 14);
}

TEST_F(WindowTest, ClearingAndInsertingAndDeletingLines) {
  rig.FillScreen();
  rig.k->window.Window(2, 2, 5, 5);
  rig.k->window.textAttr = 0x20;
  rig.k->window.ClearWindow();
  EXPECT_EQ(rig.Text(2, 2, 4), "    ");
  EXPECT_EQ(rig.Attr(5, 5), 0x20);
  EXPECT_EQ(rig.Char(6, 5), 'A' + (5 + 6) % 26);
  // Fifteen letters for sixteen cells: one more would wrap in the last cell and scroll the a row
  // away.
  rig.k->window.Write("aaaabbbbccccddd");
  rig.k->window.GotoXY(3, 2);
  // A different attribute from the first clearing, so the checks can tell which cells this one
  // touched. The cursor's own cell, screen column 4, is included.
  rig.k->window.textAttr = 0x30;
  rig.k->window.ClearToEndOfLine();
  EXPECT_EQ(rig.Text(2, 3, 4), "bb  ");
  EXPECT_EQ(rig.Attr(4, 3), 0x30);
  EXPECT_EQ(rig.Attr(3, 3), 0x20);
  EXPECT_EQ(rig.k->window.WhereX(), 3);
  // The b row and the c row move down and the d row drops out at the bottom. The row below the
  // window must keep its pattern.
  rig.k->window.InsertLine();
  EXPECT_EQ(rig.Text(2, 2, 4), "aaaa");
  EXPECT_EQ(rig.Text(2, 3, 4), "    ");
  EXPECT_EQ(rig.Text(2, 4, 4), "bb  ");
  EXPECT_EQ(rig.Text(2, 5, 4), "cccc");
  EXPECT_EQ(rig.Char(2, 6), 'A' + (6 + 2) % 26);
  rig.k->window.DeleteLine();
  EXPECT_EQ(rig.Text(2, 3, 4), "bb  ");
  // Deleting does not bring the d row back; the bottom row comes in blank.
  EXPECT_EQ(rig.Text(2, 5, 4), "    ");
}

TEST_F(WindowTest, NamedWindows) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*select)(keldra::TextWindow&);
    int left, top, width, height;
  };
  const Case cases[] = {
      {"full screen", [](keldra::TextWindow& w) { w.FullScreenWindow(); }, 1, 1, 80, 25},
      {"rows 13", [](keldra::TextWindow& w) { w.RowsWindow(13); }, 1, 1, 80, 13},
      {"command line", [](keldra::TextWindow& w) { w.RowsWindow(0); }, 1, 25, 80, 1},
      {"shrunk screen",
       [](keldra::TextWindow& w) {
         w.FullScreenWindow();
         w.ShrinkWindow();
       },
       2, 2, 78, 23},
      {"shrunk narrow",
       [](keldra::TextWindow& w) {
         // Three columns are too few to shrink, so only the rows do: 5 to 20 becomes 6 to 19,
         // which is 14.
         w.Window(10, 5, 12, 20);
         w.ShrinkWindow();
       },
       10, 6, 3, 14},
      {"shrunk low",
       [](keldra::TextWindow& w) {
         // The opposite case: three rows stay, and columns 10 to 40 become 11 to 39, which is 29.
         w.Window(10, 5, 40, 7);
         w.ShrinkWindow();
       },
       11, 5, 29, 3},
  };
  for (const Case& c : cases) {
    c.select(rig.k->window);
    EXPECT_EQ(rig.k->window.WindowLeft(), c.left) << c.name;
    EXPECT_EQ(rig.k->window.WindowTop(), c.top) << c.name;
    EXPECT_EQ(rig.k->window.WindowWidth(), c.width) << c.name;
    EXPECT_EQ(rig.k->window.WindowHeight(), c.height) << c.name;
  }
  rig.k->window.Window(1, 1, 20, 7);
  // Halves round up: (20 + 1) / 2 gives 10 and (7 + 1) / 2 gives 4.
  EXPECT_EQ(rig.k->window.HalfWidth(), 10);
  EXPECT_EQ(rig.k->window.HalfHeight(), 4);
}

TEST_F(WindowTest, ClearMessageLineLeavesTheCommandColumnsAndSelectsTheLine) {
  rig.FillScreen();
  rig.k->window.textAttr = 0x1E;
  rig.k->window.ClearMessageLine();
  EXPECT_EQ(rig.Char(19, 25), 'A' + (25 + 19) % 26);
  EXPECT_EQ(rig.Text(20, 25, 61), std::string(61, ' '));
  // The blue background of 0x1E is gone and the text nibble is kept.
  EXPECT_EQ(rig.Attr(80, 25), 0x0E);
  EXPECT_EQ(rig.k->window.AbsoluteX(), 20);
  EXPECT_EQ(rig.k->window.AbsoluteY(), 25);
  EXPECT_EQ(rig.k->window.WindowWidth(), 61);
}

TEST_F(WindowTest, WindowStatesPushAndPopWithTheColourLetters) {
  rig.k->window.Window(5, 5, 30, 10);
  rig.k->window.GotoXY(4, 3);
  rig.k->window.textAttr = 0x4E;
  rig.k->window.PushWindowState();
  rig.k->window.Window(1, 1, 80, 1);
  rig.k->window.textAttr = 0x07;
  // Changed after the push, so that the pop has to bring back the letters the rig started with.
  rig.k->palette.colours.hiColor = 'g';
  rig.k->palette.colours.txColor = 'b';
  EXPECT_EQ(rig.k->window.WindowStateDepth(), 1);
  rig.k->window.PopWindowState();
  EXPECT_EQ(rig.k->window.WindowStateDepth(), 0);
  EXPECT_EQ(rig.k->window.WindowLeft(), 5);
  EXPECT_EQ(rig.k->window.WindowHeight(), 6);
  EXPECT_EQ(rig.k->window.WhereX(), 4);
  EXPECT_EQ(rig.k->window.WhereY(), 3);
  EXPECT_EQ(rig.k->window.textAttr, 0x4E);
  EXPECT_EQ(rig.k->palette.colours.hiColor, 'R');
  EXPECT_EQ(rig.k->palette.colours.txColor, 'Y');
  // The pop moves the hardware cursor too: 5 + 4 - 1 = 8.
  EXPECT_EQ(rig.machine.video.cursorColumn, 8);
  rig.k->window.PopWindowState();  // empty: nothing changes
  EXPECT_EQ(rig.k->window.WindowLeft(), 5);
  EXPECT_EQ(rig.k->window.textAttr, 0x4E);
  // Two pushes beyond the table's size; the depth must stop at the limit.
  for (int i = 0; i < keldra::TextWindow::kMaxWindowStates + 2; ++i) rig.k->window.PushWindowState();
  EXPECT_EQ(rig.k->window.WindowStateDepth(), keldra::TextWindow::kMaxWindowStates);
}

TEST_F(WindowTest, TopLineIsClearedUnlessAMessageIsKept) {
  rig.FillScreen();
  rig.k->window.Window(3, 5, 40, 20);
  rig.k->window.GotoXY(2, 2);
  rig.k->window.textAttr = 0x1E;
  rig.k->topLine.ClearTopLine();
  EXPECT_EQ(rig.Text(1, 1, 80), std::string(80, ' '));
  // Box number 255 is outside the palette's pairs, so the line gets bright white on black.
  EXPECT_EQ(rig.Attr(40, 1), 0x0F);
  // Hiding the cursor is not part of the saved window state, so it outlasts the pop that restores
  // the rest.
  EXPECT_TRUE(rig.machine.video.CursorHidden());
  EXPECT_EQ(rig.k->window.WindowLeft(), 3);
  EXPECT_EQ(rig.k->window.WhereX(), 2);
  EXPECT_EQ(rig.k->window.textAttr, 0x1E);

  rig.k->topLine.keptMessageSet = true;
  // 84 characters, of which 80 fit. The bar falls in the last column and shows both that the text
  // is cut there and that the row did not scroll.
  rig.k->topLine.keptMessage = std::string(79, '-') + "|tail";
  rig.k->topLine.RedrawKeptMessage();
  EXPECT_EQ(rig.Text(1, 1, 80), std::string(79, '-') + "|");
  EXPECT_EQ(rig.Attr(80, 1), 0x6F);
  EXPECT_EQ(rig.k->window.WindowTop(), 5);
  // With a kept text this returns at once, so the bar is still there.
  rig.k->topLine.ClearTopLine();
  EXPECT_EQ(rig.Char(80, 1), '|');
}

TEST_F(WindowTest, MoveCursorByKey) {
  // Steps, starting position, key, and the position expected afterwards, all relative to the
  // window.
  struct Case {
    int h, v;
    int column, row;
    uint8_t key;
    int wantColumn, wantRow;
  };
  // A window of 20 columns and 10 rows.
  const Case cases[] = {
      {5, 1, 17, 4, 77, 1, 4}, {5, 1, 15, 4, 77, 20, 4}, {5, 1, 3, 4, 75, 20, 4},  {5, 1, 6, 4, 75, 1, 4},
      {5, 1, 17, 4, 32, 1, 4}, {0, 3, 7, 4, 79, 7, 10},  {5, 3, 7, 4, 79, 20, 10}, {5, 3, 7, 4, 71, 1, 1},
      {1, 3, 7, 2, 72, 7, 10}, {1, 3, 7, 4, 72, 7, 1},   {1, 3, 7, 8, 80, 7, 1},   {1, 3, 7, 7, 80, 7, 10},
      {1, 1, 7, 4, 65, 7, 4},
  };
  // Neither corner is at 1,1, so mixing up screen and window positions would show. With a step of
  // 5, column 17 would go to 22 and wraps to 1, while 15 lands exactly on 20. Key 65 is not a
  // movement key and leaves the cursor alone.
  rig.k->window.Window(11, 3, 30, 12);
  for (const Case& c : cases) {
    rig.k->window.horizontalStep = static_cast<uint8_t>(c.h);
    rig.k->window.verticalStep = static_cast<uint8_t>(c.v);
    rig.k->window.GotoXY(c.column, c.row);
    rig.k->window.MoveCursorByKey(c.key);
    EXPECT_EQ(rig.k->window.WhereX(), c.wantColumn)
        << "key " << int(c.key) << " from " << c.column << "," << c.row;
    EXPECT_EQ(rig.k->window.WhereY(), c.wantRow)
        << "key " << int(c.key) << " from " << c.column << "," << c.row;
  }
}

}  // namespace
}  // namespace keldra
