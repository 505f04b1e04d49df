#include "keldra/store/record_output.h"

#include "keldra/keldra.h"
#include "keldra/store/file_error.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr std::string_view kChoices = "ESC=ABORT | F1=PRINTER | F2=DISK | F3/CR=ALL";
constexpr int kChoicesColumn = 34;

bool AppendToFile(Keldra& k, const Record& record, std::string_view fileName) {
  platform::Dos& dos = k.machine.dos;
  k.currentFileName = std::string(fileName);
  const platform::Dos::Handle file = dos.Open(fileName, platform::OpenMode::Append);
  if (file == platform::Dos::kNoHandle) {
    ReportFileErrorHere(k);
    return false;
  }
  const bool written = dos.Write(file, RecordText(record));
  // The failure is reported while it is still the last DOS result.
  if (!written) ReportFileErrorHere(k);
  dos.Close(file);
  if (!written) {
    dos.TakeResult();
    return false;
  }
  if (dos.PeekResult() != platform::Dos::kOk) {
    ReportFileErrorHere(k);
    return false;
  }
  return true;
}

bool Print(Keldra& k, const Record& record) {
  Screen& s = k.screen;
  for (;;) {
    if (s.PrinterReady() && k.machine.Print(RecordText(record))) return true;
    k.messages.ShowMessage(MessageCode::PrinterError);
    s.WaitForKey();
    s.ReadCommandKey();
    if (!s.lastKeyExtended && s.lastKey == platform::ch::kEsc) return false;
  }
}

}  // namespace

std::string RecordText(const Record& record) {
  std::string text;
  if (!record.timeStamp.empty()) text += record.timeStamp + "\r\n";
  if (!record.note.empty()) text += record.note + "\r\n";
  text += record.setupLine + "\r\n";
  text += "\r\n";
  return text;
}

bool WriteRecord(Keldra& k, const Record& record, RecordTarget target, std::string_view fileName) {
  return target == RecordTarget::File ? AppendToFile(k, record, fileName) : Print(k, record);
}

OutputResult ChooseOutput(Keldra& k, ScopedPopup& popup, const Record& record, std::string_view fileName) {
  Screen& s = k.screen;
  {
    SavedWindowState saved(s);
    s.GotoXY(kChoicesColumn, 1);
    s.SetHighlight(true);
    s.Write(kChoices);
  }
  OutputResult result;
  for (;;) {
    s.WaitForKey();
    s.ReadCommandKey();
    const uint8_t key = s.lastKey;
    const bool extended = s.lastKeyExtended;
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
  s.GotoXY(1, 2);
  switch (result.choice) {
    case OutputChoice::Abort: k.messages.ShowMessage(MessageCode::OperatorAborted); break;
    case OutputChoice::Printer: WriteRecord(k, record, RecordTarget::Printer, fileName); break;
    case OutputChoice::Disk: result.written = WriteRecord(k, record, RecordTarget::File, fileName); break;
    case OutputChoice::Both:
      result.written = WriteRecord(k, record, RecordTarget::File, fileName);
      WriteRecord(k, record, RecordTarget::Printer, fileName);
      break;
  }
  popup.Close();
  if (result.written) {
    SavedWindowState saved(s);
    s.ClearMessageLine();
    s.Write(" Entry made into: ");
    s.Write(fileName);
  }
  return result;
}

}  // namespace keldra
