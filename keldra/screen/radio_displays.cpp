/*
 * Passes each drawing request of the radio operations on to the band scale or the frequency
 * display.
 */
#include "keldra/screen/radio_displays.h"

#include "keldra/screen/band_scale.h"
#include "keldra/screen/frequency_display.h"

namespace keldra {

void RadioDisplays::DrawBandScale() {
  bandScale_.DrawBandScale();
}

void RadioDisplays::MoveBandPointer() {
  bandScale_.MovePointer();
}

void RadioDisplays::ClearRitRow() {
  frequencyDisplay_.ClearRitRow();
}

}  // namespace keldra
