#include "keldra/radio/tabs.h"

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/frequency.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
// Where the auto tab step writes on the command line.
constexpr int kAutoTabColumn = 42;
}  // namespace

void Tabs::SetTabs(bool on) {
  RadioStatus& r = radio_;
  if (on == r.tabsOn || r.memorySelected) return;
  if (on && (r.upperTab() == Bcd4Freq{} || r.lowerTab() == Bcd4Freq{})) {
    messages_.ShowMessage(MessageCode::TabsZero);
    return;
  }
  exchange_.SendAndRead(CmdToggleTabs);
  ComputeTabLimits();
}

void Tabs::SwitchTabsOn() {
  SetTabs(true);
  if (!radio_.tabsOn) return;
  window_.Write("TABS ON [");
  frequencyDisplay_.WriteFreq(status::kUpperTab.position);
  window_.Write("-");
  frequencyDisplay_.WriteFreq(status::kLowerTab.position);
  window_.Write("]");
}

bool Tabs::ToggleTabs() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    messages_.ShowMessage(MessageCode::NotInMemoryMode);
    return false;
  }
  if (autoTabs) {
    messages_.ShowMessage(MessageCode::AutoTabsEngaged);
    return false;
  }
  if (r.tabsOn) {
    window_.Write("Tabs Disabled");
    SetTabs(false);
  } else {
    SwitchTabsOn();
  }
  ComputeTabLimits();
  bandScale_.DrawBandScale();
  return true;
}

void Tabs::SetTabHere(bool upper) {
  const int tab = upper ? status::kUpperTab.position : status::kLowerTab.position;
  window_.Write(upper ? "Upper Tab (was: " : "Lower Tab (was: ");
  frequencyDisplay_.WriteFreq(tab);
  exchange_.SendAndRead(upper ? CmdSetUpperTab : CmdSetLowerTab);
  window_.Write(") Now Set: ");
  frequencyDisplay_.WriteFreq(tab);
  ComputeTabLimits();
}

void Tabs::AutoTabSet() {
  RadioStatus& r = radio_;
  if (r.memorySelected) return;
  const Bcd4Freq remembered = r.operatingFreq();
  const BandPlan& plan = bandPlan_;
  for (const bool upper : {true, false}) {
    const Bcd4Freq tab = BcdFromUnits(upper ? plan.bandTabHigh() : plan.bandTabLow());
    frequency_.SetFrequencyChecked(tab);
    exchange_.SettleDelay();
    // A tab frequency the radio would not take has been reported; the tab
    // is not put where the radio stayed instead.
    if (r.operatingFreq() == tab) exchange_.SendAndRead(upper ? CmdSetUpperTab : CmdSetLowerTab);
  }
  frequency_.SetFrequency(remembered);
  ComputeTabLimits();
}

bool Tabs::ToggleAutoTabs() {
  RadioStatus& r = radio_;
  if (autoTabs) {
    autoTabs = false;
    window_.Write("Auto Tabs Disengaged ");
    bandScale_.MovePointer();
    return true;
  }
  if (r.memorySelected) {
    messages_.ShowMessage(MessageCode::NotInMemoryMode);
    return false;
  }
  EngageAutoTabs();
  window_.Write("Auto Tabs Engaged ");
  return true;
}

void Tabs::EngageAutoTabs() {
  RadioStatus& r = radio_;
  autoTabs = true;
  if (!exchange_.inControl || r.memorySelected) return;
  SetTabs(false);
  if (r.ritOn) clarifier_.RitOff();
  AutoTabSet();
}

void Tabs::ResetAllBandTabs() {
  window_.Write("Reset all band tabs to default?");
  popups_.AskYesNo(true, true);
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  window_.ClearMessageLine();
  const bool keep = !keys_.lastKeyExtended && (keys_.lastKey == 'N' || keys_.lastKey == platform::ch::kEsc);
  if (keep) {
    window_.Write("Present band tabs left intact...");
    return;
  }
  SetTabs(false);
  bandPlan_.ResetBandTable();
  AutoTabSet();
  bandPlan_.bandCode = kBandCodeNone;
  bandScale_.DrawBandScale();
  window_.Write("All Band Tabs Reset...");
}

void Tabs::ComputeTabLimits() {
  const RadioStatus& r = radio_;
  if (r.tabsOn) {
    upperLimit = static_cast<int32_t>(UnitsFromBcd(r.upperTab()));
    lowerLimit = static_cast<int32_t>(UnitsFromBcd(r.lowerTab()));
  } else {
    upperLimit = static_cast<int32_t>(bandPlan_.bandHigh());
    lowerLimit = static_cast<int32_t>(bandPlan_.bandLow());
  }
}

void Tabs::AutoTabStep() {
  const RadioStatus& r = radio_;
  if (!exchange_.inControl || !autoTabs || r.tabsOn) return;
  {
    SavedWindowState saved(window_);
    window_.RowsWindow(0);
    window_.GotoXY(kAutoTabColumn, 1);
    SwitchTabsOn();
  }
  ComputeTabLimits();
  bandScale_.DrawBandScale();
}

}  // namespace keldra
