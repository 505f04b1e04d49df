// The filter model window, (25,2)-(53,13): where each mode's IF passband
// lies against the carrier, on a scale of 3 columns per kHz (+3 kHz at
// column 26, the carrier at column 35, -3 kHz at column 44; higher
// frequencies to the left), in the radio's own model (YAESU) or the
// program's (KELDRA, and its AFSK variant). The box of the current mode has
// a top edge of ▄, the box the KELDRA filters are aligned to (modeLock) is
// in the HamDial colour.
//
//   YAESU model, mode USB:
//      NORMAL  | OPERATION
//     ┌────────┼────────┐
//     │ AM/FM  |        │
//     ┌▄▄▄▄▄▄▄┐|┌───────┐
//     │USB    │|│    LSB│
//              |  ┌────┐
//            ┌───┐│ FSK│
//            │CW │
//
//     ╪══╧══╧══╪══╧══╧══╪
//    3 KHz     ^      -3 KHz
//      YAESU Filter Model
#pragma once

#include <string_view>

namespace keldra {

class ActiveDisplays;
class FilterModel;
class Palette;
class RadioStatus;
class RedrawSet;
class TextWindow;

// The name under the window: "  YAESU Filter Model", "  KELDRA Filter
// Model" or "KELDRA 'AFSK' Filter Model".
std::string_view FilterModelName(const FilterModel& filterModel);

class FilterModelDisplay {
 public:
  FilterModelDisplay(RedrawSet& redraw, RadioStatus& radio, Palette& palette, TextWindow& window,
                     FilterModel& filterModel, ActiveDisplays& activeDisplays);

  // Draws the window unless an active display covers rows 1-13; once drawn,
  // the mode display is no longer stale.
  void DrawFilterModel();
  // Back to the radio's own model: YAESU, no mode lock.
  void ClearFilterModel();

 private:
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  FilterModel& filterModel_;
  ActiveDisplays& activeDisplays_;
};

}  // namespace keldra
