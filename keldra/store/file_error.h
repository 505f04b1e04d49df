// File errors with the I/O error texts and a key to go on: in the window
// of the operation, or where none stands to show it, in a popup of their
// own.
#pragma once

#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

class FileErrors {
 public:
  FileErrors(platform::Machine& machine, Palette& palette, TextWindow& window, Popups& popups,
             Messages& messages)
      : machine_(machine), palette_(palette), window_(window), popups_(popups), messages_(messages) {}

  // The DOS result of the last call, when it is not 0, for the current file
  // name; true when an error was shown.
  bool ReportFileError();
  // The same for a result taken earlier.
  bool ReportFileError(int result);

  // The DOS result of the last call, for the current file name, from the
  // cursor's row of the window on; the rows below are cleared for it, so
  // that nothing shown there before is left beside the text.
  void ReportFileErrorHere();

 private:
  platform::Machine& machine_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  Messages& messages_;
};

}  // namespace keldra
