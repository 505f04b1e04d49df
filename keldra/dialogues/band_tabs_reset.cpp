/*
 * Puts the question on the message line, takes one key and either returns early or has Tabs
 * restore the defaults.
 */
#include "keldra/dialogues/band_tabs_reset.h"

#include "keldra/radio/tabs.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

void BandTabsReset::ResetAllBandTabs() {
  window_.Write("Reset all band tabs to default?");
  popups_.AskYesNo(true, true);
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  window_.ClearMessageLine();
  // For an extended key lastKey holds a scan code, which could equal a letter's code, so it never
  // counts as a refusal.
  const bool keep = !keys_.lastKeyExtended && (keys_.lastKey == 'N' || keys_.lastKey == platform::ch::kEsc);
  if (keep) {
    window_.Write("Present band tabs left intact...");
    return;
  }
  tabs_.RestoreDefaultBandTabs();
  window_.Write("All Band Tabs Reset...");
}

}  // namespace keldra
