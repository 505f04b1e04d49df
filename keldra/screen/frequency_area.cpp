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
  Screen& s = k_.screen;
  if (s.IsColour()) {
    s.SetBoxColours(kFrequencyBoxColours);
  } else {
    s.ReverseVideo();
  }
}

void FrequencyDisplay::RedrawFrequencyArea() {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  // The indicators' place in the big-digit layout, whichever layout is
  // coming.
  s.Window(65, 3, 80, 5);
  s.textAttr = kNormalAttr;
  s.ClearWindow();
  ClearFrequencyArea();
  k_.link.DrawLinkIndicator();
  k_.clock.DrawClockBox();
  DrawOperatingFrequencyBox();
  DrawVfoModeFrame();
}

void FrequencyDisplay::ClearFrequencyArea() {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.Window(1, 20, 80, 24);
  s.ClearWindow();
}

void FrequencyDisplay::DrawOperatingFrequencyBox() {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  if (layout_.bigDigits()) {
    s.Window(1, 22, 39, 24);
    s.NormalVideo();
    s.GotoXY(6, 3);
    s.Write("\xC8\xCD Mhz        \xC8\xCD Khz   OP FREQ");
    return;
  }
  s.Window(1, 22, 17, 24);
  BoxColours();
  s.ClearWindow();
  // Into the cells: both lines fill the box, and the last cell would
  // scroll it.
  s.PutText(1, 22, "  O P   F R E Q  ");
  s.PutText(1, 24,
            std::string("   ") + static_cast<char>(kCornerMark) + "Mhz  " + static_cast<char>(kCornerMark) +
                "Khz    ");
}

void FrequencyDisplay::DrawVfoModeFrame() {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  const int column = layout_.VfoModeBoxColumn();
  s.Window(column, FrequencyLayout::kVfoModeBoxRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
           FrequencyLayout::kVfoModeBoxRow + 1);
  BoxColours();
  s.ClearWindow();
  s.Write(" Vfo >");
  s.GotoXY(1, 2);
  s.Write(" Mode");
  WriteModeMark();
}

// The ">" after " Mode" at the cursor, blinking while the KELDRA filter
// model re-tunes the radio on mode changes.
void FrequencyDisplay::WriteModeMark() {
  Screen& s = k_.screen;
  s.SetBlink(k_.radio.keldraFilterModel);
  s.Write(">");
  s.SetBlink(false);
}

void FrequencyDisplay::DrawBigGlyph(char ch) {
  keldra::DrawBigGlyph(k_.screen, ch, Look());
}

void FrequencyDisplay::DrawBigFrequency(std::string_view digits) {
  keldra::DrawBigFrequency(k_.screen, digits, Look());
}

}  // namespace keldra
