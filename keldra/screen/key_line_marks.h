// The marks of the key lines at the top of the line window (row 20,
// columns 65-80): "↑RTS" at column 1 and "↑DTR" at column 9 while the line
// is high, blanks while it is low. Drawn the moment a line changes, and
// again with the frequency area.
#pragma once

#include "keldra/link/key_line_view.h"

namespace keldra {

class Link;
class TextWindow;

class KeyLineMarks : public KeyLineView {
 public:
  KeyLineMarks(TextWindow& window, Link& link) : window_(window), link_(link) {}

  void KeyLineChanged(KeyLine line, bool high) override;
  // The marks of the lines that are high, for a frequency area drawn anew.
  void DrawKeyLineIndicators();

 private:
  TextWindow& window_;
  Link& link_;
};

}  // namespace keldra
