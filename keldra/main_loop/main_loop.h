// The spine of keldra: the start-up sequence, one pass of the main loop, the
// title screen, the Exit Options, the DOS shell and termination.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "platform/video.h"

namespace keldra {

class Keldra;

class MainLoop {
 public:
  explicit MainLoop(Keldra& keldra);

  [[noreturn]] void RunStartup();
  // Start values of the screen layer: the adapter, the colours, no pop-up
  // or saved window, the cursor shape found now.
  void StartScreen();
  void RunMainPass();
  // The frequency area drawn anew with the radio's values and the
  // indicators (after capture, a layout change, new frame colours).
  void FullRedraw();
  void ShowTitleScreen();
  void OfferExitOptions();
  void RunDosShell();
  // Ends the program: kExitChosen when the operator ended it, kExitFailure
  // when a failure did.
  [[noreturn]] void TerminateProgram(int exitStatus = platform::kExitChosen);

  uint8_t keyCode = 0;
  uint8_t pendingScanCode = 0;
  int savedVideoMode = 3;
  uint8_t savedCursorStart = 6;
  uint8_t savedCursorEnd = 7;
  std::string startDirectory;
  std::array<platform::Cell, 80 * 25> screenSave{};

 private:
  // Rows 1-20 as the main screen has them, after text scrolled them.
  void RedrawWorkArea();
  void SaveScreen();
  void RestoreScreen();
  Keldra& k_;
};

}  // namespace keldra
