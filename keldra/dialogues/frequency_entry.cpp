// A Bcd4Freq byte holds two digits; the first typed sets its high nibble,
// the second its low one, and the byte takes its new value only with its
// second digit (or Enter while on it), so leaving a byte after its first
// digit drops that digit.
#include "keldra/dialogues/frequency_entry.h"

#include <array>

#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/frequency.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr int kEditable = 7;  // digits 2 to 8 of the eight

// Where the digits stand: on the frequency line in the normal layout
// (dd.ddd.ddd from column 2 of row 23); in the big-digit layout in a framed
// window above the big digits whose top border names Mhz and Khz.
struct EntryPlace {
  int row;
  std::array<int, kEditable> columns;
};
constexpr EntryPlace kNormalPlace{23, {2, 3, 5, 6, 7, 9, 10}};
constexpr EntryPlace kBigPlace{18, {3, 4, 6, 7, 8, 10, 11}};
constexpr int kBigLeft = 1, kBigTop = 17, kBigRight = 13, kBigBottom = 19;

// Digit i (0-6) is the i+2nd of the eight: byte (i+1)/2, the high nibble
// when i is odd.
int ByteOf(int i) {
  return (i + 1) / 2;
}
bool IsHighNibble(int i) {
  return i % 2 == 1;
}

}  // namespace

std::optional<Bcd4Freq> FrequencyEntry::KeyInFrequency() {
  RadioStatus& r = radio_;
  platform::Machine& m = machine_;
  if (r.memorySelected) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
    return std::nullopt;
  }
  Bcd4Freq entered = r.operatingFreq();
  const bool big = frequencyDisplay_.layout().bigDigits();
  const EntryPlace& place = big ? kBigPlace : kNormalPlace;
  const uint8_t attr = 0x0F;

  std::optional<ScopedPopup> frame;
  if (big) {
    frame.emplace(popups_, kBigLeft, kBigTop, kBigRight, kBigBottom, palette_.colours.box[1], 1, "");
    window_.PutText(place.columns[0], kBigTop, "Mhz");
    window_.PutText(place.columns[2], kBigTop, "Khz");
  }
  // The frequency as it stands, in the display form.
  const std::string shown = FreqDisplayText(entered);
  for (int c = 0; c < static_cast<int>(shown.size()); ++c) {
    window_.PutCell(place.columns[0] + c, place.row, {static_cast<uint8_t>(shown[c]), attr});
  }

  int position = 0;
  int pendingByte = -1;  // a byte whose high nibble was typed, not yet taken
  uint8_t pendingHigh = 0;
  auto dropPending = [&] { pendingByte = -1; };
  // The entry is done: its prompt leaves the message line, which then holds
  // what the radio and the checks after it have to say.
  auto sendEntered = [&] {
    {
      SavedWindowState saved(window_);
      window_.ClearMessageLine();
    }
    frequency_.SetFrequencyChecked(entered);
    return r.operatingFreq();
  };
  auto moveTo = [&](int next) {
    if (ByteOf(next) != pendingByte) dropPending();
    position = next;
  };
  for (;;) {
    m.video.cursorColumn = place.columns[position];
    m.video.cursorRow = place.row;
    clock_.ClockTick();
    const platform::Key key = m.ReadKey();
    if (key.ch >= '0' && key.ch <= '9') {
      const uint8_t digit = static_cast<uint8_t>(key.ch - '0');
      window_.PutCell(place.columns[position], place.row, {key.ch, attr});
      const int byte = ByteOf(position);
      if (IsHighNibble(position)) {
        pendingByte = byte;
        pendingHigh = digit;
      } else {
        const uint8_t high = pendingByte == byte ? pendingHigh : static_cast<uint8_t>(entered[byte] >> 4);
        entered[byte] = static_cast<uint8_t>(high << 4 | digit);
        dropPending();
      }
      if (position == kEditable - 1) {
        return sendEntered();
      }
      ++position;
      continue;
    }
    if (key.ch == platform::ch::kEnter) {
      if (pendingByte >= 0) {
        entered[pendingByte] = static_cast<uint8_t>(pendingHigh << 4 | (entered[pendingByte] & 0x0F));
      }
      return sendEntered();
    }
    if (key.ch == platform::ch::kEsc) {
      notices_.ShowMessage(MessageCode::OperatorAborted);
      return r.operatingFreq();
    }
    if (key.ch == ' ' || (key.ch == 0 && key.scan == platform::scan::kRight)) {
      moveTo(position == kEditable - 1 ? 0 : position + 1);
    } else if (key.ch == 0 && key.scan == platform::scan::kLeft) {
      moveTo(position == 0 ? kEditable - 1 : position - 1);
    } else if (key.ch == 0 && key.scan == platform::scan::kHome) {
      moveTo(0);
    } else if (key.ch == 0 && key.scan == platform::scan::kEnd) {
      moveTo(kEditable - 1);
    } else {
      sound_.Beep();
    }
  }
}

}  // namespace keldra
