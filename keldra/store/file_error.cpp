/*
 * Shows a DOS error as text, either in a popup that closes on return or in the window already
 * open.
 */
#include "keldra/store/file_error.h"

namespace keldra {

bool FileErrors::ReportFileError() {
  return ReportFileError(machine_.dos.TakeResult());
}

bool FileErrors::ReportFileError(int result) {
  if (result == platform::Dos::kOk) return false;
  ScopedPopup popup(popups_, 13, 10, 67, 13, palette_.colours.box[4], 2, " File Error ");
  window_.SetHighlight(true);
  messages_.ReportIoResult(result);
  return true;
}

void FileErrors::ReportFileErrorHere() {
  const int row = window_.WhereY();
  for (int r = row; r <= window_.WindowHeight(); ++r) {
    window_.GotoXY(1, r);
    window_.ClearToEndOfLine();
  }
  // Clearing may have left the cursor on a lower row, so it returns to the starting one.
  window_.GotoXY(1, row);
  messages_.ReportIoError();
}

}  // namespace keldra
