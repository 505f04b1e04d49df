// The AGC indicator under the control indicator: "AGC" while the program
// watches the AGC interface's signal line (CTS), blinking while a scan
// runs; three blanks otherwise.
#pragma once

namespace keldra {

class ActiveDisplays;
class FrequencyDisplay;
class Link;
class Palette;
class TextWindow;

class AgcIndicator {
 public:
  AgcIndicator(Palette& palette, TextWindow& window, FrequencyDisplay& frequencyDisplay, Link& link,
               ActiveDisplays& activeDisplays);

  // Column 70 of row 24, or of row 5 in the big-digit layout (where an
  // active display hides it).
  void DrawAgcIndicator();

 private:
  Palette& palette_;
  TextWindow& window_;
  FrequencyDisplay& frequencyDisplay_;
  Link& link_;
  ActiveDisplays& activeDisplays_;
};

}  // namespace keldra
