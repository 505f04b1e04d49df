// The interface lines the operator keys: RTS, which keys the transmitter,
// and DTR. Each change shows at once through the key line view.
#include "keldra/link/async.h"
#include "keldra/link/cat_trace.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "platform/machine.h"

namespace keldra {

namespace {
constexpr int kMinWatchdogSeconds = 5;
constexpr int kMaxWatchdogSeconds = 300;
}  // namespace

void Link::ToggleKeyLine(KeyLine line) {
  const bool rts = line == KeyLine::Rts;
  bool& high = rts ? rtsHigh : dtrHigh;
  high = !high;
  if (rts) {
    async_.SetRts(commPort, high);
  } else {
    async_.SetDtr(commPort, high);
  }
  keyLineView_.KeyLineChanged(line, high);
  catTrace_.KeyLineChanged(line, high);
}

void Link::DropKeyLines() {
  const bool rtsWasHigh = rtsHigh, dtrWasHigh = dtrHigh;
  if (rtsWasHigh) catTrace_.KeyLineChanged(KeyLine::Rts, false);
  if (dtrWasHigh) catTrace_.KeyLineChanged(KeyLine::Dtr, false);
  async_.SetRts(commPort, false);
  async_.SetDtr(commPort, false);
  rtsHigh = false;
  dtrHigh = false;
  radio_.transmitting = false;
  // The marks go with the lines, as with every other change: the picture
  // left at the end must not show a keyed transmitter.
  if (rtsWasHigh) keyLineView_.KeyLineChanged(KeyLine::Rts, false);
  if (dtrWasHigh) keyLineView_.KeyLineChanged(KeyLine::Dtr, false);
}

bool Link::FollowDroppedLines() {
  const uint32_t drops = machine_.KeyLineDrops();
  // Only a changed count matters, so several drops since the last call are followed once.
  if (drops == lineDropsSeen_) return false;
  lineDropsSeen_ = drops;
  bool followed = false;
  if (rtsHigh && !async_.RtsOn(commPort)) {
    // The flag is still true while the port is low, so the toggle brings the flag down, writes low
    // again and tells the view and the trace. With the flag already false it would raise the line.
    ToggleKeyLine(KeyLine::Rts);
    radio_.transmitting = false;
    followed = true;
  }
  if (dtrHigh && !async_.DtrOn(commPort)) {
    ToggleKeyLine(KeyLine::Dtr);
    followed = true;
  }
  return followed;
}

bool Link::SetWatchdogSeconds(int seconds) {
  // Both limits are accepted: 5 and 300 are stored, 4 and 301 keep the earlier value.
  if (seconds < kMinWatchdogSeconds || seconds > kMaxWatchdogSeconds) return false;
  watchdogSeconds = seconds;
  return true;
}

}  // namespace keldra
