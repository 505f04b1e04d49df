#include "keldra/radio/tabs.h"

#include "keldra/keldra.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
// Where the auto tab step writes on the command line.
constexpr int kAutoTabColumn = 42;
}  // namespace

void Tabs::SetTabs(bool on) {
  RadioStatus& r = k_.radio;
  if (on == r.tabsOn || r.memorySelected) return;
  if (on && (r.upperTab() == Bcd4Freq{} || r.lowerTab() == Bcd4Freq{})) {
    k_.messages.ShowMessage(MessageCode::TabsZero);
    return;
  }
  k_.exchange.SendAndRead(CmdToggleTabs);
  ComputeTabLimits();
}

void Tabs::SwitchTabsOn() {
  SetTabs(true);
  if (!k_.radio.tabsOn) return;
  k_.window.Write("TABS ON [");
  k_.frequencyDisplay.WriteFreq(status::kUpperTab.position);
  k_.window.Write("-");
  k_.frequencyDisplay.WriteFreq(status::kLowerTab.position);
  k_.window.Write("]");
}

bool Tabs::ToggleTabs() {
  RadioStatus& r = k_.radio;
  if (r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return false;
  }
  if (k_.tabs.autoTabs) {
    k_.messages.ShowMessage(MessageCode::AutoTabsEngaged);
    return false;
  }
  if (r.tabsOn) {
    k_.window.Write("Tabs Disabled");
    SetTabs(false);
  } else {
    SwitchTabsOn();
  }
  ComputeTabLimits();
  k_.bandScale.DrawBandScale();
  return true;
}

void Tabs::SetTabHere(bool upper) {
  const int tab = upper ? status::kUpperTab.position : status::kLowerTab.position;
  k_.window.Write(upper ? "Upper Tab (was: " : "Lower Tab (was: ");
  k_.frequencyDisplay.WriteFreq(tab);
  k_.exchange.SendAndRead(upper ? CmdSetUpperTab : CmdSetLowerTab);
  k_.window.Write(") Now Set: ");
  k_.frequencyDisplay.WriteFreq(tab);
  ComputeTabLimits();
}

void Tabs::AutoTabSet() {
  RadioStatus& r = k_.radio;
  if (r.memorySelected) return;
  const Bcd4Freq remembered = r.operatingFreq();
  const BandPlan& plan = k_.bandPlan;
  for (const bool upper : {true, false}) {
    const Bcd4Freq tab = BcdFromUnits(upper ? plan.bandTabHigh() : plan.bandTabLow());
    k_.frequency.SetFrequencyChecked(tab);
    k_.exchange.SettleDelay();
    // A tab frequency the radio would not take has been reported; the tab
    // is not put where the radio stayed instead.
    if (r.operatingFreq() == tab) k_.exchange.SendAndRead(upper ? CmdSetUpperTab : CmdSetLowerTab);
  }
  k_.frequency.SetFrequency(remembered);
  ComputeTabLimits();
}

bool Tabs::ToggleAutoTabs() {
  RadioStatus& r = k_.radio;
  if (k_.tabs.autoTabs) {
    k_.tabs.autoTabs = false;
    k_.window.Write("Auto Tabs Disengaged ");
    k_.bandScale.MovePointer();
    return true;
  }
  if (r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return false;
  }
  EngageAutoTabs();
  k_.window.Write("Auto Tabs Engaged ");
  return true;
}

void Tabs::EngageAutoTabs() {
  RadioStatus& r = k_.radio;
  k_.tabs.autoTabs = true;
  if (!k_.exchange.inControl || r.memorySelected) return;
  SetTabs(false);
  if (r.ritOn) k_.clarifier.RitOff();
  AutoTabSet();
}

void Tabs::ResetAllBandTabs() {
  k_.window.Write("Reset all band tabs to default?");
  k_.popups.AskYesNo(true, true);
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  k_.window.ClearMessageLine();
  const bool keep = !k_.keys.lastKeyExtended && (k_.keys.lastKey == 'N' || k_.keys.lastKey == platform::ch::kEsc);
  if (keep) {
    k_.window.Write("Present band tabs left intact...");
    return;
  }
  SetTabs(false);
  k_.bandPlan.ResetBandTable();
  AutoTabSet();
  k_.bandPlan.bandCode = kBandCodeNone;
  k_.bandScale.DrawBandScale();
  k_.window.Write("All Band Tabs Reset...");
}

void Tabs::ComputeTabLimits() {
  const RadioStatus& r = k_.radio;
  if (r.tabsOn) {
    upperLimit = static_cast<int32_t>(UnitsFromBcd(r.upperTab()));
    lowerLimit = static_cast<int32_t>(UnitsFromBcd(r.lowerTab()));
  } else {
    upperLimit = static_cast<int32_t>(k_.bandPlan.bandHigh());
    lowerLimit = static_cast<int32_t>(k_.bandPlan.bandLow());
  }
}

void Tabs::AutoTabStep() {
  const RadioStatus& r = k_.radio;
  if (!k_.exchange.inControl || !k_.tabs.autoTabs || r.tabsOn) return;
  {
    SavedWindowState saved(k_.window);
    k_.window.RowsWindow(0);
    k_.window.GotoXY(kAutoTabColumn, 1);
    SwitchTabsOn();
  }
  ComputeTabLimits();
  k_.bandScale.DrawBandScale();
}

}  // namespace keldra
