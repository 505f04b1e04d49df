// The directory listing (^X, or a name with "*"): the files of the kind the
// current file name names, listed by the program itself as "dir /w" lays
// them out, a page at a time. The name only chooses the kind; it never
// reaches a command line.
#include <string>

#include "keldra/keldra.h"
#include "keldra/store/menus.h"

namespace keldra {

namespace {

std::string PatternFor(const std::string& name) {
  const std::string upper = UpperCaseAscii(name);
  if (upper.find(".MNU") != std::string::npos) return "*.MNU";
  if (upper.find(".MEM") != std::string::npos) return "*.MEM";
  if (upper.find(".LOG") != std::string::npos) return "*.LOG";
  return "";
}

}  // namespace

void Menus::ShowDirectory() {
  platform::Dos& dos = k_.machine.dos;
  // The listing covers the clock.
  const bool clockWasStopped = k_.clock.stopped;
  k_.clock.stopped = true;
  ScopedPopup popup(k_.popups, 1, 1, 80, 25, k_.palette.colours.box[4], 0, "");
  k_.window.GotoXY(1, 1);
  const std::vector<std::string> listing = dos.DirectoryListing(PatternFor(k_.currentFileName));
  if (dos.TakeResult() != platform::Dos::kOk) {
    k_.window.Write("Unable to display directory...");
    k_.window.WriteLine();
  } else {
    // Two rows stay for the prompts.
    const int page = k_.window.WindowHeight() - 2;
    int row = 0;
    for (const std::string& line : listing) {
      if (row == page) {
        k_.window.Write(" -- More -- ");
        k_.keys.WaitForKey();
        k_.keys.ReadCommandKey();
        k_.window.ClearWindow();
        k_.window.GotoXY(1, 1);
        row = 0;
      }
      k_.window.PutText(k_.window.WindowLeft(), k_.window.WindowTop() + row, line.substr(0, static_cast<size_t>(k_.window.WindowWidth())));
      k_.window.GotoXY(1, ++row + 1);
    }
  }
  k_.window.Write(" <Press any key to continue> ");
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  k_.currentFileName.clear();
  popup.Close();
  k_.clock.stopped = clockWasStopped;
}

}  // namespace keldra
