// The amateur bands the FT-980 covers, as keldra knows them: each band's
// fixed edges, its resettable tabs and mid band, and the dial scale drawn
// for it (start column, length, label, and how many 10 Hz units one column
// of the scale stands for). From the operating frequency the plan decides
// which band the radio is in, tunes to a band's edges or middle and follows
// the radio's own band up/down keys.
//
// Frequencies are counts of 10 Hz units (FreqText read as a number):
// 1435000 is 14.350 00 MHz.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ft980/cat.h"
#include "keldra/link/frequency_text.h"

namespace keldra {

class Clarifier;
class Exchange;
class Frequency;
class Memories;
class Notices;
class RadioStatus;
class RadioView;
class Tabs;

// The band codes the program and its configuration use; 10 m comes in four
// segments.
inline constexpr uint8_t kBandCodeGen = 255;
// The scale is suppressed while another display holds the band window.
inline constexpr uint8_t kBandCodeSuppressed = 254;
inline constexpr uint8_t kBandCodeNone = 0;

// The three values of a band that the operator and the configuration set.
struct BandTabs {
  uint32_t lowerTab;
  uint32_t mid;
  uint32_t upperTab;
};

struct BandEntry {
  uint8_t code;
  std::string_view name;  // as the configuration's SETTAB names it
  uint32_t low;
  uint32_t high;
  BandTabs defaults;
};

inline constexpr int kBandCount = 13;
inline constexpr int kGenBand = 0;

inline constexpr std::array<BandEntry, kBandCount> kBandTable = {{
    {kBandCodeGen,
     "GEN",
     ft980::kLowestReceive10Hz,
     ft980::kHighestReceive10Hz,
     {ft980::kLowestReceive10Hz, 1300000, ft980::kHighestReceive10Hz}},
    {160, "160", 180000, 199999, {180000, 190000, 199999}},
    {80, "80", 350000, 399999, {350000, 375000, 399999}},
    {40, "40", 700000, 730000, {700000, 715000, 730000}},
    {30, "30", 1010000, 1015000, {1010000, 1012500, 1015000}},
    {20, "20", 1400000, 1435000, {1400000, 1417500, 1435000}},
    {17, "17", 1806800, 1816800, {1806800, 1811800, 1816800}},
    {15, "15", 2100000, 2145000, {2100000, 2125000, 2145000}},
    {12, "12", 2489000, 2499000, {2489000, 2494000, 2499000}},
    {100, "10A", 2800000, 2849999, {2800000, 2825000, 2849999}},
    {101, "10B", 2850000, 2899999, {2850000, 2875000, 2899999}},
    {102, "10C", 2900000, 2949999, {2900000, 2925000, 2949999}},
    {103, "10D", 2950000, 2999999, {2950000, 2960000, 2999999}},
}};

// A band's dial scale in the band window (rows 14-19). The scale line runs
// `columns` columns right of its start column, with a tick every 5; the
// label, high edge on the left, is written from one column left of the
// start, and each leading backspace moves it one column further left. The
// pointer stands (high edge - frequency [+1]) / divisor columns right of
// the start.
struct BandScale {
  uint8_t code;
  int startColumn;
  int columns;
  uint32_t divisor;
  bool addOne;  // one unit added to the difference before dividing
  std::string_view label;
};

// 10 columns a segment. The 15 m scale stops half a segment short, at its
// 21.0 MHz mark; 17 m and 12 m take 250 units a column.
inline constexpr std::array<BandScale, kBandCount> kScaleTable = {{
    {kBandCodeGen, 10, 60, 50000, false,
     "\b30.0 Mhz   25        20        15        10         5        0.0"},
    {160, 20, 40, 500, true, "2.0                 1.9                 1.8"},
    {80, 10, 50, 1000, true, "4.0       3.9       3.8       3.7       3.6       3.5"},
    {40, 10, 60, 500, false, "7.3                 7.2                 7.1                 7.0"},
    {30, 15, 50, 100, false, "\b10.15               10.13               10.11    10.10"},
    {20, 3, 70, 500, false, "\b14.35     14.30     14.25     14.20     14.15     14.10     14.05     14.0"},
    {17, 20, 40, 250, false, "\b\b18.168              18.118              18.068"},
    {15, 18, 45, 1000, true, "\b\b\b21.45  21.4      21.3      21.2      21.1      21.0"},
    {12, 20, 40, 250, false, "\b\b24.99               24.94               24.89"},
    {100, 10, 50, 1000, true, "\b\b28.5      28.4      28.3       28.2       28.1       28.0"},
    {101, 10, 50, 1000, true, "\b\b29.0      28.9      28.8       28.7       28.6       28.5"},
    {102, 10, 50, 1000, true, "\b\b29.5      29.4      29.3       29.2       29.1       29.0"},
    {103, 10, 50, 1000, true, "\b\b30.0      29.9      29.8       29.7       29.6       29.5"},
}};

constexpr bool ScalesFollowTheBands() {
  for (int i = 0; i < kBandCount; ++i) {
    if (kScaleTable[i].code != kBandTable[i].code || kScaleTable[i].divisor == 0) return false;
  }
  return true;
}
static_assert(ScalesFollowTheBands(), "the scale table must list the bands in the band table's order");

// The pointer's column for a frequency, or one of these for a frequency
// off the scale.
inline constexpr uint8_t kPointerAbove = 255;
inline constexpr uint8_t kPointerBelow = 254;

// The band a frequency lies in, by its first two BCD bytes (tens of MHz,
// then MHz and 100 kHz); GEN off the HAM VFO; none for a HAM frequency
// outside every band's range.
std::optional<int> BandIndexFor(const Bcd4Freq& freq, bool hamSelected);
uint8_t PointerColumnFor(int bandIndex, uint32_t freq10Hz);
// The band of a SETTAB name ("160" ... "10D", "GEN").
std::optional<int> BandIndexOfName(std::string_view name);
// The band of a band code.
std::optional<int> BandIndexOfCode(uint8_t code);

class BandPlan {
 public:
  BandPlan(RadioStatus& radio, Notices& notices, RadioView& view, Exchange& exchange, Frequency& frequency,
           Tabs& tabs, Clarifier& clarifier, Memories& memories);

  // The default tabs and mid bands.
  void ResetBandTable();
  // Start values: GEN loaded, auto tabs off, the defaults in the table
  // (the scale's own start values are the display's).
  void ResetBandState();
  // Loads the band of the operating frequency (a frequency outside every
  // band keeps the band loaded); a new band with auto tabs on gets the
  // band's tabs programmed into the radio.
  void DetermineBand();
  uint8_t PointerColumn() const;

  // Home and End: the upper or lower tab with the radio's tabs on, else the
  // band edge. The band scan goes there without the notice.
  void GoBandEdge(bool high, bool notice = true);
  // Ctrl-J: the middle of the band (the tabs off first).
  void GoMidBand();
  // The radio's band up/down keys, and the new band's tabs.
  void BandChange(bool up);
  // A band chosen by name (the typed band commands): its middle, the tabs
  // as after a band change; nothing for a code that is no band.
  void GoToBand(uint8_t code);

  // SETTAB<band>=: the upper and lower tab of the band of that name (10 Hz
  // units); false for a name that is no band.
  bool SetBandTabs(std::string_view name, uint32_t upperTab, uint32_t lowerTab);
  const BandTabs& TabsOfBand(int index) const { return bandTabs_[static_cast<size_t>(index)]; }

  // Another display takes the band window: the band is not determined
  // again until the code kept here is restored.
  void SuppressBandScale();
  void RestoreBandCode();

  // The band loaded.
  int bandIndex() const { return index_; }
  const BandEntry& entry() const { return kBandTable[static_cast<size_t>(index_)]; }
  const BandScale& scale() const { return kScaleTable[static_cast<size_t>(index_)]; }
  uint32_t bandHigh() const { return entry().high; }
  uint32_t bandLow() const { return entry().low; }
  uint32_t bandMid() const { return TabsOfBand(index_).mid; }
  uint32_t bandTabHigh() const { return TabsOfBand(index_).upperTab; }
  uint32_t bandTabLow() const { return TabsOfBand(index_).lowerTab; }

  // 255 GEN, a band code, 0 none yet (the scale is rebuilt), 254 while
  // another display holds the band window.
  uint8_t bandCode = kBandCodeGen;
  // The code at the previous determination.
  uint8_t lastBandCode = kBandCodeNone;

 private:
  void LoadBand(int index);
  // After the band changed under a command: the new band's tabs (unless
  // auto tabs did that already) and its scale.
  void FollowNewBand();
  RadioStatus& radio_;
  Notices& notices_;
  RadioView& view_;
  Exchange& exchange_;
  Frequency& frequency_;
  Tabs& tabs_;
  Clarifier& clarifier_;
  Memories& memories_;
  std::array<BandTabs, kBandCount> bandTabs_{};
  int index_ = kGenBand;
  uint8_t keptBandCode_ = kBandCodeGen;
};

}  // namespace keldra
