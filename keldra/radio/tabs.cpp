#include "keldra/radio/tabs.h"

#include "keldra/keldra.h"

namespace keldra {

void Tabs::SetTabs(bool on) {
  RadioStatus& r = k_.radio;
  if (on == r.tabsOn || r.memorySelected) return;
  if (on && (r.upperTab() == Bcd4Freq{} || r.lowerTab() == Bcd4Freq{})) {
    k_.messages.ShowMessage(MessageCode::TabsZero);
    return;
  }
  k_.exchange.SendAndRead(CmdToggleTabs);
}

}  // namespace keldra
