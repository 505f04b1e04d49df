// File errors with the I/O error texts and a key to go on: in the window
// of the operation, or where none stands to show it, in a popup of their
// own.
#pragma once

namespace keldra {

class Keldra;

// The DOS result of the last call, when it is not 0, for the current file
// name; true when an error was shown.
bool ReportFileError(Keldra& k);

// The DOS result of the last call, for the current file name, from the
// cursor's row of the window on; the rows below are cleared for it, so that
// nothing shown there before is left beside the text.
void ReportFileErrorHere(Keldra& k);

}  // namespace keldra
