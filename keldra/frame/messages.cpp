/*
 * Writes messages over the running screen and puts the window state back afterwards. ShowMessage
 * looks up a row for the code and lets its fields choose prefix, effect and pause; two effects
 * leave the message line for a larger window, one of which ends the program. ReportIoError takes
 * the pending DOS result and waits for a key. ShowControlIndicator draws from the shared
 * radio.inControl flag, so that flag has to be set before it is called.
 */
#include "keldra/frame/messages.h"

#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {
constexpr char kSeparator = '\0';
constexpr int kMessagePauseMs = 2000;

// Separators go between items only, and an empty item still counts as a row: {"A", "", "B"}
// becomes A, two NULs, B. The flag is used instead of testing for empty text so that a leading
// empty item is kept as well. The result must travel with its length, since a C string would end
// at the first NUL.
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

void Messages::ShowMessage(MessageCode code) {
  // Quiet mode returns before the switch, so it also suppresses the failure window and the program
  // exit behind it.
  if (k_.radio.quietMessages) return;
  const MessageRow& row = MessageRowOf(code);
  Screen& s = k_.screen;
  // Each path that returns to the caller must pop this once: the end of this method, or
  // NotInControl for its own window.
  s.PushWindowState();
  if (s.IsColour()) {
    s.SetTextLetter(s.colours.hiColor);
    s.SetBackgroundLetter('k');
  } else {
    s.textAttr = 0x07;
  }
  s.ClearMessageLine();
  if (row.prefix) {
    s.Write("ERROR - ");
    s.WriteChar(bellCharacter);
  }
  if (row.userFile) {
    s.SetBlink(true);
    s.Write("Error In User File? Check ");
    s.SetBlink(false);
  }
  switch (row.effect) {
    case MessageEffect::Text: s.Write(row.text); break;
    case MessageEffect::TextClearingTheRest:
      s.Write(row.text);
      s.ClearToEndOfLine();
      break;
    case MessageEffect::BlinkingPrinter:
      s.SetBlink(true);
      s.Write("P R I N T E R  E R R O R");
      s.SetBlink(false);
      s.Write(row.text);
      break;
    case MessageEffect::BlinkingText:
      s.SetBlink(true);
      s.Write(row.text);
      s.SetBlink(false);
      break;
    case MessageEffect::FileNameFirst:
      s.Write(k_.currentFileName);
      s.Write(row.text);
      break;
    case MessageEffect::FailureWindow:
      CommunicationFailed();  // ends the program
      return;
    case MessageEffect::NotInControlWindow: NotInControl(); return;
  }
  // The pause comes before the pop, so the text stays up for its two seconds. WithMonitor rows
  // wait only while the continuous transmit monitor runs.
  const bool pause = row.pause == MessagePause::Always ||
                     (row.pause == MessagePause::WithMonitor && k_.radio.continuousTxMonitor);
  if (pause) k_.machine.Delay(kMessagePauseMs);
  s.PopWindowState();
}

void Messages::CommunicationFailed() {
  Screen& s = k_.screen;
  // The transmitter must not stay keyed through the window.
  k_.link.DropKeyLines();
  s.RowsWindow(18);
  s.ReverseVideo();
  s.ClearWindow();
  s.WriteCentred(Lines({"Computer/FT-980 COMMUNICATION FAILED - ABORTING", "", "",
                        "< ***POSSIBLE INTERFACE HARDWARE PROBLEM*** >", "", "< **OR PC PORT CONFLICT** >"}));
  s.GotoXY(34, 12);
  s.SetBlink(true);
  s.Write("\?\?\?! COM");
  s.WriteChar(static_cast<uint8_t>('0' + k_.link.commPort % 10));
  s.Write(" !???");
  s.SetBlink(false);
  // Three bells a second apart and the two seconds after them hold the window for five seconds
  // before the program ends.
  for (int bell = 0; bell < 3; ++bell) {
    s.WriteChar(7);
    k_.machine.Delay(1000);
  }
  k_.machine.Delay(2000);
  k_.frame.TerminateProgram(platform::kExitFailure);
}

void Messages::NotInControl() {
  Screen& s = k_.screen;
  s.RowsWindow(20);
  s.ReverseVideo();
  s.ClearWindow();
  s.WriteCentred(Lines({"Computer NOT in control of FT-980!", "", "", "INITIATE", "",
                        "INTERFACE FAILURE? LOW FT-980 BATTERY?", "", "", "(Or AltX To Exit)"}));
  // Cleared before the indicator is drawn, so that it shows the blinking X.
  k_.radio.inControl = false;
  ShowControlIndicator();
  s.PopWindowState();
  s.NormalVideo();
}

void Messages::ReportIoError() {
  Screen& s = k_.screen;
  // Cleared first, so after a zero result the flag reads false and not the outcome of an earlier
  // call.
  ioErrorShown = false;
  int result = k_.machine.dos.TakeResult();
  if (result == 0) return;
  s.Write(IoErrorText(result, k_.currentFileName));
  s.WriteLine();
  s.Write(" <Press any key to continue> ");
  s.WaitForKey();
  s.ReadCommandKey();
  ioErrorShown = true;
  if (result == 5) k_.currentFileName.clear();
}

void Messages::NotAvailableYet(std::string_view what) {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.ClearMessageLine();
  s.Write(std::string(what) + ": not available in this version yet");
}

void Messages::ShowControlIndicator() {
  Screen& s = k_.screen;
  const FrequencyLayout& layout = k_.frequencyDisplay.layout();
  // The big-digit display hides the indicator behind an active display.
  if (layout.bigDigits() && k_.activeDisplayShown) return;
  SavedWindowState saved(s);
  if (s.IsColour()) {
    s.SetBoxColours(2);
  } else {
    s.textAttr = 0x0F;
  }
  s.FullScreenWindow();
  const int row = layout.ControlIndicatorRow();
  s.GotoXY(FrequencyLayout::kIndicatorColumn, row);
  if (k_.radio.inControl) {
    if (!s.IsColour()) s.ReverseVideo();
    s.Write("\xAF\xEF\xAE");
    k_.agcIndicator.DrawAgcIndicator();
  } else {
    s.Write("\xAF \xAE");
    // The X goes into the blank middle cell of the three just written, so it blinks while the
    // brackets stay steady.
    s.GotoXY(FrequencyLayout::kIndicatorColumn + 1, row);
    s.SetBlink(true);
    s.Write("X");
    s.SetBlink(false);
  }
}

}  // namespace keldra
