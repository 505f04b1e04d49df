/*
 * Opens and closes the IF filter display and turns keystrokes into filter commands for the radio.
 * The toggle closes a display already shown; otherwise it opens one and stays in the key loop
 * until a leaving key. Ending the loop gives the keyboard back but keeps the display, so the next
 * toggle closes it if it is still shown.
 */
#include "keldra/dialogues/if_display_keys.h"

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/radio/if_filters.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
namespace ch = platform::ch;
namespace scan = platform::scan;
}  // namespace

void IfDisplayKeys::ToggleIfDisplay() {
  if (activeDisplays_.ifShown) {
    window_.Write("Deactivate Filter Display");
    activeDisplays_.CloseIfDisplay();
    exchange_.SendAndRead(CmdReadStatus);
    return;
  }
  window_.Write("Filter Display Active");
  activeDisplays_.OpenIfDisplay();
  IfDisplayLoop();
  activeDisplays_.ReleaseKeyboard();
}

void IfDisplayKeys::IfDisplayLoop() {
  for (;;) {
    cursor_.HideCursor();
    keys_.WaitForKey();
    const platform::Key key = machine_.ReadKey();
    bool leave = false;
    if (key.ch == 0) {
      switch (key.scan) {
        case scan::kUp: ifFilters_.StepIfShift(false); break;
        case scan::kDown: ifFilters_.StepIfShift(true); break;
        case scan::kHome: exchange_.SendAndRead(WithParam(CmdSetIfShift, IfFilters::kShiftCentre)); break;
        case scan::kLeft: ifFilters_.StepIfWidth(false); break;
        case scan::kRight: ifFilters_.StepIfWidth(true); break;
        case scan::kEnd: exchange_.SendAndRead(WithParam(CmdSetIfWidth, IfFilters::kWidthCentre)); break;
        // The Ctrl variants are accepted but do nothing: no command goes out, and no error notice
        // appears as it would under default.
        case scan::kCtrlLeft:
        case scan::kCtrlRight:
        case scan::kCtrlHome:
        case scan::kCtrlEnd: break;
        case scan::kF8: leave = true; break;
        default: notices_.ShowMessage(MessageCode::InvalidForDisplay);
      }
    } else {
      switch (key.ch) {
        case ch::kEnter:
        case ch::kEsc:
        case 'B':
        case 'b': leave = true; break;
        default: notices_.ShowMessage(MessageCode::InvalidForDisplay);
      }
    }
    // Reached after every key, refused and leaving ones too. The flag is needed because a break
    // inside either switch ends only that switch, not the loop.
    ifDisplay_.RedrawIfPicture();
    if (leave) break;
  }
  window_.NormalVideo();
  window_.ClearMessageLine();
  window_.Write("Main Command Set In Control");
}

}  // namespace keldra
