#include "keldra/link/radio_status.h"

#include <gtest/gtest.h>

#include "keldra/link/cat_line.h"
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

TEST(Bcd4Freq, Conversions) {
  struct Case {
    std::string_view freqText;
    uint32_t units;
    Bcd4Freq bcd;
  };
  const Case cases[] = {
      {"1425000", 1425000, {0x01, 0x42, 0x50, 0x00}},
      {"0015000", 15000, {0x00, 0x01, 0x50, 0x00}},
      {"2999999", 2999999, {0x02, 0x99, 0x99, 0x99}},
      {"0000000", 0, {0x00, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.freqText));
    EXPECT_EQ(BcdFromFreqText(c.freqText), c.bcd);
    EXPECT_EQ(BcdFromUnits(c.units), c.bcd);
    EXPECT_EQ(UnitsFromBcd(c.bcd), c.units);
    EXPECT_EQ(FreqTextOf(c.bcd), c.freqText);
    EXPECT_EQ(BcdDigits(c.bcd), "0" + std::string(c.freqText));
  }
}

TEST(Encodings, Texts) {
  EXPECT_EQ(ModeText(ModeCode::Lsb), "LSB");
  EXPECT_EQ(ModeText(ModeCode::Fm), "FM ");
  EXPECT_EQ(ModeText(static_cast<ModeCode>(8)), "");
  EXPECT_EQ(BandText(128), "HAM");
  EXPECT_EQ(BandText(0), "GEN");
  EXPECT_EQ(SelectionText(Selection::RxM), "RxM");
  EXPECT_EQ(RitText(0x60), "Tx=Rx");
  EXPECT_EQ(RitText(0x20), "Rx");
  // Code 192 and code 0 are both 170 Hz.
  EXPECT_EQ(FskShiftHz(192), 170);
  EXPECT_EQ(FskShiftHz(0), 170);
  EXPECT_EQ(FskShiftHz(64), 425);
  EXPECT_EQ(FskShiftHz(128), 850);
}

TEST(RadioStatus, StartValues) {
  RadioStatus r;
  EXPECT_EQ(r.imageLength, kStatusLength);
  for (int p = 1; p <= kStatusLength; ++p) ASSERT_EQ(r.At(p), 0) << p;
  r.Set(6, 3);
  r.ResetOperatingState();
  EXPECT_EQ(r.At(6), 0);
}

// What the program keeps about the radio besides its image starts quiet,
// out of control, with the mode to be sent and the radio's own filter model.
TEST(RadioStatus, ProgramSideStartValues) {
  testing_session::KeldraRig rig{testing_session::kLinkRig};
  keldra::Keldra& k = *rig.k;
  EXPECT_TRUE(Activity{}.quietMessages);
  EXPECT_TRUE(k.exchange.modeChanged);
  EXPECT_FALSE(k.exchange.inControl);
  EXPECT_FALSE(k.filterModel.keldraFilterModel);
  k.exchange.inControl = true;
  k.exchange.ResetExchange();
  EXPECT_FALSE(k.exchange.inControl);
}

TEST(RadioStatus, NamedPositions) {
  RadioStatus r;
  for (int p = 1; p <= kStatusLength; ++p) r.Set(p, static_cast<uint8_t>(p));
  EXPECT_EQ(r.operatingFreq(), (Bcd4Freq{2, 3, 4, 5}));
  EXPECT_EQ(r.upperTab(), (Bcd4Freq{8, 9, 10, 11}));
  EXPECT_EQ(r.lowerTab(), (Bcd4Freq{12, 13, 14, 15}));
  EXPECT_EQ(r.extControl(), 27);
  EXPECT_EQ(r.memoryFreq(), (Bcd4Freq{31, 32, 33, 34}));
  EXPECT_EQ(r.vfoClarifier(), (Bcd4Freq{49, 50, 51, 52}));
  // Channel 1 starts at 53, channel 16 fills the last six positions.
  EXPECT_EQ(static_cast<int>(r.channelMode(1)), 53);
  EXPECT_EQ(static_cast<int>(r.channelMode(16)), 143);
  EXPECT_EQ(r.channelBand(16), 144);
  EXPECT_EQ(r.channelFreq(16), (Bcd4Freq{145, 146, 147, 148}));
  SavedSetup setup{};
  r.TakeSnapshot(setup);
  EXPECT_EQ(setup.front(), 1);
  EXPECT_EQ(setup.back(), 52);
}

TEST(RadioStatus, DerivedFlags) {
  RadioStatus r;
  r.Set(1, 0x21);  // transmitting, on a VFO
  r.Set(6, 2);     // CWW
  r.Set(7, 128);   // HAM
  r.Set(19, 3);    // RxV
  r.Set(20, 1);
  r.Set(21, 0x20);
  r.Set(22, 0);
  r.Set(40, 128);
  r.DeriveStatusFlags();
  EXPECT_TRUE(r.transmitting);
  EXPECT_TRUE(r.cwMode);
  EXPECT_FALSE(r.fskMode);
  EXPECT_TRUE(r.hamSelected);
  EXPECT_TRUE(r.vfoHamSelected);
  EXPECT_TRUE(r.splitActive);
  EXPECT_FALSE(r.memorySelected);  // RxV receives on the VFO
  EXPECT_TRUE(r.tabsOn);
  EXPECT_TRUE(r.ritOn);
  EXPECT_TRUE(r.memoryLocked);

  // Band values other than 0 and 128 leave the flags as they were.
  r.Set(7, 5);
  r.Set(40, 77);
  r.Set(19, 2);  // RxM receives on the memory
  r.Set(6, 6);
  r.DeriveStatusFlags();
  EXPECT_TRUE(r.hamSelected);
  EXPECT_TRUE(r.vfoHamSelected);
  EXPECT_TRUE(r.memorySelected);
  EXPECT_TRUE(r.fskMode);
  r.Set(7, 0);
  r.DeriveStatusFlags();
  EXPECT_FALSE(r.hamSelected);
}

}  // namespace
}  // namespace keldra
