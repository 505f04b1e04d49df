#include "keldra/radio/if_filters.h"

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

void IfFilters::StepIfShift(bool decrease) {
  uint8_t value = radio_.ifShift();
  if (decrease) {
    if (value == 0) {
      messages_.ShowMessage(MessageCode::IfShiftLowerLimit);
    } else {
      --value;
    }
  } else if (value >= kShiftMax) {
    messages_.ShowMessage(MessageCode::IfShiftUpperLimit);
  } else {
    ++value;
  }
  exchange_.SendAndRead(WithParam(CmdSetIfShift, value));
  keys_.SetLastKey(kKeyHandled);
}

void IfFilters::StepIfWidth(bool decrease) {
  uint8_t value = radio_.ifWidth();
  if (decrease) {
    if (value == 0) {
      messages_.ShowMessage(MessageCode::IfWidthLowerLimit);
    } else {
      --value;
    }
  } else if (value >= kWidthMax) {
    messages_.ShowMessage(MessageCode::IfWidthUpperLimit);
  } else {
    ++value;
  }
  exchange_.SendAndRead(WithParam(CmdSetIfWidth, value));
  keys_.SetLastKey(kKeyHandled);
}

void IfFilters::CentreIfFilters() {
  exchange_.SendAndRead(WithParam(CmdSetIfWidth, kWidthCentre));
  exchange_.SendAndRead(WithParam(CmdSetIfShift, kShiftCentre));
  window_.Write("IF Filters centered...");
}

void IfFilters::SetFskShift(uint8_t code) {
  exchange_.SendAndRead(WithParam(CmdSetFskShift, code));
}

}  // namespace keldra
