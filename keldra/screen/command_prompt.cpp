/*
 * Draws the prompt for the transmitter's state and remembers which one it drew, so that
 * FollowTransmitter redraws just on a change.
 */
#include "keldra/screen/command_prompt.h"

namespace keldra {

void CommandPrompt::ShowCommandPrompt() {
  window_.RowsWindow(0);
  window_.NormalVideo();
  window_.HighIntensity();
  if (!activity_.continuousTxMonitor) cursor_.LineCursor();
  cursor_.RestoreCursor();
  shownTransmitting_ = radio_.transmitting;
  if (radio_.transmitting) {
    window_.ReverseVideo();
    window_.SetBlink(true);
    window_.Write("  << TX CMD >>  ");
    window_.NormalVideo();
  } else {
    // As long as the TX text, 16 characters, so it covers all of it.
    window_.Write("COMMAND >       ");
  }
}

void CommandPrompt::FollowTransmitter() {
  if (shownTransmitting_ == radio_.transmitting) return;
  SavedWindowState saved(window_);
  ShowCommandPrompt();
}

}  // namespace keldra
