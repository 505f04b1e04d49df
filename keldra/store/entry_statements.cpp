/*
 * Turns the statements of one line into radio commands. ApplyEntryStatements first moves the radio
 * off a memory, then runs the table, whose rows tie a statement name and value form to a handler,
 * and last hands the line to the general statements. A handler checks its value and either passes
 * it to the operation that owns the setting or shows a message instead. The handlers share
 * EntryTargets, where a valid channel also leaves a note that stays set until ClearChannelNamed.
 */
#include "keldra/store/entry_statements.h"

#include <array>
#include <string>

#include "ft980/cat.h"
#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/if_filters.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/modes.h"
#include "keldra/store/general_statements.h"

namespace keldra {

namespace {

size_t Vfo(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  if (f.value == "HAM" || f.value == "GEN") {
    t.exchange.SendAndRead(f.value == "HAM" ? CmdSelectHam : CmdSelectGen);
  } else {
    t.notices.ShowMessage(MessageCode::UserFileVfo);
  }
  return 0;
}

// FM is written with its blank, so MODE=FM at the very end of a line is
// not one of the modes.
size_t Mode(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  for (size_t mode = 0; mode < ft980::kModeNames.size(); ++mode) {
    if (f.value == ft980::kModeNames[mode]) {
      // The index is cast straight to ModeCode, so kModeNames must keep the order of that enum.
      t.modes.SetMode(static_cast<ModeCode>(mode));
      return 0;
    }
  }
  t.notices.ShowMessage(MessageCode::UserFileMode);
  return 0;
}

size_t Fsk(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  if (const std::optional<uint8_t> code = FskShiftCodeOf(f.value)) {
    t.ifFilters.SetFskShift(*code);
  } else {
    t.notices.ShowMessage(MessageCode::UserFileFsk);
  }
  return 0;
}

size_t Channel(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> channel = ParseInteger(f.value);
  if (!channel || *channel < 1 || *channel > Memories::kChannels) {
    t.notices.ShowMessage(MessageCode::UserFileChannel);
    return 0;
  }
  t.memories.SelectChannel(*channel);
  // Set only after the range check, so a rejected number leaves the note as an earlier line left
  // it.
  t.channelNamed = true;
  return 0;
}

size_t Freq(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  if (IsFreqText(f.value)) {
    t.frequency.SetFrequencyChecked(BcdFromFreqText(f.value));
  } else {
    t.notices.ShowMessage(MessageCode::UserFileFreq);
  }
  return 0;
}

size_t Control(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  static constexpr std::array<std::string_view, 4> kSelections = {"VFO", "MEM", "RXM", "RXV"};
  for (size_t selection = 0; selection < kSelections.size(); ++selection) {
    if (f.value == kSelections[selection]) {
      // The position in kSelections is the Selection value: "RXM" gives 2, so reordering the names
      // would select something else.
      t.modes.SetSelection(static_cast<Selection>(selection));
      return 0;
    }
  }
  t.notices.ShowMessage(MessageCode::UserFileControl);
  return 0;
}

constexpr int kMaxIfShiftHz = 1500;
constexpr int kMaxIfWidthPercent = 100;

size_t IfShift(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> hz = ParseInteger(f.value);
  if (!hz || *hz < -kMaxIfShiftHz || *hz > kMaxIfShiftHz) {
    t.notices.ShowMessage(MessageCode::UserFileIfShift);
    return 0;
  }
  t.exchange.SendAndRead(WithParam(CmdSetIfShift, static_cast<uint8_t>(IfShiftPosition(*hz))));
  return 0;
}

size_t IfWidth(EntryTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> percent = ParseInteger(f.value);
  if (!percent || *percent < -kMaxIfWidthPercent || *percent > kMaxIfWidthPercent) {
    t.notices.ShowMessage(MessageCode::UserFileIfWidth);
    return 0;
  }
  t.exchange.SendAndRead(WithParam(CmdSetIfWidth, static_cast<uint8_t>(IfWidthPosition(*percent))));
  return 0;
}

// The entry statements in the order in which they are tested.
constexpr Statement<EntryTargets> kEntry[] = {
    {"VFO=", ValueForm::Field, 3, Occurrences::First, Vfo},
    {"MODE=", ValueForm::Field, 3, Occurrences::First, Mode},
    {"FSK=", ValueForm::BlanksRemoved, 3, Occurrences::First, Fsk},
    {"CHANNEL=", ValueForm::BlanksRemoved, 2, Occurrences::First, Channel},
    {"FREQ=", ValueForm::Field, 7, Occurrences::First, Freq},
    {"CONTROL=", ValueForm::Field, 3, Occurrences::First, Control},
    {"IFSHIFT=", ValueForm::BlanksRemoved, 5, Occurrences::First, IfShift},
    {"IFWIDTH=", ValueForm::BlanksRemoved, 4, Occurrences::First, IfWidth},
};

}  // namespace

// Division truncating toward zero, as the radio's values were always
// computed.
int IfShiftPosition(int hz) {
  // 250 Hz gives kShiftCentre + 2 and -250 Hz gives kShiftCentre - 2; less than 100 Hz either way
  // stays at the centre.
  return hz / 100 + IfFilters::kShiftCentre;
}

int IfWidthPosition(int percent) {
  // The sign is reversed: 100 gives 0, 0 gives kWidthCentre and -100 gives twice kWidthCentre. The
  // multiplication comes first because percent / 100 alone would be 0 for values between -100 and
  // 100.
  return percent * -IfFilters::kWidthCentre / 100 + IfFilters::kWidthCentre;
}

bool EntryStatements::ApplyEntryStatements(StatementLine& line) {
  if (line.lineClass() != LineClass::Statement) return false;
  const uint32_t atStart = exchange_.CommandsSent();
  if (radio_.memorySelected) exchange_.SendAndRead(CmdSelectVfo);
  // With a "*" the count from before the VFO move is the base, so a line that sends only
  // CmdSelectVfo returns true; without it the same line returns false.
  const uint32_t before = line.Contains("*") ? atStart : exchange_.CommandsSent();
  ApplyStatements(kEntry, targets_, line);
  general_.ApplyGeneralStatements(line);
  return exchange_.CommandsSent() != before;
}

}  // namespace keldra
