/*
 * Steps, centres and sets the radio's IF filters by sending set commands through the exchange. A
 * step starts from the value held in the radio status, not from a counter kept here. Settings go
 * out as absolute values, so sending one again at a limit leaves the filter where it was.
 */
#include "keldra/radio/if_filters.h"

#include "ft980/cat.h"
#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"

namespace keldra {

std::optional<uint8_t> FskShiftCodeOf(std::string_view hz) {
  if (hz == "170") return ft980::kFsk170;
  if (hz == "425") return ft980::kFsk425;
  if (hz == "850") return ft980::kFsk850;
  return std::nullopt;
}

void IfFilters::StepIfShift(bool decrease) {
  uint8_t value = radio_.ifShift();
  if (decrease) {
    // Tested before the decrement because 0 minus 1 in a uint8_t would wrap to 255, past
    // kShiftMax.
    if (value == 0) {
      notices_.ShowMessage(MessageCode::IfShiftLowerLimit);
    } else {
      --value;
    }
  } else if (value >= kShiftMax) {
    notices_.ShowMessage(MessageCode::IfShiftUpperLimit);
  } else {
    ++value;
  }
  exchange_.SendAndRead(WithParam(CmdSetIfShift, value));
  notices_.MarkKeyHandled();
}

void IfFilters::StepIfWidth(bool decrease) {
  uint8_t value = radio_.ifWidth();
  if (decrease) {
    if (value == 0) {
      notices_.ShowMessage(MessageCode::IfWidthLowerLimit);
    } else {
      --value;
    }
  } else if (value >= kWidthMax) {
    notices_.ShowMessage(MessageCode::IfWidthUpperLimit);
  } else {
    ++value;
  }
  exchange_.SendAndRead(WithParam(CmdSetIfWidth, value));
  notices_.MarkKeyHandled();
}

void IfFilters::CentreIfFilters() {
  exchange_.SendAndRead(WithParam(CmdSetIfWidth, kWidthCentre));
  exchange_.SendAndRead(WithParam(CmdSetIfShift, kShiftCentre));
  notices_.Notice("IF Filters centered...");
}

// Takes the radio's code, not hertz: 425 and 850 would not fit in the byte.
void IfFilters::SetFskShift(uint8_t code) {
  exchange_.SendAndRead(WithParam(CmdSetFskShift, code));
}

}  // namespace keldra
