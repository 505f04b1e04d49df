// The ways out: the Exit Options pop-up, the DOS shell and termination.
#include <string>

#include "keldra/keldra.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr std::string_view kExitLines[] = {
    "",
    " <CR> Release CAT Control of Radio - Return to DOS",
    "",
    "",
    " <X> Exit to DOS Shell - KELDRA remains intact in memory",
    "",
    " <Z> Exit (Leave Radio Captured) - Return to DOS",
    "     [KELDRA will be removed from memory]",
    "",
    " <ESC>  Abort Exit Procedure",
};
constexpr int kFirstDimLine = 6;  // the <Z> line
constexpr int kEscLine = 9;
}  // namespace

void MainLoop::OfferExitOptions() {
  k_.window.ClearMessageLine();
  k_.window.Write("Exit Procedure Requested");
  ScopedPopup popup(k_.popups, 13, 8, 73, 19, k_.palette.colours.box[1], 2, " Exit Options ");
  k_.window.ClearWindow();
  for (int line = 0; line < static_cast<int>(std::size(kExitLines)); ++line) {
    if (!k_.exchange.inControl && line == kFirstDimLine) k_.window.LowIntensity();
    if (!k_.exchange.inControl && line == kEscLine && !k_.palette.IsColour()) k_.window.HighIntensity();
    k_.window.GotoXY(1, line + 1);
    k_.window.Write(kExitLines[line]);
  }
  for (;;) {
    k_.keys.ReadCommandKey();
    uint8_t key = k_.keys.lastKeyExtended ? 0 : k_.keys.lastKey;
    switch (key) {
      case platform::ch::kEsc:
        popup.Close();
        k_.messages.ShowMessage(MessageCode::OperatorAborted);
        keyCode = 0;
        return;
      case 'X':
        popup.Close();
        k_.window.Write("- Enter DOS shell");
        RunDosShell();
        k_.window.ClearWindow();
        keyCode = 255;
        return;
      case 'Z':
        popup.Close();
        if (!k_.exchange.inControl) k_.messages.ShowMessage(MessageCode::NotInControl);
        TerminateProgram();
      case platform::ch::kEnter:
        if (k_.exchange.inControl) {
          k_.activity.quietMessages = true;
          k_.link.ReleaseControl();
        }
        k_.async.SetRts(k_.link.commPort, false);
        k_.async.SetDtr(k_.link.commPort, false);
        k_.async.SetOut1(k_.link.commPort, false);
        k_.async.SetOut2(k_.link.commPort, false);
        TerminateProgram();
      default: k_.messages.ShowMessage(MessageCode::InvalidCommand);
    }
  }
}

void MainLoop::RunDosShell() {
  platform::Machine& m = k_.machine;
  SavedWindowState saved(k_.window);
  SaveScreen();
  k_.window.FullScreenWindow();
  k_.window.ClearWindow();
  k_.cursor.RestoreCursor();
  k_.window.WriteLine("KELDRA will remain totaly intact in memory.");
  k_.window.WriteLine("If you have enough memory you can now execute another program provided it");
  k_.window.WriteLine("DOES NOT USE PORT " + std::to_string(k_.link.commPort) + "!");
  k_.window.WriteLine();
  k_.window.WriteLine("At any time from the DOS prompt type EXIT to return to KELDRA...");
  int error = m.RunCommandProcessor();
  if (error != 0) {
    k_.window.Write("Unable to enter DOS [DOS Error # " + std::to_string(error) + "]  ");
    k_.window.Write(" <Press any key to continue> ");
    k_.keys.ReadCommandKey();
  } else {
    m.dos.ChangeDirectory(startDirectory);
  }
  RestoreScreen();
}

void MainLoop::TerminateProgram(int exitStatus) {
  platform::Machine& m = k_.machine;
  if (k_.popups.OpenLargePopups() + k_.popups.OpenSmallPopups() > 0) k_.popups.ClosePopup();
  k_.window.SetBoxColours(255);
  k_.window.FullScreenWindow();
  k_.window.ClearMessageLine();
  k_.window.Write("KELDRA Program Terminated");
  m.Delay(1000);
  // Setting the mode clears the screen; the saved picture goes back on it.
  SaveScreen();
  m.video.mode = savedVideoMode;
  RestoreScreen();
  k_.window.FullScreenWindow();
  k_.window.GotoXY(1, 25);
  k_.cursor.savedCursorStart = savedCursorStart;
  k_.cursor.savedCursorEnd = savedCursorEnd;
  k_.cursor.RestoreCursor();
  k_.async.ClosePort(k_.link.commPort);
  m.Exit(exitStatus);
}

void MainLoop::SaveScreen() {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      screenSave[(row - 1) * 80 + column - 1] = k_.machine.video.Get(column, row);
    }
  }
}

void MainLoop::RestoreScreen() {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      k_.machine.video.Put(column, row, screenSave[(row - 1) * 80 + column - 1]);
    }
  }
}

}  // namespace keldra
