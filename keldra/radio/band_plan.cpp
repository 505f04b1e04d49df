/*
 * Works out which band the operating frequency lies in and tunes the radio to a band's edge,
 * middle or neighbour. DetermineBand loads the band's index and code, and the edges, tabs, mid and
 * pointer column are then read through that index. BandChange and GoToBand therefore move the
 * radio first and call DetermineBand afterwards. Edges come from the constant kBandTable, while
 * tabs and mids come from bandTabs_, a copy that can be changed and reset.
 */
#include "keldra/radio/band_plan.h"

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/radio_view.h"
#include "keldra/radio/tabs.h"

namespace keldra {

namespace {

// Both ends are inclusive. The bytes are packed decimal, so they compare in the order of the
// digits they hold.
struct ByteRange {
  uint8_t first;
  uint8_t last;
  uint8_t code;
};

// The bands by the operating frequency's MHz and 100 kHz byte, for a tens
// of MHz byte of 00, of 01, and of anything else.
constexpr ByteRange kBelow10MHz[] = {{0x15, 0x19, 160}, {0x35, 0x39, 80}, {0x70, 0x74, 40}};
constexpr ByteRange kBelow20MHz[] = {{0x00, 0x04, 30}, {0x40, 0x44, 20}, {0x80, 0x84, 17}};
constexpr ByteRange kAbove20MHz[] = {{0x10, 0x14, 15},  {0x45, 0x49, 12},  {0x80, 0x84, 100},
                                     {0x85, 0x8F, 101}, {0x90, 0x94, 102}, {0x95, 0x99, 103}};

template <size_t N>
std::optional<uint8_t> CodeInRanges(const ByteRange (&ranges)[N], uint8_t mhzByte) {
  for (const ByteRange& range : ranges) {
    if (mhzByte >= range.first && mhzByte <= range.last) return range.code;
  }
  return std::nullopt;
}

}  // namespace

// For 14.250 MHz the first bytes are 01 and 42: 0x42 lies in 0x40-0x44, which gives code 20 and
// index 5. The ranges are coarser than the band edges, so 1.700 MHz counts as 160 m though that
// band starts at 1.800.
std::optional<int> BandIndexFor(const Bcd4Freq& freq, bool hamSelected) {
  if (!hamSelected) return kGenBand;
  const uint8_t tensOfMHz = freq[0];
  const uint8_t mhzByte = freq[1];
  std::optional<uint8_t> code;
  if (tensOfMHz == 0x00) {
    code = CodeInRanges(kBelow10MHz, mhzByte);
  } else if (tensOfMHz == 0x01) {
    code = CodeInRanges(kBelow20MHz, mhzByte);
  } else {
    code = CodeInRanges(kAbove20MHz, mhzByte);
  }
  if (!code) return std::nullopt;
  return BandIndexOfCode(*code);
}

uint8_t PointerColumnFor(int bandIndex, uint32_t freq10Hz) {
  const BandEntry& band = kBandTable[static_cast<size_t>(bandIndex)];
  const BandScale& scale = kScaleTable[static_cast<size_t>(bandIndex)];
  // Both edges are checked first because the subtraction below is unsigned and would wrap above
  // the band.
  if (freq10Hz > band.high) return kPointerAbove;
  if (freq10Hz < band.low) return kPointerBelow;
  // At the low edge of 80 m this is 49999 + 1, and 50000 / 1000 gives column 50; without the added
  // unit the pointer would stop at 49.
  const uint32_t difference = band.high - freq10Hz + (scale.addOne ? 1 : 0);
  return static_cast<uint8_t>(difference / scale.divisor);
}

std::optional<int> BandIndexOfName(std::string_view name) {
  for (int i = 0; i < kBandCount; ++i) {
    if (kBandTable[static_cast<size_t>(i)].name == name) return i;
  }
  return std::nullopt;
}

std::optional<int> BandIndexOfCode(uint8_t code) {
  for (int i = 0; i < kBandCount; ++i) {
    if (kBandTable[static_cast<size_t>(i)].code == code) return i;
  }
  return std::nullopt;
}

BandPlan::BandPlan(RadioStatus& radio, Notices& notices, RadioView& view, Exchange& exchange,
                   Frequency& frequency, Tabs& tabs, Clarifier& clarifier, Memories& memories)
    : radio_(radio),
      notices_(notices),
      view_(view),
      exchange_(exchange),
      frequency_(frequency),
      tabs_(tabs),
      clarifier_(clarifier),
      memories_(memories) {
  ResetBandTable();
}

void BandPlan::ResetBandTable() {
  for (int i = 0; i < kBandCount; ++i)
    bandTabs_[static_cast<size_t>(i)] = kBandTable[static_cast<size_t>(i)].defaults;
}

void BandPlan::ResetBandState() {
  LoadBand(kGenBand);
  tabs_.autoTabs = false;
  ResetBandTable();
  // No band has this code, so the next DetermineBand treats whatever it loads as a new band.
  lastBandCode = kBandCodeNone;
  keptBandCode_ = kBandCodeGen;
}

// Overwrites bandCode whatever it held, kBandCodeSuppressed included.
void BandPlan::LoadBand(int index) {
  index_ = index;
  bandCode = entry().code;
}

void BandPlan::DetermineBand() {
  const RadioStatus& r = radio_;
  LoadBand(BandIndexFor(r.operatingFreq(), r.hamSelected).value_or(index_));
  if (bandCode != lastBandCode && tabs_.autoTabs) tabs_.AutoTabSet();
  lastBandCode = bandCode;
  // Comes after the load and any AutoTabSet, because the limits depend on the band and its tabs.
  tabs_.ComputeTabLimits();
}

uint8_t BandPlan::PointerColumn() const {
  return PointerColumnFor(index_, UnitsFromBcd(radio_.operatingFreq()));
}

void BandPlan::GoBandEdge(bool high, bool notice) {
  if (radio_.tabsOn) {
    if (notice) notices_.Notice(high ? " - Hi tab limit" : " - Lo tab limit");
    frequency_.SetFrequencyFromPosition(high ? status::kUpperTab.position : status::kLowerTab.position);
  } else {
    if (notice) notices_.Notice(high ? "  -  Hi End of Band" : "  -  Low End of Band");
    frequency_.SetFrequencyChecked(BcdFromUnits(high ? bandHigh() : bandLow()));
  }
}

void BandPlan::GoMidBand() {
  if (radio_.tabsOn) {
    // A locked memory ends the command before the tabs or the frequency are touched.
    if (memories_.MemoryLockedGuard()) return;
    tabs_.SetTabs(false);
  }
  const Bcd4Freq mid = BcdFromUnits(bandMid());
  frequency_.SetFrequencyChecked(mid);
  view_.DrawBandScale();
  // A frequency the radio refused has been reported; it is not announced
  // as set.
  if (radio_.operatingFreq() == mid) notices_.ShowMessage(MessageCode::MidBand);
}

// Callers run DetermineBand first; with auto tabs on, that call has already set a new band's tabs.
void BandPlan::FollowNewBand() {
  if (!tabs_.autoTabs) tabs_.AutoTabSet();
  view_.DrawBandScale();
}

void BandPlan::BandChange(bool up) {
  tabs_.SetTabs(false);
  exchange_.SendAndRead(up ? CmdBandUp : CmdBandDown);
  DetermineBand();
  FollowNewBand();
  notices_.Notice(up ? "Band Change Up" : "Band Change Down");
  view_.MoveBandPointer();
}

// An unknown code returns before anything is sent. The band is then determined from the radio's
// frequency, not taken from the code, so off the HAM VFO it loads GEN.
void BandPlan::GoToBand(uint8_t code) {
  const std::optional<int> index = BandIndexOfCode(code);
  if (!index) return;
  RadioStatus& r = radio_;
  if (r.ritOn) clarifier_.RitOff();
  tabs_.SetTabs(false);
  frequency_.SetFrequencyChecked(BcdFromUnits(TabsOfBand(*index).mid));
  DetermineBand();
  FollowNewBand();
}

// Changes only the table; the band's mid stays as it was.
bool BandPlan::SetBandTabs(std::string_view name, uint32_t upperTab, uint32_t lowerTab) {
  const std::optional<int> index = BandIndexOfName(name);
  if (!index) return false;
  BandTabs& tabs = bandTabs_[static_cast<size_t>(*index)];
  tabs.upperTab = upperTab;
  tabs.lowerTab = lowerTab;
  return true;
}

void BandPlan::SuppressBandScale() {
  // A second call must not store the suppressed code over the kept one, or the band's code would
  // be lost.
  if (bandCode == kBandCodeSuppressed) return;
  keptBandCode_ = bandCode;
  bandCode = kBandCodeSuppressed;
}

void BandPlan::RestoreBandCode() {
  // Does nothing if a band was loaded in the meantime, so a newer code is not replaced by the kept
  // one.
  if (bandCode == kBandCodeSuppressed) bandCode = keptBandCode_;
}

}  // namespace keldra
