// The operations on the frequency slots: marking the operating frequency,
// clearing (asked or not), stores from SLOT= and SLOTXX= statements, the
// fixed-step loader and its prompt, recalling a slot to the radio, picking
// one by number, stepping back and forth, and the storage display.
#pragma once

#include <cstdint>
#include <string_view>

#include "ft980/cat.h"
#include "keldra/store/slot_table.h"
#include "platform/machine.h"

namespace keldra {

class BandScaleDisplay;
class Cursor;
class Exchange;
class KeyInput;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class TextWindow;

class Slots {
 public:
  // Frequencies above the radio's range are not loaded.
  static constexpr int32_t kHighestLoad10Hz = ft980::kHighestReceive10Hz;

  Slots(platform::Machine& machine, RadioStatus& radio, Palette& palette, TextWindow& window, Cursor& cursor,
        Popups& popups, KeyInput& keys, BandScaleDisplay& bandScale, Messages& messages, Exchange& exchange)
      : machine_(machine),
        radio_(radio),
        palette_(palette),
        window_(window),
        cursor_(cursor),
        popups_(popups),
        keys_(keys),
        bandScale_(bandScale),
        messages_(messages),
        exchange_(exchange) {}

  // ^S: the operating frequency into the next slot; with all slots used,
  // "Saturated - " and the clear question.
  void MarkFrequency();
  // ^D: asks, then clears all slots.
  void ConfirmClearSlots();
  // Clears without asking: start-up, CLEARSLOTS=YES and the question.
  void ClearAllSlots();
  // One SLOT= statement: a 7-digit FreqText into the next slot, silently;
  // MessageCode 150 the first time the table is found full.
  void StoreSlot(std::string_view freqText);
  // One SLOTXX= statement (its 17-character field: 7-digit start,
  // separator, 5-digit step, separator, 3-digit count; one blank in it is
  // dropped), or the ^A loader's own text.
  void LoadSlotsAtStep(std::string_view field);
  // The same with the field read already: a 7-digit start FreqText, the
  // step in 10 Hz units and the number of slots.
  void LoadSlotsAtStep(std::string_view startFreqText, int32_t step10Hz, int32_t count);
  // ^A: asks for a step and a count and loads from the operating frequency.
  void PromptSlotLoading();
  // Sends slot n to the radio; pseudo tells whether the radio refused it.
  void RecallSlot(int n);
  // ^R: recalls a slot by its number.
  void PickSlot();
  // Backspace and Ctrl-Backspace while a slot is in use: the previous or
  // next slot, wrapping, recalled and reported.
  void StepSlot(bool forward);
  // ^F: the storage display with its pages.
  void ShowSlotStorage();

  // The slots themselves.
  SlotTable table;

 private:
  // The loader itself, in its window from row 14 to row 19.
  void LoadSlots(int32_t start10Hz, int32_t step10Hz, int32_t count);
  void DrawStoragePage(int firstSlot);
  platform::Machine& machine_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  KeyInput& keys_;
  BandScaleDisplay& bandScale_;
  Messages& messages_;
  Exchange& exchange_;
};

}  // namespace keldra
