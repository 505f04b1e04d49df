// S, F and M: the radio tuned to a listing (its frequency, then its mode),
// to a typed frequency, or set to a mode by its number.
#include "freqlist/freqlist.h"
#include "freqlist/frequency_text.h"
#include "freqlist/modes.h"

namespace freqlist {

namespace {

// The radio's range as freqlist lets it be typed, both bounds excluded.
constexpr double kLowestMhz = 0.5;
constexpr double kHighestMhz = 29.999999;

}  // namespace

void Freqlist::SelectListing() {
  Blank(19, 50, 29);
  WriteAt(19, 50, "Enter the line number -> ");
  const int n = WholeNumber(ReadInputField(19, 75, 2));
  // A number outside 1 to 80 names no slot: it is empty as well.
  if (!table_.HasDescription(n)) {
    Blank(19, 50, 29);
    RefuseEmptySlot();
    return;
  }
  const Listing listing = table_.Slot(n);
  if (!SendFrequency(DigitsOfFrequencyText(listing.frequencyText))) return;
  if (!SendCommandFrame(ft980::ModeCommand(ModeOfText(listing.modeText)))) return;
  Blank(19, 50, 29);
}

void Freqlist::SetFrequencyDirect() {
  Blank(19, 50, 29);
  WriteAt(19, 50, "Enter freq - ");
  const double mhz = NumericValue(ReadInputField(19, 63, 9));
  if (!(mhz > kLowestMhz && mhz < kHighestMhz)) {
    GeneralRefusal();
    return;
  }
  SendFrequency(DigitsOfFrequency(mhz));
}

void Freqlist::SetModeDirect() {
  Blank(19, 50, 29);
  WriteAt(23, 1, kModeChoiceLow);
  WriteAt(24, 1, kModeChoiceHigh);
  WriteAt(19, 50, "Enter the mode number - ");
  const std::string answer = ReadInputField(19, 74, 1);
  Blank(23, 1, 29);
  Blank(24, 1, 29);
  const ModeEntry* mode = ModeOfNumber(answer);
  if (mode == nullptr) {
    GeneralRefusal();
    return;
  }
  SendCommandFrame(ft980::ModeCommand(mode->mode));
}

}  // namespace freqlist
