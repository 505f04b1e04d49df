/*
 * Draws the command prompt, blinking in reverse video during transmission; both texts are 16
 * characters wide, so each fully covers the other.
 */
#include "keldra/frame/command_prompt.h"

#include "keldra/keldra.h"

namespace keldra {

void ShowCommandPrompt(Keldra& k) {
  Screen& s = k.screen;
  s.RowsWindow(0);
  s.NormalVideo();
  s.HighIntensity();
  if (!k.radio.continuousTxMonitor) s.LineCursor();
  s.RestoreCursor();
  if (k.radio.transmitting) {
    s.ReverseVideo();
    s.SetBlink(true);
    s.Write("  << TX CMD >>  ");
    s.NormalVideo();
  } else {
    s.Write("COMMAND >       ");
  }
}

}  // namespace keldra
