#include "keldra/screen/agc_indicator.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr int kAgcColours = 8;
}  // namespace

AgcIndicator::AgcIndicator(Keldra& keldra) : k_(keldra) {}

void AgcIndicator::DrawAgcIndicator() {
  const FrequencyLayout& layout = k_.frequencyDisplay.layout();
  if (layout.bigDigits() && k_.activeDisplays.activeDisplayShown) return;
  SavedWindowState saved(k_.window);
  k_.window.FullScreenWindow();
  k_.window.GotoXY(FrequencyLayout::kIndicatorColumn, layout.AgcIndicatorRow());
  if (!k_.link.agcMonitored) {
    k_.window.textAttr = 0x07;
    k_.window.Write("   ");
    return;
  }
  // Monochrome keeps the control indicator's reverse video.
  if (k_.palette.IsColour()) {
    k_.window.SetBoxColours(kAgcColours);
  } else {
    k_.window.textAttr = 0x70;
  }
  k_.window.SetBlink(k_.frequencyDisplay.scanning);
  k_.window.Write("AGC");
}

}  // namespace keldra
