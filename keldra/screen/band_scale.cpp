#include "keldra/screen/band_scale.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {

// Code page 437 characters of the scale.
constexpr char kScaleStart = '\xD4';  // ╘
constexpr char kScaleRun = '\xCF';    // ╧
constexpr char kScaleTick = '\xD8';   // ╪
constexpr char kScaleEnd = '\xBE';    // ╛
constexpr int kColumnsPerTick = 5;
constexpr std::string_view kAboveMark = "\xAE\xAE";  // ««
constexpr std::string_view kBelowMark = "\xAF\xAF";  // »»

// The pointer's characters.
constexpr uint8_t kPointer = 30;            // ▲
constexpr uint8_t kPointerTabs = 127;       // ⌂
constexpr uint8_t kPrintablePointer = 193;  // ┴
constexpr uint8_t kPrintableTabs = 207;     // ╧
constexpr uint8_t kPointerOutsideHam = 157;
constexpr uint8_t kSignalColour = 12;      // light red
constexpr uint8_t kSignalColourMono = 15;  // bright white

// How far the label's end stands right of the column it is written from:
// its characters less the backspaces that move it left.
int LabelWidth(std::string_view label) {
  int width = 0;
  for (char c : label) width += c == '\b' ? -1 : 1;
  return width;
}

}  // namespace

std::string BandScaleDisplay::TitleOf(uint8_t bandCode) {
  if (bandCode == kBandCodeGen) return " GEN ";
  if (bandCode >= 100 && bandCode <= 103) return " 10 M ";
  return " " + std::to_string(bandCode) + " M ";
}

void BandScaleDisplay::ResetScale() {
  pointerColumn = 0;
  dialColour_ = 'W';
  printable = false;
  slotOutsideHamBand = false;
}

void BandScaleDisplay::SelectBandWindow() {
  k_.window.Window(1, kTopRow, 80, kBottomRow);
  dialColour_ = k_.radio.hamSelected ? k_.palette.colours.hamDial : k_.palette.colours.genDial;
  k_.window.SetColourPair(dialColour_, 'k');
}

void BandScaleDisplay::DrawBandScale() {
  BandPlan& plan = k_.bandPlan;
  if (plan.bandCode != kBandCodeSuppressed) plan.DetermineBand();
  SavedWindowState saved(k_.window);
  SelectBandWindow();
  k_.window.ClearWindow();
  const BandScale& scale = plan.scale();

  std::string line(1, kScaleStart);
  for (int column = 1; column <= scale.columns; ++column)
    line += column % kColumnsPerTick == 0 ? kScaleTick : kScaleRun;
  line.back() = kScaleEnd;
  k_.window.GotoXY(scale.startColumn, kScaleRow);
  k_.window.Write(line);

  k_.window.GotoXY(scale.startColumn - 1, kLabelRow);
  k_.window.Write(scale.label);

  const std::string title = TitleOf(plan.entry().code);
  if (k_.radio.splitActive) {
    k_.window.GotoXY(scale.startColumn + 2, kTitleRow);
    k_.window.Write(title);
    DrawSplitTitle();
  } else {
    k_.window.GotoXY(scale.startColumn + (scale.columns + 1 - static_cast<int>(title.size())) / 2, kTitleRow);
    k_.window.Write(title);
  }
  DrawPointerRow();
  drawn_ = NowShowing();
}

BandScaleDisplay::Shown BandScaleDisplay::NowShowing() const {
  const BandPlan& plan = k_.bandPlan;
  const RadioStatus& r = k_.radio;
  Shown now{};
  ScaleShown& scale = now.scale;
  scale.bandCode = plan.bandCode;
  scale.bandIndex = BandIndexFor(r.operatingFreq(), r.hamSelected).value_or(plan.bandIndex());
  scale.hamSelected = r.hamSelected;
  scale.splitActive = r.splitActive;
  if (r.splitActive) {
    // The transmit side the title names.
    const bool rxm = r.selection() == Selection::RxM;
    scale.selection = static_cast<uint8_t>(r.selection());
    scale.vfoHamSelected = r.vfoHamSelected;
    scale.txFreq = r.FreqAt(!rxm               ? status::kMemoryFreq.position
                            : r.vfoHamSelected ? status::kHamVfoFreq.position
                                               : status::kGenVfoFreq.position);
    scale.txMode = static_cast<uint8_t>(rxm ? r.vfoMode() : r.memoryMode());
    scale.fskShift = r.fskShift();
  }
  scale.dialColour = r.hamSelected ? k_.palette.colours.hamDial : k_.palette.colours.genDial;
  scale.hiColor = k_.palette.colours.hiColor;
  PointerShown& pointer = now.pointer;
  pointer.operatingFreq = r.operatingFreq();
  pointer.tabsOn = r.tabsOn;
  pointer.printable = printable;
  pointer.slotOutsideHamBand = slotOutsideHamBand;
  pointer.signal = k_.link.agcMonitored && k_.async.CtsHigh(k_.link.commPort);
  return now;
}

void BandScaleDisplay::RedrawWhenChanged() {
  if (drawn_ != NowShowing()) DrawBandScale();
}

// "  S P L I T " and the transmit side: the VFO in RxM, the working memory
// in RxV, with its mode (and FSK shift).
void BandScaleDisplay::DrawSplitTitle() {
  const RadioStatus& r = k_.radio;
  k_.window.SetHighlight(true);
  k_.window.Write("  S P L I T ");
  k_.window.SetColourPair(dialColour_, 'k');
  ModeCode mode;
  if (r.selection() == Selection::RxM) {
    k_.window.Write(r.vfoHamSelected ? " Tx (HAM VFO) = " : " Tx (GEN VFO) = ");
    k_.frequencyDisplay.WriteFreq(r.vfoHamSelected ? status::kHamVfoFreq.position
                                                   : status::kGenVfoFreq.position);
    mode = r.vfoMode();
  } else {
    k_.window.Write(" Tx (MEM) = ");
    k_.frequencyDisplay.WriteFreq(status::kMemoryFreq.position);
    mode = r.memoryMode();
  }
  k_.window.Write(" (");
  k_.window.Write(ModeText(mode));
  k_.window.Write(")");
  if (mode == ModeCode::Fsk) k_.window.Write(" " + std::to_string(FskShiftHz(r.fskShift())));
}

void BandScaleDisplay::MovePointer() {
  const BandPlan& plan = k_.bandPlan;
  const RadioStatus& r = k_.radio;
  if (plan.bandCode != kBandCodeSuppressed) {
    const std::optional<int> band = BandIndexFor(r.operatingFreq(), r.hamSelected);
    if (band && *band != plan.bandIndex()) {
      DrawBandScale();
      return;
    }
  }
  SavedWindowState saved(k_.window);
  SelectBandWindow();
  DrawPointerRow();
  if (drawn_) drawn_->pointer = NowShowing().pointer;
}

uint8_t BandScaleDisplay::PointerGlyph() const {
  if (slotOutsideHamBand) return kPointerOutsideHam;
  const bool tabs = k_.radio.tabsOn;
  if (printable) return tabs ? kPrintableTabs : kPrintablePointer;
  return tabs ? kPointerTabs : kPointer;
}

// The pointer row on its own: cleared, the mark of a frequency off the
// scale, the pointer, and in split operation the receive side it points at.
void BandScaleDisplay::DrawPointerRow() {
  const RadioStatus& r = k_.radio;
  const BandPlan& plan = k_.bandPlan;
  const BandScale& scale = plan.scale();
  k_.window.GotoXY(1, kPointerRow);
  k_.window.ClearToEndOfLine();

  uint8_t c = plan.PointerColumn();
  if (c == kPointerAbove || c == kPointerBelow) {
    const int labelWidth = LabelWidth(scale.label);
    const bool above = c == kPointerAbove;
    k_.window.GotoXY(above ? scale.startColumn - 2 : scale.startColumn - 1 + labelWidth, kPointerRow);
    k_.window.SetHighlight(true);
    k_.window.Write(above ? kAboveMark : kBelowMark);
    k_.window.SetColourPair(dialColour_, 'k');
    c = above ? 0 : static_cast<uint8_t>(labelWidth - 2);
  }
  pointerColumn = c;

  const int column = scale.startColumn + c + (plan.bandIndex() == kGenBand ? 1 : 0);
  k_.window.GotoXY(column, kPointerRow);
  if (k_.link.agcMonitored && k_.async.CtsHigh(k_.link.commPort)) {
    const uint8_t colour = k_.palette.IsColour() ? kSignalColour : kSignalColourMono;
    k_.window.textAttr = static_cast<uint8_t>((k_.window.textAttr & 0xF0) | colour);
  }
  k_.window.WriteChar(PointerGlyph());
  k_.window.SetColourPair(dialColour_, 'k');
  if (r.splitActive) {
    k_.window.Write("Rx");
    k_.window.WriteChar(r.selection() == Selection::RxM ? 'M' : 'V');
  }
}

void BandScaleDisplay::TogglePrintable() {
  printable = !printable;
  DrawBandScale();
}

}  // namespace keldra
