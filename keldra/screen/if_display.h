// The IF filter display, one of the active displays of rows 1-13: the
// radio's IF passband for the mode against a kHz scale, moving with the IF
// shift and narrowing with the IF width, the carrier as a line, the BFO in
// CW and the mark and space tones in FSK, and a readout of the passband,
// the shift in Hz and the width in per cent. Window (2,3)-(79,12) in the
// colours of Box6; USB, centred, as it stands on the screen:
//
//   row  3                                 op freq                  Variable Filter (USB)
//   row  5          .∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙.   │                     Band-pass 2500 hz
//   row  6         \                       /  │                     Shift        0 hz
//   row  7        .                         . │                     Width    0.00 %
//   row  8       .                           .│
//   row  9      .                             │
//   row 10      ╘╧╧╧╧╪╧╧╧╧╪╧╧╧╧╪╧╧╧╧╪╧╧╧╧╪╧╧╧╧│╧╧╧╧╪╧╧╧╧╪╧╧╧╧╪╧╧╧╧╪╧╧╧╧╪╧╧╧╛
//   row 11    3.0   «--------norm----------» 0.0                           -3.0
//
// Higher frequencies stand to the left: 100 Hz a column (50 Hz in CW). The
// display's own keys are a dialogue; the rules by which it comes and goes
// are the active displays'.
#pragma once

#include <cstdint>
#include <optional>

#include "keldra/link/cat_line.h"

namespace keldra {

class ActiveDisplays;
class FilterModel;
class Palette;
class RadioStatus;
class TextWindow;

// Where a mode's passband is drawn.
struct FilterDisplayParameters {
  int passbandHz;      // the label, signed: negative below the carrier
  int startColumn;     // the passband's left column with the shift centred
  int columnsPerStep;  // per step of shift or width
  int width;           // the top of the passband, in columns
  bool operator==(const FilterDisplayParameters&) const = default;
};
FilterDisplayParameters FilterDisplayParametersFor(ModeCode mode);

class IfDisplay {
 public:
  IfDisplay(RadioStatus& radio, Palette& palette, TextWindow& window, FilterModel& filterModel,
            ActiveDisplays& activeDisplays)
      : radio_(radio),
        palette_(palette),
        window_(window),
        filterModel_(filterModel),
        activeDisplays_(activeDisplays) {}

  // The whole display for the radio's mode: the window cleared, the scale,
  // its labels and the centred-passband mark, then the picture.
  void DrawIfDisplay();
  // The passband, the markers and the readouts (rows 3-9) drawn again;
  // nothing unless the display is shown. A mode drawn on another scale gets
  // the whole display.
  void RedrawIfPicture();
  // What the display shows brought up to date with the radio: the picture
  // after a change of mode, shift, width, FSK shift or BFO, the mark
  // readout alone after a frequency change in FSK. Nothing unless shown.
  void RedrawWhenChanged();
  // In FSK, the on-air mark frequency (the operating frequency less
  // 2125 Hz) above the mark tone; nothing unless shown.
  void WriteMarkReadout();
  // Ten blocks over the passband while a scan holds on a signal.
  void ShowSignalBar();

  // The readout's lines at the cursor of the current window, each ended
  // with a new line and highlight off: "Band-pass", "Shift" (highlighted at
  // its limits) and "Width" (highlighted at its limits) for the radio's mode.
  void WriteFilterReadout();

 private:
  // What the picture was drawn from.
  struct Shown {
    ModeCode mode;
    uint8_t ifShift, ifWidth, fskShift;
    int bfoOffsetHz;
    bool operator==(const Shown&) const = default;
  };
  Shown NowShowing() const;
  // Inside the display's window in its colours, the highlight-off colour
  // the window's own text colour until the caller's state comes back.
  void SelectDisplayWindow();
  void DrawScale();
  void DrawPicture();
  void DrawPassband();
  void DrawReadoutBlock();
  void DrawCwMarkers();
  void DrawFskMarkers();
  void PutMarkReadout();

  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  FilterModel& filterModel_;
  ActiveDisplays& activeDisplays_;
  FilterDisplayParameters parameters_ = FilterDisplayParametersFor(ModeCode::Usb);
  std::optional<Shown> drawn_;
  std::optional<Bcd4Freq> markDrawnFor_;
};

}  // namespace keldra
