#include "keldra/radio/frequency.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "keldra/keldra.h"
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

FrequencyOps::FrequencyOps(Keldra& keldra) : k_(keldra) {}

void FrequencyOps::Reset() {
  previousFreq = {};
  moveStepKhz = 10.0;
  scanStep = 0;
  abandoned_ = false;
}

std::string FrequencyOps::BcdToText(int position) const {
  return BcdDigits(k_.radio.FreqAt(position));
}

Bcd4Freq FrequencyOps::TextToBcd(std::string_view text) const {
  return BcdFromFreqText(text);
}

void FrequencyOps::RememberFrequency() {
  previousFreq = k_.radio.operatingFreq();
}

void FrequencyOps::SetFrequency(const Bcd4Freq& bcd) {
  k_.exchange.SendAndRead(WithFrequency(CmdSetFrequency, bcd));
}

void FrequencyOps::SetFrequencyChecked(Bcd4Freq bcd) {
  RadioStatus& r = k_.radio;
  SetFrequency(bcd);
  if (k_.activity.continuousTxMonitor) return;
  if (bcd != r.operatingFreq()) {
    k_.window.ClearMessageLine();
    k_.messages.ShowMessage(MessageCode::BeyondCapability);
  }
}

void FrequencyOps::SetFrequencyFromPosition(int position) {
  const Bcd4Freq wanted = k_.radio.FreqAt(position);
  SetFrequency(wanted);
  if (k_.radio.operatingFreq() != wanted) k_.messages.ShowMessage(MessageCode::BeyondCapability);
}

void FrequencyOps::SetFrequencyFromSetup(int position) {
  const SavedSetup& setup = k_.setups.savedSetup;
  SetFrequencyChecked({setup[position - 1], setup[position], setup[position + 1], setup[position + 2]});
}

Bcd4Freq FrequencyOps::StepFrequency(int32_t delta, bool send) {
  RadioStatus& r = k_.radio;
  const int64_t wanted = static_cast<int64_t>(UnitsFromBcd(r.operatingFreq())) + delta;
  if (wanted < 0) {
    SetFrequencyChecked(previousFreq);
    k_.messages.ShowMessage(MessageCode::TenKhzLimit);
    return r.operatingFreq();
  }
  const Bcd4Freq stepped = BcdFromUnits(static_cast<uint32_t>(wanted));
  if (!send) return stepped;
  SetFrequencyChecked(stepped);
  return r.operatingFreq();
}

bool FrequencyOps::CheckTabs() {
  RadioStatus& r = k_.radio;
  if (!r.tabsOn) return true;
  const int32_t freq = static_cast<int32_t>(UnitsFromBcd(r.operatingFreq()));
  const int32_t upper = k_.tabs.upperLimit;
  const int32_t lower = k_.tabs.lowerLimit;
  if (freq == upper || freq == lower) {
    k_.messages.ShowMessage(MessageCode::TabLimit);
  } else if (freq > upper || freq < lower) {
    SetFrequencyChecked(previousFreq);
    k_.messages.ShowMessage(MessageCode::OutsideTabLimits);
    return false;
  }
  return true;
}

void FrequencyOps::AfterFrequencyChange() {
  CheckTabs();
  k_.bandScale.MovePointer();
}

void FrequencyOps::CheckFrequencyLimits(const Bcd4Freq& asked) {
  if (asked < kFloor) {
    SetFrequencyChecked(previousFreq);
    k_.messages.ShowMessage(MessageCode::TenKhzLimit);
    return;
  }
  if (!CheckTabs()) return;
  k_.bandScale.MovePointer();
  if (asked < kWarningLevel) k_.messages.ShowMessage(MessageCode::Below150kHz);
}

double FrequencyOps::NumberField(int max, bool decimals, bool keepKey, int column, int row) {
  platform::Machine& m = k_.machine;
  abandoned_ = false;
  if (!keepKey) {
    k_.keys.FlushKeyboard();
    k_.keys.WaitForKey();
    platform::Key first{};
    m.keyboard.Peek(first);
    const bool leaving = first.ch == 0 || first.ch == platform::ch::kEnter || first.ch == platform::ch::kEsc;
    if (leaving) {
      k_.keys.ReadCommandKey();
      return 0;
    }
  }
  const int integerDigits = DigitsOf(max);
  // The cells the entry writes: the integer digits, and the point with two
  // decimals.
  const int cells = integerDigits + (decimals ? 3 : 0);
  const uint8_t attr = k_.window.textAttr;
  for (;;) {
    for (int c = column; c < column + cells; ++c) k_.window.PutCell(c, row, {' ', attr});
    const std::string text = decimals ? k_.keys.RealField(column + integerDigits, row, attr, integerDigits, 2)
                                      : k_.keys.IntegerField(column + integerDigits - 1, row, attr, integerDigits);
    double value = 0;
    if (!ParseReal(text, value)) {
      abandoned_ = true;
      return 0;
    }
    if (value <= max) return value;
    k_.messages.ShowMessage(MessageCode::ExceedsLimit);
  }
}

std::optional<Bcd4Freq> FrequencyOps::MoveOrScanStep(MoveKind kind) {
  platform::Machine& m = k_.machine;
  k_.topLine.ClearTopLine();
  {
    SavedWindowState saved(k_.window);
    k_.topLine.SelectTopLine();
    if (kind == MoveKind::ScanEvery) {
      k_.window.GotoXY(1, 1);
      k_.window.Write("Scan every           Khz");
    } else {
      k_.window.GotoXY(kMoveColumn, 1);
      k_.window.SetHighlight(true);
      k_.window.Write("Move ");
      k_.window.SetHighlight(false);
      k_.window.Write(kind == MoveKind::Up ? "Up          Khz" : "Dwn         Khz");
    }
    char amount[16];
    std::snprintf(amount, sizeof amount, "%4.2f", moveStepKhz);
    k_.window.GotoXY(kAmountColumn, 1);
    k_.window.Write(amount);

    k_.keys.FlushKeyboard();
    k_.keys.WaitForKey();
    platform::Key key{};
    m.keyboard.Peek(key);
    const bool digit = (key.ch >= '0' && key.ch <= '9') || key.ch == '.';
    if (digit) {
      const double typed = NumberField(kMaxMoveKhz, true, true, kAmountFieldColumn, k_.window.WindowTop());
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
    SavedWindowState saved(k_.window);
    k_.window.ClearMessageLine();
  }
  moveStepKhz = std::fabs(moveStepKhz);
  int32_t delta = static_cast<int32_t>(std::lround(moveStepKhz * 100));
  scanStep = static_cast<uint16_t>(delta);
  if (kind == MoveKind::Down) delta = -delta;
  return StepFrequency(delta, true);
}

}  // namespace keldra
