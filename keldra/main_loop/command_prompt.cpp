/*
 * Writes the prompt for the current transmit state; both texts are 16 characters wide, so either
 * one fully covers the other when the state changes.
 */
#include "keldra/main_loop/command_prompt.h"

#include "keldra/keldra.h"

namespace keldra {

void ShowCommandPrompt(Keldra& k) {
  k.window.RowsWindow(0);
  k.window.NormalVideo();
  k.window.HighIntensity();
  if (!k.activity.continuousTxMonitor) k.cursor.LineCursor();
  k.cursor.RestoreCursor();
  if (k.radio.transmitting) {
    k.window.ReverseVideo();
    k.window.SetBlink(true);
    k.window.Write("  << TX CMD >>  ");
    k.window.NormalVideo();
  } else {
    k.window.Write("COMMAND >       ");
  }
}

}  // namespace keldra
