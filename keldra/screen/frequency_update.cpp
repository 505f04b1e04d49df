// The values of the frequency area, written every pass of the main loop
// while control is held: the digits, the VFO kind or memory channel, the
// mode, and the RIT line. Each pass writes the same cells with what the
// radio state says, so only what changed reaches the terminal.
#include <cstdio>
#include <string>

#include "keldra/keldra.h"
#include "keldra/screen/frequency_display.h"

namespace keldra {

namespace {
constexpr uint8_t kMemoryShifted = 127;  // ⌂ while the memory may be retuned
constexpr int kRitLineColours = 2;
constexpr std::string_view kEightBlanks = "        ";

std::string_view RitLabel(uint8_t ritState) {
  switch (ritState) {
    case 0x20: return "RIT Rx>";
    case 0x40: return "RIT Tx>";
    case 0x60: return "Tx=Rx >";
    default: return "";
  }
}

std::string TwoColumns(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", value);
  return text;
}

// Three columns whatever the text, so that nothing of an earlier value
// stays behind.
std::string ThreeColumns(std::string_view text) {
  std::string padded(text.substr(0, 3));
  padded.resize(3, ' ');
  return padded;
}
}  // namespace

void FrequencyDisplay::UpdateFrequencyAndVfoMode() {
  Screen& s = k_.screen;
  const RadioStatus& r = k_.radio;
  SavedWindowState saved(s);

  if (layout_.bigDigits()) {
    // Frequency entry's erase flag belongs to its own digits, not to these.
    keldra::DrawBigFrequency(s, BcdDigits(r.operatingFreq()), {scanning, false});
  } else {
    s.Window(1, 22, 80, 24);
    s.NormalVideo();
    s.HighIntensity();
    s.GotoXY(2, 2);
    WriteFreq(status::kOperatingFreq.position);
  }

  s.Window(1, 22, 80, 24);
  BoxColours();
  const int valueColumn = layout_.VfoModeBoxColumn() + 7;
  s.GotoXY(valueColumn, 2);
  s.Write(r.hamSelected ? "HAM" : "GEN");
  if (r.memorySelected) {
    s.Write(" MEM ");
    s.WriteChar(r.memoryShift() != 0 ? kMemoryShifted : ' ');
    s.Write(TwoColumns(r.memoryChannel() + 1));
  } else {
    s.Write(kEightBlanks);
  }
  s.GotoXY(valueColumn, 3);
  s.Write(ThreeColumns(ModeText(r.operatingMode())));
  if (r.fskMode) {
    s.Write(" ");
    s.Write(ThreeColumns(std::to_string(FskShiftHz(r.fskShift()))));
    s.Write(" Hz");
  } else {
    s.Write(kEightBlanks);
  }
  // The filter model may have changed since the frame was drawn.
  s.GotoXY(layout_.VfoModeBoxColumn() + 5, 3);
  WriteModeMark();

  if (!s.IsColour()) s.NormalVideo();
  WriteRitRow();
}

void FrequencyDisplay::ClearRitRow() {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  const int column = layout_.RitColumn();
  s.Window(column, FrequencyLayout::kRitRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
           FrequencyLayout::kRitRow);
  s.NormalVideo();
  s.ClearWindow();
}

void FrequencyDisplay::WriteRitRow() {
  Screen& s = k_.screen;
  const RadioStatus& r = k_.radio;
  ClearRitRow();
  if (!r.ritOn) return;
  const std::string_view label = RitLabel(r.ritState());
  SavedWindowState saved(s);
  const int column = layout_.RitColumn();
  s.Window(column, FrequencyLayout::kRitRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
           FrequencyLayout::kRitRow);
  s.SetBoxColours(kRitLineColours);
  s.ClearWindow();
  if (label.empty()) return;
  s.Write(label);
  WriteClarifierOffset();
}

}  // namespace keldra
