/*
 * Puts the prompt at the window's current row in bright normal video; both texts are 16 characters
 * wide, so either one fully covers the other.
 */
#include "keldra/screen/command_prompt.h"

namespace keldra {

void CommandPrompt::ShowCommandPrompt() {
  window_.RowsWindow(0);
  window_.NormalVideo();
  window_.HighIntensity();
  if (!activity_.continuousTxMonitor) cursor_.LineCursor();
  cursor_.RestoreCursor();
  if (radio_.transmitting) {
    window_.ReverseVideo();
    window_.SetBlink(true);
    window_.Write("  << TX CMD >>  ");
    window_.NormalVideo();
  } else {
    window_.Write("COMMAND >       ");
  }
}

}  // namespace keldra
