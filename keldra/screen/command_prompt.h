// The command prompt at the left end of row 25: "COMMAND >" or, while the
// transmitter is keyed, a blinking "<< TX CMD >>".
#pragma once

#include "keldra/link/activity.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/text_window.h"

namespace keldra {

class CommandPrompt {
 public:
  CommandPrompt(const Activity& activity, const RadioStatus& radio, TextWindow& window, Cursor& cursor)
      : activity_(activity), radio_(radio), window_(window), cursor_(cursor) {}

  void ShowCommandPrompt();
  // Draws the prompt again when the one shown says otherwise of the
  // transmitter (dropped at the end, with no pass to come); the window in
  // use stays as it was.
  void FollowTransmitter();

 private:
  bool shownTransmitting_ = false;
  const Activity& activity_;
  const RadioStatus& radio_;
  TextWindow& window_;
  Cursor& cursor_;
};

}  // namespace keldra
