#include "keldra/radio/band_plan.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {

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
  if (freq10Hz > band.high) return kPointerAbove;
  if (freq10Hz < band.low) return kPointerBelow;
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

BandPlan::BandPlan(Keldra& keldra) : k_(keldra) {
  ResetBandTable();
}

void BandPlan::ResetBandTable() {
  for (int i = 0; i < kBandCount; ++i)
    tabs_[static_cast<size_t>(i)] = kBandTable[static_cast<size_t>(i)].defaults;
}

void BandPlan::ResetBandState() {
  k_.bandScale.ResetScale();
  LoadBand(kGenBand);
  k_.tabs.autoTabs = false;
  ResetBandTable();
  lastBandCode = kBandCodeNone;
  keptBandCode_ = kBandCodeGen;
}

void BandPlan::LoadBand(int index) {
  index_ = index;
  bandCode = entry().code;
}

void BandPlan::DetermineBand() {
  const RadioStatus& r = k_.radio;
  LoadBand(BandIndexFor(r.operatingFreq(), r.hamSelected).value_or(index_));
  if (bandCode != lastBandCode && k_.tabs.autoTabs) k_.tabs.AutoTabSet();
  lastBandCode = bandCode;
  k_.tabs.ComputeTabLimits();
}

uint8_t BandPlan::PointerColumn() const {
  return PointerColumnFor(index_, UnitsFromBcd(k_.radio.operatingFreq()));
}

void BandPlan::GoBandEdge(bool high, bool notice) {
  if (k_.radio.tabsOn) {
    if (notice) k_.window.Write(high ? " - Hi tab limit" : " - Lo tab limit");
    k_.frequency.SetFrequencyFromPosition(high ? status::kUpperTab.position : status::kLowerTab.position);
  } else {
    if (notice) k_.window.Write(high ? "  -  Hi End of Band" : "  -  Low End of Band");
    k_.frequency.SetFrequencyChecked(BcdFromUnits(high ? bandHigh() : bandLow()));
  }
}

void BandPlan::GoMidBand() {
  if (k_.radio.tabsOn) {
    if (k_.memories.MemoryLockedGuard()) return;
    k_.tabs.SetTabs(false);
  }
  const Bcd4Freq mid = BcdFromUnits(bandMid());
  k_.frequency.SetFrequencyChecked(mid);
  k_.bandScale.DrawBandScale();
  // A frequency the radio refused has been reported; it is not announced
  // as set.
  if (k_.radio.operatingFreq() == mid) k_.messages.ShowMessage(MessageCode::MidBand);
}

void BandPlan::FollowNewBand() {
  if (!k_.tabs.autoTabs) k_.tabs.AutoTabSet();
  k_.bandScale.DrawBandScale();
}

void BandPlan::BandChange(bool up) {
  k_.tabs.SetTabs(false);
  k_.exchange.SendAndRead(up ? CmdBandUp : CmdBandDown);
  DetermineBand();
  FollowNewBand();
  k_.window.Write(up ? "Band Change Up" : "Band Change Down");
  k_.bandScale.MovePointer();
}

void BandPlan::GoToBand(uint8_t code) {
  const std::optional<int> index = BandIndexOfCode(code);
  if (!index) return;
  RadioStatus& r = k_.radio;
  if (r.ritOn) k_.clarifier.RitOff();
  k_.tabs.SetTabs(false);
  k_.frequency.SetFrequencyChecked(BcdFromUnits(TabsOfBand(*index).mid));
  DetermineBand();
  FollowNewBand();
}

bool BandPlan::SetBandTabs(std::string_view name, uint32_t upperTab, uint32_t lowerTab) {
  const std::optional<int> index = BandIndexOfName(name);
  if (!index) return false;
  BandTabs& tabs = tabs_[static_cast<size_t>(*index)];
  tabs.upperTab = upperTab;
  tabs.lowerTab = lowerTab;
  return true;
}

void BandPlan::SuppressBandScale() {
  if (bandCode == kBandCodeSuppressed) return;
  keptBandCode_ = bandCode;
  bandCode = kBandCodeSuppressed;
}

void BandPlan::RestoreBandCode() {
  if (bandCode == kBandCodeSuppressed) bandCode = keptBandCode_;
}

}  // namespace keldra
