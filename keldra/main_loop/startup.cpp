// The start-up sequence of keldra: start values, title screen, port choice,
// configuration, port opening, capture, restore of the setup found there,
// the first drawing of the main screen, then the main loop for ever.
#include "keldra/keldra.h"
#include "platform/pc_keys.h"
#include "suite_version.h"

namespace keldra {

MainLoop::MainLoop(Keldra& keldra) : k_(keldra) {}

void MainLoop::StartScreen() {
  k_.palette.Start();
  k_.sound.soundOn = true;
  k_.window.Start();
  k_.popups.Start();
  k_.keys.Start();
  k_.cursor.Start();
}

void MainLoop::RunStartup() {
  platform::Machine& m = k_.machine;

  // Start values of every subsystem.
  StartScreen();
  k_.clock.Start();
  k_.radio.ResetOperatingState();
  k_.activity = Activity{};
  k_.bandPlan.ResetBandState();
  k_.exchange.ResetExchange();
  k_.link.ResetLinkState();
  k_.config.Reset();
  k_.menus.Reset();
  k_.memoryFiles.Reset();
  k_.async.Start();
  k_.slots.ClearAllSlots();
  k_.slots.table.pseudo = false;
  k_.messages.bellCharacter = 7;
  keyCode = 0;
  pendingScanCode = 0;

  // Where we started, how the screen was, a clean screen.
  startDirectory = m.dos.CurrentDirectory();
  k_.cursor.HideCursor();
  savedCursorStart = k_.cursor.savedCursorStart;
  savedCursorEnd = k_.cursor.savedCursorEnd;
  savedVideoMode = m.video.mode;
  k_.window.textAttr = 0x07;
  k_.window.FullScreenWindow();
  k_.window.ClearWindow();
  k_.palette.adapter.directWrite = true;
  k_.exchange.inControl = false;
  k_.frequencyDisplay.SetBigDigitLayout(false);

  // Title screen and the first key.
  k_.window.Window(1, 1, 80, 24);
  k_.window.ClearWindow();
  ShowTitleScreen();
  k_.window.ClearMessageLine();
  k_.window.Write(" <Press any key to continue> ");
  k_.window.Write("\b\b");
  k_.window.Write(" or Alt X to exit>");
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  k_.window.ClearWindow();

  // Port choice or the way out before anything is opened.
  if (k_.keys.lastKey == platform::ch::kCtrlP && !k_.keys.lastKeyExtended) {
    k_.link.ChoosePort();
    if (k_.link.linkFailed) OfferExitOptions();
  } else if (k_.keys.lastKey == platform::scan::kAltX) {
    OfferExitOptions();
    m.Exit(0);
  }

  // Configuration, then the port.
  k_.config.ReadConfigFile();
  k_.filterModel.state.retuneStep = k_.filterModel.state.bfoOffsetHz / 10;
  k_.cursor.HideCursor();
  k_.window.RowsWindow(20);
  k_.window.HighIntensity();
  k_.window.ClearWindow();

  // Probe and open the port, capture control.
  k_.link.BringUpLink();
  if (!k_.exchange.inControl) k_.messages.ShowMessage(MessageCode::CommunicationFailed);
  // The memory file KELDRA.CFG named goes into the radio now. Otherwise a
  // radio found on a memory channel is offered the channel, in the memory
  // display; one that was under outside control is left as it is.
  if (k_.memoryFiles.memoryLoadPending) {
    k_.memoryFiles.LoadAtCapture();
  } else if (k_.radio.memorySelected && !k_.link.foundInExtControl) {
    k_.activeDisplays.OfferChannelAtCapture();
  }
  k_.memoryFiles.CancelPendingLoad();
  // The File: prompt offers no name from before the capture.
  k_.menus.state.lastLoadedName.clear();

  // Put the radio back as it was found.
  k_.setups.savedSetup = k_.setups.setupA;
  k_.setups.RestoreSetup();

  // The main screen, and the radio's own tabs off: the program keeps
  // its own band limits. The band table holds its defaults since the start
  // values, with the tabs the configuration set on top.
  k_.keys.NumLockOff();
  k_.clock.DrawClockBox();
  k_.bandScale.DrawBandScale();
  if (k_.frequencyDisplay.layout().bigDigits()) FullRedraw();
  k_.frequencyDisplay.DrawOperatingFrequencyBox();
  k_.link.DrawLinkIndicator();
  k_.messages.ShowControlIndicator();
  k_.tabs.SetTabs(false);

  for (;;) RunMainPass();
}

void MainLoop::ShowTitleScreen() {
  struct TitleLine {
    int row;
    int column;
    std::string_view text;
    enum { Normal, Highlight, Reverse } look;
  };
  static const std::string kVersionLine = "V E R S I O N  " + std::string(suite::kVersion);
  const TitleLine kTitle[] = {
      {3, 33, "K E L D R A", TitleLine::Highlight},
      {5, 31, "COMPUTER CONTROL", TitleLine::Normal},
      {6, 27, "For The YAESU(tm) FT-980", TitleLine::Normal},
      {8, 29, kVersionLine, TitleLine::Highlight},
      {9, 34, "Sep 1992", TitleLine::Normal},
      {15, 19, "No Warranties Provided - Express or Implied", TitleLine::Normal},
      {18, 24, " THIS PROGRAM DEFAULTS TO COM 1 ", TitleLine::Reverse},
      {19, 1, "     Use ^p Now or Rely On The KELDRA.CFG File To Use Ports 2 thru 4! ", TitleLine::Reverse},
  };
  k_.window.Window(1, 1, 80, 19);
  k_.window.NormalVideo();
  k_.window.ClearWindow();
  for (const auto& line : kTitle) {
    k_.window.NormalVideo();
    if (line.look == TitleLine::Highlight) {
      if (k_.palette.IsColour()) {
        k_.window.SetTextLetter(k_.palette.colours.hiColor);
      } else {
        k_.window.HighIntensity();
      }
    } else if (line.look == TitleLine::Reverse && !k_.palette.IsColour()) {
      k_.window.ReverseVideo();
    }
    k_.window.GotoXY(line.column, line.row);
    k_.window.Write(line.text);
  }
  k_.window.NormalVideo();
}

}  // namespace keldra
