/*
 * Paints two blocks of three rows side by side, the left one naming the COM port and the right one
 * the radio. The top row comes from the frequency display's current layout, so the blocks move
 * with it.
 */
#include "keldra/screen/link_indicator.h"

#include <string>

#include "keldra/link/link.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr int kPcLeft = 65, kPcRight = 69;
constexpr int kRadioLeft = 73, kRadioRight = 80;
constexpr int kRows = 3;
}  // namespace

void LinkIndicator::DrawLinkIndicator() {
  const int commPort = link_.commPort;
  const int top = frequencyDisplay_.layout().IndicatorTop();
  const uint8_t saved = window_.textAttr;
  window_.SetBoxColours(2);
  for (int row = top; row < top + kRows; ++row) {
    window_.PutText(kPcLeft, row, std::string(kPcRight - kPcLeft + 1, ' '));
    window_.PutText(kRadioLeft, row, std::string(kRadioRight - kRadioLeft + 1, ' '));
  }
  // Ports 1 to 4 are named and other values give "COM?"; "COM 2" exactly fills the five columns
  // 65-69.
  window_.PutText(kPcLeft, top, commPort >= 1 && commPort <= 4 ? "COM " + std::to_string(commPort) : "COM?");
  window_.PutText(kPcLeft + 1, top + 1, "PC");
  window_.PutText(kRadioLeft + 1, top + 1, "FT980");
  window_.textAttr = saved;
}

}  // namespace keldra
