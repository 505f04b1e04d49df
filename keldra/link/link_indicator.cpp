// The link indicator at the bottom right: a "COM n / PC" block and an
// "FT980" block, with the control indicator between them.
#include <string>

#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {
// First and last columns, both inclusive: the blocks are 5 and 8 wide, and columns 70 to 72
// between them are left alone here.
constexpr int kPcLeft = 65, kPcRight = 69;
constexpr int kRadioLeft = 73, kRadioRight = 80;
constexpr int kRows = 3;
}  // namespace

void Link::DrawLinkIndicator() {
  const int top = frequencyDisplay_.layout().IndicatorTop();
  // Put back at the end, so that the box colours do not carry over into the caller's next text.
  const uint8_t saved = window_.textAttr;
  window_.SetBoxColours(2);
  // Both blocks are blanked over their full height before any label goes in, so a shorter label
  // leaves nothing of a longer one: "COM?" after "COM 1" would otherwise keep the 1.
  for (int row = top; row < top + kRows; ++row) {
    window_.PutText(kPcLeft, row, std::string(kPcRight - kPcLeft + 1, ' '));
    window_.PutText(kRadioLeft, row, std::string(kRadioRight - kRadioLeft + 1, ' '));
  }
  // "COM 1" fills the five columns exactly; a port outside 1 to 4, such as the 0 after a reset,
  // shows as "COM?".
  window_.PutText(kPcLeft, top, commPort >= 1 && commPort <= 4 ? "COM " + std::to_string(commPort) : "COM?");
  window_.PutText(kPcLeft + 1, top + 1, "PC");
  window_.PutText(kRadioLeft + 1, top + 1, "FT980");
  window_.textAttr = saved;
}

}  // namespace keldra
