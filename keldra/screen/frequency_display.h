// The frequency area of the main screen, rows 20-24: the operating
// frequency (in the OP FREQ box, or in big digits), the VfoModeBox with the
// VFO kind or memory channel and the mode, the RIT line with the clarifier
// offset; in both layouts (frequency_layout.h). Also the writers the other
// displays and the frequency operations share: the frequency in its display
// form and the clarifier readout.
//
// Normal layout, HAM VFO on USB with the receive clarifier at +250 Hz:
//
//   row 22   "  O P   F R E Q  " RIT Rx> +  250 Hz
//   row 23    14.250.000          Vfo > HAM
//   row 24      └Mhz  └Khz        Mode> USB
#pragma once

#include <cstdint>
#include <string_view>

#include "keldra/screen/big_digits.h"
#include "keldra/screen/frequency_layout.h"

namespace keldra {

class ClockDisplay;
class FilterModel;
class LinkIndicator;
class Palette;
class RadioStatus;
class TextWindow;

class FrequencyDisplay {
 public:
  FrequencyDisplay(RadioStatus& radio, Palette& palette, TextWindow& window, ClockDisplay& clock,
                   LinkIndicator& linkIndicator, FilterModel& filterModel);

  // --- the layout
  const FrequencyLayout& layout() const { return layout_; }
  // Moves the VfoModeBox, the RIT line, the clock and the indicators to the
  // big-digit places (on) or back; draws nothing (BIGFREQNUM= uses this
  // before anything is drawn, Alt-F2 with a full redraw).
  void SetBigDigitLayout(bool on) { layout_ = FrequencyLayout(on); }

  // --- the area
  // Clears the area and the big-digit indicator place, then draws the COM/PC
  // and FT980 boxes, the clock box, the OP FREQ box and the VfoModeBox frame.
  void RedrawFrequencyArea();
  // The window (1,20)-(80,24) cleared in the current attribute.
  void ClearFrequencyArea();
  // The OP FREQ box (normal) or the MHz and kHz marks under the big digits.
  void DrawOperatingFrequencyBox();
  // " Vfo >" and " Mode>", the ">" blinking while the KELDRA filter model is
  // active.
  void DrawVfoModeFrame();
  // The frequency digits, the VFO kind or the memory channel, the mode (and
  // the FSK shift) and the RIT line, from the radio state. Run every pass of
  // the main loop while control is held: it writes the same cells each
  // time, so only what changed reaches the terminal.
  void UpdateFrequencyAndVfoMode();
  // A scan that tunes faster than the digits can be read shows
  // " S C A N  O N  " in their place, or blanks the big digits;
  // ShowDigitsAgain brings them back with the box around them.
  void ShowScanOn();
  void ShowDigitsAgain();

  // --- the RIT line (row 22 from the VfoModeBox column, 18 cells)
  // Cleared; with the clarifier on, its state and the offset.
  void WriteRitRow();
  void ClearRitRow();

  // --- writers at the cursor of the current window, in its attribute
  // The frequency at a status position as dd.ddd.ddd (a blank for a tens of
  // MHz digit of 0).
  void WriteFreq(int position);
  // The clarifier offset from its base: "   0", " +  250 Hz", "  -250 Hz",
  // or "10k Limit" / "-10k Limit" highlighted at the radio's limit.
  void WriteClarifierOffset();

  // --- big digits, in the look the flags below give
  void DrawBigGlyph(char ch);
  // 8 BCD digits (BcdDigits of a Bcd4Freq).
  void DrawBigFrequency(std::string_view digits);

  // Set by scanning while a scan or a menu step runs: big digits light red,
  // the AGC indicator blinking.
  bool scanning = false;
  // Set by frequency entry while it rewrites single big digits.
  bool bigDigitErase = false;

 private:
  BigDigitLook Look() const { return {scanning, bigDigitErase}; }
  // Colour pair Box2, reverse video on a monochrome screen.
  void BoxColours();
  void WriteModeMark();
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  ClockDisplay& clock_;
  LinkIndicator& linkIndicator_;
  FilterModel& filterModel_;
  FrequencyLayout layout_;
};

}  // namespace keldra
