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
  for (;;) {
    if (k.machine.PrinterReady() && k.machine.Print(RecordText(record))) return true;
    k.messages.ShowMessage(MessageCode::PrinterError);
    k.keys.WaitForKey();
    k.keys.ReadCommandKey();
    if (!k.keys.lastKeyExtended && k.keys.lastKey == platform::ch::kEsc) return false;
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
  {
    SavedWindowState saved(k.window);
    k.window.GotoXY(kChoicesColumn, 1);
    k.window.SetHighlight(true);
    k.window.Write(kChoices);
  }
  OutputResult result;
  for (;;) {
    k.keys.WaitForKey();
    k.keys.ReadCommandKey();
    const uint8_t key = k.keys.lastKey;
    const bool extended = k.keys.lastKeyExtended;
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
  k.window.GotoXY(1, 2);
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
    SavedWindowState saved(k.window);
    k.window.ClearMessageLine();
    k.window.Write(" Entry made into: ");
    k.window.Write(fileName);
  }
  return result;
}

}  // namespace keldra
