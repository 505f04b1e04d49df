// The start-up sequence of keldra: start values, title screen, port choice,
// configuration, port opening, capture, restore of the setup found there,
// the first drawing of the main screen, then the main loop for ever.
#include "keldra/keldra.h"
#include "platform/pc_keys.h"
#include "suite_version.h"

namespace keldra {

Frame::Frame(Keldra& keldra) : k_(keldra) {}

void Frame::RunStartup() {
  Screen& s = k_.screen;
  platform::Machine& m = k_.machine;

  // Start values of every subsystem.
  s.Start();
  k_.clock.Start();
  k_.radio.ResetOperatingState();
  k_.bandPlan.ResetBandState();
  k_.exchange.ResetExchange();
  k_.link.ResetLinkState();
  k_.config.Reset();
  k_.menus.Reset();
  k_.memoryFiles.Reset();
  k_.async.Start();
  k_.slots.ClearAllSlots();
  k_.slotTable.pseudo = false;
  k_.messages.bellCharacter = 7;
  keyCode = 0;
  pendingScanCode = 0;

  // Where we started, how the screen was, a clean screen.
  startDirectory = m.dos.CurrentDirectory();
  s.HideCursor();
  savedCursorStart = s.savedCursorStart;
  savedCursorEnd = s.savedCursorEnd;
  savedVideoMode = m.video.mode;
  s.textAttr = 0x07;
  s.FullScreenWindow();
  s.ClearWindow();
  s.adapter.directWrite = true;
  k_.radio.inControl = false;
  k_.frequencyDisplay.SetBigDigitLayout(false);

  // Title screen and the first key.
  s.Window(1, 1, 80, 24);
  s.ClearWindow();
  ShowTitleScreen();
  s.ClearMessageLine();
  s.Write(" <Press any key to continue> ");
  s.Write("\b\b");
  s.Write(" or Alt X to exit>");
  s.WaitForKey();
  s.ReadCommandKey();
  s.ClearWindow();

  // Port choice or the way out before anything is opened.
  if (s.lastKey == platform::ch::kCtrlP && !s.lastKeyExtended) {
    k_.link.ChoosePort();
    if (k_.link.linkFailed) OfferExitOptions();
  } else if (s.lastKey == platform::scan::kAltX) {
    OfferExitOptions();
    m.Exit(0);
  }

  // Configuration, then the port.
  k_.config.ReadConfigFile();
  k_.filterModel.state.retuneStep = k_.filterModel.state.bfoOffsetHz / 10;
  s.HideCursor();
  s.RowsWindow(20);
  s.HighIntensity();
  s.ClearWindow();

  // Probe and open the port, capture control.
  k_.link.BringUpLink();
  if (!k_.radio.inControl) k_.messages.ShowMessage(MessageCode::CommunicationFailed);
  // The memory file KELDRA.CFG named goes into the radio now. Otherwise a
  // radio found on a memory channel is offered the channel, in the memory
  // display; one that was under outside control is left as it is.
  if (k_.memoryFiles.memoryLoadPending) {
    k_.memoryFiles.LoadAtCapture();
  } else if (k_.radio.memorySelected && !k_.radio.foundInExtControl) {
    k_.activeDisplays.OfferChannelAtCapture();
  }
  k_.memoryFiles.CancelPendingLoad();
  // The File: prompt offers no name from before the capture.
  k_.menus.state.lastLoadedName.clear();

  // Put the radio back as it was found.
  k_.radio.savedSetup = k_.radio.setupA;
  k_.setups.RestoreSetup();

  // The main screen, and the radio's own tabs off: the program keeps
  // its own band limits. The band table holds its defaults since the start
  // values, with the tabs the configuration set on top.
  s.NumLockOff();
  k_.clock.DrawClockBox();
  k_.bandScale.DrawBandScale();
  if (k_.frequencyDisplay.layout().bigDigits()) FullRedraw();
  k_.frequencyDisplay.DrawOperatingFrequencyBox();
  k_.link.DrawLinkIndicator();
  k_.messages.ShowControlIndicator();
  k_.tabs.SetTabs(false);

  for (;;) RunMainPass();
}

void Frame::ShowTitleScreen() {
  Screen& s = k_.screen;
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
  s.Window(1, 1, 80, 19);
  s.NormalVideo();
  s.ClearWindow();
  for (const auto& line : kTitle) {
    s.NormalVideo();
    if (line.look == TitleLine::Highlight) {
      if (s.IsColour()) {
        s.SetTextLetter(s.colours.hiColor);
      } else {
        s.HighIntensity();
      }
    } else if (line.look == TitleLine::Reverse && !s.IsColour()) {
      s.ReverseVideo();
    }
    s.GotoXY(line.column, line.row);
    s.Write(line.text);
  }
  s.NormalVideo();
}

}  // namespace keldra
