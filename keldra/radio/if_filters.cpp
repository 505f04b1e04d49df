#include "keldra/radio/if_filters.h"

#include "keldra/keldra.h"
#include "keldra/screen/option_box.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// Each choice with the blank before it, as " 170 Hz" has it.
constexpr OptionChoice kShiftChoices[] = {{1, " 170 Hz"}, {9, " 425 Hz"}, {17, " 850 Hz"}};
constexpr OptionBoxLayout kShiftBox{"Shift", 65, " 170 Hz  425 Hz  850 Hz", kShiftChoices,
                                    platform::scan::kF3};
constexpr uint8_t kShiftCodes[] = {IfFilters::kFsk170, IfFilters::kFsk425, IfFilters::kFsk850};

}  // namespace

void IfFilters::StepIfShift(bool decrease) {
  uint8_t value = k_.radio.ifShift();
  if (decrease) {
    if (value == 0) {
      k_.messages.ShowMessage(MessageCode::IfShiftLowerLimit);
    } else {
      --value;
    }
  } else if (value >= kShiftMax) {
    k_.messages.ShowMessage(MessageCode::IfShiftUpperLimit);
  } else {
    ++value;
  }
  k_.exchange.SendAndRead(WithParam(CmdSetIfShift, value));
  k_.keys.SetLastKey(kKeyHandled);
}

void IfFilters::StepIfWidth(bool decrease) {
  uint8_t value = k_.radio.ifWidth();
  if (decrease) {
    if (value == 0) {
      k_.messages.ShowMessage(MessageCode::IfWidthLowerLimit);
    } else {
      --value;
    }
  } else if (value >= kWidthMax) {
    k_.messages.ShowMessage(MessageCode::IfWidthUpperLimit);
  } else {
    ++value;
  }
  k_.exchange.SendAndRead(WithParam(CmdSetIfWidth, value));
  k_.keys.SetLastKey(kKeyHandled);
}

void IfFilters::CentreIfFilters() {
  k_.exchange.SendAndRead(WithParam(CmdSetIfWidth, kWidthCentre));
  k_.exchange.SendAndRead(WithParam(CmdSetIfShift, kShiftCentre));
  k_.window.Write("IF Filters centered...");
}

void IfFilters::SetFskShift(uint8_t code) {
  k_.exchange.SendAndRead(WithParam(CmdSetFskShift, code));
}

void IfFilters::ChooseFskShift() {
  int current = 0;
  switch (k_.radio.fskShift()) {
    case kFsk425: current = 1; break;
    case kFsk850: current = 2; break;
    default: current = 0;  // 170 Hz, as C0 or 0
  }
  RunOptionBox(k_, kShiftBox, current, [this](int choice) { SetFskShift(kShiftCodes[choice]); });
}

}  // namespace keldra
