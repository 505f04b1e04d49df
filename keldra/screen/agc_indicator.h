// The AGC indicator under the control indicator: "AGC" while the program
// watches the AGC interface's signal line (CTS), blinking while a scan
// runs; three blanks otherwise.
#pragma once

namespace keldra {

class Keldra;

class AgcIndicator {
 public:
  explicit AgcIndicator(Keldra& keldra);

  // Column 70 of row 24, or of row 5 in the big-digit layout (where an
  // active display hides it).
  void DrawAgcIndicator();

 private:
  Keldra& k_;
};

}  // namespace keldra
