// The notepad: one record appended to the log in use (time stamp, note,
// setup line), or, on the first use, the default log made the log.
#include "keldra/keldra.h"
#include "keldra/store/log_files.h"
#include "keldra/store/record_output.h"
#include "keldra/store/setup_line.h"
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
  Screen& s = k_.screen;
  platform::Dos& dos = k_.machine.dos;
  LogState& log = k_.logState;
  if (log.logFile.empty()) {
    bool created = false;
    if (UseDefaultLog(created) && created) AnnounceFile(log.logFile);
    return;
  }

  s.Write("Append entry to ");
  s.Write(log.logFile);
  ScopedPopup popup(s, kPopupLeft, kPopupTop, kPopupRight, kPopupBottom, s.colours.box[kNotepadColours],
                    kNotepadFrameStyle, " N O T E  P A D  L O G : " + log.logFile + " ");

  // The log must take a record before a note is typed for it; it is closed
  // again at once and opened only to append the record.
  const platform::Dos::Handle probe = dos.Open(log.logFile, platform::OpenMode::Append);
  if (probe == platform::Dos::kNoHandle) {
    k_.currentFileName = log.logFile;
    k_.messages.ReportIoError();
    return;
  }
  dos.Close(probe);
  dos.TakeResult();

  Record record;
  if (log.timeStamp) {
    record.timeStamp = TimeStamp();
    s.GotoXY(1, 1);
    s.Write(record.timeStamp);
  }
  record.setupLine = ReadSetupLine(k_);
  s.GotoXY(1, record.setupLine.size() > kOneRowSetup ? kSetupRow - 1 : kSetupRow);
  s.Write(record.setupLine);

  s.GotoXY(kHintColumn, 1);
  const uint8_t attr = s.textAttr;
  s.SetHighlight(true);
  s.Write(" Enter up to 254 characters - CR when done  ");
  s.textAttr = attr;
  s.WaitForKey();
  platform::Key first{};
  k_.machine.keyboard.Peek(first);
  if (LeavesTheNote(first)) {
    k_.machine.ReadKey();
    popup.Close();
    k_.messages.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  const int top = s.WindowTop() + 1;
  const int left = s.WindowLeft();
  record.note = s.TextArea(top, left, left + s.WindowWidth() - 1, attr, kNoteLength);

  ChooseOutput(k_, popup, record, log.logFile);
}

}  // namespace keldra
