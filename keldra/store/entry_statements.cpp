#include "keldra/store/entry_statements.h"

#include <array>
#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {

size_t Vfo(StatementReader& r, const FoundStatement& f) {
  if (f.value == "HAM" || f.value == "GEN") {
    r.k.exchange.SendAndRead(f.value == "HAM" ? CmdSelectHam : CmdSelectGen);
  } else {
    r.BadValue(MessageCode::UserFileVfo);
  }
  return 0;
}

// The modes in the order of their codes; FM is written with its blank, so
// MODE=FM at the very end of a line is not one of them.
constexpr std::array<std::string_view, 8> kModes = {"LSB", "USB", "CWW", "CWN", "AMW", "AMN", "FSK", "FM "};

size_t Mode(StatementReader& r, const FoundStatement& f) {
  for (size_t mode = 0; mode < kModes.size(); ++mode) {
    if (f.value == kModes[mode]) {
      r.k.modes.SetMode(static_cast<ModeCode>(mode));
      return 0;
    }
  }
  r.BadValue(MessageCode::UserFileMode);
  return 0;
}

size_t Fsk(StatementReader& r, const FoundStatement& f) {
  struct Shift {
    std::string_view hz;
    uint8_t code;
  };
  static constexpr Shift kShifts[] = {
      {"170", IfFilters::kFsk170}, {"425", IfFilters::kFsk425}, {"850", IfFilters::kFsk850}};
  for (const Shift& shift : kShifts) {
    if (f.value == shift.hz) {
      r.k.ifFilters.SetFskShift(shift.code);
      return 0;
    }
  }
  r.BadValue(MessageCode::UserFileFsk);
  return 0;
}

size_t Channel(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> channel = ParseInteger(f.value);
  if (!channel || *channel < 1 || *channel > Memories::kChannels) {
    r.BadValue(MessageCode::UserFileChannel);
    return 0;
  }
  r.k.memories.SelectChannel(*channel);
  r.k.memoryFiles.channelNamed = true;
  return 0;
}

size_t Freq(StatementReader& r, const FoundStatement& f) {
  if (IsFreqText(f.value)) {
    r.k.frequency.SetFrequencyChecked(BcdFromFreqText(f.value));
  } else {
    r.BadValue(MessageCode::UserFileFreq);
  }
  return 0;
}

size_t Control(StatementReader& r, const FoundStatement& f) {
  static constexpr std::array<std::string_view, 4> kSelections = {"VFO", "MEM", "RXM", "RXV"};
  for (size_t selection = 0; selection < kSelections.size(); ++selection) {
    if (f.value == kSelections[selection]) {
      r.k.modes.SetSelection(static_cast<Selection>(selection));
      return 0;
    }
  }
  r.BadValue(MessageCode::UserFileControl);
  return 0;
}

constexpr int kMaxIfShiftHz = 1500;
constexpr int kMaxIfWidthPercent = 100;

size_t IfShift(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> hz = ParseInteger(f.value);
  if (!hz || *hz < -kMaxIfShiftHz || *hz > kMaxIfShiftHz) {
    r.BadValue(MessageCode::UserFileIfShift);
    return 0;
  }
  r.k.exchange.SendAndRead(WithParam(CmdSetIfShift, static_cast<uint8_t>(IfShiftPosition(*hz))));
  return 0;
}

size_t IfWidth(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> percent = ParseInteger(f.value);
  if (!percent || *percent < -kMaxIfWidthPercent || *percent > kMaxIfWidthPercent) {
    r.BadValue(MessageCode::UserFileIfWidth);
    return 0;
  }
  r.k.exchange.SendAndRead(WithParam(CmdSetIfWidth, static_cast<uint8_t>(IfWidthPosition(*percent))));
  return 0;
}

constexpr Statement kEntry[] = {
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

std::span<const Statement> EntryStatements() {
  return kEntry;
}

// Division truncating toward zero, as the radio's values were always
// computed.
int IfShiftPosition(int hz) {
  return hz / 100 + IfFilters::kShiftCentre;
}

int IfWidthPosition(int percent) {
  return percent * -IfFilters::kWidthCentre / 100 + IfFilters::kWidthCentre;
}

bool ApplyEntryStatements(Keldra& k, StatementLine& line) {
  if (line.lineClass() != LineClass::Statement) return false;
  const uint32_t atStart = k.exchange.CommandsSent();
  if (k.radio.memorySelected) k.exchange.SendAndRead(CmdSelectVfo);
  const uint32_t before = line.Contains("*") ? atStart : k.exchange.CommandsSent();
  ApplyStatements(EntryStatements(), k, line);
  k.config.ApplyGeneralStatements(line);
  return k.exchange.CommandsSent() != before;
}

}  // namespace keldra
