#include "keldra/screen/memory_list.h"

#include <cstdio>
#include <string>

#include "keldra/link/radio_status.h"
#include "keldra/radio/memories.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

constexpr int kColumnHeight = 8;   // channels 1-8 on the left, 9-16 on the right
constexpr int kListLeft = 26;      // screen column of the left list
constexpr int kListTop = 4;        // screen row of channels 1 and 9
constexpr int kSecondColumn = 30;  // the right list stands this much further right

std::string TwoColumns(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", n);
  return text;
}

}  // namespace

void MemoryList::WriteBandName(int position) {
  const uint8_t band = radio_.At(position);
  if (band == kBandGen || band == kBandHam) window_.Write(BandText(band));
}

void MemoryList::WriteModeName(int position) {
  window_.Write(ModeText(static_cast<ModeCode>(radio_.At(position))));
}

void MemoryList::WriteFskShift() {
  window_.Write(" " + std::to_string(FskShiftHz(radio_.fskShift())));
}

void MemoryList::WriteChannelLine(int channel) {
  // The channel the radio reports: a byte garbled on the line may name one
  // the status block does not hold.
  if (channel < 1 || channel > status::kChannelCount) return;
  const int base = status::ChannelPosition(channel);
  window_.Write(FreqDisplayText(radio_.FreqAt(base + 2)));
  window_.Write(" ");
  WriteModeName(base);
  window_.Write(" ");
  WriteBandName(base + 1);
}

void MemoryList::WriteChannelList(int count, int highlighted) {
  SavedWindowState saved(window_);
  window_.FullScreenWindow();
  const uint8_t attr = window_.textAttr;
  for (int channel = 1; channel <= count && channel <= Memories::kChannels; ++channel) {
    const int column = kListLeft + (channel > kColumnHeight ? kSecondColumn : 0);
    const int row = kListTop + (channel - 1) % kColumnHeight;
    window_.textAttr = attr;
    if (channel == highlighted) window_.SetHighlight(true);
    window_.GotoXY(column, row);
    window_.Write(TwoColumns(channel) + ": ");
    WriteChannelLine(channel);
    window_.SetHighlight(false);
  }
}

}  // namespace keldra
