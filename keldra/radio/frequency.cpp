#include "keldra/radio/frequency.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// The top line's texts of the Move and Scan every prompts.
constexpr int kMoveColumn = 4;
constexpr int kAmountColumn = 14;
// The new amount is typed over the one shown (up to "500.00"), clear of the
// "Khz" after it.
constexpr int kAmountFieldColumn = kAmountColumn;
constexpr int kMaxMoveKhz = 500;

int DigitsOf(int max) {
  if (max < 10) return 1;
  if (max < 100) return 2;
  if (max < 1000) return 3;
  if (max < 10000) return 4;
  return 7;
}

// A decimal text as a number; false when it is not one.
bool ParseReal(const std::string& text, double& value) {
  if (text.empty() || text == "." || text == "-") return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0';
}

}  // namespace

FrequencyOps::FrequencyOps(platform::Machine& machine, Activity& activity, RadioStatus& radio,
                           Palette& palette, Sound& sound, TextWindow& window, TopLine& topLine,
                           Popups& popups, ClockDisplay& clock, KeyInput& keys, BandScaleDisplay& bandScale,
                           FrequencyDisplay& frequencyDisplay, Messages& messages, Exchange& exchange,
                           Tabs& tabs, Setups& setups)
    : machine_(machine),
      activity_(activity),
      radio_(radio),
      palette_(palette),
      sound_(sound),
      window_(window),
      topLine_(topLine),
      popups_(popups),
      clock_(clock),
      keys_(keys),
      bandScale_(bandScale),
      frequencyDisplay_(frequencyDisplay),
      messages_(messages),
      exchange_(exchange),
      tabs_(tabs),
      setups_(setups) {}

void FrequencyOps::Reset() {
  previousFreq = {};
  moveStepKhz = 10.0;
  scanStep = 0;
  abandoned_ = false;
}

std::string FrequencyOps::BcdToText(int position) const {
  return BcdDigits(radio_.FreqAt(position));
}

Bcd4Freq FrequencyOps::TextToBcd(std::string_view text) const {
  return BcdFromFreqText(text);
}

void FrequencyOps::RememberFrequency() {
  previousFreq = radio_.operatingFreq();
}

void FrequencyOps::SetFrequency(const Bcd4Freq& bcd) {
  exchange_.SendAndRead(WithFrequency(CmdSetFrequency, bcd));
}

void FrequencyOps::SetFrequencyChecked(Bcd4Freq bcd) {
  RadioStatus& r = radio_;
  SetFrequency(bcd);
  if (activity_.continuousTxMonitor) return;
  if (bcd != r.operatingFreq()) {
    window_.ClearMessageLine();
    messages_.ShowMessage(MessageCode::BeyondCapability);
  }
}

void FrequencyOps::SetFrequencyFromPosition(int position) {
  const Bcd4Freq wanted = radio_.FreqAt(position);
  SetFrequency(wanted);
  if (radio_.operatingFreq() != wanted) messages_.ShowMessage(MessageCode::BeyondCapability);
}

void FrequencyOps::SetFrequencyFromSetup(int position) {
  const SavedSetup& setup = setups_.savedSetup;
  SetFrequencyChecked({setup[position - 1], setup[position], setup[position + 1], setup[position + 2]});
}

Bcd4Freq FrequencyOps::StepFrequency(int32_t delta, bool send) {
  RadioStatus& r = radio_;
  const int64_t wanted = static_cast<int64_t>(UnitsFromBcd(r.operatingFreq())) + delta;
  if (wanted < 0) {
    SetFrequencyChecked(previousFreq);
    messages_.ShowMessage(MessageCode::TenKhzLimit);
    return r.operatingFreq();
  }
  const Bcd4Freq stepped = BcdFromUnits(static_cast<uint32_t>(wanted));
  if (!send) return stepped;
  SetFrequencyChecked(stepped);
  return r.operatingFreq();
}

bool FrequencyOps::CheckTabs() {
  RadioStatus& r = radio_;
  if (!r.tabsOn) return true;
  const int32_t freq = static_cast<int32_t>(UnitsFromBcd(r.operatingFreq()));
  const int32_t upper = tabs_.upperLimit;
  const int32_t lower = tabs_.lowerLimit;
  if (freq == upper || freq == lower) {
    messages_.ShowMessage(MessageCode::TabLimit);
  } else if (freq > upper || freq < lower) {
    SetFrequencyChecked(previousFreq);
    messages_.ShowMessage(MessageCode::OutsideTabLimits);
    return false;
  }
  return true;
}

void FrequencyOps::AfterFrequencyChange() {
  CheckTabs();
  bandScale_.MovePointer();
}

void FrequencyOps::CheckFrequencyLimits(const Bcd4Freq& asked) {
  if (asked < kFloor) {
    SetFrequencyChecked(previousFreq);
    messages_.ShowMessage(MessageCode::TenKhzLimit);
    return;
  }
  if (!CheckTabs()) return;
  bandScale_.MovePointer();
  if (asked < kWarningLevel) messages_.ShowMessage(MessageCode::Below150kHz);
}

double FrequencyOps::NumberField(int max, bool decimals, bool keepKey, int column, int row) {
  platform::Machine& m = machine_;
  abandoned_ = false;
  if (!keepKey) {
    keys_.FlushKeyboard();
    keys_.WaitForKey();
    platform::Key first{};
    m.keyboard.Peek(first);
    const bool leaving = first.ch == 0 || first.ch == platform::ch::kEnter || first.ch == platform::ch::kEsc;
    if (leaving) {
      keys_.ReadCommandKey();
      return 0;
    }
  }
  const int integerDigits = DigitsOf(max);
  // The cells the entry writes: the integer digits, and the point with two
  // decimals.
  const int cells = integerDigits + (decimals ? 3 : 0);
  const uint8_t attr = window_.textAttr;
  for (;;) {
    for (int c = column; c < column + cells; ++c) window_.PutCell(c, row, {' ', attr});
    const std::string text = decimals
                                 ? keys_.RealField(column + integerDigits, row, attr, integerDigits, 2)
                                 : keys_.IntegerField(column + integerDigits - 1, row, attr, integerDigits);
    double value = 0;
    if (!ParseReal(text, value)) {
      abandoned_ = true;
      return 0;
    }
    if (value <= max) return value;
    messages_.ShowMessage(MessageCode::ExceedsLimit);
  }
}

std::optional<Bcd4Freq> FrequencyOps::MoveOrScanStep(MoveKind kind) {
  platform::Machine& m = machine_;
  topLine_.ClearTopLine();
  {
    SavedWindowState saved(window_);
    topLine_.SelectTopLine();
    if (kind == MoveKind::ScanEvery) {
      window_.GotoXY(1, 1);
      window_.Write("Scan every           Khz");
    } else {
      window_.GotoXY(kMoveColumn, 1);
      window_.SetHighlight(true);
      window_.Write("Move ");
      window_.SetHighlight(false);
      window_.Write(kind == MoveKind::Up ? "Up          Khz" : "Dwn         Khz");
    }
    char amount[16];
    std::snprintf(amount, sizeof amount, "%4.2f", moveStepKhz);
    window_.GotoXY(kAmountColumn, 1);
    window_.Write(amount);

    keys_.FlushKeyboard();
    keys_.WaitForKey();
    platform::Key key{};
    m.keyboard.Peek(key);
    const bool digit = (key.ch >= '0' && key.ch <= '9') || key.ch == '.';
    if (digit) {
      const double typed = NumberField(kMaxMoveKhz, true, true, kAmountFieldColumn, window_.WindowTop());
      if (abandoned_) return std::nullopt;
      if (typed != 0) moveStepKhz = typed;
    } else {
      m.ReadKey();
      const bool keep = key.ch == platform::ch::kEnter || key.ch == '+' || key.ch == '-';
      if (!keep) return std::nullopt;
    }
  }
  // The amount is settled: the message line is free for what the step and
  // the checks after it have to say.
  {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
  }
  moveStepKhz = std::fabs(moveStepKhz);
  int32_t delta = static_cast<int32_t>(std::lround(moveStepKhz * 100));
  scanStep = static_cast<uint16_t>(delta);
  if (kind == MoveKind::Down) delta = -delta;
  return StepFrequency(delta, true);
}

}  // namespace keldra
