/*
 * Builds the four scans round one shared engine and lets none start while the transmitter is
 * keyed. The engine's flags and times, such as memoryScan and hangMs, are thus common to the
 * scans. A start from the F9 options passes through the same guard as one from a scan's own key.
 */
#include "keldra/scan/scanner.h"

#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/messages.h"

namespace keldra {

// The header declares the engine before the scans, so it is constructed before they are handed
// their reference to it and destroyed after them.
Scanner::Scanner(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
                 Palette& palette, Sound& sound, TextWindow& window, TopLine& topLine, Popups& popups,
                 ClockDisplay& clock, KeyInput& keys, NumberField& numberField, BandScaleDisplay& bandScale,
                 FrequencyDisplay& frequencyDisplay, IfDisplay& ifDisplay, AgcIndicator& agcIndicator,
                 MemoryList& memoryList, ActiveDisplays& activeDisplays, Messages& messages,
                 Exchange& exchange, Link& link, Frequency& frequency, BandPlan& bandPlan, Tabs& tabs,
                 Clarifier& clarifier, Memories& memories, Menus& menus, Slots& slots,
                 ScanStepPrompt& scanStepPrompt)
    : engine(machine, activity, radio, palette, sound, window, clock, keys, numberField, bandScale,
             frequencyDisplay, ifDisplay, agcIndicator, messages, link, tabs, menus),
      memoryScan(engine, redraw, radio, palette, window, popups, keys, numberField, memoryList,
                 activeDisplays, exchange, clarifier, memories),
      bandScan(engine, radio, window, bandScale, messages, frequency, bandPlan, tabs, clarifier, memories,
               scanStepPrompt),
      slotScan(engine, radio, window, bandScale, messages, clarifier, memories, slots),
      menuScan(engine, redraw, radio, palette, window, topLine, popups, messages, clarifier, menus),
      radio_(radio),
      palette_(palette),
      window_(window),
      popups_(popups),
      keys_(keys),
      agcIndicator_(agcIndicator),
      messages_(messages),
      link_(link) {}

// Either sign is enough, the radio's transmitting status or a high RTS line. True means the
// message is already shown and the caller has only to return.
bool Scanner::RefusedWhileTransmitting() {
  if (!radio_.transmitting && !link_.rtsHigh) return false;
  messages_.ShowMessage(MessageCode::NotWhileTransmitting);
  return true;
}

void Scanner::ScanMemories() {
  if (!RefusedWhileTransmitting()) memoryScan.ScanMemories();
}

void Scanner::ScanBand() {
  if (!RefusedWhileTransmitting()) bandScan.ScanBand();
}

void Scanner::ScanSlots() {
  if (!RefusedWhileTransmitting()) slotScan.ScanSlots();
}

// A refusal comes before MenuScan creates its Run, so scanActive stays false and no hang time is
// asked.
void Scanner::ScanMenu() {
  if (!RefusedWhileTransmitting()) menuScan.ScanMenu();
}

}  // namespace keldra
