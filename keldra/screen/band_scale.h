// The band scale in the band window (rows 14-19): the title of the band,
// its label and dial scale, and the pointer under the operating frequency,
// in the HAM or GEN dial colour on black. 40 m with the tabs on, 7.150 MHz:
//
//   row 1                         40 M
//   row 3   7.3                 7.2                 7.1                 7.0
//   row 5    ╘════╪════╪════╪════╪════╪════╪════╪════╪════╪════╪════╪════╛
//   row 6                             ⌂
//
// Above the band's high edge the pointer stands at the scale's left end
// after "««"; below its low edge at the label's right end before "»»". In
// split operation the title moves left for "  S P L I T " and the transmit
// side, and the pointer carries "Rx" and M or V. The printable form (Alt-A,
// PRINTKNOB=YES) draws the pointer as a ┴, or a ╧ with the tabs on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "keldra/link/frequency_text.h"

namespace keldra {

class Async;
class BandPlan;
class FrequencyDisplay;
class Link;
class Palette;
class RadioStatus;
class TextWindow;

class BandScaleDisplay {
 public:
  // The band window's rows, and the rows of the scale within it.
  static constexpr int kTopRow = 14;
  static constexpr int kBottomRow = 19;
  static constexpr int kTitleRow = 1;
  static constexpr int kLabelRow = 3;
  static constexpr int kScaleRow = 5;
  static constexpr int kPointerRow = 6;

  BandScaleDisplay(RadioStatus& radio, Palette& palette, TextWindow& window,
                   FrequencyDisplay& frequencyDisplay, Async& async, Link& link, BandPlan& bandPlan)
      : radio_(radio),
        palette_(palette),
        window_(window),
        frequencyDisplay_(frequencyDisplay),
        async_(async),
        link_(link),
        bandPlan_(bandPlan) {}

  // Start values: pointer at column 0, the dial colour W, the printable form
  // off.
  void ResetScale();
  // Determines the band (unless another display holds the window) and draws
  // the whole scale with its pointer.
  void DrawBandScale();
  // Draws the pointer row again for the present frequency; a frequency that
  // has moved into another band gets that band's scale.
  void MovePointer();
  // Alt-A: the printable form on or off, and the scale drawn again.
  void TogglePrintable();
  // Draws the scale again when what it shows (band, frequency, tabs, split,
  // colours) differs from what it showed when last drawn; each pass of the
  // main loop asks, so whatever moved the radio is followed.
  void RedrawWhenChanged();

  // The printable form of the pointer (PRINTKNOB=YES, Alt-A).
  bool printable = false;
  // A recalled slot lies outside the ham band: the pointer shows it.
  bool slotOutsideHamBand = false;
  // The pointer's column relative to the scale's start, as last drawn.
  uint8_t pointerColumn = 0;

  // The title over the scale: " GEN ", " 10 M ", " 40 M ".
  static std::string TitleOf(uint8_t bandCode);

 private:
  // What the scale shows: the title, label and scale, and the pointer row.
  struct ScaleShown {
    uint8_t bandCode;
    int bandIndex;
    bool hamSelected;
    bool splitActive;
    uint8_t selection;
    bool vfoHamSelected;
    Bcd4Freq txFreq;
    uint8_t txMode;
    uint8_t fskShift;
    char dialColour;
    char hiColor;
    bool operator==(const ScaleShown&) const = default;
  };
  struct PointerShown {
    Bcd4Freq operatingFreq;
    bool tabsOn;
    bool printable;
    bool slotOutsideHamBand;
    bool signal;
    bool operator==(const PointerShown&) const = default;
  };
  struct Shown {
    ScaleShown scale;
    PointerShown pointer;
    bool operator==(const Shown&) const = default;
  };
  Shown NowShowing() const;

  // The band window selected in the dial colour (HAM or GEN) on black.
  void SelectBandWindow();
  void DrawSplitTitle();
  void DrawPointerRow();
  uint8_t PointerGlyph() const;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  FrequencyDisplay& frequencyDisplay_;
  Async& async_;
  Link& link_;
  BandPlan& bandPlan_;
  char dialColour_ = 'W';
  std::optional<Shown> drawn_;  // none before the first drawing
};

}  // namespace keldra
