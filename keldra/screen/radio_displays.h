// The displays the radio operations draw at once: the band scale and the
// frequency area.
#pragma once

#include "keldra/radio/radio_view.h"

namespace keldra {

class BandScaleDisplay;
class FrequencyDisplay;

class RadioDisplays : public RadioView {
 public:
  RadioDisplays(BandScaleDisplay& bandScale, FrequencyDisplay& frequencyDisplay)
      : bandScale_(bandScale), frequencyDisplay_(frequencyDisplay) {}

  void DrawBandScale() override;
  void MoveBandPointer() override;
  void ClearRitRow() override;

 private:
  BandScaleDisplay& bandScale_;
  FrequencyDisplay& frequencyDisplay_;
};

}  // namespace keldra
