// What the radio operations have the displays draw at once, as they act:
// the band scale after a band or tab change, its pointer after a frequency
// change, the clarifier's row when the clarifier goes off. The screen
// implements it; an operation sees only this.
#pragma once

namespace keldra {

class RadioView {
 public:
  // The band determined again and its scale drawn whole, with the pointer.
  virtual void DrawBandScale() = 0;
  // The pointer row drawn again for the operating frequency (a new band
  // gets its scale).
  virtual void MoveBandPointer() = 0;
  // The clarifier's row of the frequency area blank.
  virtual void ClearRitRow() = 0;

 protected:
  ~RadioView() = default;
};

}  // namespace keldra
