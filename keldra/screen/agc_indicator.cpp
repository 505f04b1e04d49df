/*
 * Writes or blanks the three letters AGC at the place the frequency layout gives, depending on
 * whether AGC is monitored on the link, and makes them blink during a scan.
 */
#include "keldra/screen/agc_indicator.h"

#include "keldra/link/link.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr int kAgcColours = 8;
}  // namespace

AgcIndicator::AgcIndicator(Palette& palette, TextWindow& window, FrequencyDisplay& frequencyDisplay,
                           Link& link, ActiveDisplays& activeDisplays)
    : palette_(palette),
      window_(window),
      frequencyDisplay_(frequencyDisplay),
      link_(link),
      activeDisplays_(activeDisplays) {}

void AgcIndicator::DrawAgcIndicator() {
  const FrequencyLayout& layout = frequencyDisplay_.layout();
  // In the big-digit layout the indicator stands on row 5, inside the area a display covers; on
  // row 24 it can be drawn beside one.
  if (layout.bigDigits() && activeDisplays_.activeDisplayShown) return;
  SavedWindowState saved(window_);
  window_.FullScreenWindow();
  window_.GotoXY(FrequencyLayout::kIndicatorColumn, layout.AgcIndicatorRow());
  if (!link_.agcMonitored) {
    window_.textAttr = 0x07;
    window_.Write("   ");
    return;
  }
  // Monochrome keeps the control indicator's reverse video.
  if (palette_.IsColour()) {
    window_.SetBoxColours(kAgcColours);
  } else {
    window_.textAttr = 0x70;
  }
  // Set after the colours, since assigning a whole attribute would wipe the blink bit: 0x0E
  // becomes 0x8E.
  window_.SetBlink(frequencyDisplay_.scanning);
  window_.Write("AGC");
}

}  // namespace keldra
