/*
 * Draws the band window in two depths: the whole scale, or the pointer row alone. DrawBandScale
 * has the band plan settle the band, writes scale, label, title and pointer, then keeps a snapshot
 * of what it showed. RedrawWhenChanged compares that snapshot with the present state, while
 * MovePointer redraws just the pointer row unless the frequency has entered another band. The
 * title and pointer helpers write into the window and dial colour that SelectBandWindow has set,
 * so it must run before them.
 */
#include "keldra/screen/band_scale.h"

#include "keldra/link/async.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/band_plan.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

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
  // Codes 100 to 103 share one title: 102 gives " 10 M ", while 40 falls through to " 40 M ".
  if (bandCode >= 100 && bandCode <= 103) return " 10 M ";
  return " " + std::to_string(bandCode) + " M ";
}

void BandScaleDisplay::ResetScale() {
  // Nothing is drawn here; a changed printable or slot flag shows up in the next
  // RedrawWhenChanged.
  pointerColumn = 0;
  dialColour_ = 'W';
  printable = false;
  slotOutsideHamBand = false;
}

void BandScaleDisplay::SelectBandWindow() {
  window_.Window(1, kTopRow, 80, kBottomRow);
  // Kept in a member because the helpers return to this colour after a highlight or a signal
  // colour.
  dialColour_ = radio_.hamSelected ? palette_.colours.hamDial : palette_.colours.genDial;
  window_.SetColourPair(dialColour_, 'k');
}

void BandScaleDisplay::DrawBandScale() {
  BandPlan& plan = bandPlan_;
  if (plan.bandCode != kBandCodeSuppressed) plan.DetermineBand();
  SavedWindowState saved(window_);
  SelectBandWindow();
  window_.ClearWindow();
  const BandScale& scale = plan.scale();

  std::string line(1, kScaleStart);
  // The line is one character longer than scale.columns. With 10 columns the ticks fall at 5 and
  // 10, and the one at 10 then becomes the end piece.
  for (int column = 1; column <= scale.columns; ++column)
    line += column % kColumnsPerTick == 0 ? kScaleTick : kScaleRun;
  line.back() = kScaleEnd;
  window_.GotoXY(scale.startColumn, kScaleRow);
  window_.Write(line);

  window_.GotoXY(scale.startColumn - 1, kLabelRow);
  window_.Write(scale.label);

  const std::string title = TitleOf(plan.entry().code);
  if (radio_.splitActive) {
    window_.GotoXY(scale.startColumn + 2, kTitleRow);
    window_.Write(title);
    DrawSplitTitle();
  } else {
    // Centred over the columns + 1 characters of the scale: 60 columns and a title of 6 characters
    // give an offset of (61 - 6) / 2 = 27.
    window_.GotoXY(scale.startColumn + (scale.columns + 1 - static_cast<int>(title.size())) / 2, kTitleRow);
    window_.Write(title);
  }
  DrawPointerRow();
  // Taken last, once the plan holds the new band code; an earlier snapshot could differ at the
  // next comparison and cause a needless drawing.
  drawn_ = NowShowing();
}

BandScaleDisplay::Shown BandScaleDisplay::NowShowing() const {
  const BandPlan& plan = bandPlan_;
  const RadioStatus& r = radio_;
  // Zeroed so that outside split the transmit fields compare equal and changes on that side cause
  // no redraw.
  Shown now{};
  ScaleShown& scale = now.scale;
  scale.bandCode = plan.bandCode;
  // Looked up from the frequency, since the plan keeps its old index until the next DetermineBand.
  scale.bandIndex = BandIndexFor(r.operatingFreq(), r.hamSelected).value_or(plan.bandIndex());
  scale.hamSelected = r.hamSelected;
  scale.splitActive = r.splitActive;
  if (r.splitActive) {
    // The transmit side the title names.
    const bool rxm = r.selection() == Selection::RxM;
    scale.selection = static_cast<uint8_t>(r.selection());
    scale.vfoHamSelected = r.vfoHamSelected;
    // These choices mirror DrawSplitTitle; if the two part ways, the title can go stale unnoticed.
    scale.txFreq = r.FreqAt(!rxm               ? status::kMemoryFreq.position
                            : r.vfoHamSelected ? status::kHamVfoFreq.position
                                               : status::kGenVfoFreq.position);
    scale.txMode = static_cast<uint8_t>(rxm ? r.vfoMode() : r.memoryMode());
    scale.fskShift = r.fskShift();
  }
  // Read from the palette, not from dialColour_, which would still hold the colour of the last
  // drawing.
  scale.dialColour = r.hamSelected ? palette_.colours.hamDial : palette_.colours.genDial;
  scale.hiColor = palette_.colours.hiColor;
  PointerShown& pointer = now.pointer;
  pointer.operatingFreq = r.operatingFreq();
  pointer.tabsOn = r.tabsOn;
  pointer.printable = printable;
  pointer.slotOutsideHamBand = slotOutsideHamBand;
  pointer.signal = link_.agcMonitored && async_.CtsHigh(link_.commPort);
  return now;
}

void BandScaleDisplay::RedrawWhenChanged() {
  // An empty drawn_ differs from any snapshot, so the first call draws.
  if (drawn_ != NowShowing()) DrawBandScale();
}

// "  S P L I T " and the transmit side: the VFO in RxM, the working memory
// in RxV, with its mode (and FSK shift).
void BandScaleDisplay::DrawSplitTitle() {
  const RadioStatus& r = radio_;
  window_.SetHighlight(true);
  window_.Write("  S P L I T ");
  window_.SetColourPair(dialColour_, 'k');
  ModeCode mode;
  if (r.selection() == Selection::RxM) {
    window_.Write(r.vfoHamSelected ? " Tx (HAM VFO) = " : " Tx (GEN VFO) = ");
    frequencyDisplay_.WriteFreq(r.vfoHamSelected ? status::kHamVfoFreq.position
                                                 : status::kGenVfoFreq.position);
    mode = r.vfoMode();
  } else {
    window_.Write(" Tx (MEM) = ");
    frequencyDisplay_.WriteFreq(status::kMemoryFreq.position);
    mode = r.memoryMode();
  }
  window_.Write(" (");
  window_.Write(ModeText(mode));
  window_.Write(")");
  if (mode == ModeCode::Fsk) window_.Write(" " + std::to_string(FskShiftHz(r.fskShift())));
}

void BandScaleDisplay::MovePointer() {
  const BandPlan& plan = bandPlan_;
  const RadioStatus& r = radio_;
  if (plan.bandCode != kBandCodeSuppressed) {
    const std::optional<int> band = BandIndexFor(r.operatingFreq(), r.hamSelected);
    // A frequency that belongs to no band keeps the present scale.
    if (band && *band != plan.bandIndex()) {
      DrawBandScale();
      return;
    }
  }
  SavedWindowState saved(window_);
  SelectBandWindow();
  DrawPointerRow();
  // The scale half stays as last drawn, so a changed title or colour still brings a full redraw.
  if (drawn_) drawn_->pointer = NowShowing().pointer;
}

uint8_t BandScaleDisplay::PointerGlyph() const {
  // Tested first: this glyph overrides both the tabs and the printable form.
  if (slotOutsideHamBand) return kPointerOutsideHam;
  const bool tabs = radio_.tabsOn;
  if (printable) return tabs ? kPrintableTabs : kPrintablePointer;
  return tabs ? kPointerTabs : kPointer;
}

// The pointer row on its own: cleared, the mark of a frequency off the
// scale, the pointer, and in split operation the receive side it points at.
void BandScaleDisplay::DrawPointerRow() {
  const RadioStatus& r = radio_;
  const BandPlan& plan = bandPlan_;
  const BandScale& scale = plan.scale();
  window_.GotoXY(1, kPointerRow);
  window_.ClearToEndOfLine();

  uint8_t c = plan.PointerColumn();
  if (c == kPointerAbove || c == kPointerBelow) {
    const int labelWidth = LabelWidth(scale.label);
    const bool above = c == kPointerAbove;
    // The label starts at startColumn - 1. With startColumn 10 and a label width of 62 it ends at
    // column 70, the low mark takes 71 and 72, and the pointer stands at 10 + 60 = 70.
    window_.GotoXY(above ? scale.startColumn - 2 : scale.startColumn - 1 + labelWidth, kPointerRow);
    window_.SetHighlight(true);
    window_.Write(above ? kAboveMark : kBelowMark);
    window_.SetColourPair(dialColour_, 'k');
    c = above ? 0 : static_cast<uint8_t>(labelWidth - 2);
  }
  pointerColumn = c;

  // GEN stands one column further right, which pointerColumn leaves out: 31 is kept, but the glyph
  // goes to startColumn + 32.
  const int column = scale.startColumn + c + (plan.bandIndex() == kGenBand ? 1 : 0);
  window_.GotoXY(column, kPointerRow);
  if (link_.agcMonitored && async_.CtsHigh(link_.commPort)) {
    const uint8_t colour = palette_.IsColour() ? kSignalColour : kSignalColourMono;
    // Replaces the foreground and keeps the background: 0x0B becomes 0x0C on a colour display.
    window_.textAttr = static_cast<uint8_t>((window_.textAttr & 0xF0) | colour);
  }
  window_.WriteChar(PointerGlyph());
  // Limits the signal colour to the pointer itself; the receive side follows in the dial colour.
  window_.SetColourPair(dialColour_, 'k');
  if (r.splitActive) {
    window_.Write("Rx");
    window_.WriteChar(r.selection() == Selection::RxM ? 'M' : 'V');
  }
}

void BandScaleDisplay::TogglePrintable() {
  printable = !printable;
  DrawBandScale();
}

}  // namespace keldra
