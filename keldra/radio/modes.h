// The radio's functions other than its frequency: mode, HAM/GEN VFO, VFO
// or memory operation and the split selections, the offset display, and
// the option boxes that choose a mode or a configuration.
#pragma once

#include "keldra/link/cat_line.h"

namespace keldra {

class Clarifier;
class Exchange;
class FilterModelOps;
class FrequencyDisplay;
class IfFilters;
class Messages;
class RadioStatus;
class Tabs;
class TextWindow;

class ModeOps {
 public:
  ModeOps(RadioStatus& radio, TextWindow& window, FrequencyDisplay& frequencyDisplay, Messages& messages,
          Exchange& exchange, Tabs& tabs, Clarifier& clarifier, IfFilters& ifFilters,
          FilterModelOps& filterModel)
      : radio_(radio),
        window_(window),
        frequencyDisplay_(frequencyDisplay),
        messages_(messages),
        exchange_(exchange),
        tabs_(tabs),
        clarifier_(clarifier),
        ifFilters_(ifFilters),
        filterModel_(filterModel) {}

  void SetMode(ModeCode mode);
  void ToggleHamGen();
  void ToggleVfoMem();
  void SetSelection(Selection selection);
  void ToggleOffsetDisplay();

 private:
  RadioStatus& radio_;
  TextWindow& window_;
  FrequencyDisplay& frequencyDisplay_;
  Messages& messages_;
  Exchange& exchange_;
  Tabs& tabs_;
  Clarifier& clarifier_;
  IfFilters& ifFilters_;
  FilterModelOps& filterModel_;
};

}  // namespace keldra
