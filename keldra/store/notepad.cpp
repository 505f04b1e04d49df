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
  platform::Dos& dos = k_.machine.dos;
  LogState& log = state;
  if (log.logFile.empty()) {
    bool created = false;
    if (UseDefaultLog(created) && created) AnnounceFile(log.logFile);
    return;
  }

  k_.window.Write("Append entry to ");
  k_.window.Write(log.logFile);
  ScopedPopup popup(k_.popups, kPopupLeft, kPopupTop, kPopupRight, kPopupBottom, k_.palette.colours.box[kNotepadColours],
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
    k_.window.GotoXY(1, 1);
    k_.window.Write(record.timeStamp);
  }
  record.setupLine = ReadSetupLine(k_);
  k_.window.GotoXY(1, record.setupLine.size() > kOneRowSetup ? kSetupRow - 1 : kSetupRow);
  k_.window.Write(record.setupLine);

  k_.window.GotoXY(kHintColumn, 1);
  const uint8_t attr = k_.window.textAttr;
  k_.window.SetHighlight(true);
  k_.window.Write(" Enter up to 254 characters - CR when done  ");
  k_.window.textAttr = attr;
  k_.keys.WaitForKey();
  platform::Key first{};
  k_.machine.keyboard.Peek(first);
  if (LeavesTheNote(first)) {
    k_.machine.ReadKey();
    popup.Close();
    k_.messages.ShowMessage(MessageCode::OperatorAborted);
    return;
  }
  const int top = k_.window.WindowTop() + 1;
  const int left = k_.window.WindowLeft();
  record.note = k_.keys.TextArea(top, left, left + k_.window.WindowWidth() - 1, attr, kNoteLength);

  ChooseOutput(k_, popup, record, log.logFile);
}

}  // namespace keldra
