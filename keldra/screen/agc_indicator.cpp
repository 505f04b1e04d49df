#include "keldra/screen/agc_indicator.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr int kAgcColours = 8;
}  // namespace

AgcIndicator::AgcIndicator(Keldra& keldra) : k_(keldra) {}

void AgcIndicator::DrawAgcIndicator() {
  const FrequencyLayout& layout = k_.frequencyDisplay.layout();
  if (layout.bigDigits() && k_.activeDisplayShown) return;
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.FullScreenWindow();
  s.GotoXY(FrequencyLayout::kIndicatorColumn, layout.AgcIndicatorRow());
  if (!k_.radio.agcMonitored) {
    s.textAttr = 0x07;
    s.Write("   ");
    return;
  }
  // Monochrome keeps the control indicator's reverse video.
  if (s.IsColour()) {
    s.SetBoxColours(kAgcColours);
  } else {
    s.textAttr = 0x70;
  }
  s.SetBlink(k_.frequencyDisplay.scanning);
  s.Write("AGC");
}

}  // namespace keldra
