#include "keldra/screen/if_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ft980/cat.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/if_filters.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

// The display's window on the screen; positions below are the window's.
constexpr int kLeft = 2, kTop = 3, kRight = 79, kBottom = 12;
// The picture's last screen row: the rows down to it are cleared on every
// change; the scale rows below stay.
constexpr int kPictureBottom = 9;
constexpr int kIfColours = 6;

constexpr int kScaleRow = 8, kScaleColumn = 5;
constexpr int kLabelRow = 9, kLabelColumn = 3;
constexpr int kCarrierColumn = 35, kCarrierTop = 2;
constexpr int kSkirtBottomRow = 7;
// The shape is cut off at the right of this column.
constexpr int kLastShapeColumn = 77;

constexpr int kUsbPassbandHz = 2500, kCwPassbandHz = 600, kCwnPassbandHz = 300;
constexpr int kMarkToneHz = 2125;
constexpr int kMarkColumn = 56;
// Above the "mark" label: the label's own row has the tones' names.
constexpr int kMarkReadoutColumn = 50, kMarkReadoutRow = 1;
constexpr int kSignalBarColumn = 41, kSignalBarRow = 2;

// The readout block: beside the USB passband at the right, else at the left
// (screen positions).
constexpr int kUsbReadoutLeft = 58, kUsbReadoutTop = 3, kUsbReadoutRight = 79, kUsbReadoutBottom = 12;
constexpr int kReadoutLeft = 2, kReadoutTop = 3, kReadoutRight = 26, kReadoutBottom = 11;

constexpr uint8_t kDot = 249;          // ∙
constexpr uint8_t kCarrier = 179;      // │
constexpr uint8_t kMarkLine = 222;     // ▐
constexpr uint8_t kSignalBlock = 219;  // █
constexpr uint8_t kPointsLeft = 174;   // «
constexpr uint8_t kPointsRight = 175;  // »

// ╘, six groups of ╧╧╧╧╪╧╧╧╧ between ╪, and ╛ in place of the last: a ╪
// every 5 columns (half a kHz, a quarter in CW).
std::string ScaleLine() {
  const std::string group = "\xCF\xCF\xCF\xCF\xD8\xCF\xCF\xCF\xCF";
  std::string line = "\xD4" + group;
  for (int i = 1; i < 6; ++i) line += "\xD8" + group;
  line.back() = '\xBE';
  return line;
}

constexpr const char* kLabels = "3.0                            0.0                           -3.0";
constexpr const char* kCwLabels = " 1.5                 .5       0.0        .5                 -1.5";

struct SpaceTone {
  uint8_t code;
  int column;
  const char* text;
};
constexpr SpaceTone kSpaceTones[] = {
    {ft980::kFskSwitch, 58, "2295 hz"},
    {ft980::kFsk170, 58, "2295 hz"},
    {ft980::kFsk425, 60, "2550 hz"},
    {ft980::kFsk850, 65, "2975 hz"},
};

std::string Padded(int value, int columns) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", columns, value);
  return text;
}

// A frequency in whole hertz in the display form dd.ddd.ddd: the tens of
// MHz blank when 0, then the MHz, and three digits after each point.
std::string HertzText(int64_t hz) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld.%03lld.%03lld", static_cast<long long>(hz / 1000000),
                static_cast<long long>(hz / 1000 % 1000), static_cast<long long>(hz % 1000));
  std::string s = text;
  if (s[0] == '0') s[0] = ' ';
  return s;
}

}  // namespace

FilterDisplayParameters FilterDisplayParametersFor(ModeCode mode) {
  switch (mode) {
    case ModeCode::Lsb: return {-2500, 35, 1, 21};
    case ModeCode::Usb: return {kUsbPassbandHz, 5, 1, 21};
    case ModeCode::Cww: return {kCwPassbandHz, 24, 2, 9};
    case ModeCode::Cwn: return {kCwnPassbandHz, 28, 2, 4};
    case ModeCode::Amw: return {6000, 3, 1, 55};
    case ModeCode::Amn: return {5000, 7, 1, 47};
    case ModeCode::Fsk: return {-2500, 41, 1, 21};
    case ModeCode::Fm: return {5000, 7, 1, 47};
  }
  return FilterDisplayParametersFor(ModeCode::Usb);
}

IfDisplay::Shown IfDisplay::NowShowing() const {
  const RadioStatus& r = radio_;
  return {r.operatingMode(), r.ifShift(), r.ifWidth(), r.fskShift(), filterModel_.state.bfoOffsetHz};
}

void IfDisplay::SelectDisplayWindow() {
  window_.Window(kLeft, kTop, kRight, kBottom);
  window_.SetBoxColours(kIfColours);
  palette_.colours.txColor = palette_.colours.box[kIfColours].text;
}

void IfDisplay::DrawIfDisplay() {
  parameters_ = FilterDisplayParametersFor(radio_.operatingMode());
  {
    SavedWindowState saved(window_);
    SelectDisplayWindow();
    window_.ClearWindow();
    DrawScale();
  }
  DrawPicture();
}

void IfDisplay::DrawScale() {
  const FilterDisplayParameters& p = parameters_;
  window_.GotoXY(kScaleColumn, kScaleRow);
  window_.Write(ScaleLine());
  window_.GotoXY(kLabelColumn, kLabelRow);
  window_.Write(radio_.cwMode ? kCwLabels : kLabels);
  // The centred passband, from one column before its top to one after.
  const uint8_t attr = window_.textAttr;
  window_.ReverseVideo();
  window_.GotoXY(p.startColumn + (p.passbandHz == kCwnPassbandHz ? 3 : 4), kLabelRow);
  window_.WriteChar(kPointsLeft);
  window_.Write(std::string(static_cast<size_t>(p.width + 1), '-'));
  window_.WriteChar(kPointsRight);
  window_.GotoXY(p.width / 2 + p.startColumn + 3, kLabelRow);
  window_.Write("norm");
  window_.textAttr = attr;
}

void IfDisplay::RedrawIfPicture() {
  if (!activeDisplays_.ifShown) return;
  // The scale and its mark were drawn for the parameters of another mode.
  if (FilterDisplayParametersFor(radio_.operatingMode()) != parameters_) {
    DrawIfDisplay();
    return;
  }
  DrawPicture();
}

void IfDisplay::RedrawWhenChanged() {
  if (!activeDisplays_.ifShown) return;
  if (!drawn_ || *drawn_ != NowShowing()) {
    RedrawIfPicture();
  } else if (radio_.fskMode && markDrawnFor_ != radio_.operatingFreq()) {
    WriteMarkReadout();
  }
}

void IfDisplay::DrawPicture() {
  SavedWindowState saved(window_);
  SelectDisplayWindow();
  window_.Window(kLeft, kTop, kRight, kPictureBottom);
  window_.ClearWindow();
  window_.Window(kLeft, kTop, kRight, kBottom);

  DrawPassband();
  DrawReadoutBlock();
  window_.GotoXY(32, 1);
  window_.Write("op freq");
  for (int row = kCarrierTop; row <= kScaleRow; ++row) window_.PutInWindow(kCarrierColumn, row, kCarrier);
  if (radio_.cwMode) DrawCwMarkers();
  markDrawnFor_.reset();
  if (radio_.fskMode) DrawFskMarkers();
  drawn_ = NowShowing();
}

// The passband: a skirt climbing to the right, the top, a skirt falling,
// each cut off at the window's edges.
void IfDisplay::DrawPassband() {
  const RadioStatus& r = radio_;
  const FilterDisplayParameters& p = parameters_;
  const int n = p.width;
  const int h = (r.ifShift() - IfFilters::kShiftCentre) * p.columnsPerStep;
  const int w = (r.ifWidth() - IfFilters::kWidthCentre) * p.columnsPerStep;
  // The FT-980 narrows from one side: the left skirt moves in below the
  // centre code, the right one above it.
  int sides = w <= 0 ? 6 : 0;
  int multiplier = 1;
  if (p.passbandHz == kCwPassbandHz) sides = w < 0 ? n : 2;
  if (p.passbandHz == kCwnPassbandHz) {
    sides = 0;
    multiplier = w < 0 ? 3 : 7;
  }
  const int narrowing = std::abs(static_cast<int>(std::trunc(w * multiplier * (n - sides) / 127.0)));
  const int top = std::max(n - narrowing, 0);
  const int left = p.startColumn + h;
  // The rising skirt starts here; columns left of the window are skipped.
  const int start = w >= 0 ? left : n + left - top;
  const int steps = std::min(top, 5) + (p.passbandHz == kCwnPassbandHz ? 1 : 0);

  if (!palette_.IsColour()) window_.HighIntensity();
  int column = std::max(start, 1);
  int row = kSkirtBottomRow;
  for (int i = 1; i <= steps; ++i) {
    if (start + i - 1 >= 1) {
      window_.PutInWindow(column, row, i == 4 && steps != 4 ? '\\' : '.');
      ++column;
    }
    if (i < steps) --row;
  }
  // The top, less what lies left of the window.
  const int topStart = start + steps;
  const int shown = std::max(top - std::max(0, 1 - topStart), 1);
  for (int i = 0; i < shown && column < kLastShapeColumn; ++i) window_.PutInWindow(column++, row, kDot);
  for (int j = steps; j >= 1 && column <= kLastShapeColumn; --j) {
    window_.PutInWindow(column++, row, j == 4 && steps != 4 ? '/' : '.');
    ++row;
  }
  window_.SetBoxColours(kIfColours);
}

// "Variable Filter (mode)" and the readout lines, at the right of the USB
// passband, otherwise at the left.
void IfDisplay::DrawReadoutBlock() {
  const bool usb = parameters_.passbandHz == kUsbPassbandHz;
  SavedWindowState saved(window_);
  if (usb) {
    window_.Window(kUsbReadoutLeft, kUsbReadoutTop, kUsbReadoutRight, kUsbReadoutBottom);
  } else {
    window_.Window(kReadoutLeft, kReadoutTop, kReadoutRight, kReadoutBottom);
  }
  window_.Write("Variable Filter (");
  window_.Write(ModeText(radio_.operatingMode()));
  window_.WriteLine(")");
  window_.WriteLine();
  WriteFilterReadout();
}

void IfDisplay::WriteFilterReadout() {
  const RadioStatus& r = radio_;
  window_.WriteLine("Band-pass " + Padded(FilterDisplayParametersFor(r.operatingMode()).passbandHz, 4) +
                    " hz");

  const int shift = r.ifShift();
  window_.SetHighlight(shift == 0 || shift == IfFilters::kShiftMax);
  window_.Write("Shift     " + Padded((shift - IfFilters::kShiftCentre) * 100, 4) + " hz");
  window_.SetHighlight(false);
  window_.WriteLine();

  const int width = r.ifWidth();
  window_.SetHighlight(width == 0 || width == IfFilters::kWidthMax);
  window_.Write("Width");
  // The way the skirt that moved in went: the left one to the right below
  // the centre code, the right one to the left above it.
  window_.WriteChar(width == IfFilters::kWidthCentre  ? ' '
                    : width < IfFilters::kWidthCentre ? kPointsRight
                                                      : kPointsLeft);
  char percent[16];
  std::snprintf(percent, sizeof percent, " %6.2f %%", (IfFilters::kWidthCentre - width) * 100.0 / 127);
  window_.Write(percent);
  window_.SetHighlight(false);
  window_.WriteLine();
}

void IfDisplay::DrawCwMarkers() {
  const int bfo = filterModel_.state.bfoOffsetHz;
  const int column = (bfo - 500) / 100 * 2 + 45;
  for (int row = 4; row <= 7; ++row) {
    window_.GotoXY(column, row);
    window_.Write("|");
  }
  window_.Write("bfo (" + std::to_string(bfo) + " hz)");
}

void IfDisplay::DrawFskMarkers() {
  for (int row = 3; row <= 7; ++row) window_.PutInWindow(kMarkColumn, row, kMarkLine);
  PutMarkReadout();
  window_.GotoXY(52, 2);
  window_.Write("mark");
  window_.GotoXY(48, 4);
  window_.Write("2125 hz");
  const uint8_t code = radio_.fskShift();
  for (const SpaceTone& tone : kSpaceTones) {
    if (tone.code != code) continue;
    window_.GotoXY(tone.column, 2);
    window_.Write("space");
    for (int row = 3; row <= 7; ++row) {
      window_.GotoXY(tone.column, row);
      window_.Write("|");
    }
    window_.GotoXY(tone.column + 1, 4);
    window_.Write(tone.text);
    break;
  }
}

// The operating frequency counts in 10 Hz; the mark lies a tone below it,
// in whole hertz.
void IfDisplay::PutMarkReadout() {
  const Bcd4Freq freq = radio_.operatingFreq();
  window_.GotoXY(kMarkReadoutColumn, kMarkReadoutRow);
  window_.Write(HertzText(static_cast<int64_t>(UnitsFromBcd(freq)) * 10 - kMarkToneHz));
  markDrawnFor_ = freq;
}

void IfDisplay::WriteMarkReadout() {
  if (!activeDisplays_.ifShown || !radio_.fskMode) return;
  SavedWindowState saved(window_);
  SelectDisplayWindow();
  PutMarkReadout();
}

void IfDisplay::ShowSignalBar() {
  if (!activeDisplays_.ifShown) return;
  SavedWindowState saved(window_);
  SelectDisplayWindow();
  window_.GotoXY(kSignalBarColumn, kSignalBarRow);
  for (int i = 0; i < 10; ++i) window_.WriteChar(kSignalBlock);
}

}  // namespace keldra
