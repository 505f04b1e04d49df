// The interface lines the operator keys: RTS, which keys the transmitter
// (TUNE, and the watchdog-timed TUNE that always lets go), and DTR.
#include <string>

#include "keldra/keldra.h"
#include "keldra/link/link.h"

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
    k_.async.SetRts(commPort, high);
  } else {
    k_.async.SetDtr(commPort, high);
  }
  DrawKeyLineMark(k_.window, line, high);
}

void Link::DrawKeyLineIndicators() {
  if (rtsHigh) DrawKeyLineMark(k_.window, KeyLine::Rts, true);
  if (dtrHigh) DrawKeyLineMark(k_.window, KeyLine::Dtr, true);
}

void Link::DropKeyLines() {
  k_.async.SetRts(commPort, false);
  k_.async.SetDtr(commPort, false);
  rtsHigh = false;
  dtrHigh = false;
  k_.radio.transmitting = false;
}

bool Link::FollowDroppedLines() {
  const uint32_t drops = k_.machine.KeyLineDrops();
  if (drops == lineDropsSeen_) return false;
  lineDropsSeen_ = drops;
  bool followed = false;
  if (rtsHigh && !k_.async.RtsOn(commPort)) {
    ToggleKeyLine(KeyLine::Rts);
    k_.radio.transmitting = false;
    followed = true;
  }
  if (dtrHigh && !k_.async.DtrOn(commPort)) {
    ToggleKeyLine(KeyLine::Dtr);
    followed = true;
  }
  return followed;
}

void Link::TuneToggle() {
  ToggleKeyLine(KeyLine::Rts);
  k_.machine.Delay(kKeySettleMs);
  k_.radio.transmitting = rtsHigh;
  TxFollowUp();
  k_.keys.SetLastKey(kNoKey);
}

void Link::TxFollowUp() {
  RadioStatus& r = k_.radio;
  if (r.ritOn) {
    if (k_.activity.continuousTxMonitor) return;
    k_.window.ClearToEndOfLine();
    k_.window.GotoXY(k_.window.WhereX() + 4, k_.window.WhereY());
    k_.window.Write(FreqDisplayText(r.hamSelected ? r.hamVfoFreq() : r.genVfoFreq()));
    k_.window.Write(" RIT Tx Freq");
  } else if (r.splitActive) {
    k_.exchange.SendAndRead(CmdReadStatus);
  } else {
    k_.frequency.SetFrequencyChecked(r.operatingFreq());
  }
}

void Link::WatchdogTune() {
  RadioStatus& r = k_.radio;
  platform::Machine& m = k_.machine;
  if (r.transmitting) return;
  if (r.splitActive) {
    k_.messages.ShowMessage(MessageCode::NotInSplit);
    return;
  }
  if (r.memorySelected && !r.fskMode) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }

  const ModeCode mode = static_cast<ModeCode>(static_cast<uint8_t>(r.operatingMode()) & 0x07);
  k_.exchange.SendAndRead(ModeCommand(ModeCode::Fsk));
  TuneToggle();  // RTS high: the radio sends a carrier in FSK

  bool timedOut = false;
  {
    SavedWindowState saved(k_.window);
    k_.window.RowsWindow(0);
    k_.window.GotoXY(1, 1);
    k_.window.Write("F T 9 8 0  T U N E      WatchDog RTS Keyline Timer: ");
    k_.cursor.HideCursor();

    int count = watchdogSeconds;
    int lastSecond = -1;  // none yet: the first pass counts at once
    for (;;) {
      k_.clock.ClockTick();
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
        k_.window.GotoXY(kCountColumn, 1);
        std::string text = std::to_string(count);
        if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
        k_.window.Write(text);
        k_.window.Write("\b\b");
      }
      m.Idle();
    }
    // The whole timer line goes; the prompt is drawn again on the next pass.
    k_.window.GotoXY(1, 1);
    k_.window.ClearToEndOfLine();
  }

  if (timedOut) {
    SavedWindowState saved(k_.window);
    k_.window.FullScreenWindow();
    k_.window.GotoXY(kTimeOutColumn, 1);
    k_.window.ClearToEndOfLine();
    k_.window.Write("WatchDog Timer T I M E  O U T - RTS Keyline low...\x07");
    m.Delay(kTimeOutPauseMs);
  }

  k_.exchange.SendAndRead(ModeCommand(mode));
  if (rtsHigh) TuneToggle();  // RTS low
}

}  // namespace keldra
