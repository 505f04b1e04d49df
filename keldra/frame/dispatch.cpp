// The keys of the link and the frame. The rest of the key table joins as the
// operations behind it are built; until then such keys are not commands.
#include "keldra/frame/dispatch.h"

#include "keldra/keldra.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
constexpr uint8_t kNotUnderstood = 254;

// Ends a key's pass according to keyCode: 0 asks for nothing more, kKeyHandled clears the top
// line, and any other value is refused as invalid. A key that no case changes is therefore
// refused.
void EndOfPass(Keldra& k) {
  uint8_t& keyCode = k.frame.keyCode;
  Screen& s = k.screen;
  if (keyCode == 0) return;
  if (keyCode == kKeyHandled) {
    s.ClearTopLine();
    return;
  }
  k.messages.ShowMessage(MessageCode::InvalidCommand);
  // The help hint is drawn only when no kept message is set.
  if (!s.keptMessageSet) {
    s.OpenTopLine();
    s.SetBoxColours(6);
    s.ClearWindow();
    s.GotoXY(20, 1);
    s.SetBlink(true);
    s.Write("F1=HELP              AltX=EXIT");
    s.SetBlink(false);
    s.PopWindowState();
  }
}
}  // namespace

void DispatchKey(Keldra& k) {
  uint8_t& keyCode = k.frame.keyCode;
  switch (keyCode) {
    case platform::ch::kTab:
      k.link.TuneToggle();
      keyCode = 0;
      break;
    // Esc lowers the lines that are up, RTS through TuneToggle and DTR directly. With neither up,
    // keyCode still holds Esc and EndOfPass refuses it.
    case platform::ch::kEsc: {
      bool toggled = false;
      if (k.radio.transmitting) {
        k.link.TuneToggle();
        toggled = true;
      }
      if (k.link.dtrHigh) {
        k.link.ToggleKeyLine(KeyLine::Dtr);
        toggled = true;
      }
      if (toggled) keyCode = 0;
      break;
    }
    case '`':
    case '~':
      k.screen.ClearTopLine();
      k.link.WatchdogTune();
      keyCode = kKeyHandled;
      break;
    default: break;
  }
  EndOfPass(k);
}

void DispatchExtendedKey(Keldra& k) {
  Frame& f = k.frame;
  // Zero means that the second half of the extended key is still to be read; a scan code set
  // beforehand is used without touching the keyboard.
  if (f.pendingScanCode == 0) f.pendingScanCode = k.machine.ReadKey().scan;
  uint8_t scanCode = f.pendingScanCode;
  // Tested ahead of inControl, so the operator can leave without having control of the radio.
  if (scanCode == platform::scan::kAltX) {
    k.screen.ClearTopLine();
    f.OfferExitOptions();
    return;
  }
  if (scanCode >= platform::scan::kShiftF1 && scanCode <= platform::scan::kShiftF10) {
    k.messages.ShowMessage(MessageCode::InvalidCommand);
    return;
  }
  if (scanCode >= platform::scan::kAltF1 && scanCode <= platform::scan::kAltF10) {
    if (scanCode == platform::scan::kAltF7) {
      k.link.CalibrateAgc();
      f.keyCode = kKeyHandled;
    }
    return;
  }
  // From here on keys act on the captured radio; without control they are dropped with no message.
  if (!k.radio.inControl) return;
  switch (scanCode) {
    case platform::scan::kShiftTab:
      k.link.ToggleKeyLine(KeyLine::Dtr);
      f.keyCode = 0;
      break;
    case platform::scan::kAltS:
      f.keyCode = kKeyHandled;
      k.exchange.DumpStatus();
      break;
    default: k.messages.ShowMessage(MessageCode::InvalidCommand);
  }
}

uint8_t ReadTypedCommand(Keldra& k) {
  k.machine.ReadKey();
  return kNotUnderstood;
}

}  // namespace keldra
