// The storage display: every slot in use, four to a row and 72 to a page,
// the current one in reverse video; PgDn and PgUp turn the pages.
#include <algorithm>
#include <string>

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/slots.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;
namespace scan = platform::scan;

constexpr int kColumnsPerRow = 4;
constexpr int kRowsPerPage = 18;
// 4 * 18 = 72 slots; four entries of 19 take 76 columns, which fit inside the frame of an
// 80-column window.
constexpr int kSlotsPerPage = kColumnsPerRow * kRowsPerPage;
constexpr int kEntryWidth = 19;  // number, " » ", frequency, three blanks
constexpr int kPagedAbove = 80;  // more than this many slots: the paged form
constexpr int kPagedHeight = 21;
constexpr int kStorageColours = 4;
constexpr int kStorageFrameStyle = 2;
constexpr uint8_t kCtrlF = 6;
constexpr char kPageHint = '\x17';  // ↨

// Right-aligns the number in three places. The min keeps the unsigned subtraction from wrapping if
// a number ever had more digits, and \xAF is the » of the PC character set.
std::string SlotEntry(int n, const Bcd4Freq& freq) {
  std::string number = std::to_string(n);
  return std::string(3 - std::min<size_t>(3, number.size()), ' ') + number + " \xAF " + FreqDisplayText(freq);
}

}  // namespace

void Slots::DrawStoragePage(int firstSlot) {
  const SlotTable& t = table;
  window_.ClearWindow();
  const int lastSlot = std::min<int>(t.count, firstSlot + kSlotsPerPage - 1);
  for (int n = firstSlot; n <= lastSlot; ++n) {
    const int index = n - firstSlot;
    // On the page that starts at slot 73, slot 78 has index 5: column 1 + 1 * 19 = 20, row 1 + 1 =
    // 2.
    window_.GotoXY(1 + index % kColumnsPerRow * kEntryWidth, 1 + index / kColumnsPerRow);
    // ReverseVideo changes textAttr, so the attribute is put back after each entry; otherwise the
    // slots after the current one would be reversed too.
    const uint8_t attr = window_.textAttr;
    if (n == t.current) window_.ReverseVideo();
    window_.Write(SlotEntry(n, t.Slot(n)));
    window_.textAttr = attr;
  }
}

void Slots::ShowSlotStorage() {
  const SlotTable& t = table;
  std::string title = " Frequency Bin Storage - ";
  title += t.count == 0 ? std::string("No") : std::to_string(t.count);
  title += " Slots Loaded ";
  if (t.count > kPagedAbove) {
    title += "   ";
    title += kPageHint;
    title += "PgUp/Dn ";
  }
  // The 3 covers two frame rows and the row that a remainder needs: 10 slots give 10 / 4 + 3 = 5,
  // three rows inside the frame.
  const int height = t.count > kPagedAbove ? kPagedHeight : t.count / kColumnsPerRow + 3;
  ScopedPopup popup(popups_, 1, 1, 80, height, palette_.colours.box[kStorageColours], kStorageFrameStyle,
                    title);

  int firstSlot = 1;
  for (;;) {
    if (t.count == 0) {
      window_.Write("All frequency storage bins empty");
    } else {
      DrawStoragePage(firstSlot);
    }
    // With 100 slots, 1 + 72 = 73 leaves more to show, while 73 + 72 = 145 is past the end. An
    // empty table counts as its own last page.
    const bool lastPage = firstSlot + kSlotsPerPage > t.count;
    // The page to show next, or none when the display closes.
    int next = 0;
    // Slots start at 1, so 0 can stand for no page chosen. PgUp is tested first and works on the
    // last page too, where other keys close the display; on earlier pages only Ctrl-F, Enter and
    // Esc close it, and the rest are ignored.
    while (next == 0) {
      keys_.WaitForKey();
      const platform::Key key = machine_.ReadKey();
      // The character must be 0 because the keypad's 9 and 3 share their scan codes with PgUp and
      // PgDn.
      const bool pageUp = key.ch == 0 && key.scan == scan::kPgUp;
      const bool pageDown = key.ch == 0 && key.scan == scan::kPgDn;
      if (pageUp) {
        next = std::max(1, firstSlot - kSlotsPerPage);
      } else if (lastPage) {
        break;
      } else if (pageDown) {
        next = firstSlot + kSlotsPerPage;
      } else if (key.ch == kCtrlF || key.ch == ch::kEnter || key.ch == ch::kEsc) {
        break;
      }
    }
    if (next == 0) break;
    firstSlot = next;
  }
  popup.Close();
  keys_.SetLastKey(kNoKey);
}

}  // namespace keldra
