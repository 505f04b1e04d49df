// Q: after a confirmation the listings are saved and the program ends. A
// save that fails says why and leaves the old file, the listings in memory
// and the program as they were, so the operator can mend the cause and try
// again.
#include "freqlist/data_file.h"
#include "freqlist/freqlist.h"
#include "freqlist/prompts.h"

namespace freqlist {

void Freqlist::Quit() {
  const std::string answer = UpperCase(ReadLineAt(21, 50, "Are you sure? [Y/N] - "));
  if (answer != "Y") {
    Blank(21, 50, 29);
    Notice("Just playing around, huh", 59);
    return;
  }
  std::string reason;
  if (!SaveListingFile(machine_.dos, table_, reason)) {
    Blank(21, 50, 29);
    Notice("Could not save " + std::string(kDataFileName) + ": " + reason, 79);
    return;
  }
  saved_ = true;
}

}  // namespace freqlist
