// The values of the frequency area, written every pass of the main loop
// while control is held: the digits, the VFO kind or memory channel, the
// mode, and the RIT line. Each pass writes the same cells with what the
// radio state says, so only what changed reaches the terminal.
#include <cstdio>
#include <string>

#include "ft980/cat.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/filter_model.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr uint8_t kMemoryShifted = 127;  // ⌂ while the memory may be retuned
constexpr int kRitLineColours = 2;
constexpr std::string_view kEightBlanks = "        ";

std::string_view RitLabel(uint8_t ritState) {
  switch (static_cast<ft980::RitState>(ritState)) {
    case ft980::RitState::Rx: return "RIT Rx>";
    case ft980::RitState::Tx: return "RIT Tx>";
    case ft980::RitState::Both: return "Tx=Rx >";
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
  const RadioStatus& r = radio_;
  SavedWindowState saved(window_);

  if (layout_.bigDigits()) {
    // Frequency entry's erase flag belongs to its own digits, not to these.
    keldra::DrawBigFrequency(window_, BcdDigits(r.operatingFreq()), {scanning, false});
  } else {
    window_.Window(1, 22, 80, 24);
    window_.NormalVideo();
    window_.HighIntensity();
    window_.GotoXY(2, 2);
    WriteFreq(status::kOperatingFreq.position);
  }

  window_.Window(1, 22, 80, 24);
  BoxColours();
  const int valueColumn = layout_.VfoModeBoxColumn() + 7;
  window_.GotoXY(valueColumn, 2);
  window_.Write(r.hamSelected ? "HAM" : "GEN");
  if (r.memorySelected) {
    window_.Write(" MEM ");
    window_.WriteChar(r.memoryShift() != 0 ? kMemoryShifted : ' ');
    window_.Write(TwoColumns(r.memoryChannel() + 1));
  } else {
    window_.Write(kEightBlanks);
  }
  window_.GotoXY(valueColumn, 3);
  window_.Write(ThreeColumns(ModeText(r.operatingMode())));
  if (r.fskMode) {
    window_.Write(" ");
    window_.Write(ThreeColumns(std::to_string(FskShiftHz(r.fskShift()))));
    window_.Write(" Hz");
  } else {
    window_.Write(kEightBlanks);
  }
  // The filter model may have changed since the frame was drawn.
  window_.GotoXY(layout_.VfoModeBoxColumn() + 5, 3);
  WriteModeMark();

  if (!palette_.IsColour()) window_.NormalVideo();
  WriteRitRow();
}

void FrequencyDisplay::ShowScanOn() {
  SavedWindowState saved(window_);
  if (layout_.bigDigits()) {
    window_.Window(1, 20, 39, 23);
    window_.textAttr = 0x07;
    window_.ClearWindow();
    return;
  }
  window_.Window(1, 22, 80, 24);
  window_.NormalVideo();
  window_.HighIntensity();
  window_.PutText(2, 23, " S C A N  O N  ");
}

void FrequencyDisplay::ShowDigitsAgain() {
  DrawOperatingFrequencyBox();
  UpdateFrequencyAndVfoMode();
}

void FrequencyDisplay::ClearRitRow() {
  SavedWindowState saved(window_);
  const int column = layout_.RitColumn();
  window_.Window(column, FrequencyLayout::kRitRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
                 FrequencyLayout::kRitRow);
  window_.NormalVideo();
  window_.ClearWindow();
}

void FrequencyDisplay::WriteRitRow() {
  const RadioStatus& r = radio_;
  ClearRitRow();
  if (!r.ritOn) return;
  const std::string_view label = RitLabel(r.ritState());
  SavedWindowState saved(window_);
  const int column = layout_.RitColumn();
  window_.Window(column, FrequencyLayout::kRitRow, column + FrequencyLayout::kVfoModeBoxWidth - 1,
                 FrequencyLayout::kRitRow);
  window_.SetBoxColours(kRitLineColours);
  window_.ClearWindow();
  if (label.empty()) return;
  window_.Write(label);
  WriteClarifierOffset();
}

}  // namespace keldra
