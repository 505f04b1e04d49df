// The ways out: the Exit Options pop-up, the DOS shell and termination.
#include <string>

#include "keldra/config/config.h"
#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/control_capture.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/command_prompt.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/filter_model_display.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menus.h"
#include "keldra/store/slots.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// Draws a menu of exits, waits for a key that picks one and carries it out. Esc and the shell go
// back to the main loop, while the two other choices run into TerminateProgram, which never
// returns. The shell and the termination both park the picture in the single screenSave buffer, so
// a save has to be restored before the next one overwrites it.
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
// Index into kExitLines, counted from 0; the row in the window is one more.
constexpr int kFirstDimLine = 6;  // the <Z> line
constexpr int kEscLine = 9;
}  // namespace

// An invalid key shows the error and leaves the pop-up open for another try.
KeyResult MainLoop::OfferExitOptions() {
  window_.ClearMessageLine();
  window_.Write("Exit Procedure Requested");
  // Rows 8 to 19 less the frame leave ten rows, just enough for the ten strings of kExitLines.
  ScopedPopup popup(popups_, 13, 8, 73, 19, palette_.colours.box[1], 2, " Exit Options ");
  window_.ClearWindow();
  for (int line = 0; line < static_cast<int>(std::size(kExitLines)); ++line) {
    if (!exchange_.inControl && line == kFirstDimLine) window_.LowIntensity();
    if (!exchange_.inControl && line == kEscLine && !palette_.IsColour()) window_.HighIntensity();
    window_.GotoXY(1, line + 1);
    window_.Write(kExitLines[line]);
  }
  for (;;) {
    keys_.ReadCommandKey();
    // An extended key's code may equal a letter or Esc, so it becomes 0, which matches no case and
    // ends as an invalid command.
    uint8_t key = keys_.lastKeyExtended ? 0 : keys_.lastKey;
    switch (key) {
      case platform::ch::kEsc:
        popup.Close();
        messages_.ShowMessage(MessageCode::OperatorAborted);
        return KeyResult::EndPassQuietly;
      case 'X':
        // Closed before the shell starts, so that SaveScreen keeps the picture without the pop-up.
        popup.Close();
        window_.Write("- Enter DOS shell");
        RunDosShell();
        window_.ClearWindow();
        return KeyResult::Handled;
      case 'Z':
        popup.Close();
        // Only a notice: the program ends all the same.
        if (!exchange_.inControl) messages_.ShowMessage(MessageCode::NotInControl);
        // No break is needed, since TerminateProgram is noreturn and control cannot run on into
        // the Enter case.
        MainLoop::TerminateProgram(platform::kExitChosen);
      case platform::ch::kEnter:
        if (exchange_.inControl) {
          activity_.quietMessages = true;
          // Handing the radio back needs the serial link, so it comes before the lines drop and
          // the port closes.
          controlCapture_.ReleaseControl();
        }
        async_.SetRts(link_.commPort, false);
        async_.SetDtr(link_.commPort, false);
        async_.SetOut1(link_.commPort, false);
        async_.SetOut2(link_.commPort, false);
        MainLoop::TerminateProgram(platform::kExitChosen);
      default: messages_.ShowMessage(MessageCode::InvalidCommand);
    }
  }
}

void MainLoop::RunDosShell() {
  platform::Machine& m = machine_;
  // Taken before FullScreenWindow changes the window, and held until the picture is back.
  SavedWindowState saved(window_);
  SaveScreen();
  window_.FullScreenWindow();
  window_.ClearWindow();
  cursor_.RestoreCursor();
  window_.WriteLine("KELDRA will remain totaly intact in memory.");
  window_.WriteLine("If you have enough memory you can now execute another program provided it");
  window_.WriteLine("DOES NOT USE PORT " + std::to_string(link_.commPort) + "!");
  window_.WriteLine();
  window_.WriteLine("At any time from the DOS prompt type EXIT to return to KELDRA...");
  int error = m.RunCommandProcessor();
  if (error != 0) {
    window_.Write("Unable to enter DOS [DOS Error # " + std::to_string(error) + "]  ");
    window_.Write(" <Press any key to continue> ");
    // RestoreScreen would wipe the error text at once, so a key is awaited first.
    keys_.ReadCommandKey();
  } else {
    // The operator may have changed directory in the shell.
    m.dos.ChangeDirectory(startDirectory);
  }
  RestoreScreen();
}

void MainLoop::TerminateProgram(int exitStatus) {
  platform::Machine& m = machine_;
  // The transmitter drops as the end begins, not when the port closes;
  // the picture left behind shows it dropped.
  link_.DropKeyLines();
  commandPrompt_.FollowTransmitter();
  // The Enter way arrives here with its pop-up still open; the Z way has closed its own.
  if (popups_.OpenLargePopups() + popups_.OpenSmallPopups() > 0) popups_.ClosePopup();
  window_.SetBoxColours(255);
  window_.FullScreenWindow();
  window_.ClearMessageLine();
  window_.Write("KELDRA Program Terminated");
  m.Delay(1000);
  // Setting the mode clears the screen; the saved picture goes back on it.
  SaveScreen();
  m.video.mode = savedVideoMode;
  RestoreScreen();
  window_.FullScreenWindow();
  window_.GotoXY(1, 25);
  // RestoreCursor works from these fields, so they first take the shape found at start-up.
  cursor_.savedCursorStart = savedCursorStart;
  cursor_.savedCursorEnd = savedCursorEnd;
  cursor_.RestoreCursor();
  async_.ClosePort(link_.commPort);
  m.Exit(exitStatus);
}

void MainLoop::SaveScreen() {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Rows and columns count from 1, the array from 0: row 2, column 1 goes to 80, and row 25,
      // column 80 to 1999, the last cell.
      screenSave[(row - 1) * 80 + column - 1] = machine_.video.Get(column, row);
    }
  }
}

// Needs an earlier SaveScreen and the same index formula; it puts back cells only, not the cursor
// or the window.
void MainLoop::RestoreScreen() {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      machine_.video.Put(column, row, screenSave[(row - 1) * 80 + column - 1]);
    }
  }
}

}  // namespace keldra
