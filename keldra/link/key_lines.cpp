// The interface lines the operator keys: RTS, which keys the transmitter
// (TUNE, and the watchdog-timed TUNE that always lets go), and DTR.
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

constexpr int kLineWindowLeft = 65, kLineWindowTop = 20, kLineWindowRight = 80, kLineWindowBottom = 24;
constexpr int kRtsColumn = 1, kDtrColumn = 9;
constexpr uint8_t kUpArrow = 24;
constexpr int kKeySettleMs = 10;
constexpr int kCountColumn = 71;
constexpr int kTimeOutColumn = 20;
constexpr int kTimeOutPauseMs = 2000;

// "↑RTS" or "↑DTR" while the line is high, blanks while it is low.
void DrawKeyLineMark(TextWindow& window, KeyLine line, bool high) {
  const bool rts = line == KeyLine::Rts;
  SavedWindowState saved(window);
  window.Window(kLineWindowLeft, kLineWindowTop, kLineWindowRight, kLineWindowBottom);
  window.GotoXY(rts ? kRtsColumn : kDtrColumn, 1);
  // Bright on black wherever it is drawn from.
  window.NormalVideo();
  window.HighIntensity();
  if (high) {
    window.WriteChar(kUpArrow);
    window.Write(rts ? "RTS" : "DTR");
  } else {
    window.Write("    ");
  }
}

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
  DrawKeyLineMark(window_, line, high);
}

void Link::DrawKeyLineIndicators() {
  if (rtsHigh) DrawKeyLineMark(window_, KeyLine::Rts, true);
  if (dtrHigh) DrawKeyLineMark(window_, KeyLine::Dtr, true);
}

void Link::DropKeyLines() {
  async_.SetRts(commPort, false);
  async_.SetDtr(commPort, false);
  rtsHigh = false;
  dtrHigh = false;
  radio_.transmitting = false;
}

bool Link::FollowDroppedLines() {
  const uint32_t drops = machine_.KeyLineDrops();
  if (drops == lineDropsSeen_) return false;
  lineDropsSeen_ = drops;
  bool followed = false;
  if (rtsHigh && !async_.RtsOn(commPort)) {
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

void Link::TuneToggle() {
  ToggleKeyLine(KeyLine::Rts);
  machine_.Delay(kKeySettleMs);
  radio_.transmitting = rtsHigh;
  TxFollowUp();
  keys_.SetLastKey(kNoKey);
}

void Link::TxFollowUp() {
  RadioStatus& r = radio_;
  if (r.ritOn) {
    if (activity_.continuousTxMonitor) return;
    window_.ClearToEndOfLine();
    window_.GotoXY(window_.WhereX() + 4, window_.WhereY());
    window_.Write(FreqDisplayText(r.hamSelected ? r.hamVfoFreq() : r.genVfoFreq()));
    window_.Write(" RIT Tx Freq");
  } else if (r.splitActive) {
    exchange_.SendAndRead(CmdReadStatus);
  } else {
    frequency_.SetFrequencyChecked(r.operatingFreq());
  }
}

void Link::WatchdogTune() {
  RadioStatus& r = radio_;
  platform::Machine& m = machine_;
  if (r.transmitting) return;
  if (r.splitActive) {
    messages_.ShowMessage(MessageCode::NotInSplit);
    return;
  }
  if (r.memorySelected && !r.fskMode) {
    messages_.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }

  const ModeCode mode = static_cast<ModeCode>(static_cast<uint8_t>(r.operatingMode()) & 0x07);
  exchange_.SendAndRead(ModeCommand(ModeCode::Fsk));
  TuneToggle();  // RTS high: the radio sends a carrier in FSK

  bool timedOut = false;
  {
    SavedWindowState saved(window_);
    window_.RowsWindow(0);
    window_.GotoXY(1, 1);
    window_.Write("F T 9 8 0  T U N E      WatchDog RTS Keyline Timer: ");
    cursor_.HideCursor();

    int count = watchdogSeconds;
    int lastSecond = -1;  // none yet: the first pass counts at once
    for (;;) {
      clock_.ClockTick();
      if (m.KeyReady()) {
        m.ReadKey();
        break;
      }
      // A stop (or a suspend) dropped RTS: the radio no longer transmits,
      // and there is nothing left to time.
      FollowDroppedLines();
      if (!rtsHigh) break;
      const int second = m.LocalTime().second;
      if (second != lastSecond) {
        lastSecond = second;
        if (--count <= 0) {
          timedOut = true;
          break;
        }
      } else {
        window_.GotoXY(kCountColumn, 1);
        std::string text = std::to_string(count);
        if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
        window_.Write(text);
        window_.Write("\b\b");
      }
      m.Idle();
    }
    // The whole timer line goes; the prompt is drawn again on the next pass.
    window_.GotoXY(1, 1);
    window_.ClearToEndOfLine();
  }

  if (timedOut) {
    SavedWindowState saved(window_);
    window_.FullScreenWindow();
    window_.GotoXY(kTimeOutColumn, 1);
    window_.ClearToEndOfLine();
    window_.Write("WatchDog Timer T I M E  O U T - RTS Keyline low...\x07");
    m.Delay(kTimeOutPauseMs);
  }

  exchange_.SendAndRead(ModeCommand(mode));
  if (rtsHigh) TuneToggle();  // RTS low
}

}  // namespace keldra
