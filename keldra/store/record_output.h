// Records that the program appends to the operator's files: a menu entry
// built by the construct utility, a log record of the notepad. The output
// choice (printer, disk or both) and the writing of one record. A file is
// opened to append one record and closed at once, so a record written is a
// record kept; a record that did not reach the file is reported with the
// I/O error texts and never announced as made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/file_error.h"
#include "platform/machine.h"

namespace keldra {

struct Record {
  std::string timeStamp;  // the time stamp line; empty: none
  std::string note;       // the note line; empty: none
  std::string setupLine;  // BuildSetupLine: one line, or two with CR LF between
};

// The lines of a record on the disk or the printer: the time stamp and the
// note when there are any, the setup line, an empty line; CR LF after each.
std::string RecordText(const Record& record);

enum class RecordTarget : uint8_t { File, Printer };

enum class OutputChoice : uint8_t { Abort, Printer, Disk, Both };

struct OutputResult {
  OutputChoice choice = OutputChoice::Abort;
  bool written = false;  // the record reached the file
};

class RecordOutput {
 public:
  RecordOutput(platform::Machine& machine, TextWindow& window, KeyInput& keys, Messages& messages,
               FileErrors& fileErrors)
      : machine_(machine), window_(window), keys_(keys), messages_(messages), fileErrors_(fileErrors) {}

  // Appends the record to the file, or prints it. False when it did not get
  // there: a file error has been reported at the cursor with a key to go
  // on; a printer that is not ready is offered again (MessageCode 21) until
  // the operator gives up with Escape.
  bool WriteRecord(const Record& record, RecordTarget target, std::string_view fileName);

  // "ESC=ABORT | F1=PRINTER | F2=DISK | F3/CR=ALL" on row 1 of the caller's
  // popup; Escape, ^P or Alt-P abort (MessageCode 20). The record goes where
  // the operator says (the file first for both), then the popup closes and,
  // when the file took the record, " Entry made into: " and its name stand
  // on the message line.
  OutputResult ChooseOutput(ScopedPopup& popup, const Record& record, std::string_view fileName);

 private:
  bool AppendToFile(const Record& record, std::string_view fileName);
  bool Print(const Record& record);

  platform::Machine& machine_;
  TextWindow& window_;
  KeyInput& keys_;
  Messages& messages_;
  FileErrors& fileErrors_;
};

}  // namespace keldra
