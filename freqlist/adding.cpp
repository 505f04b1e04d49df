// A: a new listing, asked for field by field beside the legend, confirmed
// and put into its place in the order.
#include "freqlist/freqlist.h"
#include "freqlist/frequency_text.h"
#include "freqlist/modes.h"
#include "freqlist/prompts.h"

namespace freqlist {

void Freqlist::AddListing() {
  if (table_.Full()) {
    Notice("There is no more room in the inn", 79);
    return;
  }
  WriteAt(19, 50, "Enter a new listing");
  Listing listing;
  WriteAt(20, 50, "Desc-");
  listing.description = ReadInputField(20, 56, 22);
  WriteAt(20, 56, listing.description);
  WriteAt(21, 50, "Freq - ");
  listing.frequencyText = FrequencyTextFromTyped(ReadInputField(21, 57, 9));
  WriteAt(21, 57, listing.frequencyText);
  while (!AskMode(listing)) {
  }
  Blank(22, 50, 29);
  WriteAt(22, 50, "Mode is " + listing.modeText);
  if (!AskToEnter()) {
    // Nothing is added; the pages lose what was typed beside the legend.
    DrawAllPages();
    currentPage_ = 1;
    return;
  }
  table_.Insert(listing);
  DrawAllPages();
  currentPage_ = 1;
}

// One question for the mode number; false when the answer was refused.
bool Freqlist::AskMode(Listing& listing) {
  WriteAt(23, 1, kModeChoiceLow);
  WriteAt(24, 1, kModeChoiceHigh);
  WriteAt(22, 50, "Mode number - ");
  const std::string answer = ReadInputField(22, 64, 1);
  Blank(23, 1, 29);
  Blank(24, 1, 29);
  if (const ModeEntry* mode = ModeOfNumber(answer)) {
    listing.modeText = mode->text;
    return true;
  }
  console_.Beep();
  WriteAt(24, 1, "There is no " + answer + " shown..Press any key");
  console_.ReadKey();
  Blank(24, 1, 75);
  Blank(23, 50, 29);
  return false;
}

// Asks until the answer is Y or N; true for Y.
bool Freqlist::AskToEnter() {
  for (;;) {
    WriteAt(23, 50, "Ok to enter? [Y/N]-> ");
    const std::string answer = UpperCase(ReadInputField(23, 71, 1));
    WriteAt(23, 71, answer);
    if (answer == "Y") return true;
    if (answer == "N") return false;
    console_.Beep();
    WriteAt(24, 1, "A simple Y or N will suffice");
    console_.ReadKey();
    Blank(23, 50, 29);
    Blank(24, 1, 78);
  }
}

}  // namespace freqlist
