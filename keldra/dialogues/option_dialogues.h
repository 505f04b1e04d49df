// The option boxes with which the operator picks a clarifier state (F6),
// the mode (F3, then the FSK shift when the radio ends in FSK), the FSK
// shift and the VFO/memory configuration (F5). Each choice goes to the radio
// as the box moves to it.
#pragma once

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/if_filters.h"
#include "keldra/radio/modes.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/option_box.h"

namespace keldra {

class OptionDialogues {
 public:
  OptionDialogues(OptionBox& box, RadioStatus& radio, Exchange& exchange, FrequencyDisplay& frequencyDisplay,
                  Clarifier& clarifier, IfFilters& ifFilters, Modes& modes, FilterModel& filterModel,
                  IfDisplay& ifDisplay)
      : box_(box),
        radio_(radio),
        exchange_(exchange),
        frequencyDisplay_(frequencyDisplay),
        clarifier_(clarifier),
        ifFilters_(ifFilters),
        modes_(modes),
        filterModel_(filterModel),
        ifDisplay_(ifDisplay) {}

  void ChooseRit();
  void ChooseFskShift();
  void ChooseMode();
  void ChooseConfiguration();

 private:
  OptionBox& box_;
  RadioStatus& radio_;
  Exchange& exchange_;
  FrequencyDisplay& frequencyDisplay_;
  Clarifier& clarifier_;
  IfFilters& ifFilters_;
  Modes& modes_;
  FilterModel& filterModel_;
  IfDisplay& ifDisplay_;
};

}  // namespace keldra
