/*
 * Turns one record into text and sends it to a file, to the printer or to both, as a key decides.
 * ChooseOutput waits for that key and hands the record to WriteRecord, which routes it to
 * AppendToFile or Print; both take their bytes from RecordText, so disk and paper get the same
 * lines. File errors are shown while the caller's popup is still open, and success is announced
 * only after it closes.
 */
#include "keldra/store/record_output.h"

#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr std::string_view kChoices = "ESC=ABORT | F1=PRINTER | F2=DISK | F3/CR=ALL";
constexpr int kChoicesColumn = 34;

}  // namespace

bool RecordOutput::AppendToFile(const Record& record, std::string_view fileName) {
  platform::Dos& dos = machine_.dos;
  messages_.SetCurrentFileName(fileName);
  const platform::Dos::Handle file = dos.Open(fileName, platform::OpenMode::Append);
  if (file == platform::Dos::kNoHandle) {
    fileErrors_.ReportFileErrorHere();
    return false;
  }
  const bool written = dos.Write(file, RecordText(record));
  // The failure is reported while it is still the last DOS result.
  if (!written) fileErrors_.ReportFileErrorHere();
  dos.Close(file);
  if (!written) {
    // The write error has been reported already, so the result is taken here without a second
    // report, whatever the close did.
    dos.TakeResult();
    return false;
  }
  // A write that succeeded is not enough: an error at the close also counts as a record not
  // written.
  if (dos.PeekResult() != platform::Dos::kOk) {
    fileErrors_.ReportFileErrorHere();
    return false;
  }
  return true;
}

bool RecordOutput::Print(const Record& record) {
  for (;;) {
    if (machine_.PrinterReady() && machine_.Print(RecordText(record))) return true;
    messages_.ShowMessage(MessageCode::PrinterError);
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    // The extended flag is checked because a scan code could equal Escape's number. Any other key
    // sends the whole text again, with no limit on tries.
    if (!keys_.lastKeyExtended && keys_.lastKey == platform::ch::kEsc) return false;
  }
}

std::string RecordText(const Record& record) {
  std::string text;
  if (!record.timeStamp.empty()) text += record.timeStamp + "\r\n";
  if (!record.note.empty()) text += record.note + "\r\n";
  // The setup line may itself hold a CR LF before CHANNEL, so the longest record has five lines:
  // stamp, note, two of setup and the empty one.
  text += record.setupLine + "\r\n";
  text += "\r\n";
  return text;
}

bool RecordOutput::WriteRecord(const Record& record, RecordTarget target, std::string_view fileName) {
  return target == RecordTarget::File ? AppendToFile(record, fileName) : Print(record);
}

OutputResult RecordOutput::ChooseOutput(ScopedPopup& popup, const Record& record, std::string_view fileName) {
  {
    SavedWindowState saved(window_);
    window_.GotoXY(kChoicesColumn, 1);
    window_.SetHighlight(true);
    window_.Write(kChoices);
  }
  OutputResult result;
  for (;;) {
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    const uint8_t key = keys_.lastKey;
    const bool extended = keys_.lastKeyExtended;
    // lastKey holds a character or a scan code depending on the flag, so each test needs both.
    // Other keys go round the loop.
    if ((!extended && (key == platform::ch::kEsc || key == platform::ch::kCtrlP)) ||
        (extended && key == platform::scan::kAltP)) {
      result.choice = OutputChoice::Abort;
      break;
    }
    if (extended && key == platform::scan::kF1) {
      result.choice = OutputChoice::Printer;
      break;
    }
    if (extended && key == platform::scan::kF2) {
      result.choice = OutputChoice::Disk;
      break;
    }
    if ((extended && key == platform::scan::kF3) || (!extended && key == platform::ch::kEnter)) {
      result.choice = OutputChoice::Both;
      break;
    }
  }

  // Errors are reported in the popup, below the choice.
  window_.GotoXY(1, 2);
  // Only the file sets written; a printed record leaves it false. For both, printing is tried even
  // after the file failed.
  switch (result.choice) {
    case OutputChoice::Abort: messages_.ShowMessage(MessageCode::OperatorAborted); break;
    case OutputChoice::Printer: WriteRecord(record, RecordTarget::Printer, fileName); break;
    case OutputChoice::Disk: result.written = WriteRecord(record, RecordTarget::File, fileName); break;
    case OutputChoice::Both:
      result.written = WriteRecord(record, RecordTarget::File, fileName);
      WriteRecord(record, RecordTarget::Printer, fileName);
      break;
  }
  popup.Close();
  if (result.written) {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.Write(" Entry made into: ");
    window_.Write(fileName);
  }
  return result;
}

}  // namespace keldra
