/*
 * Tunes to a time signal, waits for a key and restores the setup, saying so on the top line.
 */
#include "keldra/dialogues/time_signal.h"

#include "keldra/radio/setup.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/text_window.h"

namespace keldra {

void TimeSignal::ListenTimeSignal(bool alternate) {
  setups_.TuneTimeSignal(alternate);
  keys_.WaitForKey();
  // Reading the key here keeps it from being taken as a command afterwards.
  keys_.ReadCommandKey();
  setups_.RestoreSetup();
  SavedWindowState saved(window_);
  window_.FullScreenWindow();
  window_.GotoXY(1, 1);
  window_.ClearToEndOfLine();
  window_.Write("Setup restored...");
}

}  // namespace keldra
