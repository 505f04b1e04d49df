// The link indicator at the bottom right: a "COM n / PC" block and an
// "FT980" block, with the control indicator between them.
#include <string>

#include "keldra/keldra.h"
#include "keldra/link/link.h"

namespace keldra {

namespace {
constexpr int kPcLeft = 65, kPcRight = 69;
constexpr int kRadioLeft = 73, kRadioRight = 80;
constexpr int kRows = 3;
}  // namespace

void Link::DrawLinkIndicator() {
  const int top = k_.frequencyDisplay.layout().IndicatorTop();
  const uint8_t saved = k_.window.textAttr;
  k_.window.SetBoxColours(2);
  for (int row = top; row < top + kRows; ++row) {
    k_.window.PutText(kPcLeft, row, std::string(kPcRight - kPcLeft + 1, ' '));
    k_.window.PutText(kRadioLeft, row, std::string(kRadioRight - kRadioLeft + 1, ' '));
  }
  k_.window.PutText(kPcLeft, top, commPort >= 1 && commPort <= 4 ? "COM " + std::to_string(commPort) : "COM?");
  k_.window.PutText(kPcLeft + 1, top + 1, "PC");
  k_.window.PutText(kRadioLeft + 1, top + 1, "FT980");
  k_.window.textAttr = saved;
}

}  // namespace keldra
