/*
 * Writes coded messages, plain notices, I/O errors and the control indicator to the text window.
 * ShowMessage looks up the row of a code and lets its fields decide prefix, blinking and pause;
 * two effects are handed to CommunicationFailed and NotInControl, which draw windows of their own.
 * The window state pushed in ShowMessage is popped there or in NotInControl, while
 * CommunicationFailed goes on to end the program. The plain notices use neither the rows nor the
 * quiet setting.
 */
#include "keldra/screen/messages.h"

#include <string>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/program_end.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/agc_indicator.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {
constexpr char kSeparator = '\0';
constexpr int kMessagePauseMs = 2000;

// Joins the lines with a zero character between them and none at the end, so {"A", "", "B"}
// becomes four characters: A, two separators, B. An empty entry therefore stays as a blank line.
// The flag, not text.empty(), marks the first line, so a leading empty entry keeps its separator
// too.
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

Messages::Messages(platform::Machine& machine, Activity& activity, Palette& palette, TextWindow& window,
                   Popups& popups, KeyInput& keys, FrequencyDisplay& frequencyDisplay,
                   AgcIndicator& agcIndicator, ProgramEnd& programEnd, Exchange& exchange, Link& link,
                   ActiveDisplays& activeDisplays)
    : machine_(machine),
      activity_(activity),
      palette_(palette),
      window_(window),
      popups_(popups),
      keys_(keys),
      frequencyDisplay_(frequencyDisplay),
      agcIndicator_(agcIndicator),
      programEnd_(programEnd),
      exchange_(exchange),
      link_(link),
      activeDisplays_(activeDisplays) {}

void Messages::ShowMessage(MessageCode code) {
  // Quiet suppresses the effects as well as the text: nothing is counted, inControl keeps its
  // value and the failure window does not end the program.
  if (activity_.quietMessages) return;
  const MessageRow& row = MessageRowOf(code);
  if (row.prefix || row.userFile) {
    ++errorsShown;
    lastError = code;
  }
  window_.PushWindowState();
  // With the default colours, hiColor 'R' on 'k' gives attribute 0x0C; monochrome uses plain 0x07.
  if (palette_.IsColour()) {
    window_.SetTextLetter(palette_.colours.hiColor);
    window_.SetBackgroundLetter('k');
  } else {
    window_.textAttr = 0x07;
  }
  window_.ClearMessageLine();
  if (row.prefix) {
    window_.Write("ERROR - ");
    window_.WriteChar(bellCharacter);
  }
  if (row.userFile) {
    window_.SetBlink(true);
    window_.Write("Error In User File? Check ");
    window_.SetBlink(false);
  }
  switch (row.effect) {
    case MessageEffect::Text: window_.Write(row.text); break;
    case MessageEffect::TextClearingTheRest:
      window_.Write(row.text);
      window_.ClearToEndOfLine();
      break;
    case MessageEffect::BlinkingPrinter:
      window_.SetBlink(true);
      window_.Write("P R I N T E R  E R R O R");
      window_.SetBlink(false);
      window_.Write(row.text);
      break;
    case MessageEffect::BlinkingText:
      window_.SetBlink(true);
      window_.Write(row.text);
      window_.SetBlink(false);
      break;
    case MessageEffect::FileNameFirst:
      window_.Write(currentFileName_);
      window_.Write(row.text);
      break;
    case MessageEffect::FailureWindow:
      CommunicationFailed();  // ends the program
      return;
    // NotInControl pops the state pushed above, so falling through to the pop below would
    // unbalance the stack.
    case MessageEffect::NotInControlWindow: NotInControl(); return;
  }
  // A WithMonitor row holds for two seconds while continuousTxMonitor is set and otherwise returns
  // at once; a Never row fails both tests.
  const bool pause = row.pause == MessagePause::Always ||
                     (row.pause == MessagePause::WithMonitor && activity_.continuousTxMonitor);
  if (pause) machine_.Delay(kMessagePauseMs);
  window_.PopWindowState();
}

void Messages::CommunicationFailed() {
  // The transmitter must not stay keyed through the window.
  link_.DropKeyLines();
  window_.RowsWindow(18);
  window_.ReverseVideo();
  window_.ClearWindow();
  popups_.WriteCentred(
      Lines({"Computer/FT-980 COMMUNICATION FAILED - ABORTING", "", "",
             "< ***POSSIBLE INTERFACE HARDWARE PROBLEM*** >", "", "< **OR PC PORT CONFLICT** >"}));
  window_.GotoXY(34, 12);
  window_.SetBlink(true);
  window_.Write("\?\?\?! COM");
  // One digit is written, the last of the port number: port 3 shows 3, port 12 would show 2.
  window_.WriteChar(static_cast<uint8_t>('0' + link_.commPort % 10));
  window_.Write(" !???");
  window_.SetBlink(false);
  for (int bell = 0; bell < 3; ++bell) {
    // The literal 7 sounds even when SetBell(false) has silenced bellCharacter. The three bells
    // and the delay after them hold the window for about five seconds.
    window_.WriteChar(7);
    machine_.Delay(1000);
  }
  machine_.Delay(2000);
  programEnd_.TerminateProgram(platform::kExitFailure);
}

void Messages::NotInControl() {
  window_.RowsWindow(20);
  window_.ReverseVideo();
  window_.ClearWindow();
  popups_.WriteCentred(Lines({"Computer NOT in control of FT-980!", "", "", "INITIATE", "",
                              "INTERFACE FAILURE? LOW FT-980 BATTERY?", "", "", "(Or AltX To Exit)"}));
  // Must precede ShowControlIndicator, which reads this flag to choose the blinking X.
  exchange_.inControl = false;
  ShowControlIndicator();
  window_.PopWindowState();
  window_.NormalVideo();
}

void Messages::Notice(std::string_view text) {
  window_.Write(text);
}

void Messages::NoticeAtColumn(int column, std::string_view text) {
  window_.GotoXY(column, window_.WhereY());
  window_.Write(text);
}

// The saved state is restored when the function returns, so the caller's window and cursor
// survive, unlike in NoticeAtColumn, which leaves the cursor after its text.
void Messages::CommandLineNotice(int column, std::string_view text) {
  SavedWindowState saved(window_);
  window_.RowsWindow(0);
  window_.GotoXY(column, 1);
  window_.Write(text);
}

void Messages::ClearMessageLine() {
  window_.ClearMessageLine();
}

void Messages::MarkKeyHandled() {
  keys_.SetLastKey(kKeyHandled);
}

// Taking the result also uses it up: a second call with no new error in between shows nothing and
// resets ioErrorShown.
void Messages::ReportIoError() {
  ReportIoResult(machine_.dos.TakeResult());
}

// Blocks until a key is pressed, then reads that key. Zero means success and just clears
// ioErrorShown.
void Messages::ReportIoResult(int result) {
  ioErrorShown = false;
  if (result == 0) return;
  window_.Write(IoErrorText(result, currentFileName_));
  window_.WriteLine();
  window_.Write(" <Press any key to continue> ");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  ioErrorShown = true;
  // Result 5 drops the name only after the text above was built from it.
  if (result == 5) currentFileName_.clear();
}

void Messages::ShowControlIndicator() {
  const FrequencyLayout& layout = frequencyDisplay_.layout();
  // The big-digit display hides the indicator behind an active display.
  if (layout.bigDigits() && activeDisplays_.activeDisplayShown) return;
  SavedWindowState saved(window_);
  if (palette_.IsColour()) {
    window_.SetBoxColours(2);
  } else {
    window_.textAttr = 0x0F;
  }
  window_.FullScreenWindow();
  const int row = layout.ControlIndicatorRow();
  window_.GotoXY(FrequencyLayout::kIndicatorColumn, row);
  if (exchange_.inControl) {
    if (!palette_.IsColour()) window_.ReverseVideo();
    window_.Write("\xAF\xEF\xAE");
    agcIndicator_.DrawAgcIndicator();
  } else {
    window_.Write("\xAF \xAE");
    // The X lands on the blank between the two marks: with the indicator at column 70, that is
    // column 71. Writing it separately lets it blink alone.
    window_.GotoXY(FrequencyLayout::kIndicatorColumn + 1, row);
    window_.SetBlink(true);
    window_.Write("X");
    window_.SetBlink(false);
  }
}

}  // namespace keldra
