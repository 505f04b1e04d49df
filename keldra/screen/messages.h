// The message line (row 25, columns 20-80): MessageCode texts with their
// prefix, bell, blinking, pauses and the fatal and not-in-control windows;
// the words for DOS I/O results; the control indicator at column 70.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "keldra/link/notices.h"
#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class AgcIndicator;
class Exchange;
class FrequencyDisplay;
class KeyInput;
class Link;
class Palette;
class Popups;
class ProgramEnd;
class TextWindow;
struct Activity;

// How a message is written after its prefix, and what it does besides.
enum class MessageEffect : uint8_t {
  Text,                 // the text
  TextClearingTheRest,  // the text, then the rest of the line cleared
  BlinkingPrinter,      // "P R I N T E R  E R R O R" blinking, then the text
  BlinkingText,         // the text, blinking
  FileNameFirst,        // the current file name, then the text
  FailureWindow,        // the communication-failure window; ends the program
  NotInControlWindow,   // the not-in-control window
};

// The pause after a message: while the transmit monitor runs, always (a
// file error), or never (the message returns at once).
enum class MessagePause : uint8_t { WithMonitor, Always, Never };

struct MessageRow {
  MessageCode code;
  bool prefix;    // "ERROR - " and the bell character first
  bool userFile;  // "Error In User File? Check " blinking before the text
  MessageEffect effect;
  MessagePause pause;
  std::string_view text;
};

// The row of a code; codes without one of their own read as "Invalid
// Command" with the prefix.
const MessageRow& MessageRowOf(MessageCode code);
// The rows that codes have of their own.
std::span<const MessageRow> MessageRows();
// The words for a DOS result; results that name the file put the name first.
std::string IoErrorText(int result, std::string_view fileName);

class Messages : public Notices {
 public:
  Messages(platform::Machine& machine, Activity& activity, Palette& palette, TextWindow& window,
           Popups& popups, KeyInput& keys, FrequencyDisplay& frequencyDisplay, AgcIndicator& agcIndicator,
           ProgramEnd& programEnd, Exchange& exchange, Link& link, ActiveDisplays& activeDisplays);

  void ShowMessage(MessageCode code) override;
  void Notice(std::string_view text) override;
  void NoticeAtColumn(int column, std::string_view text) override;
  void CommandLineNotice(int column, std::string_view text) override;
  void ClearMessageLine() override;
  void MarkKeyHandled() override;
  void ReportIoError();
  // The same for a result taken earlier (the clean-up after a failure
  // leaves results of its own).
  void ReportIoResult(int result);
  void ShowControlIndicator();
  // BELL=: the bell character after "ERROR - " is 7, or 0 (silent).
  void SetBell(bool on) { bellCharacter = on ? 7 : 0; }

  // The current file name of the file operations (up to 12 characters):
  // the texts that name a file name it; an access error forgets it.
  const std::string& currentFileName() const { return currentFileName_; }
  void SetCurrentFileName(std::string_view name) { currentFileName_ = name; }

  uint8_t bellCharacter = 7;
  bool ioErrorShown = false;
  // The errors shown so far ("ERROR - ..." and the user file's), and the
  // last of them: what a run without the screen says instead.
  int errorsShown = 0;
  MessageCode lastError = MessageCode::ClearLine;

 private:
  void CommunicationFailed();
  void NotInControl();
  platform::Machine& machine_;
  Activity& activity_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  FrequencyDisplay& frequencyDisplay_;
  AgcIndicator& agcIndicator_;
  ProgramEnd& programEnd_;
  Exchange& exchange_;
  Link& link_;
  ActiveDisplays& activeDisplays_;
  std::string currentFileName_;
};

}  // namespace keldra
