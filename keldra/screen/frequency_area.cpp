// The frame of the frequency area: clearing it, the OP FREQ box or the big
// digits' marks, the VfoModeBox frame, and the area drawn anew after a
// layout change.
#include "keldra/link/radio_status.h"
#include "keldra/radio/filter_model.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/link_indicator.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr uint8_t kCornerMark = 192;  // └ under the MHz and the kHz digits
constexpr int kFrequencyBoxColours = 2;
constexpr uint8_t kNormalAttr = 0x07;
}  // namespace

FrequencyDisplay::FrequencyDisplay(RadioStatus& radio, Palette& palette, TextWindow& window,
                                   ClockDisplay& clock, LinkIndicator& linkIndicator,
                                   FilterModel& filterModel)
    : radio_(radio),
      palette_(palette),
      window_(window),
      clock_(clock),
      linkIndicator_(linkIndicator),
      filterModel_(filterModel) {}

void FrequencyDisplay::BoxColours() {
  if (palette_.IsColour()) {
    window_.SetBoxColours(kFrequencyBoxColours);
  } else {
    window_.ReverseVideo();
  }
}

void FrequencyDisplay::RedrawFrequencyArea() {
  SavedWindowState saved(window_);
  // The indicators' place in the big-digit layout, whichever layout is
  // coming.
  window_.Window(65, 3, 80, 5);
  window_.textAttr = kNormalAttr;
  window_.ClearWindow();
  ClearFrequencyArea();
  linkIndicator_.DrawLinkIndicator();
  clock_.DrawClockBox();
  DrawOperatingFrequencyBox();
  DrawVfoModeFrame();
}

void FrequencyDisplay::ClearFrequencyArea() {
  SavedWindowState saved(window_);
  window_.Window(1, 20, 80, 24);
  window_.ClearWindow();
}

void FrequencyDisplay::DrawOperatingFrequencyBox() {
  SavedWindowState saved(window_);
  if (layout_.bigDigits()) {
    window_.Window(1, 22, 39, 24);
    window_.NormalVideo();
    window_.GotoXY(6, 3);
    window_.Write("\xC8\xCD Mhz        \xC8\xCD Khz   OP FREQ");
    return;
  }
  window_.Window(1, 22, 17, 24);
  BoxColours();
  window_.ClearWindow();
  // Into the cells: both lines fill the box, and the last cell would
  // scroll it.
  window_.PutText(1, 22, "  O P   F R E Q  ");
  window_.PutText(1, 24,
                  std::string("   ") + static_cast<char>(kCornerMark) + "Mhz  " +
                      static_cast<char>(kCornerMark) + "Khz    ");
}

void FrequencyDisplay::DrawVfoModeFrame() {
  SavedWindowState saved(window_);
  const int column = layout_.VfoModeBoxColumn();
  window_.Window(column, FrequencyLayout::kVfoModeBoxRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
                 FrequencyLayout::kVfoModeBoxRow + 1);
  BoxColours();
  window_.ClearWindow();
  window_.Write(" Vfo >");
  window_.GotoXY(1, 2);
  window_.Write(" Mode");
  WriteModeMark();
}

// The ">" after " Mode" at the cursor, blinking while the KELDRA filter
// model re-tunes the radio on mode changes.
void FrequencyDisplay::WriteModeMark() {
  window_.SetBlink(filterModel_.keldraFilterModel);
  window_.Write(">");
  window_.SetBlink(false);
}

void FrequencyDisplay::DrawBigGlyph(char ch) {
  keldra::DrawBigGlyph(window_, ch, Look());
}

void FrequencyDisplay::DrawBigFrequency(std::string_view digits) {
  keldra::DrawBigFrequency(window_, digits, Look());
}

}  // namespace keldra
