#include "keldra/dialogues/tune.h"

#include <string>

#include "keldra/dialogues/tx_monitor.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {

constexpr int kKeySettleMs = 10;
constexpr int kCountColumn = 71;
constexpr int kTimeOutColumn = 20;
constexpr int kTimeOutPauseMs = 2000;

}  // namespace

void Tune::TuneToggle() {
  link_.ToggleKeyLine(KeyLine::Rts);
  machine_.Delay(kKeySettleMs);
  radio_.transmitting = link_.rtsHigh;
  txMonitor_.TxFollowUp();
  keys_.SetLastKey(kNoKey);
}

void Tune::WatchdogTune() {
  RadioStatus& r = radio_;
  platform::Machine& m = machine_;
  if (r.transmitting) return;
  if (r.splitActive) {
    notices_.ShowMessage(MessageCode::NotInSplit);
    return;
  }
  if (r.memorySelected && !r.fskMode) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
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

    int count = link_.watchdogSeconds;
    int lastSecond = -1;  // none yet: the first pass counts at once
    for (;;) {
      clock_.ClockTick();
      if (m.KeyReady()) {
        m.ReadKey();
        break;
      }
      // A stop (or a suspend) dropped RTS: the radio no longer transmits,
      // and there is nothing left to time.
      link_.FollowDroppedLines();
      if (!link_.rtsHigh) break;
      // The count changes as the second turns, and is written at once: the
      // wait for the operator may wake only then.
      const int second = m.LocalTime().second;
      if (second != lastSecond) {
        lastSecond = second;
        if (--count <= 0) {
          timedOut = true;
          break;
        }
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
  if (link_.rtsHigh) TuneToggle();  // RTS low
}

}  // namespace keldra
