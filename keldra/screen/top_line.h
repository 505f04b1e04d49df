// The top line (row 1): the notices of operations, in bright white on
// black, and the kept text (the menu entry in use) that stays there until a
// key that leaves the entry drops it.
#pragma once

#include <string>

#include "keldra/screen/cursor.h"
#include "keldra/screen/text_window.h"

namespace keldra {

class TopLine {
 public:
  TopLine(TextWindow& window, Cursor& cursor) : window_(window), cursor_(cursor) {}

  // The top line cleared, the cursor hidden; Open pushes the window state
  // first.
  void OpenTopLine();
  void SelectTopLine();
  // Cleared, unless a kept text stands there.
  void ClearTopLine();
  // The kept text forgotten and the top line cleared: the keys that leave
  // the menu entry behind.
  void DropKeptMessage();
  void RedrawKeptMessage();

  bool keptMessageSet = false;
  std::string keptMessage;

 private:
  TextWindow& window_;
  Cursor& cursor_;
};

}  // namespace keldra
