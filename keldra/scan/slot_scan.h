// The scan of the marked frequency slots, backwards from the slot before
// the one in use, each held for two hang periods. The bottom row says
// which slot the radio stands on, "(pseudo): " before a slot it did not
// take:
//
//   S C A N N I N G      [Slots 1 thru 5]  SLOT>     (pseudo):   3
#pragma once

#include "keldra/scan/scan_engine.h"

namespace keldra {

class BandScaleDisplay;
class Clarifier;
class Memories;
class Messages;
class RadioStatus;
class Slots;
class TextWindow;

class SlotScan : public ScanSteps {
 public:
  SlotScan(ScanEngine& engine, RadioStatus& radio, TextWindow& window, BandScaleDisplay& bandScale,
           Messages& messages, Clarifier& clarifier, Memories& memories, Slots& slots)
      : engine_(engine),
        radio_(radio),
        window_(window),
        bandScale_(bandScale),
        messages_(messages),
        clarifier_(clarifier),
        memories_(memories),
        slots_(slots) {}

  // ^V.
  void ScanSlots();

  void Step() override;
  bool StepByHand(bool forward) override;

 private:
  // The slot in use on the bottom row.
  void ShowSlot();
  ScanEngine& engine_;
  RadioStatus& radio_;
  TextWindow& window_;
  BandScaleDisplay& bandScale_;
  Messages& messages_;
  Clarifier& clarifier_;
  Memories& memories_;
  Slots& slots_;
};

}  // namespace keldra
