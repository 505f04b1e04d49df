// The active files panel and the AGC indicator, the small displays beside
// the filter model and under the control indicator.
#include "keldra/screen/active_files_panel.h"

#include <gtest/gtest.h>

#include "keldra/screen/agc_indicator.h"
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::ColourScreen;

TEST_F(ColourScreen, ActiveFilesPanelWithAMenuInUse) {
  Keldra& k = *rig.k;
  k.activeFilesPanel.files.menu = {"KELDRA.MNU", true};
  k.activeFilesPanel.files.log = {"KELDRA.LOG", false};  // remembered, not loaded
  k.activeFilesPanel.files.memory = {"CONTEST.MEM", true};
  rig.k->topLine.keptMessageSet = true;  // a menu entry is in use
  k.redraw.Request(Redraw::ActiveFilesPanel);
  k.activeFilesPanel.DrawActiveFilesPanel();
  EXPECT_FALSE(k.redraw.Pending(Redraw::ActiveFilesPanel));
  rig.screen().ExpectGolden("active_files_panel");
  EXPECT_EQ(rig.Attr(64, 10), 0x7E);  // the menu name in TXCOLOR
  EXPECT_EQ(rig.Attr(64, 12), 0x70);  // other names in Box1 reversed
  EXPECT_EQ(rig.Attr(66, 11), 0x78);  // "(none)" in dark grey
}

TEST_F(ColourScreen, ActiveFilesPanelWaitsForTheActiveDisplayAndIsGoneWhenDisabled) {
  Keldra& k = *rig.k;
  rig.FillScreen();
  const std::string before = rig.Screen();
  k.activeDisplays.activeDisplayShown = true;
  k.redraw.Request(Redraw::ActiveFilesPanel);
  k.activeFilesPanel.DrawActiveFilesPanel();
  EXPECT_EQ(rig.Screen(), before);
  EXPECT_TRUE(k.redraw.Pending(Redraw::ActiveFilesPanel));
  k.activeDisplays.activeDisplayShown = false;
  k.activeFilesPanel.DrawActiveFilesPanel();
  EXPECT_EQ(rig.screen().Text(56, 8, 21), "  ACTIVE FILES LOADED");
  EXPECT_EQ(rig.screen().Text(56, 10, 16), "MeNU:     (none)");

  k.activeFilesPanel.files.panelEnabled = false;
  k.activeFilesPanel.ClearActiveFilesArea();
  k.redraw.Request(Redraw::ActiveFilesPanel);
  k.activeFilesPanel.DrawActiveFilesPanel();
  EXPECT_FALSE(k.redraw.Pending(Redraw::ActiveFilesPanel));
  EXPECT_EQ(rig.screen().Text(55, 8, 26), std::string(26, ' '));
  EXPECT_EQ(rig.Attr(55, 7), 0x07);
  EXPECT_EQ(rig.Char(54, 7), 'A' + (54 + 7) % 26);
}

TEST_F(ColourScreen, AgcIndicatorInBothLayouts) {
  Keldra& k = *rig.k;
  k.link.agcMonitored = true;
  k.agcIndicator.DrawAgcIndicator();
  EXPECT_EQ(rig.Text(70, 24, 3), "AGC");
  EXPECT_EQ(rig.Attr(70, 24), 0x0E);  // Box8
  k.frequencyDisplay.scanning = true;
  k.agcIndicator.DrawAgcIndicator();
  EXPECT_EQ(rig.Attr(70, 24), 0x8E);  // blinking while a scan runs
  k.link.agcMonitored = false;
  k.agcIndicator.DrawAgcIndicator();
  EXPECT_EQ(rig.Text(70, 24, 3), "   ");
  EXPECT_EQ(rig.Attr(70, 24), 0x07);

  k.link.agcMonitored = true;
  k.frequencyDisplay.SetBigDigitLayout(true);
  k.activeDisplays.activeDisplayShown = true;  // covers rows 1-13 and the indicator with them
  k.agcIndicator.DrawAgcIndicator();
  EXPECT_EQ(rig.Text(70, 5, 3), "   ");
  k.activeDisplays.activeDisplayShown = false;
  k.agcIndicator.DrawAgcIndicator();
  EXPECT_EQ(rig.Text(70, 5, 3), "AGC");
}

}  // namespace
}  // namespace keldra
