/*
 * Checks pop-ups on the rig's screen: which class of save area a rectangle takes, what happens
 * when the areas run out, what closing puts back and how the frames look. Tests that look at
 * covered cells call FillScreen first, after which the cell at column c, row r holds 'A' + (r + c)
 * % 26, so a cell restored to the wrong place usually shows a wrong letter. The open counters tell
 * which class a pop-up went to, and each test closes what it managed to open.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using PopupTest = ColourScreen;

TEST_F(PopupTest, ClassIsChosenByCellCount) {
  rig.k->popups.OpenPopup(1, 1, 37, 18, 'w', 'k', 1, "");  // 666 cells
  EXPECT_EQ(rig.k->popups.OpenSmallPopups(), 1);
  EXPECT_EQ(rig.k->popups.OpenLargePopups(), 0);
  // One cell over the small limit goes to a large area although three small ones are still free,
  // so size decides before availability does.
  rig.k->popups.OpenPopup(1, 1, 29, 23, 'w', 'k', 1, "");  // 667 cells
  EXPECT_EQ(rig.k->popups.OpenSmallPopups(), 1);
  EXPECT_EQ(rig.k->popups.OpenLargePopups(), 1);
  rig.k->popups.ClosePopup();
  rig.k->popups.ClosePopup();
  EXPECT_EQ(rig.k->popups.OpenSmallPopups() + rig.k->popups.OpenLargePopups(), 0);
}

TEST_F(PopupTest, FifthSmallPopupTakesALargeAreaAndSeventhIsRefused) {
  rig.FillScreen();
  // Each pop-up covers 10 x 5 = 50 cells and overlaps the one before, so the saved areas hold
  // parts of earlier pop-ups and restore the screen only when closed in reverse.
  for (int i = 0; i < 4; ++i) rig.k->popups.OpenPopup(1 + i, 1 + i, 10 + i, 5 + i, 'w', 'k', 1, "");
  EXPECT_EQ(rig.k->popups.OpenSmallPopups(), 4);
  // 11 x 3 = 33 cells would fit a small area, but all four are in use, so the pop-up falls back to
  // a large one.
  rig.k->popups.OpenPopup(20, 10, 30, 12, 'Y', 'b', 1, "");
  EXPECT_EQ(rig.k->popups.OpenSmallPopups(), 4);
  EXPECT_EQ(rig.k->popups.OpenLargePopups(), 1);
  // 80 x 25 = 2000 cells fill a large area exactly, the biggest pop-up the screen allows.
  rig.k->popups.OpenPopup(1, 1, 80, 25, 'w', 'k', 2, "");
  EXPECT_EQ(rig.k->popups.OpenLargePopups(), 2);

  // A window, cursor and attribute unlike those a pop-up would set, so a refused opening that
  // touched the caller's state would be noticed.
  rig.k->window.Window(3, 3, 20, 20);
  rig.k->window.GotoXY(5, 6);
  rig.k->window.textAttr = 0x4E;
  const std::string row = rig.Text(1, 12, 80);
  // The size, 21 x 6 = 126 cells, is no obstacle; with both classes full the call must leave
  // counters, window and cells as they were.
  rig.k->popups.OpenPopup(40, 10, 60, 15, 'W', 'r', 2, "Full");
  EXPECT_EQ(rig.k->popups.OpenLargePopups(), 2);
  EXPECT_EQ(rig.k->popups.OpenSmallPopups(), 4);
  EXPECT_EQ(rig.k->window.WindowLeft(), 3);
  EXPECT_EQ(rig.k->window.WhereX(), 5);
  EXPECT_EQ(rig.k->window.textAttr, 0x4E);
  EXPECT_EQ(rig.Text(1, 12, 80), row);

  // Six closings for six openings: the refused one took no area and must not be closed.
  for (int i = 0; i < 6; ++i) rig.k->popups.ClosePopup();
  EXPECT_EQ(rig.k->popups.OpenSmallPopups() + rig.k->popups.OpenLargePopups(), 0);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(rig.Char(c, r), 'A' + (r + c) % 26) << c << "," << r;
  rig.k->popups.ClosePopup();  // none open: nothing happens
  EXPECT_EQ(rig.k->popups.OpenSmallPopups() + rig.k->popups.OpenLargePopups(), 0);
}

TEST_F(PopupTest, ClosingRestoresEachCallerInReverseOrder) {
  rig.FillScreen();
  struct Caller {
    int x1, y1, x2, y2, column, row;
    uint8_t attr;
    char hi, tx;
  };
  // The callers differ in window, cursor, attribute and both colour letters, so state handed back
  // from the wrong record fails at least one check.
  const Caller callers[3] = {{1, 1, 80, 24, 7, 8, 0x17, 'R', 'Y'},
                             {5, 5, 70, 20, 3, 2, 0x2E, 'g', 'c'},
                             {12, 4, 40, 9, 10, 1, 0x61, 'M', 'w'}};
  // large, small, large
  const int rects[3][4] = {{2, 2, 60, 22}, {10, 3, 30, 8}, {20, 5, 79, 20}};
  // The whole screen as it stood before each opening, including the pop-ups already open by then.
  std::vector<std::vector<platform::Cell>> screens;
  for (int i = 0; i < 3; ++i) {
    const Caller& c = callers[i];
    rig.k->window.Window(c.x1, c.y1, c.x2, c.y2);
    rig.k->window.GotoXY(c.column, c.row);
    rig.k->window.textAttr = c.attr;
    rig.k->palette.colours.hiColor = c.hi;
    rig.k->palette.colours.txColor = c.tx;
    screens.emplace_back(rig.machine.video.Cells().begin(), rig.machine.video.Cells().end());
    // The rectangles hold 1239, 126 and 960 cells, which makes the classes alternate; closing must
    // follow the order of opening across both classes, not within one.
    rig.k->popups.OpenPopup(rects[i][0], rects[i][1], rects[i][2], rects[i][3], 'W', 'b', 1 + i, "");
    rig.k->window.Write("inside");
  }
  EXPECT_EQ(rig.k->popups.OpenLargePopups(), 2);
  EXPECT_EQ(rig.k->popups.OpenSmallPopups(), 1);
  for (int i = 2; i >= 0; --i) {
    rig.k->popups.ClosePopup();
    const Caller& c = callers[i];
    EXPECT_EQ(rig.k->window.WindowLeft(), c.x1) << i;
    EXPECT_EQ(rig.k->window.WindowTop(), c.y1) << i;
    EXPECT_EQ(rig.k->window.WindowWidth(), c.x2 - c.x1 + 1) << i;
    EXPECT_EQ(rig.k->window.WindowHeight(), c.y2 - c.y1 + 1) << i;
    EXPECT_EQ(rig.k->window.WhereX(), c.column) << i;
    EXPECT_EQ(rig.k->window.WhereY(), c.row) << i;
    EXPECT_EQ(rig.k->window.textAttr, c.attr) << i;
    EXPECT_EQ(rig.k->palette.colours.hiColor, c.hi) << i;
    EXPECT_EQ(rig.k->palette.colours.txColor, c.tx) << i;
    // Closing pop-up i must bring back the picture taken just before it opened, so the text
    // written inside it is gone while the older pop-ups still stand.
    EXPECT_TRUE(std::equal(screens[i].begin(), screens[i].end(), rig.machine.video.Cells().begin())) << i;
  }
}

TEST_F(PopupTest, FrameTitleAndInsideWindow) {
  rig.k->popups.OpenPopup(10, 5, 29, 9, 'Y', 'b', 2, "Title");
  // The title starts at column (10 + 29 - 5) / 2 = 17, leaving six line characters on its left and
  // seven on its right; the odd one falls to the right.
  EXPECT_EQ(rig.Text(10, 5, 20), "\xC9" + std::string(6, '\xCD') + "Title" + std::string(7, '\xCD') + "\xBB");
  EXPECT_EQ(rig.Text(10, 6, 20), "\xBA" + std::string(18, ' ') + "\xBA");
  EXPECT_EQ(rig.Text(10, 9, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
  // Bright yellow text (14) on blue (1) gives 0x1E, on the frame and inside alike.
  EXPECT_EQ(rig.Attr(10, 5), 0x1E);
  EXPECT_EQ(rig.Attr(20, 7), 0x1E);
  EXPECT_EQ(rig.k->window.WindowLeft(), 11);
  EXPECT_EQ(rig.k->window.WindowTop(), 6);
  EXPECT_EQ(rig.k->window.WindowWidth(), 18);
  EXPECT_EQ(rig.k->window.WindowHeight(), 3);
  // The cursor starts in the first column inside the frame.
  EXPECT_EQ(rig.k->window.AbsoluteX(), 11);
  rig.k->popups.ClosePopup();

  // Style 0 has no frame, so the window keeps the full 20 columns instead of shrinking to 18.
  rig.k->popups.OpenPopup(10, 5, 29, 9, 'k', 'c', 0, "");
  EXPECT_EQ(rig.k->window.WindowLeft(), 10);
  EXPECT_EQ(rig.k->window.WindowWidth(), 20);
  EXPECT_EQ(rig.Text(10, 5, 20), std::string(20, ' '));
  EXPECT_EQ(rig.Attr(10, 5), 0x30);
  rig.k->popups.ClosePopup();
}

TEST_F(PopupTest, FrameStyles) {
  struct Case {
    int style;
    std::string corners;  // top-left, top-right, bottom-left, bottom-right, horizontal, vertical
  };
  // Styles 0 and 8 both expect blanks: a number past the last frame style draws no visible frame.
  const Case cases[] = {
      {0, "      "},
      {1, "\xDA\xBF\xC0\xD9\xC4\xB3"},
      {2, "\xC9\xBB\xC8\xBC\xCD\xBA"},
      {3, "\xB0\xB0\xB0\xB0\xB0\xB0"},
      {4, "\xB1\xB1\xB1\xB1\xB1\xB1"},
      {5, "\xB2\xB2\xB2\xB2\xB2\xB2"},
      {6, "\xD5\xB8\xD4\xBE\xCD\xB3"},
      {7, "\xD6\xB7\xD3\xBD\xC4\xBA"},
      {8, "      "},
  };
  for (const Case& c : cases) {
    rig.k->popups.OpenPopup(5, 5, 9, 8, 'w', 'k', c.style, "");
    // Six cells of the 5 x 4 rectangle stand for the frame: the corners, the middle of the bottom
    // edge and one cell of the right edge.
    std::string got = {static_cast<char>(rig.Char(5, 5)), static_cast<char>(rig.Char(9, 5)),
                       static_cast<char>(rig.Char(5, 8)), static_cast<char>(rig.Char(9, 8)),
                       static_cast<char>(rig.Char(7, 8)), static_cast<char>(rig.Char(9, 6))};
    EXPECT_EQ(got, c.corners) << "style " << c.style;
    rig.k->popups.ClosePopup();
  }
}

TEST_F(PopupTest, RectangleOffTheScreenOpensNothing) {
  rig.k->window.Window(3, 3, 20, 20);
  // In turn: right edge past column 80, left edge before column 1, right edge left of the left
  // edge, bottom edge past row 25.
  for (auto [x1, y1, x2, y2] : {std::array{70, 1, 81, 5}, std::array{0, 1, 10, 5}, std::array{10, 5, 9, 8},
                                std::array{10, 20, 20, 26}}) {
    rig.k->popups.OpenPopup(x1, y1, x2, y2, 'w', 'b', 1, "");
    EXPECT_EQ(rig.k->popups.OpenSmallPopups() + rig.k->popups.OpenLargePopups(), 0)
        << x1 << "," << y1 << "," << x2 << "," << y2;
    EXPECT_EQ(rig.k->window.WindowLeft(), 3);
  }
}

TEST_F(PopupTest, PopupInTheBottomRightCornerDoesNotScroll) {
  rig.FillScreen();
  rig.k->popups.OpenPopup(60, 20, 80, 25, 'w', 'b', 1, "");
  // Writing the last screen cell through the cursor would scroll the window, so the corner has to
  // be there while the rows above stay in place.
  EXPECT_EQ(rig.Char(80, 25), 0xD9);
  EXPECT_EQ(rig.Char(60, 19), 'A' + (19 + 60) % 26);
  EXPECT_EQ(rig.Char(60, 1), 'A' + (1 + 60) % 26);
  rig.k->popups.ClosePopup();
  EXPECT_EQ(rig.Char(80, 25), 'A' + (25 + 80) % 26);
}

}  // namespace
}  // namespace keldra
