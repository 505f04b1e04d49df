// A file error where no window of the operation stands to show it: the
// I/O error texts in a popup of their own, with a key to go on.
#pragma once

namespace keldra {

class Keldra;

// The DOS result of the last call, when it is not 0, for the current file
// name; true when an error was shown.
bool ReportFileError(Keldra& k);

}  // namespace keldra
