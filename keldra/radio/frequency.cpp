/*
 * Moves the operating frequency by computed values and judges the outcome by what the radio then
 * reports. A set goes out through SetFrequency, and the checks read operatingFreq afterwards, so a
 * refusal shows as a frequency other than the one wanted. previousFreq is the way back when the
 * floor or a tab limit is crossed, so RememberFrequency has to run before a change.
 */
#include "keldra/radio/frequency.h"

#include <cmath>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/radio_view.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"

namespace keldra {

Frequency::Frequency(Activity& activity, RadioStatus& radio, Notices& notices, RadioView& view,
                     Exchange& exchange, Tabs& tabs, Setups& setups)
    : activity_(activity),
      radio_(radio),
      notices_(notices),
      view_(view),
      exchange_(exchange),
      tabs_(tabs),
      setups_(setups) {}

std::string Frequency::BcdToText(int position) const {
  return BcdDigits(radio_.FreqAt(position));
}

Bcd4Freq Frequency::TextToBcd(std::string_view text) const {
  return BcdFromFreqText(text);
}

void Frequency::RememberFrequency() {
  previousFreq = radio_.operatingFreq();
}

void Frequency::SetFrequency(const Bcd4Freq& bcd) {
  exchange_.SendAndRead(WithFrequency(CmdSetFrequency, bcd));
}

void Frequency::SetFrequencyChecked(Bcd4Freq bcd) {
  RadioStatus& r = radio_;
  SetFrequency(bcd);
  // With continuousTxMonitor set the comparison is skipped, so a difference brings no message.
  if (activity_.continuousTxMonitor) return;
  if (bcd != r.operatingFreq()) {
    notices_.ClearMessageLine();
    notices_.ShowMessage(MessageCode::BeyondCapability);
  }
}

void Frequency::SetFrequencyFromPosition(int position) {
  const Bcd4Freq wanted = radio_.FreqAt(position);
  SetFrequency(wanted);
  if (radio_.operatingFreq() != wanted) notices_.ShowMessage(MessageCode::BeyondCapability);
}

void Frequency::SetFrequencyFromSetup(int position) {
  const SavedSetup& setup = setups_.savedSetup;
  // Positions count from 1 and the index from 0: position 41 reads elements 40 to 43.
  SetFrequencyChecked({setup[position - 1], setup[position], setup[position + 1], setup[position + 2]});
}

Bcd4Freq Frequency::StepFrequency(int64_t delta, bool send) {
  RadioStatus& r = radio_;
  // Signed 64-bit, so that 1425000 - 2000000 gives -575000 instead of wrapping.
  const int64_t wanted = static_cast<int64_t>(UnitsFromBcd(r.operatingFreq())) + delta;
  if (wanted < 0) {
    SetFrequencyChecked(previousFreq);
    // Shown after the set, because SetFrequencyChecked may clear the line and write its own
    // message.
    notices_.ShowMessage(MessageCode::TenKhzLimit);
    return r.operatingFreq();
  }
  // Eight BCD digits hold no more; the digits above them would be lost.
  if (wanted > kMaxUnits) {
    notices_.ShowMessage(MessageCode::BeyondCapability);
    return r.operatingFreq();
  }
  const Bcd4Freq stepped = BcdFromUnits(static_cast<uint32_t>(wanted));
  if (!send) return stepped;
  SetFrequencyChecked(stepped);
  return r.operatingFreq();
}

bool Frequency::CheckTabs() {
  RadioStatus& r = radio_;
  if (!r.tabsOn) return true;
  const int32_t freq = static_cast<int32_t>(UnitsFromBcd(r.operatingFreq()));
  const int32_t upper = tabs_.upperLimit;
  const int32_t lower = tabs_.lowerLimit;
  // A frequency exactly on a tab is marked but accepted.
  if (freq == upper || freq == lower) {
    notices_.ShowMessage(MessageCode::TabLimit);
  } else if (freq > upper || freq < lower) {
    SetFrequencyChecked(previousFreq);
    notices_.ShowMessage(MessageCode::OutsideTabLimits);
    return false;
  }
  return true;
}

void Frequency::AfterFrequencyChange() {
  CheckTabs();
  view_.MoveBandPointer();
}

void Frequency::CheckFrequencyLimits(const Bcd4Freq& asked) {
  // Arrays compare byte by byte from the most significant pair, so this orders by frequency: 00 00
  // 09 99 is below the floor.
  if (asked < kFloor) {
    SetFrequencyChecked(previousFreq);
    notices_.ShowMessage(MessageCode::TenKhzLimit);
    return;
  }
  if (!CheckTabs()) return;
  view_.MoveBandPointer();
  if (asked < kWarningLevel) notices_.ShowMessage(MessageCode::Below150kHz);
}

Bcd4Freq Frequency::StepByMoveAmount(MoveKind kind) {
  moveStepKhz = std::fabs(moveStepKhz);
  // Rounded, since a product such as 2.55 * 100 can fall just short of 255 and would truncate to
  // 254.
  int32_t delta = static_cast<int32_t>(std::lround(moveStepKhz * 100));
  // Taken before the sign is applied, so scanStep stays positive for Down.
  scanStep = static_cast<uint16_t>(delta);
  if (kind == MoveKind::Down) delta = -delta;
  return StepFrequency(delta, true);
}

}  // namespace keldra
