// The status image as numbers (Alt-S): the 148 positions the radio last
// reported, in decimal from row 16 of the working area, left for the
// operator to read until the next key.
#pragma once

namespace keldra {

class RadioStatus;
class RedrawSet;
class TextWindow;

class StatusDump {
 public:
  StatusDump(RedrawSet& redraw, RadioStatus& radio, TextWindow& window)
      : redraw_(redraw), radio_(radio), window_(window) {}

  void DumpStatus();

 private:
  RedrawSet& redraw_;
  RadioStatus& radio_;
  TextWindow& window_;
};

}  // namespace keldra
