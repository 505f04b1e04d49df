// The frame of the frequency area: clearing it, the OP FREQ box or the big
// digits' marks, the VfoModeBox frame, and the area drawn anew after a
// layout change.
#include "keldra/keldra.h"
#include "keldra/screen/frequency_display.h"

namespace keldra {

namespace {
constexpr uint8_t kCornerMark = 192;  // └ under the MHz and the kHz digits
constexpr int kFrequencyBoxColours = 2;
constexpr uint8_t kNormalAttr = 0x07;
}  // namespace

FrequencyDisplay::FrequencyDisplay(Keldra& keldra) : k_(keldra) {}

void FrequencyDisplay::BoxColours() {
  if (k_.palette.IsColour()) {
    k_.window.SetBoxColours(kFrequencyBoxColours);
  } else {
    k_.window.ReverseVideo();
  }
}

void FrequencyDisplay::RedrawFrequencyArea() {
  SavedWindowState saved(k_.window);
  // The indicators' place in the big-digit layout, whichever layout is
  // coming.
  k_.window.Window(65, 3, 80, 5);
  k_.window.textAttr = kNormalAttr;
  k_.window.ClearWindow();
  ClearFrequencyArea();
  k_.link.DrawLinkIndicator();
  k_.clock.DrawClockBox();
  DrawOperatingFrequencyBox();
  DrawVfoModeFrame();
}

void FrequencyDisplay::ClearFrequencyArea() {
  SavedWindowState saved(k_.window);
  k_.window.Window(1, 20, 80, 24);
  k_.window.ClearWindow();
}

void FrequencyDisplay::DrawOperatingFrequencyBox() {
  SavedWindowState saved(k_.window);
  if (layout_.bigDigits()) {
    k_.window.Window(1, 22, 39, 24);
    k_.window.NormalVideo();
    k_.window.GotoXY(6, 3);
    k_.window.Write("\xC8\xCD Mhz        \xC8\xCD Khz   OP FREQ");
    return;
  }
  k_.window.Window(1, 22, 17, 24);
  BoxColours();
  k_.window.ClearWindow();
  // Into the cells: both lines fill the box, and the last cell would
  // scroll it.
  k_.window.PutText(1, 22, "  O P   F R E Q  ");
  k_.window.PutText(1, 24,
            std::string("   ") + static_cast<char>(kCornerMark) + "Mhz  " + static_cast<char>(kCornerMark) +
                "Khz    ");
}

void FrequencyDisplay::DrawVfoModeFrame() {
  SavedWindowState saved(k_.window);
  const int column = layout_.VfoModeBoxColumn();
  k_.window.Window(column, FrequencyLayout::kVfoModeBoxRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
           FrequencyLayout::kVfoModeBoxRow + 1);
  BoxColours();
  k_.window.ClearWindow();
  k_.window.Write(" Vfo >");
  k_.window.GotoXY(1, 2);
  k_.window.Write(" Mode");
  WriteModeMark();
}

// The ">" after " Mode" at the cursor, blinking while the KELDRA filter
// model re-tunes the radio on mode changes.
void FrequencyDisplay::WriteModeMark() {
  k_.window.SetBlink(k_.filterModel.keldraFilterModel);
  k_.window.Write(">");
  k_.window.SetBlink(false);
}

void FrequencyDisplay::DrawBigGlyph(char ch) {
  keldra::DrawBigGlyph(k_.window, ch, Look());
}

void FrequencyDisplay::DrawBigFrequency(std::string_view digits) {
  keldra::DrawBigFrequency(k_.window, digits, Look());
}

}  // namespace keldra
