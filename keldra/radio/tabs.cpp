/*
 * Switches and programs the radio's two tuning stops and derives the limits that tuning is held
 * to. Switching goes through SetTabs, which trusts the last status read from the radio; a stop is
 * programmed by tuning to its frequency and having the radio set it there. Auto tabs take two
 * stages: engaging programs the stops with the tabs off, and AutoTabStep switches them on in a
 * later pass.
 */
#include "keldra/radio/tabs.h"

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/radio_view.h"

namespace keldra {

namespace {
// Where the auto tab step writes on the command line.
constexpr int kAutoTabColumn = 42;
}  // namespace

void Tabs::SetTabs(bool on) {
  RadioStatus& r = radio_;
  // The command is a toggle: sent when the state already matches, it would switch the tabs the
  // wrong way.
  if (on == r.tabsOn || r.memorySelected) return;
  if (on && (r.upperTab() == Bcd4Freq{} || r.lowerTab() == Bcd4Freq{})) {
    notices_.ShowMessage(MessageCode::TabsZero);
    return;
  }
  exchange_.SendAndRead(CmdToggleTabs);
  ComputeTabLimits();
}

std::string Tabs::TabsOnText() const {
  return "TABS ON [" + FreqDisplayText(radio_.FreqAt(status::kUpperTab.position)) + "-" +
         FreqDisplayText(radio_.FreqAt(status::kLowerTab.position)) + "]";
}

void Tabs::SwitchTabsOn() {
  SetTabs(true);
  if (radio_.tabsOn) notices_.Notice(TabsOnText());
}

bool Tabs::ToggleTabs() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
    return false;
  }
  // Switched off here, the tabs would come on again at the next AutoTabStep.
  if (autoTabs) {
    notices_.ShowMessage(MessageCode::AutoTabsEngaged);
    return false;
  }
  if (r.tabsOn) {
    notices_.Notice("Tabs Disabled");
    SetTabs(false);
  } else {
    SwitchTabsOn();
  }
  ComputeTabLimits();
  view_.DrawBandScale();
  return true;
}

void Tabs::SetTabHere(bool upper) {
  const int tab = upper ? status::kUpperTab.position : status::kLowerTab.position;
  notices_.Notice(std::string(upper ? "Upper Tab (was: " : "Lower Tab (was: ") +
                  FreqDisplayText(radio_.FreqAt(tab)));
  // The old tab has to be written before this command, whose answer replaces it in radio_.
  exchange_.SendAndRead(upper ? CmdSetUpperTab : CmdSetLowerTab);
  notices_.Notice(") Now Set: " + FreqDisplayText(radio_.FreqAt(tab)));
  ComputeTabLimits();
}

void Tabs::AutoTabSet() {
  RadioStatus& r = radio_;
  if (r.memorySelected) return;
  // A copy, since the status changes as the loop tunes. From 14.250 MHz on 20 m the radio goes to
  // 14.350, then 14.000, then back to 14.250.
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
  // Tested before the memory check, so auto tabs can be disengaged on a memory channel too.
  if (autoTabs) {
    autoTabs = false;
    notices_.Notice("Auto Tabs Disengaged ");
    view_.MoveBandPointer();
    return true;
  }
  if (r.memorySelected) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
    return false;
  }
  EngageAutoTabs();
  notices_.Notice("Auto Tabs Engaged ");
  return true;
}

void Tabs::EngageAutoTabs() {
  RadioStatus& r = radio_;
  autoTabs = true;
  if (!exchange_.inControl || r.memorySelected) return;
  SetTabs(false);
  // The operating frequency includes the clarifier's offset, and AutoTabSet would remember the sum
  // as the frequency to return to.
  if (r.ritOn) clarifier_.RitOff();
  AutoTabSet();
}

void Tabs::RestoreDefaultBandTabs() {
  SetTabs(false);
  // Has to precede AutoTabSet, which takes the band's tabs from this table.
  bandPlan_.ResetBandTable();
  AutoTabSet();
  bandPlan_.bandCode = kBandCodeNone;
  view_.DrawBandScale();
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
  SetTabs(true);
  // SetTabs may have refused because of a zero tab or a memory channel.
  if (r.tabsOn) notices_.CommandLineNotice(kAutoTabColumn, TabsOnText());
  ComputeTabLimits();
  view_.DrawBandScale();
}

}  // namespace keldra
