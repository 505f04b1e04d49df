// The notepad: one record appended to the log in use (time stamp, note,
// setup line), or, on the first use, the default log made the log.
#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/log_files.h"
#include "keldra/store/record_output.h"
#include "keldra/store/setup_line.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr int kPopupLeft = 1, kPopupTop = 10, kPopupRight = 80, kPopupBottom = 18;
constexpr int kNotepadColours = 8;
constexpr int kNotepadFrameStyle = 2;
constexpr int kHintColumn = 34;
constexpr int kSetupRow = 7;
constexpr size_t kOneRowSetup = 76;
constexpr int kNoteLength = 254;

// Escape, ^P or Alt-P as the first key leave the note before it begins.
bool LeavesTheNote(const platform::Key& key) {
  return key.ch == platform::ch::kEsc || key.ch == platform::ch::kCtrlP ||
         (key.ch == 0 && key.scan == platform::scan::kAltP);
}

}  // namespace

void LogFiles::OpenNotepad() {
  platform::Dos& dos = machine_.dos;
  LogState& log = state;
  if (log.logFile.empty()) {
    bool created = false;
    if (UseDefaultLog(created) && created) AnnounceFile(log.logFile);
    return;
  }

  window_.Write("Append entry to ");
  window_.Write(log.logFile);
  ScopedPopup popup(popups_, kPopupLeft, kPopupTop, kPopupRight, kPopupBottom,
                    palette_.colours.box[kNotepadColours], kNotepadFrameStyle,
                    " N O T E  P A D  L O G : " + log.logFile + " ");

  // The log must take a record before a note is typed for it; it is closed
  // again at once and opened only to append the record.
  const platform::Dos::Handle probe = dos.Open(log.logFile, platform::OpenMode::Append);
  if (probe == platform::Dos::kNoHandle) {
    messages_.SetCurrentFileName(log.logFile);
    messages_.ReportIoError();
    return;
  }
  dos.Close(probe);
  dos.TakeResult();

  Record record;
  if (log.timeStamp) {
    record.timeStamp = TimeStamp();
    window_.GotoXY(1, 1);
    window_.Write(record.timeStamp);
  }
  record.setupLine = ReadSetupLine(exchange_, radio_);
  window_.GotoXY(1, record.setupLine.size() > kOneRowSetup ? kSetupRow - 1 : kSetupRow);
  window_.Write(record.setupLine);

  window_.GotoXY(kHintColumn, 1);
  const uint8_t attr = window_.textAttr;
  window_.SetHighlight(true);
  window_.Write(" Enter up to 254 characters - CR when done  ");
  window_.textAttr = attr;
  keys_.WaitForKey();
  platform::Key first{};
  machine_.keyboard.Peek(first);
  if (LeavesTheNote(first)) {
    machine_.ReadKey();
    popup.Close();
    messages_.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  const int top = window_.WindowTop() + 1;
  const int left = window_.WindowLeft();
  record.note = keys_.TextArea(top, left, left + window_.WindowWidth() - 1, attr, kNoteLength);

  recordOutput_.ChooseOutput(popup, record, log.logFile);
}

}  // namespace keldra
