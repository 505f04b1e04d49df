/*
 * Runs four option boxes and passes what the operator picks to the radio. Each method turns the
 * radio's present state into a position in the box's choices, then hands Run a callback that turns
 * a position back into a state and applies it. The choice tables therefore have to keep the order
 * of the codes they stand for. What must follow the whole choice, not each step, comes after Run.
 */
#include "keldra/dialogues/option_dialogues.h"

#include "ft980/cat.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// The RIT box: stepping right goes off, Rx, both, Tx.
constexpr RitState kBoxOrder[] = {RitState::Off, RitState::Rx, RitState::Both, RitState::Tx};
// Same order as kBoxOrder. The numbers are 1-based places in the box's text: Tx is its 14th
// character.
constexpr OptionChoice kRitChoices[] = {{1, "OFF"}, {5, "Rx"}, {8, "Tx=Rx"}, {14, "Tx"}};
constexpr OptionBoxLayout kRitBox{"RIT", 57, "OFF Rx Rx/Tx Tx", kRitChoices, platform::scan::kF6};

// Each choice with the blank before it, as " 170 Hz" has it.
constexpr OptionChoice kShiftChoices[] = {{1, " 170 Hz"}, {9, " 425 Hz"}, {17, " 850 Hz"}};
constexpr OptionBoxLayout kShiftBox{"Shift", 65, " 170 Hz  425 Hz  850 Hz", kShiftChoices,
                                    platform::scan::kF3};
// Indexed by position in kShiftChoices: choice 1, 425 Hz, sends kFsk425.
constexpr uint8_t kShiftCodes[] = {ft980::kFsk170, ft980::kFsk425, ft980::kFsk850};

// The position is the ModeCode value itself, cast both ways in ChooseMode, so reordering would set
// the wrong mode.
constexpr OptionChoice kModeChoices[] = {{1, "LSB"},  {5, "USB"},  {9, "CWW"},  {13, "CWN"},
                                         {17, "AMW"}, {21, "AMN"}, {25, "FSK"}, {29, "FM "}};
constexpr OptionBoxLayout kModeBox{"Mode", 73, "LSB USB CWW CWN AMW AMN FSK FM ", kModeChoices,
                                   platform::scan::kF3};
constexpr OptionChoice kConfigurationChoices[] = {{1, "VFO"}, {5, "MEM"}, {9, "RxM"}, {13, "RxV"}};
constexpr OptionBoxLayout kConfigurationBox{"Configuration", 57, "VFO MEM RxM RxV", kConfigurationChoices,
                                            platform::scan::kF5};

}  // namespace

void OptionDialogues::ChooseRit() {
  int current = 0;
  for (int i = 0; i < 4; ++i) {
    if (kBoxOrder[i] == clarifier_.state()) current = i;
  }
  box_.Run(kRitBox, current, [this](int choice) {
    clarifier_.GoToState(kBoxOrder[choice]);
    clarifier_.ReadBaseIfOn();
  });
}

void OptionDialogues::ChooseFskShift() {
  int current = 0;
  switch (radio_.fskShift()) {
    case ft980::kFsk425: current = 1; break;
    case ft980::kFsk850: current = 2; break;
    default: current = 0;  // 170 Hz, as C0 or 0
  }
  box_.Run(kShiftBox, current, [this](int choice) {
    ifFilters_.SetFskShift(kShiftCodes[choice]);
    ifDisplay_.RedrawWhenChanged();
  });
}

void OptionDialogues::ChooseMode() {
  const int current = static_cast<int>(radio_.operatingMode());
  box_.Run(kModeBox, current, [this](int choice) {
    modes_.SetMode(static_cast<ModeCode>(choice));
    // Read the status before the filters and the display, which follow the new mode.
    exchange_.SendAndRead(CmdReadStatus);
    filterModel_.RetuneForMode();
    ifDisplay_.RedrawWhenChanged();
  });
  // Outside the callback, so merely passing FSK in the box does not ask for a shift.
  if (radio_.fskMode) ChooseFskShift();
}

void OptionDialogues::ChooseConfiguration() {
  // The mask keeps the position within the four choices.
  const int current = static_cast<int>(radio_.selection()) & 0x03;
  box_.Run(kConfigurationBox, current, [this](int choice) {
    const auto wanted = static_cast<Selection>(choice);
    if (wanted == radio_.selection()) return;
    modes_.SetSelection(wanted);
    frequencyDisplay_.UpdateFrequencyAndVfoMode();
    if (radio_.ritOn) clarifier_.RitOff();
  });
  exchange_.SendAndRead(CmdReadStatus);
}

}  // namespace keldra
