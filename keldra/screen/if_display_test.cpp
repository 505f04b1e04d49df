// The IF filter display drawn for the radio's mode, shift and width, on the
// simulated radio set through the exchange.
#include "keldra/screen/if_display.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::CapturedKeldra;

class IfDisplayTest : public CapturedKeldra {
 protected:
  void Set(ModeCode mode, uint8_t shift, uint8_t width) {
    Exchange& x = rig.k->exchange;
    x.SendAndRead(ModeCommand(mode));
    x.SendAndRead(WithParam(CmdSetIfShift, shift));
    x.SendAndRead(WithParam(CmdSetIfWidth, width));
    x.SendAndRead(CmdReadStatus);
  }
  void Show() { rig.k->activeDisplays.ShowIfDisplay(); }
  // The screen from a column of a row, blanks at the end dropped.
  std::string Cells(int column, int row, size_t length) {
    return testing_session::Trimmed(rig.screen().Text(column, row, length));
  }
};

TEST_F(IfDisplayTest, GoldenPictures) {
  struct Case {
    const char* golden;
    ModeCode mode;
    uint8_t shift, width, fskShift;
  };
  const Case cases[] = {
      {"if_display_usb_centred", ModeCode::Usb, 15, 127, 0},
      {"if_display_usb_shift_20_width_60", ModeCode::Usb, 20, 60, 0},
      {"if_display_cww_shift_18", ModeCode::Cww, 18, 127, 0},
      {"if_display_fsk_850", ModeCode::Fsk, 15, 127, ft980::kFsk850},
      {"if_display_usb_width_0", ModeCode::Usb, 15, 0, 0},
      {"if_display_usb_width_254", ModeCode::Usb, 15, 254, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Set(c.mode, c.shift, c.width);
    if (c.fskShift != 0) rig.k->exchange.SendAndRead(WithParam(CmdSetFskShift, c.fskShift));
    Show();
    rig.screen().ExpectGolden(c.golden);
  }
}

// The shift at its limits: the readout in HICOLOR and the whole shape 15
// columns over, cut at the window's left edge.
TEST_F(IfDisplayTest, ShiftAtItsLimits) {
  Set(ModeCode::Usb, 30, 127);
  Show();
  EXPECT_EQ(Cells(58, 6, 20), "Shift     1500 hz");
  EXPECT_EQ(rig.Attr(58, 6), 0x2C) << "light red on the display's green";
  EXPECT_EQ(rig.Char(21, 9), '.') << "the rising skirt from window column 20";
  EXPECT_EQ(rig.Char(25, 5), '.');
  EXPECT_EQ(rig.Char(26, 5), 249);

  Set(ModeCode::Usb, 0, 127);
  Show();
  EXPECT_EQ(Cells(58, 6, 20), "Shift     -1500 hz");
  EXPECT_EQ(rig.Attr(58, 6), 0x2C);
  // The shape starts at window column -10: the rising skirt and the top's
  // first 6 columns lie left of the window; 15 dots from column 1, then
  // the falling skirt.
  EXPECT_EQ(rig.Char(2, 5), 249);
  EXPECT_EQ(rig.Char(16, 5), 249);
  EXPECT_EQ(rig.Char(17, 5), '.');
  EXPECT_EQ(rig.Char(18, 6), '/');
  EXPECT_EQ(rig.Char(2, 9), ' ') << "nothing of the rising skirt";
}

// A passband narrowed from the left while shifted far up: its rising skirt
// starts at the narrowed edge (window column 13) and climbs from there.
TEST_F(IfDisplayTest, ANarrowedSkirtStartsAtItsOwnEdge) {
  Set(ModeCode::Amw, 0, 60);
  Show();
  EXPECT_EQ(rig.Char(14, 9), '.');
  EXPECT_EQ(rig.Char(15, 8), '.');
  EXPECT_EQ(rig.Char(19, 5), 249) << "the top from window column 18";
  EXPECT_EQ(rig.Char(48, 5), 249);
  EXPECT_EQ(rig.Char(49, 5), '.');
}

// Another mode while the display stands: its scale and centred-passband
// mark come with it, not only the picture.
TEST_F(IfDisplayTest, ANewModeBringsItsOwnScale) {
  Set(ModeCode::Usb, 15, 127);
  Show();
  Set(ModeCode::Cww, 15, 127);
  rig.k->ifDisplay.RedrawWhenChanged();
  EXPECT_EQ(Cells(4, 11, 25), " 1.5                 .5");
  EXPECT_EQ(Cells(29, 11, 12), "\xC2\xAB--norm----\xC2\xBB");
  EXPECT_EQ(Cells(2, 3, 21), "Variable Filter (CWW)");
}

TEST_F(IfDisplayTest, LowerSidebandsReadOutOnTheLeft) {
  for (ModeCode mode : {ModeCode::Lsb, ModeCode::Fsk}) {
    SCOPED_TRACE(ModeText(mode));
    Set(mode, 15, 127);
    Show();
    EXPECT_EQ(Cells(2, 5, 20), "Band-pass -2500 hz");
    EXPECT_EQ(Cells(2, 3, 24), std::string("Variable Filter (") + std::string(ModeText(mode)) + ")");
  }
}

TEST_F(IfDisplayTest, TheBfoMarkerFollowsTheBfo) {
  const struct {
    int bfoHz;
    int screenColumn;
  } cases[] = {{500, 46}, {700, 50}, {900, 54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bfoHz);
    rig.k->filterModel.state.bfoOffsetHz = c.bfoHz;
    Set(ModeCode::Cww, 15, 127);
    Show();
    for (int row = 6; row <= 9; ++row) EXPECT_EQ(rig.Char(c.screenColumn, row), '|') << row;
    EXPECT_EQ(Cells(c.screenColumn + 1, 9, 12), "bfo (" + std::to_string(c.bfoHz) + " hz)");
  }
}

TEST_F(IfDisplayTest, AnUnknownFskShiftHasNoSpaceMarker) {
  Set(ModeCode::Fsk, 15, 127);
  rig.k->radio.Set(status::kFskShift.position, 0x10);
  Show();
  EXPECT_EQ(Cells(53, 4, 4), "mark");
  EXPECT_EQ(rig.screen().Row(4).find("space"), std::string::npos);
  EXPECT_EQ(rig.Char(57, 7), 222) << "the mark line";
}

}  // namespace
}  // namespace keldra
