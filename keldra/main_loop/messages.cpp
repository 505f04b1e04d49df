/*
 * Puts the program's messages on the screen: a code is looked up in a table row whose prefix,
 * effect and pause decide what is written and how long it stands. Two effects leave the message
 * line for a window of their own, one of which ends the program. I/O errors and the in-control
 * mark have separate entry points. All of it works through the shared Keldra object, so window
 * state changed here has to be put back for the next writer.
 */
#include "keldra/main_loop/messages.h"

#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr char kSeparator = '\0';
constexpr int kMessagePauseMs = 2000;

// An empty item still gets its separator, so {"A", "", "B"} becomes A, two separators, B, and the
// blank line survives.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (auto line : lines) {
    if (!first) text += kSeparator;
    first = false;
    text += line;
  }
  return text;
}
}  // namespace

Messages::Messages(Keldra& keldra) : k_(keldra) {}

// Quiet mode returns before the row is even looked up, so it also holds back the two window
// effects: a communication failure reported then does not end the program here.
void Messages::ShowMessage(MessageCode code) {
  if (k_.activity.quietMessages) return;
  const MessageRow& row = MessageRowOf(code);
  k_.window.PushWindowState();
  if (k_.palette.IsColour()) {
    k_.window.SetTextLetter(k_.palette.colours.hiColor);
    k_.window.SetBackgroundLetter('k');
  } else {
    k_.window.textAttr = 0x07;
  }
  k_.window.ClearMessageLine();
  if (row.prefix) {
    k_.window.Write("ERROR - ");
    k_.window.WriteChar(bellCharacter);
  }
  if (row.userFile) {
    k_.window.SetBlink(true);
    k_.window.Write("Error In User File? Check ");
    k_.window.SetBlink(false);
  }
  switch (row.effect) {
    case MessageEffect::Text: k_.window.Write(row.text); break;
    case MessageEffect::TextClearingTheRest:
      k_.window.Write(row.text);
      k_.window.ClearToEndOfLine();
      break;
    case MessageEffect::BlinkingPrinter:
      k_.window.SetBlink(true);
      k_.window.Write("P R I N T E R  E R R O R");
      k_.window.SetBlink(false);
      k_.window.Write(row.text);
      break;
    case MessageEffect::BlinkingText:
      k_.window.SetBlink(true);
      k_.window.Write(row.text);
      k_.window.SetBlink(false);
      break;
    case MessageEffect::FileNameFirst:
      k_.window.Write(k_.currentFileName);
      k_.window.Write(row.text);
      break;
    case MessageEffect::FailureWindow:
      CommunicationFailed();  // ends the program
      return;
    // NotInControl pops the state pushed above, so returning here rather than breaking keeps
    // pushes and pops paired.
    case MessageEffect::NotInControlWindow: NotInControl(); return;
  }
  const bool pause = row.pause == MessagePause::Always ||
                     (row.pause == MessagePause::WithMonitor && k_.activity.continuousTxMonitor);
  if (pause) k_.machine.Delay(kMessagePauseMs);
  k_.window.PopWindowState();
}

// The three bells take a second each and two more seconds follow, so the window stands for five
// seconds before the program ends with the failure status.
void Messages::CommunicationFailed() {
  // The transmitter must not stay keyed through the window.
  k_.link.DropKeyLines();
  k_.window.RowsWindow(18);
  k_.window.ReverseVideo();
  k_.window.ClearWindow();
  k_.popups.WriteCentred(Lines({"Computer/FT-980 COMMUNICATION FAILED - ABORTING", "", "",
                        "< ***POSSIBLE INTERFACE HARDWARE PROBLEM*** >", "", "< **OR PC PORT CONFLICT** >"}));
  k_.window.GotoXY(34, 12);
  k_.window.SetBlink(true);
  k_.window.Write("\?\?\?! COM");
  k_.window.WriteChar(static_cast<uint8_t>('0' + k_.link.commPort % 10));
  k_.window.Write(" !???");
  k_.window.SetBlink(false);
  for (int bell = 0; bell < 3; ++bell) {
    k_.window.WriteChar(7);
    k_.machine.Delay(1000);
  }
  k_.machine.Delay(2000);
  k_.mainLoop.TerminateProgram(platform::kExitFailure);
}

// Call only with a window state pushed, because the pop near the end takes the caller's.
void Messages::NotInControl() {
  k_.window.RowsWindow(20);
  k_.window.ReverseVideo();
  k_.window.ClearWindow();
  k_.popups.WriteCentred(Lines({"Computer NOT in control of FT-980!", "", "", "INITIATE", "",
                        "INTERFACE FAILURE? LOW FT-980 BATTERY?", "", "", "(Or AltX To Exit)"}));
  // Cleared before the indicator is drawn, since the drawing reads this flag to choose the
  // blinking X.
  k_.exchange.inControl = false;
  ShowControlIndicator();
  k_.window.PopWindowState();
  k_.window.NormalVideo();
}

// Callers learn from ioErrorShown whether an error was shown; a zero result leaves it false and
// writes nothing.
void Messages::ReportIoError() {
  ioErrorShown = false;
  int result = k_.machine.dos.TakeResult();
  if (result == 0) return;
  k_.window.Write(IoErrorText(result, k_.currentFileName));
  k_.window.WriteLine();
  k_.window.Write(" <Press any key to continue> ");
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  ioErrorShown = true;
  // The name goes only after the error text has used it.
  if (result == 5) k_.currentFileName.clear();
}

void Messages::NotAvailableYet(std::string_view what) {
  SavedWindowState saved(k_.window);
  k_.window.ClearMessageLine();
  k_.window.Write(std::string(what) + ": not available in this version yet");
}

void Messages::ShowControlIndicator() {
  const FrequencyLayout& layout = k_.frequencyDisplay.layout();
  // The big-digit display hides the indicator behind an active display.
  if (layout.bigDigits() && k_.activeDisplays.activeDisplayShown) return;
  SavedWindowState saved(k_.window);
  if (k_.palette.IsColour()) {
    k_.window.SetBoxColours(2);
  } else {
    k_.window.textAttr = 0x0F;
  }
  k_.window.FullScreenWindow();
  const int row = layout.ControlIndicatorRow();
  k_.window.GotoXY(FrequencyLayout::kIndicatorColumn, row);
  if (k_.exchange.inControl) {
    if (!k_.palette.IsColour()) k_.window.ReverseVideo();
    k_.window.Write("\xAF\xEF\xAE");
    k_.agcIndicator.DrawAgcIndicator();
  } else {
    k_.window.Write("\xAF \xAE");
    // One column on from the start is the blank between the two marks, so the X lands there and
    // blinks alone.
    k_.window.GotoXY(FrequencyLayout::kIndicatorColumn + 1, row);
    k_.window.SetBlink(true);
    k_.window.Write("X");
    k_.window.SetBlink(false);
  }
}

}  // namespace keldra
