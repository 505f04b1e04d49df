// The band plan: which band a frequency is in, where the pointer stands on
// the band's scale, and the values the configuration and the reset set.
#include "keldra/radio/band_plan.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;

// The index of a band code, for readable cases.
int Band(uint8_t code) {
  return BandIndexOfCode(code).value();
}

TEST(BandPlan, BandsAreRecognisedByTheirMegahertzBytes) {
  struct Case {
    const char* freqText;
    bool ham;
    std::optional<uint8_t> code;  // none: no band's range
  };
  const Case cases[] = {
      {"0170000", true, 160},           // 17 hex: 160 m, below its edge
      {"0199999", true, 160},           // 19 hex
      {"0200000", true, std::nullopt},  // 20 hex
      {"0349999", true, std::nullopt},  // 34 hex
      {"0350000", true, 80},
      {"0750000", true, std::nullopt},  // 75 hex is past 40 m
      {"0749999", true, 40},
      {"1025000", true, 30},  // 02 hex
      {"1049999", true, 30},
      {"1050000", true, std::nullopt},  // 05 hex keeps the band
      {"1425000", true, 20},
      {"1840000", true, 17},
      {"1850000", true, std::nullopt},
      {"2140000", true, 15},
      {"2150000", true, std::nullopt},
      {"2450000", true, 12},
      {"2849999", true, 100},
      {"2850000", true, 101},
      {"2899999", true, 101},  // 8F hex would be 10 m B as well
      {"2900000", true, 102},
      {"2999999", true, 103},
      {"1425000", false, kBandCodeGen},
      {"0015000", false, kBandCodeGen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freqText);
    const std::optional<int> band = BandIndexFor(BcdFromFreqText(c.freqText), c.ham);
    ASSERT_EQ(band.has_value(), c.code.has_value());
    if (c.code) {
      EXPECT_EQ(kBandTable[static_cast<size_t>(*band)].code, *c.code);
    }
  }
}

TEST(BandPlan, PointerColumnsOfEachDivisor) {
  struct Case {
    uint8_t band;
    uint32_t freq10Hz;
    uint8_t column;
  };
  const Case cases[] = {
      {kBandCodeGen, 1420000, 31},  // (2 999 999 - 1 420 000) / 50 000
      {kBandCodeGen, 15000, 59},
      {160, 199999, 0},  // one unit added: (0 + 1) / 500
      {160, 180000, 40},
      {160, 170000, kPointerBelow},
      {160, 200000, kPointerAbove},
      {80, 350000, 50},  // (49 999 + 1) / 1000
      {80, 399000, 1},
      {40, 730000, 0},
      {40, 715000, 30},
      {40, 700000, 60},
      {40, 730001, kPointerAbove},
      {30, 1012500, 25},  // 100 units a column
      {30, 1020000, kPointerAbove},
      {20, 1425000, 20},
      {20, 1400000, 70},
      {17, 1811800, 20},  // twice the difference over 500
      {17, 1806800, 40},
      {15, 2100000, 45},  // the short scale ends at 21.0 MHz
      {12, 2494000, 20},
      {100, 2800000, 50},
      {101, 2875000, 25},
      {103, 2960000, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.band} << " m at " << c.freq10Hz);
    EXPECT_EQ(PointerColumnFor(Band(c.band), c.freq10Hz), c.column);
  }
}

// Every band's pointer runs the length of its scale, from 0 at the high
// edge to the scale's end at the low edge.
TEST(BandPlan, EachScaleSpansItsBand) {
  for (int i = 0; i < kBandCount; ++i) {
    const BandEntry& band = kBandTable[static_cast<size_t>(i)];
    SCOPED_TRACE(band.name);
    const int genShift = i == kGenBand ? 1 : 0;
    EXPECT_EQ(PointerColumnFor(i, band.high), 0);
    EXPECT_EQ(PointerColumnFor(i, band.low) + genShift, kScaleTable[static_cast<size_t>(i)].columns);
  }
}

class BandStateTest : public ::testing::Test {
 protected:
  void OnHam(const char* freqText) {
    rig.k->radio.SetFreqAt(status::kOperatingFreq.position, BcdFromFreqText(freqText));
    rig.k->radio.hamSelected = true;
    plan.DetermineBand();
  }
  KeldraRig rig;
  BandPlan& plan = rig.k->bandPlan;
};

TEST_F(BandStateTest, AFrequencyOutsideEveryBandKeepsTheBand) {
  plan.ResetBandState();
  EXPECT_EQ(plan.bandCode, kBandCodeGen);
  OnHam("1025000");
  EXPECT_EQ(plan.bandCode, 30);
  OnHam("1050000");
  EXPECT_EQ(plan.bandCode, 30);
  EXPECT_EQ(plan.PointerColumn(), kPointerAbove);
  // After a reset of the band code (Ctrl-W) the kept band is loaded again.
  plan.bandCode = kBandCodeNone;
  OnHam("1050000");
  EXPECT_EQ(plan.bandCode, 30);
  EXPECT_EQ(plan.lastBandCode, 30);
}

TEST_F(BandStateTest, TheScaleCanBeSuppressedAndRestored) {
  OnHam("0705000");
  plan.SuppressBandScale();
  plan.SuppressBandScale();
  EXPECT_EQ(plan.bandCode, kBandCodeSuppressed);
  plan.RestoreBandCode();
  EXPECT_EQ(plan.bandCode, 40);
}

TEST_F(BandStateTest, SetTabsByNameAndTheReset) {
  EXPECT_TRUE(plan.SetBandTabs("20", 1430000, 1410000));
  EXPECT_TRUE(plan.SetBandTabs("10D", 2990000, 2960000));
  EXPECT_FALSE(plan.SetBandTabs(" 20", 1430000, 1410000));
  EXPECT_FALSE(plan.SetBandTabs("10", 2840000, 2810000));
  OnHam("1420000");
  EXPECT_EQ(plan.bandTabHigh(), 1430000u);
  EXPECT_EQ(plan.bandTabLow(), 1410000u);
  EXPECT_EQ(plan.bandMid(), 1417500u);
  EXPECT_EQ(plan.bandHigh(), 1435000u);
  // The loaded band reads the reset values at once.
  plan.ResetBandTable();
  EXPECT_EQ(plan.bandTabHigh(), 1435000u);
  EXPECT_EQ(plan.TabsOfBand(Band(103)).upperTab, 2999999u);
}

TEST_F(BandStateTest, TabLimitsAreTheBandEdgesWithTheTabsOff) {
  OnHam("0715000");
  EXPECT_EQ(rig.k->tabs.upperLimit, 730000);
  EXPECT_EQ(rig.k->tabs.lowerLimit, 700000);
  rig.k->radio.tabsOn = true;
  rig.k->radio.SetFreqAt(status::kUpperTab.position, BcdFromFreqText("0720000"));
  rig.k->radio.SetFreqAt(status::kLowerTab.position, BcdFromFreqText("0710000"));
  rig.k->tabs.ComputeTabLimits();
  EXPECT_EQ(rig.k->tabs.upperLimit, 720000);
  EXPECT_EQ(rig.k->tabs.lowerLimit, 710000);
}

}  // namespace
}  // namespace keldra
