#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using WindowTest = ColourScreen;

TEST_F(WindowTest, WritingWrapsAtTheRightEdgeAndScrollsAfterTheLastCell) {
  rig.FillScreen();
  s.Window(10, 5, 14, 7);
  s.textAttr = 0x1F;
  s.Write("abcdefghij");
  EXPECT_EQ(rig.Text(10, 5, 5), "abcde");
  EXPECT_EQ(rig.Text(10, 6, 5), "fghij");
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 3);
  s.Write("klmno");  // the last cell of the bottom row scrolls the window up
  EXPECT_EQ(rig.Text(10, 5, 5), "fghij");
  EXPECT_EQ(rig.Text(10, 6, 5), "klmno");
  EXPECT_EQ(rig.Text(10, 7, 5), "     ");
  EXPECT_EQ(rig.Attr(12, 7), 0x1F);
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 3);
  // Cells around the window are untouched.
  EXPECT_EQ(rig.Char(9, 5), 'A' + (5 + 9) % 26);
  EXPECT_EQ(rig.Char(15, 7), 'A' + (7 + 15) % 26);
  EXPECT_EQ(rig.Char(12, 8), 'A' + (8 + 12) % 26);
}

TEST_F(WindowTest, ControlCharactersMoveTheCursorAndTheRestAreWritten) {
  s.Window(1, 1, 10, 2);
  s.Write("ab\x08X");
  EXPECT_EQ(rig.Text(1, 1, 3), "aX ");
  s.Write("\x07");
  EXPECT_EQ(rig.host.bells, 1);
  EXPECT_EQ(s.WhereX(), 3);
  s.Write("\rZ\x08\x08\x08");  // BS stops at column 1
  EXPECT_EQ(rig.Text(1, 1, 2), "ZX");
  EXPECT_EQ(s.WhereX(), 1);
  s.Write(std::string_view("\n\x00\xFF", 3));
  EXPECT_EQ(rig.Char(1, 2), 0);
  EXPECT_EQ(rig.Char(2, 2), 0xFF);
  s.Write("\n");  // LF on the last row scrolls
  EXPECT_EQ(rig.Char(1, 1), 0);
  EXPECT_EQ(rig.Text(1, 2, 3), "   ");
  EXPECT_EQ(s.WhereY(), 2);
  EXPECT_EQ(s.WhereX(), 3);
}

TEST_F(WindowTest, BadWindowRequestsAreIgnored) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (Case c : {Case{0, 1, 10, 10}, Case{5, 5, 4, 5}, Case{1, 1, 81, 25}, Case{1, 1, 80, 26},
                 Case{3, 3, 3, 2}, Case{1, 0, 5, 5}}) {
    s.Window(5, 6, 20, 12);
    s.GotoXY(3, 4);
    s.Window(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(s.WindowLeft(), 5) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    EXPECT_EQ(s.WindowTop(), 6);
    EXPECT_EQ(s.WindowWidth(), 16);
    EXPECT_EQ(s.WindowHeight(), 7);
    EXPECT_EQ(s.WhereX(), 3);
  }
  s.GotoXY(17, 1);  // outside the window
  EXPECT_EQ(s.WhereX(), 3);
}

TEST_F(WindowTest, HardwareCursorFollowsTheWindowCursor) {
  s.Window(10, 5, 30, 9);
  s.GotoXY(3, 2);
  EXPECT_EQ(s.AbsoluteX(), 12);
  EXPECT_EQ(s.AbsoluteY(), 6);
  EXPECT_EQ(rig.machine.video.cursorColumn, 12);
  EXPECT_EQ(rig.machine.video.cursorRow, 6);
  s.Write("xy");
  EXPECT_EQ(rig.machine.video.cursorColumn, 14);
}

TEST_F(WindowTest, ClearingAndInsertingAndDeletingLines) {
  rig.FillScreen();
  s.Window(2, 2, 5, 5);
  s.textAttr = 0x20;
  s.ClearWindow();
  EXPECT_EQ(rig.Text(2, 2, 4), "    ");
  EXPECT_EQ(rig.Attr(5, 5), 0x20);
  EXPECT_EQ(rig.Char(6, 5), 'A' + (5 + 6) % 26);
  s.Write("aaaabbbbccccddd");
  s.GotoXY(3, 2);
  s.textAttr = 0x30;
  s.ClearToEndOfLine();
  EXPECT_EQ(rig.Text(2, 3, 4), "bb  ");
  EXPECT_EQ(rig.Attr(4, 3), 0x30);
  EXPECT_EQ(rig.Attr(3, 3), 0x20);
  EXPECT_EQ(s.WhereX(), 3);
  s.InsertLine();
  EXPECT_EQ(rig.Text(2, 2, 4), "aaaa");
  EXPECT_EQ(rig.Text(2, 3, 4), "    ");
  EXPECT_EQ(rig.Text(2, 4, 4), "bb  ");
  EXPECT_EQ(rig.Text(2, 5, 4), "cccc");
  EXPECT_EQ(rig.Char(2, 6), 'A' + (6 + 2) % 26);
  s.DeleteLine();
  EXPECT_EQ(rig.Text(2, 3, 4), "bb  ");
  EXPECT_EQ(rig.Text(2, 5, 4), "    ");
}

TEST_F(WindowTest, NamedWindows) {
  struct Case {
    const char* name;
    void (*select)(Screen&);
    int left, top, width, height;
  };
  const Case cases[] = {
      {"full screen", [](Screen& s) { s.FullScreenWindow(); }, 1, 1, 80, 25},
      {"rows 13", [](Screen& s) { s.RowsWindow(13); }, 1, 1, 80, 13},
      {"command line", [](Screen& s) { s.RowsWindow(0); }, 1, 25, 80, 1},
      {"shrunk screen",
       [](Screen& s) {
         s.FullScreenWindow();
         s.ShrinkWindow();
       },
       2, 2, 78, 23},
      {"shrunk narrow",
       [](Screen& s) {
         s.Window(10, 5, 12, 20);
         s.ShrinkWindow();
       },
       10, 6, 3, 14},
      {"shrunk low",
       [](Screen& s) {
         s.Window(10, 5, 40, 7);
         s.ShrinkWindow();
       },
       11, 5, 29, 3},
  };
  for (const Case& c : cases) {
    c.select(s);
    EXPECT_EQ(s.WindowLeft(), c.left) << c.name;
    EXPECT_EQ(s.WindowTop(), c.top) << c.name;
    EXPECT_EQ(s.WindowWidth(), c.width) << c.name;
    EXPECT_EQ(s.WindowHeight(), c.height) << c.name;
  }
  s.Window(1, 1, 20, 7);
  EXPECT_EQ(s.HalfWidth(), 10);
  EXPECT_EQ(s.HalfHeight(), 4);
}

TEST_F(WindowTest, ClearMessageLineLeavesTheCommandColumnsAndSelectsTheLine) {
  rig.FillScreen();
  s.textAttr = 0x1E;
  s.ClearMessageLine();
  EXPECT_EQ(rig.Char(19, 25), 'A' + (25 + 19) % 26);
  EXPECT_EQ(rig.Text(20, 25, 61), std::string(61, ' '));
  EXPECT_EQ(rig.Attr(80, 25), 0x0E);
  EXPECT_EQ(s.AbsoluteX(), 20);
  EXPECT_EQ(s.AbsoluteY(), 25);
  EXPECT_EQ(s.WindowWidth(), 61);
}

TEST_F(WindowTest, WindowStatesPushAndPopWithTheColourLetters) {
  s.Window(5, 5, 30, 10);
  s.GotoXY(4, 3);
  s.textAttr = 0x4E;
  s.PushWindowState();
  s.Window(1, 1, 80, 1);
  s.textAttr = 0x07;
  s.colours.hiColor = 'g';
  s.colours.txColor = 'b';
  EXPECT_EQ(s.WindowStateDepth(), 1);
  s.PopWindowState();
  EXPECT_EQ(s.WindowStateDepth(), 0);
  EXPECT_EQ(s.WindowLeft(), 5);
  EXPECT_EQ(s.WindowHeight(), 6);
  EXPECT_EQ(s.WhereX(), 4);
  EXPECT_EQ(s.WhereY(), 3);
  EXPECT_EQ(s.textAttr, 0x4E);
  EXPECT_EQ(s.colours.hiColor, 'R');
  EXPECT_EQ(s.colours.txColor, 'Y');
  EXPECT_EQ(rig.machine.video.cursorColumn, 8);
  s.PopWindowState();  // empty: nothing changes
  EXPECT_EQ(s.WindowLeft(), 5);
  EXPECT_EQ(s.textAttr, 0x4E);
  for (int i = 0; i < Screen::kMaxWindowStates + 2; ++i) s.PushWindowState();
  EXPECT_EQ(s.WindowStateDepth(), Screen::kMaxWindowStates);
}

TEST_F(WindowTest, TopLineIsClearedUnlessAMessageIsKept) {
  rig.FillScreen();
  s.Window(3, 5, 40, 20);
  s.GotoXY(2, 2);
  s.textAttr = 0x1E;
  s.ClearTopLine();
  EXPECT_EQ(rig.Text(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(rig.Attr(40, 1), 0x0F);
  EXPECT_TRUE(rig.machine.video.CursorHidden());
  EXPECT_EQ(s.WindowLeft(), 3);
  EXPECT_EQ(s.WhereX(), 2);
  EXPECT_EQ(s.textAttr, 0x1E);

  s.keptMessageSet = true;
  s.keptMessage = std::string(79, '-') + "|tail";
  s.RedrawKeptMessage();
  EXPECT_EQ(rig.Text(1, 1, 80), std::string(79, '-') + "|");
  EXPECT_EQ(rig.Attr(80, 1), 0x6F);
  EXPECT_EQ(s.WindowTop(), 5);
  s.ClearTopLine();
  EXPECT_EQ(rig.Char(80, 1), '|');
}

TEST_F(WindowTest, MoveCursorByKey) {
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
  s.Window(11, 3, 30, 12);
  for (const Case& c : cases) {
    s.horizontalStep = static_cast<uint8_t>(c.h);
    s.verticalStep = static_cast<uint8_t>(c.v);
    s.GotoXY(c.column, c.row);
    s.MoveCursorByKey(c.key);
    EXPECT_EQ(s.WhereX(), c.wantColumn) << "key " << int(c.key) << " from " << c.column << "," << c.row;
    EXPECT_EQ(s.WhereY(), c.wantRow) << "key " << int(c.key) << " from " << c.column << "," << c.row;
  }
}

}  // namespace
}  // namespace keldra
