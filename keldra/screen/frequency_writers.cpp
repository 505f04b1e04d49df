// The frequency in its display form and the clarifier readout, written at
// the cursor of the caller's window.
#include "keldra/screen/frequency_writers.h"

#include <cstdio>
#include <cstdlib>

#include "keldra/link/radio_status.h"
#include "keldra/radio/filter_model.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

std::string Format(const char* format, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

// Text at the cursor that never reaches the last cell of the window's
// bottom row, which would scroll the window away (a one-row window holds
// the RIT line).
void WriteClipped(TextWindow& window, std::string_view text) {
  if (window.WhereY() == window.WindowHeight()) {
    const int room = window.WindowWidth() - window.WhereX();
    if (room <= 0) return;
    if (static_cast<int>(text.size()) > room) text = text.substr(0, static_cast<size_t>(room));
  }
  window.Write(text);
}

}  // namespace

int ClarifierBase(const RadioStatus& r) {
  if (r.memorySelected) return status::kMemoryFreq.position;
  return r.hamSelected ? status::kHamVfoFreq.position : status::kGenVfoFreq.position;
}

ClarifierReadout ClarifierReadoutOf(int32_t offset) {
  if (std::abs(offset) == ft980::kClarifierLimit10Hz) return {offset > 0 ? "10k Limit" : "-10k Limit", true};
  if (offset == 0) return {"   0"};
  if (offset > 0) return {" +" + Format("%4d", offset) + "0 Hz"};
  return {Format("%5d", offset) + "0 Hz"};
}

void FrequencyDisplay::WriteFreq(int position) {
  window_.Write(FreqDisplayText(radio_.FreqAt(position)));
}

void FrequencyDisplay::WriteClarifierOffset() {
  const RadioStatus& r = radio_;
  const ClarifierReadout readout =
      ClarifierReadoutOf(ClarifierOffset(r, status::kOperatingFreq.position, ClarifierBase(r)));
  const uint8_t attr = window_.textAttr;
  if (readout.highlighted) window_.SetHighlight(true);
  WriteClipped(window_, readout.text);
  window_.textAttr = attr;
}

}  // namespace keldra
