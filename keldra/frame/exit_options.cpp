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
// Indexes count from 0, so 6 is the seventh entry. The dimming starts there and carries on through
// the lines after it.
constexpr int kFirstDimLine = 6;  // the <Z> line
constexpr int kEscLine = 9;
}  // namespace

// Runs the exit menu until a key settles it. Esc and X return to the program with keyCode set; Z
// and Enter end in TerminateProgram.
void Frame::OfferExitOptions() {
  Screen& s = k_.screen;
  s.ClearMessageLine();
  s.Write("Exit Procedure Requested");
  ScopedPopup popup(s, 13, 8, 73, 19, s.colours.box[1], 2, " Exit Options ");
  s.ClearWindow();
  for (int line = 0; line < static_cast<int>(std::size(kExitLines)); ++line) {
    if (!k_.radio.inControl && line == kFirstDimLine) s.LowIntensity();
    // On a monochrome screen the Esc line is brightened again, since aborting stays possible
    // without control.
    if (!k_.radio.inControl && line == kEscLine && !s.IsColour()) s.HighIntensity();
    s.GotoXY(1, line + 1);
    s.Write(kExitLines[line]);
  }
  for (;;) {
    s.ReadCommandKey();
    // An extended key becomes 0 and falls to the default case; otherwise one whose code equals a
    // letter here would count as that choice.
    uint8_t key = s.lastKeyExtended ? 0 : s.lastKey;
    switch (key) {
      case platform::ch::kEsc:
        popup.Close();
        k_.messages.ShowMessage(MessageCode::OperatorAborted);
        keyCode = 0;
        return;
      case 'X':
        popup.Close();
        s.Write("- Enter DOS shell");
        RunDosShell();
        s.ClearWindow();
        keyCode = 255;
        return;
      case 'Z':
        popup.Close();
        if (!k_.radio.inControl) k_.messages.ShowMessage(MessageCode::NotInControl);
        TerminateProgram();
      case platform::ch::kEnter:
        // Control is given back before the four port lines are lowered, while the link can still
        // carry the release.
        if (k_.radio.inControl) {
          k_.radio.quietMessages = true;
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

void Frame::RunDosShell() {
  Screen& s = k_.screen;
  platform::Machine& m = k_.machine;
  SavedWindowState saved(s);
  // Saved before the window is cleared, because the shell and its programs write over the whole
  // screen.
  SaveScreen();
  s.FullScreenWindow();
  s.ClearWindow();
  s.RestoreCursor();
  s.WriteLine("KELDRA will remain totaly intact in memory.");
  s.WriteLine("If you have enough memory you can now execute another program provided it");
  // The port stays open during the shell, so another program using it would disturb the link.
  s.WriteLine("DOES NOT USE PORT " + std::to_string(k_.link.commPort) + "!");
  s.WriteLine();
  s.WriteLine("At any time from the DOS prompt type EXIT to return to KELDRA...");
  int error = m.RunCommandProcessor();
  // The wait for a key lets the error be read before RestoreScreen paints over it.
  if (error != 0) {
    s.Write("Unable to enter DOS [DOS Error # " + std::to_string(error) + "]  ");
    s.Write(" <Press any key to continue> ");
    s.ReadCommandKey();
  } else {
    // DOS keeps the current directory across programs, so a CD typed in the shell would otherwise
    // still hold here.
    m.dos.ChangeDirectory(startDirectory);
  }
  RestoreScreen();
}

void Frame::TerminateProgram(int exitStatus) {
  Screen& s = k_.screen;
  platform::Machine& m = k_.machine;
  // Enter arrives with the Exit Options pop-up still open, while Z has closed it already, hence
  // the count first.
  if (s.OpenLargePopups() + s.OpenSmallPopups() > 0) s.ClosePopup();
  s.SetBoxColours(255);
  s.FullScreenWindow();
  s.ClearMessageLine();
  s.Write("KELDRA Program Terminated");
  m.Delay(1000);
  // Setting the mode clears the screen; the saved picture goes back on it.
  SaveScreen();
  m.video.mode = savedVideoMode;
  RestoreScreen();
  s.FullScreenWindow();
  s.GotoXY(1, 25);
  // Frame's saved cursor shape has to replace the Screen's before RestoreCursor puts it in force.
  s.savedCursorStart = savedCursorStart;
  s.savedCursorEnd = savedCursorEnd;
  s.RestoreCursor();
  // The port is closed before Exit, as nothing after that call would run.
  k_.async.ClosePort(k_.link.commPort);
  m.Exit(exitStatus);
}

// Copies the 80 by 25 screen row by row. Coordinates start at 1 and the index at 0: column 1 of
// row 2 goes to 80, the last cell to 1999. There is one buffer, so each save replaces the one
// before.
void Frame::SaveScreen() {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      screenSave[(row - 1) * 80 + column - 1] = k_.machine.video.Get(column, row);
    }
  }
}

// Uses the same index as SaveScreen and needs a save made beforehand; the buffer is left
// unchanged.
void Frame::RestoreScreen() {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      k_.machine.video.Put(column, row, screenSave[(row - 1) * 80 + column - 1]);
    }
  }
}

}  // namespace keldra
