#include "keldra/store/file_error.h"

#include "keldra/keldra.h"

namespace keldra {

bool ReportFileError(Keldra& k) {
  if (k.machine.dos.PeekResult() == platform::Dos::kOk) return false;
  ScopedPopup popup(k.popups, 13, 10, 67, 13, k.palette.colours.box[4], 2, " File Error ");
  k.window.SetHighlight(true);
  k.messages.ReportIoError();
  return true;
}

void ReportFileErrorHere(Keldra& k) {
  const int row = k.window.WhereY();
  for (int r = row; r <= k.window.WindowHeight(); ++r) {
    k.window.GotoXY(1, r);
    k.window.ClearToEndOfLine();
  }
  k.window.GotoXY(1, row);
  k.messages.ReportIoError();
}

}  // namespace keldra
