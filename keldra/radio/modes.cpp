#include "keldra/radio/modes.h"

#include "keldra/keldra.h"
#include "keldra/screen/option_box.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr OptionChoice kModeChoices[] = {{1, "LSB"},  {5, "USB"},  {9, "CWW"},  {13, "CWN"},
                                         {17, "AMW"}, {21, "AMN"}, {25, "FSK"}, {29, "FM "}};
constexpr OptionBoxLayout kModeBox{"Mode", 73, "LSB USB CWW CWN AMW AMN FSK FM ", kModeChoices,
                                   platform::scan::kF3};
constexpr OptionChoice kConfigurationChoices[] = {{1, "VFO"}, {5, "MEM"}, {9, "RxM"}, {13, "RxV"}};
constexpr OptionBoxLayout kConfigurationBox{"Configuration", 57, "VFO MEM RxM RxV", kConfigurationChoices,
                                            platform::scan::kF5};

CatCommand SelectionCommand(Selection selection) {
  switch (selection) {
    case Selection::Vfo: return CmdSelectVfo;
    case Selection::Mem: return CmdSelectMem;
    case Selection::RxM: return CmdSelectRxM;
    case Selection::RxV: return CmdSelectRxV;
  }
  return CmdSelectVfo;
}

}  // namespace

void ModeOps::SetMode(ModeCode mode) {
  if (mode > ModeCode::Fm) return;
  k_.exchange.SendAndRead(ModeCommand(mode));
}

void ModeOps::ToggleHamGen() {
  RadioStatus& r = k_.radio;
  if (r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  k_.tabs.SetTabs(false);
  k_.exchange.SendAndRead(r.hamSelected ? CmdSelectGen : CmdSelectHam);
}

void ModeOps::ToggleVfoMem() {
  RadioStatus& r = k_.radio;
  k_.window.Write("VFO/MEM toggle...");
  if (r.ritOn) k_.clarifier.RitOff();
  k_.exchange.SendAndRead(r.memorySelected ? CmdSelectVfo : CmdSelectMem);
}

void ModeOps::SetSelection(Selection selection) {
  k_.exchange.SendAndRead(SelectionCommand(selection));
  if (selection == Selection::RxM || selection == Selection::RxV) {
    if (k_.radio.ritOn) k_.clarifier.RitRefresh();
  }
  // Split needs the transmit side's fields, which only the full status has.
  k_.exchange.SendAndRead(CmdReadStatus);
}

void ModeOps::ToggleOffsetDisplay() {
  k_.exchange.SendAndRead(CmdToggleOffsetDisplay);
  k_.window.Write("Offset Display on FT-980 ");
  k_.window.Write(k_.radio.offsetDisplay() != 0 ? "On" : "Off");
}

void ModeOps::ChooseMode() {
  RadioStatus& r = k_.radio;
  const int current = static_cast<int>(r.operatingMode());
  RunOptionBox(k_, kModeBox, current, [this](int choice) {
    SetMode(static_cast<ModeCode>(choice));
    k_.exchange.SendAndRead(CmdReadStatus);
    k_.filterModel.RetuneForMode();
  });
  if (r.fskMode) k_.ifFilters.ChooseFskShift();
}

void ModeOps::ChooseConfiguration() {
  RadioStatus& r = k_.radio;
  const int current = static_cast<int>(r.selection()) & 0x03;
  RunOptionBox(k_, kConfigurationBox, current, [this, &r](int choice) {
    const auto wanted = static_cast<Selection>(choice);
    if (wanted == r.selection()) return;
    SetSelection(wanted);
    k_.frequencyDisplay.UpdateFrequencyAndVfoMode();
    if (r.ritOn) k_.clarifier.RitOff();
  });
  k_.exchange.SendAndRead(CmdReadStatus);
}

}  // namespace keldra
