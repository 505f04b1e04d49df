// The scan across a band at the "Scan every" step, between the radio's tabs
// while they are on, else between the band's edges: from the lower limit
// upwards, and from the top back to the lower limit, where it stays for
// one step. A frequency the radio refuses is reported and passed over.
#pragma once

#include <cstdint>

#include "keldra/scan/scan_engine.h"

namespace keldra {

class BandPlan;
class BandScaleDisplay;
class Clarifier;
class Frequency;
class Memories;
class Messages;
class RadioStatus;
class ScanStepPrompt;
class Tabs;
class TextWindow;

class BandScan : public ScanSteps {
 public:
  BandScan(ScanEngine& engine, RadioStatus& radio, TextWindow& window, BandScaleDisplay& bandScale,
           Messages& messages, Frequency& frequency, BandPlan& bandPlan, Tabs& tabs, Clarifier& clarifier,
           Memories& memories, ScanStepPrompt& scanStepPrompt)
      : engine_(engine),
        radio_(radio),
        window_(window),
        bandScale_(bandScale),
        messages_(messages),
        frequency_(frequency),
        bandPlan_(bandPlan),
        tabs_(tabs),
        clarifier_(clarifier),
        memories_(memories),
        scanStepPrompt_(scanStepPrompt) {}

  // ^B.
  void ScanBand();

  void Step() override;
  // Back from the lower limit goes to the top; forward past the top wraps
  // to the lower limit, and from the lower limit moves up a step.
  bool StepByHand(bool forward) override;

  // The frequency the scan stands on, in 10 Hz units: the one it asked
  // for last, whether the radio took it or not.
  int32_t position = 0;
  // Just back at the lower limit: the next step stays there.
  bool wrapped = false;

 private:
  int32_t step() const;
  void GoToLimit(bool upper);
  void MoveTo(int32_t freq10Hz);
  ScanEngine& engine_;
  RadioStatus& radio_;
  TextWindow& window_;
  BandScaleDisplay& bandScale_;
  Messages& messages_;
  Frequency& frequency_;
  BandPlan& bandPlan_;
  Tabs& tabs_;
  Clarifier& clarifier_;
  Memories& memories_;
  ScanStepPrompt& scanStepPrompt_;
};

}  // namespace keldra
