// The directory listing (^X, or a name with "*"): the files of the kind the
// current file name names, listed by the program itself as "dir /w" lays
// them out, a page at a time. The name only chooses the kind; it never
// reaches a command line.
#include <string>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menus.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"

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
  platform::Dos& dos = machine_.dos;
  // The listing covers the clock.
  const bool clockWasStopped = clock_.stopped;
  clock_.stopped = true;
  ScopedPopup popup(popups_, 1, 1, 80, 25, palette_.colours.box[4], 0, "");
  window_.GotoXY(1, 1);
  const std::vector<std::string> listing = dos.DirectoryListing(PatternFor(messages_.currentFileName()));
  if (dos.TakeResult() != platform::Dos::kOk) {
    window_.Write("Unable to display directory...");
    window_.WriteLine();
  } else {
    // Two rows stay for the prompts.
    const int page = window_.WindowHeight() - 2;
    int row = 0;
    for (const std::string& line : listing) {
      if (row == page) {
        window_.Write(" -- More -- ");
        keys_.WaitForKey();
        keys_.ReadCommandKey();
        window_.ClearWindow();
        window_.GotoXY(1, 1);
        row = 0;
      }
      window_.PutText(window_.WindowLeft(), window_.WindowTop() + row,
                      line.substr(0, static_cast<size_t>(window_.WindowWidth())));
      window_.GotoXY(1, ++row + 1);
    }
  }
  window_.Write(" <Press any key to continue> ");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  messages_.SetCurrentFileName({});
  popup.Close();
  clock_.stopped = clockWasStopped;
}

}  // namespace keldra
