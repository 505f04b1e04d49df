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
  const RadioStatus& r = k_.radio;
  SavedWindowState saved(k_.window);

  if (layout_.bigDigits()) {
    // Frequency entry's erase flag belongs to its own digits, not to these.
    keldra::DrawBigFrequency(k_.window, BcdDigits(r.operatingFreq()), {scanning, false});
  } else {
    k_.window.Window(1, 22, 80, 24);
    k_.window.NormalVideo();
    k_.window.HighIntensity();
    k_.window.GotoXY(2, 2);
    WriteFreq(status::kOperatingFreq.position);
  }

  k_.window.Window(1, 22, 80, 24);
  BoxColours();
  const int valueColumn = layout_.VfoModeBoxColumn() + 7;
  k_.window.GotoXY(valueColumn, 2);
  k_.window.Write(r.hamSelected ? "HAM" : "GEN");
  if (r.memorySelected) {
    k_.window.Write(" MEM ");
    k_.window.WriteChar(r.memoryShift() != 0 ? kMemoryShifted : ' ');
    k_.window.Write(TwoColumns(r.memoryChannel() + 1));
  } else {
    k_.window.Write(kEightBlanks);
  }
  k_.window.GotoXY(valueColumn, 3);
  k_.window.Write(ThreeColumns(ModeText(r.operatingMode())));
  if (r.fskMode) {
    k_.window.Write(" ");
    k_.window.Write(ThreeColumns(std::to_string(FskShiftHz(r.fskShift()))));
    k_.window.Write(" Hz");
  } else {
    k_.window.Write(kEightBlanks);
  }
  // The filter model may have changed since the frame was drawn.
  k_.window.GotoXY(layout_.VfoModeBoxColumn() + 5, 3);
  WriteModeMark();

  if (!k_.palette.IsColour()) k_.window.NormalVideo();
  WriteRitRow();
}

void FrequencyDisplay::ClearRitRow() {
  SavedWindowState saved(k_.window);
  const int column = layout_.RitColumn();
  k_.window.Window(column, FrequencyLayout::kRitRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
           FrequencyLayout::kRitRow);
  k_.window.NormalVideo();
  k_.window.ClearWindow();
}

void FrequencyDisplay::WriteRitRow() {
  const RadioStatus& r = k_.radio;
  ClearRitRow();
  if (!r.ritOn) return;
  const std::string_view label = RitLabel(r.ritState());
  SavedWindowState saved(k_.window);
  const int column = layout_.RitColumn();
  k_.window.Window(column, FrequencyLayout::kRitRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
           FrequencyLayout::kRitRow);
  k_.window.SetBoxColours(kRitLineColours);
  k_.window.ClearWindow();
  if (label.empty()) return;
  k_.window.Write(label);
  WriteClarifierOffset();
}

}  // namespace keldra
