// The radio's tab limits (its upper and lower tuning stops): switching them
// on and off, setting one at the present frequency, programming both to
// the band's defaults (by hand, or automatically whenever the band
// changes), resetting every band's tabs, and the limits the frequency
// checks and the band scan work against.
#pragma once

#include <cstdint>
#include <string>

namespace keldra {

class BandPlan;
class Clarifier;
class Exchange;
class Frequency;
class Notices;
class RadioStatus;
class RadioView;

class Tabs {
 public:
  Tabs(RadioStatus& radio, Notices& notices, RadioView& view, Exchange& exchange, Frequency& frequency,
       BandPlan& bandPlan, Clarifier& clarifier)
      : radio_(radio),
        notices_(notices),
        view_(view),
        exchange_(exchange),
        frequency_(frequency),
        bandPlan_(bandPlan),
        clarifier_(clarifier) {}

  // Switches the radio's tabs on or off: nothing when they already are, or
  // on a memory channel; MessageCode 52 (and nothing sent) when a limit to
  // switch on with is zero.
  void SetTabs(bool on);
  // Ctrl-T: refused on a memory channel (30) and with auto tabs (35); false
  // when refused.
  bool ToggleTabs();
  // Ctrl-U (upper) and Ctrl-L: the tab at the present frequency, with what
  // it was and what it is now.
  void SetTabHere(bool upper);
  // Programs the radio's tabs to the band's tabs, and goes back to the
  // frequency it was on; the tabs stay on or off as they were.
  void AutoTabSet();
  // Ctrl-K: false when refused on a memory channel.
  bool ToggleAutoTabs();
  // Auto tabs on without a word (AUTOTABS=YES): under control and off a
  // memory channel the radio's tabs go off, the clarifier too, and the
  // band's tabs are programmed at once; before the capture the first
  // drawing of the band scale programs them.
  void EngageAutoTabs();
  // Every band's tabs back to their defaults, the band's programmed into
  // the radio, the tabs off and the scale rebuilt.
  void RestoreDefaultBandTabs();
  // The radio's tabs while they are on, else the band's edges.
  void ComputeTabLimits();
  // Each pass of the main loop: with auto tabs engaged, tabs that are off
  // are switched on again (written at column 42 of the command line).
  void AutoTabStep();

  // AUTOTABS=, Ctrl-K: every band change programs the band's tabs.
  bool autoTabs = false;
  // The limits in 10 Hz units.
  int32_t upperLimit = 0;
  int32_t lowerLimit = 0;

 private:
  // The tabs on, with "TABS ON [upper-lower]" at the cursor when they came
  // on.
  void SwitchTabsOn();
  std::string TabsOnText() const;
  RadioStatus& radio_;
  Notices& notices_;
  RadioView& view_;
  Exchange& exchange_;
  Frequency& frequency_;
  BandPlan& bandPlan_;
  Clarifier& clarifier_;
};

}  // namespace keldra
