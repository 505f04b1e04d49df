// The filter model window in its three models, on the modes the simulated
// radio is set to through the exchange.
#include "keldra/screen/filter_model_display.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::CapturedKeldra;

class FilterModelWindow : public CapturedKeldra {
 protected:
  void SetMode(ModeCode mode) { rig.k->exchange.SendAndRead(ModeCommand(mode)); }
  // The program's model, aligned to the mode the radio is on.
  void KeldraModel(bool afsk) {
    RadioStatus& r = rig.k->radio;
    FilterModelState& state = rig.k->filterModel.state;
    rig.k->filterModel.keldraFilterModel = true;
    rig.k->filterModel.afskFilterModel = afsk;
    state.modeLock = AlignFilterLock(r.operatingMode());
    state.retuneStep = (afsk ? state.afskMarkHz : state.bfoOffsetHz) / 10;
  }
  void Draw() { rig.k->filterModelDisplay.DrawFilterModel(); }
  std::string Row(int row) { return rig.screen().Text(25, row, 29); }
};

TEST_F(FilterModelWindow, YaesuOnUsb) {
  SetMode(ModeCode::Usb);
  rig.k->redraw.Request(Redraw::FilterModel);
  Draw();
  rig.screen().ExpectGolden("filter_model_yaesu");
  EXPECT_FALSE(rig.k->redraw.Pending(Redraw::FilterModel));
}

TEST_F(FilterModelWindow, KeldraOnUsbLockedToUsb) {
  SetMode(ModeCode::Usb);
  KeldraModel(false);
  Draw();
  rig.screen().ExpectGolden("filter_model_keldra");
}

TEST_F(FilterModelWindow, AfskOnLsbLockedToLsb) {
  SetMode(ModeCode::Lsb);
  KeldraModel(true);
  Draw();
  rig.screen().ExpectGolden("filter_model_afsk");
}

// The AM/FM box takes the top row; the USB box's top edge cuts through its
// label row, as the positions give it.
TEST_F(FilterModelWindow, KeldraOnAmwShowsTheAmFmBoxOnTop) {
  SetMode(ModeCode::Amw);
  KeldraModel(false);
  Draw();
  rig.screen().ExpectGolden("filter_model_keldra_amw");
}

TEST_F(FilterModelWindow, CwwAndCwnBothMarkTheCwBox) {
  for (ModeCode mode : {ModeCode::Cww, ModeCode::Cwn}) {
    SetMode(mode);
    Draw();
    // YAESU: the CW box's top edge on row 8 from column 33, the USB box's
    // on row 5 from column 26.
    EXPECT_EQ(Row(8).substr(8, 5 * 3), "┌▄▄▄┐") << ModeText(mode);
    EXPECT_EQ(Row(5).substr(1, 9 * 3), "┌───────┐") << ModeText(mode);
  }
  SetMode(ModeCode::Cwn);
  KeldraModel(false);
  Draw();
  EXPECT_EQ(rig.screen().Text(33, 9, 5), "┌▄┼▄┐");
  EXPECT_EQ(rig.Attr(33, 10), 0x0B);  // locked to CW: HamDial on the window's black
}

TEST_F(FilterModelWindow, AnActiveDisplayKeepsItStaleUntilItGoes) {
  rig.FillScreen();
  const std::string before = rig.Screen();
  rig.k->activeDisplays.activeDisplayShown = true;
  rig.k->redraw.Request(Redraw::FilterModel);
  Draw();
  EXPECT_EQ(rig.Screen(), before);
  EXPECT_TRUE(rig.k->redraw.Pending(Redraw::FilterModel));
  rig.k->activeDisplays.activeDisplayShown = false;
  Draw();
  EXPECT_EQ(Row(13), "  YAESU Filter Model         ");
  EXPECT_FALSE(rig.k->redraw.Pending(Redraw::FilterModel));
}

TEST_F(FilterModelWindow, ClearingGoesBackToTheRadiosModel) {
  SetMode(ModeCode::Usb);
  KeldraModel(false);
  rig.k->filterModelDisplay.ClearFilterModel();
  EXPECT_FALSE(rig.k->filterModel.keldraFilterModel);
  EXPECT_EQ(rig.k->filterModel.state.modeLock, ModeLock::None);
  Draw();
  EXPECT_EQ(Row(2), "  NORMAL  | OPERATION        ");
}

}  // namespace
}  // namespace keldra
