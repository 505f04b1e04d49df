// The scan options of F9, and Alt-F5's signal sensing.
#include <array>
#include <string_view>

#include "keldra/link/link.h"
#include "keldra/scan/scanner.h"
#include "keldra/screen/agc_indicator.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;
namespace scan = platform::scan;

// The order is tied to the switch that ends ShowScanOptions: line n of the popup shows element n -
// 1 and starts case n, so a moved or added entry needs its case changed too. The last entry is
// reached through default.
constexpr std::array<std::string_view, 4> kOptions = {
    " Scan FT-980 Memories ",
    " Scan Band ",
    " Scan Marked Frequencies ",
    " Scan Menu Selections ",
};
constexpr int kOptionCount = static_cast<int>(kOptions.size());

}  // namespace

void Scanner::ShowScanOptions() {
  int chosen = 1;
  {
    ScopedPopup popup(popups_, 20, 6, 47, 11, palette_.colours.box[4], 2, "Scan Options");
    const uint8_t attr = window_.textAttr;
    for (;;) {
      for (int line = 1; line <= kOptionCount; ++line) {
        // ReverseVideo changes textAttr, so each row starts again from the saved attribute;
        // otherwise the rows below the chosen one would be reversed as well.
        window_.textAttr = attr;
        if (line == chosen) window_.ReverseVideo();
        window_.GotoXY(1, line);
        window_.Write(kOptions[static_cast<size_t>(line - 1)]);
      }
      window_.textAttr = attr;
      window_.GotoXY(1, chosen);
      keys_.WaitForKey();
      keys_.ReadCommandKey();
      if (!keys_.lastKeyExtended) {
        if (keys_.lastKey == ch::kEsc) return;
        if (keys_.lastKey == ch::kEnter) break;
        continue;
      }
      switch (keys_.lastKey) {
        case scan::kUp: chosen = chosen == 1 ? kOptionCount : chosen - 1; break;
        case scan::kDown: chosen = chosen == kOptionCount ? 1 : chosen + 1; break;
        case scan::kHome: chosen = 1; break;
        case scan::kEnd: chosen = kOptionCount; break;
        case scan::kF9: return;
        default: break;
      }
    }
  }
  // The popup's block has ended here, so its window is gone before the chosen scan puts up a
  // prompt of its own.
  switch (chosen) {
    case 1: ScanMemories(); break;
    case 2: ScanBand(); break;
    case 3: ScanSlots(); break;
    default: ScanMenu(); break;
  }
}

void Scanner::ToggleCtsSensing() {
  // The text is picked from the old value, before the flip; the indicator is drawn after it and so
  // follows the new one.
  window_.Write(link_.agcMonitored ? "Scanning on CTS disabled..." : "Scanning on CTS enabled....");
  link_.agcMonitored = !link_.agcMonitored;
  agcIndicator_.DrawAgcIndicator();
}

}  // namespace keldra
