// Where the parts of the frequency area stand, in the normal layout and in
// the big-digit layout. Every display that moves with the layout (the
// VFO/mode box and the RIT line, the clock, the link, control and AGC
// indicators, the frequency entry) reads its place here.
//
//                 normal                       big digits
//   digits        row 23, columns 2-11         big glyphs, columns 1-36 of rows 20-22
//   labels        box (1,22)-(17,24)           row 24 from column 6
//   RIT line      row 22, columns 19-36        row 22, columns 41-58
//   VfoModeBox    (19,23)-(36,24)              (41,23)-(58,24)
//   clock box     from (44,21)                 from (63,21)
//   COM/PC, FT980 rows 22-24, columns 65-80    rows 3-5, columns 65-80
#pragma once

namespace keldra {

class FrequencyLayout {
 public:
  static constexpr int kVfoModeBoxRow = 23;
  static constexpr int kVfoModeBoxWidth = 18;
  static constexpr int kRitRow = 22;
  static constexpr int kClockRow = 21;
  static constexpr int kIndicatorColumn = 70;

  constexpr explicit FrequencyLayout(bool bigDigits = false) : bigDigits_(bigDigits) {}

  constexpr bool bigDigits() const { return bigDigits_; }
  // The VfoModeBox's top-left cell; the RIT line starts in the same column.
  constexpr int VfoModeBoxColumn() const { return bigDigits_ ? 41 : 19; }
  constexpr int RitColumn() const { return VfoModeBoxColumn(); }
  constexpr int ClockColumn() const { return bigDigits_ ? 63 : 44; }
  // The first of the three rows of the COM/PC and FT980 boxes; the control
  // indicator stands on the row below it, the AGC indicator under that.
  constexpr int IndicatorTop() const { return bigDigits_ ? 3 : 22; }
  constexpr int ControlIndicatorRow() const { return IndicatorTop() + 1; }
  constexpr int AgcIndicatorRow() const { return IndicatorTop() + 2; }

 private:
  bool bigDigits_;
};

}  // namespace keldra
