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

}  // namespace keldra
