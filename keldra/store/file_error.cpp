#include "keldra/store/file_error.h"

#include "keldra/keldra.h"

namespace keldra {

bool ReportFileError(Keldra& k) {
  if (k.machine.dos.PeekResult() == platform::Dos::kOk) return false;
  Screen& s = k.screen;
  ScopedPopup popup(s, 13, 10, 67, 13, s.colours.box[4], 2, " File Error ");
  s.SetHighlight(true);
  k.messages.ReportIoError();
  return true;
}

void ReportFileErrorHere(Keldra& k) {
  Screen& s = k.screen;
  const int row = s.WhereY();
  for (int r = row; r <= s.WindowHeight(); ++r) {
    s.GotoXY(1, r);
    s.ClearToEndOfLine();
  }
  s.GotoXY(1, row);
  k.messages.ReportIoError();
}

}  // namespace keldra
