// The two statement tables and what each statement does. Every setting
// changes through a call of the subsystem that owns it.
#include "keldra/config/statements.h"

#include <array>
#include <cstdio>
#include <string>

#include "keldra/config/store_statements.h"
#include "keldra/keldra.h"

namespace keldra {

namespace {

using Role = Palette::ColourRole;

constexpr std::string_view kLoadKey = "LOAD=";
constexpr size_t kFileNameField = 12;

// A DOS name holds no blanks: a fixed field padded after the name gives the
// name alone.
std::string FileNameOf(std::string_view field) {
  size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(field.substr(0, end + 1));
}

// --- start-up statements ----------------------------------------------------------

size_t TimeZone(StatementReader& r, const FoundStatement& f) {
  r.k.clock.SetLocalLabel(f.value);
  return 0;
}

size_t ZuluShift(StatementReader& r, const FoundStatement& f) {
  const std::optional<double> hours = ParseDecimal(f.value);
  if (!hours || *hours < -24 || *hours > 24) {
    r.BadValue("ZULUSHIFT=" + f.value, std::nullopt);
  } else {
    r.k.clock.SetUtcOffset(*hours);
  }
  return 0;
}

size_t Mono(StatementReader& r, const FoundStatement&) {
  r.k.palette.UseMonochrome();
  return 0;
}

size_t PortTime(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> ticks = ParseInteger(f.value);
  if (!ticks || !r.k.exchange.SetPortTime(*ticks)) r.BadValue("PORTTIME=" + f.value, std::nullopt);
  return 0;
}

size_t DirectScreen(StatementReader& r, const FoundStatement&) {
  r.k.palette.UseDirectVideo();
  return 0;
}

// The PC's text modes; 256 is mode 0 with the 8 x 8 font.
constexpr std::array<int, 6> kTextModes = {0, 1, 2, 3, 7, 256};

size_t ScreenMode(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> mode = ParseInteger(f.value);
  for (int textMode : kTextModes) {
    if (mode && *mode == textMode) {
      // The mode is the machine's; the terminal keeps showing the 80 x 25
      // cells whatever mode is set.
      r.k.machine.video.mode = textMode;
      return 0;
    }
  }
  r.BadValue("SCREENMODE", std::nullopt);
  return 0;
}

size_t Comm(StatementReader& r, const FoundStatement& f) {
  r.k.config.commStatementSeen = true;
  r.k.link.ApplyCommStatement(f.value);
  return 0;
}

size_t CheckTx(StatementReader& r, const FoundStatement&) {
  r.k.activity.continuousTxMonitor = true;
  return 0;
}

size_t AutoMemory(StatementReader& r, const FoundStatement&) {
  r.k.memories.autoMemory = true;
  return 0;
}

size_t AutoVfo(StatementReader& r, const FoundStatement&) {
  r.k.memories.autoVfo = true;
  return 0;
}

size_t Bfo(StatementReader& r, const FoundStatement& f) {
  if (f.value == "500" || f.value == "600") {
    r.k.filterModel.SetBfoOffset(f.value == "500" ? 500 : 600);
  } else if (f.value != "700") {
    r.BadValue("BFO=" + f.value, std::nullopt);
  }
  return 0;
}

size_t TimeFreq(StatementReader& r, const FoundStatement& f) {
  if (!r.k.setups.SetTimeFreq(f.value)) r.BadValue("TimeFreq=" + f.value, std::nullopt);
  return 0;
}

size_t PrintKnob(StatementReader& r, const FoundStatement&) {
  r.k.bandScale.printable = true;
  return 0;
}

constexpr Statement kStartup[] = {
    {"TIMEZONE=", ValueForm::Field, 5, Occurrences::First, TimeZone},
    {"ZULUSHIFT=", ValueForm::Field, 4, Occurrences::First, ZuluShift},
    {"MONO=YES", ValueForm::Flag, 0, Occurrences::First, Mono},
    {"PORTTIME=", ValueForm::BlanksRemoved, 3, Occurrences::First, PortTime},
    {"DIRECTSCREEN=YES", ValueForm::Flag, 0, Occurrences::First, DirectScreen},
    {"SCREENMODE=", ValueForm::Field, 3, Occurrences::First, ScreenMode},
    {"COMM=", ValueForm::Field, 1, Occurrences::First, Comm},
    {"CHECKTX=ON", ValueForm::Flag, 0, Occurrences::First, CheckTx},
    {"AUTOMEM=YES", ValueForm::Flag, 0, Occurrences::First, AutoMemory},
    {"AUTOVFO=YES", ValueForm::Flag, 0, Occurrences::First, AutoVfo},
    {"BFO=", ValueForm::Field, 3, Occurrences::First, Bfo},
    {"TIMEFREQ=", ValueForm::Field, 7, Occurrences::First, TimeFreq},
    {"PRINTKNOB=YES", ValueForm::Flag, 0, Occurrences::First, PrintKnob},
};

// --- general statements ---------------------------------------------------------

// LOGFILE=: a name that would leave the directory is a bad value (in a
// menu there is no MessageCode for it, as for the box colours).
size_t LogFile(StatementReader& r, const FoundStatement& f) {
  if (!UseLogFileStatement(r.k, FileNameOf(f.value))) r.BadValue("LOGFILE=" + f.value, std::nullopt);
  return 0;
}

// HAMDIAL=, GENDIAL=, HICOLOR=, TXCOLOR=: the letter after the key as
// written; the error names the key and the letter.
size_t ColourLetter(StatementReader& r, const FoundStatement& f, Role role, std::string_view key) {
  const char letter = f.value.empty() ? '\0' : f.value.front();
  if (ColourOfLetter(letter) >= 0) {
    r.k.palette.SetColourLetter(role, letter);
  } else {
    r.BadValue(r.line.upper.substr(f.at, key.size() + 1), MessageCode::UserFileDial);
  }
  return 0;
}
size_t HamDial(StatementReader& r, const FoundStatement& f) {
  return ColourLetter(r, f, Role::HamDial, "HAMDIAL=");
}
size_t GenDial(StatementReader& r, const FoundStatement& f) {
  return ColourLetter(r, f, Role::GenDial, "GENDIAL=");
}
size_t HiColor(StatementReader& r, const FoundStatement& f) {
  return ColourLetter(r, f, Role::HiColor, "HICOLOR=");
}
size_t TxColor(StatementReader& r, const FoundStatement& f) {
  return ColourLetter(r, f, Role::TxColor, "TXCOLOR=");
}

size_t AutoTabs(StatementReader& r, const FoundStatement&) {
  r.k.tabs.EngageAutoTabs();
  return 0;
}

// A YES/NO statement: one setter for the pair, told which.
template <void (*kSet)(Keldra&, bool), bool kOn>
size_t Switch(StatementReader& r, const FoundStatement&) {
  kSet(r.k, kOn);
  return 0;
}

void SetKeyNum(Keldra& k, bool on) {
  k.config.keyNum = on;
}
void SetTimeStamp(Keldra& k, bool on) {
  k.logFiles.state.timeStamp = on;
}
void SetZuluStamp(Keldra& k, bool on) {
  k.logFiles.state.zuluStamp = on;
}
void SelectKeldraModel(Keldra& k, bool keldra) {
  k.filterModel.SelectModel(keldra);
}
void SetBlinkAllowed(Keldra& k, bool on) {
  k.palette.SetBlinkAllowed(on);
}

size_t ResetColours(StatementReader& r, const FoundStatement&) {
  r.k.palette.LoadDefaultColours();
  r.k.redraw.Request(Redraw::FrequencyArea);
  return 0;
}

size_t TabsReset(StatementReader& r, const FoundStatement&) {
  Keldra& k = r.k;
  k.bandPlan.ResetBandTable();
  // Auto tabs follow the table at once; the scale is drawn anew.
  if (k.exchange.inControl && k.tabs.autoTabs && !k.radio.memorySelected) k.tabs.AutoTabSet();
  k.bandPlan.bandCode = kBandCodeNone;
  return 0;
}

// The one place where a statement switches the large-digit frequency
// display; once the screen stands, the next pass redraws it all.
void SetBigFrequencyDisplay(Keldra& k, bool on) {
  if (k.frequencyDisplay.layout().bigDigits() == on) return;
  k.frequencyDisplay.SetBigDigitLayout(on);
  k.redraw.Request(Redraw::FrequencyArea);
}

void SetAgc(Keldra& k, bool on) {
  k.link.agcMonitored = on;
  // The indicator under the control mark shows it.
  k.redraw.Request(Redraw::FrequencyArea);
}

void ShowFiles(Keldra& k, bool on) {
  k.activeFilesPanel.files.panelEnabled = on;
  k.redraw.Request(Redraw::ActiveFilesPanel);
}

size_t Watchdog(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> seconds = ParseInteger(f.value);
  if (!seconds || !r.k.link.SetWatchdogSeconds(*seconds)) {
    r.BadValue("WATCHDOG=" + f.value, MessageCode::UserFileWatchDog);
  }
  return 0;
}

constexpr int kMinAfskMarkHz = 100;
constexpr int kMaxAfskMarkHz = 4000;

size_t AfskMark(StatementReader& r, const FoundStatement& f) {
  const std::optional<int> hz = ParseInteger(f.value);
  if (!hz || *hz < kMinAfskMarkHz || *hz > kMaxAfskMarkHz) {
    r.BadValue("AFSKMARK=" + f.value, MessageCode::UserFileAfskMark);
  } else {
    r.k.filterModel.SetAfskMark(*hz);
  }
  return 0;
}

void SetBell(Keldra& k, bool on) {
  k.messages.SetBell(on);
  k.sound.SetSound(on);
}

// BOXn=F b: the digit, "=", the text letter, a separator and a small
// background letter (a capital one would blink), as written. Each one is
// taken out of the line once seen, so that the next can be found.
constexpr size_t kBoxStatementLength = 8;

size_t BoxColours(StatementReader& r, const FoundStatement& f) {
  Keldra& k = r.k;
  const std::string& v = f.value;
  const char digit = v.size() > 0 ? v[0] : '\0';
  const char text = v.size() > 2 ? v[2] : '\0';
  const char background = v.size() > 4 ? v[4] : '\0';
  r.line.Remove(f.at, kBoxStatementLength);
  if (!k.palette.IsColour() || digit < '0' || digit > '9') return kBoxStatementLength;
  const bool smallBackground = background >= 'a' && background <= 'z';
  if (ColourOfLetter(text) < 0 || !smallBackground || ColourOfLetter(background) < 0) {
    // Before control is captured the configuration window shows it;
    // afterwards (menus) it is passed over.
    if (!k.exchange.inControl) {
      k.config.ReportConfigError(std::string("\"BOX") + digit + "=" + text + " " + background + "\"");
    }
    return kBoxStatementLength;
  }
  k.palette.SetBoxPair(digit - '0', {text, background});
  return kBoxStatementLength;
}

// SETTAB<band>=<upper><c><lower>: the band name ends at the first "=" of
// the 25 characters from the key on; an unknown name is passed over.
constexpr std::string_view kSetTabKey = "SETTAB";
constexpr size_t kSetTabText = 25;
constexpr size_t kTabField = 7;

size_t SetTab(StatementReader& r, const FoundStatement& f) {
  const std::string text = r.line.upper.substr(f.at, kSetTabText);
  const size_t equals = text.find('=');
  if (equals == std::string::npos) {
    r.line.Remove(f.at, kSetTabKey.size());
    return kSetTabKey.size();
  }
  const size_t length = std::min(text.size(), equals + 1 + kTabField + 1 + kTabField);
  const std::string band = text.substr(kSetTabKey.size(), equals - kSetTabKey.size());
  const std::string upper = text.substr(equals + 1, kTabField);
  const std::string lower =
      equals + 2 + kTabField < text.size() ? text.substr(equals + 2 + kTabField, kTabField) : "";
  r.line.Remove(f.at, length);
  if (!BandIndexOfName(band)) return length;
  if (!IsFreqText(upper) || !IsFreqText(lower)) {
    r.BadValue(text, MessageCode::UserFileSetTab);
    return length;
  }
  r.k.bandPlan.SetBandTabs(band, UnitsFromBcd(BcdFromFreqText(upper)), UnitsFromBcd(BcdFromFreqText(lower)));
  return length;
}

// LOAD=: a memory file (".MEM" anywhere in the line, tested first) or a
// menu (".MNU"); the name must be that of an existing file.
size_t Load(StatementReader& r, const FoundStatement& f) {
  Keldra& k = r.k;
  const bool memoryFile = r.line.Contains(".MEM");
  if (!memoryFile && !r.line.Contains(".MNU")) return 0;
  const std::string name = FileNameOf(f.value);
  const bool exists = k.machine.dos.Exists(name);
  k.machine.dos.TakeResult();
  if (!exists) {
    r.BadValue(r.line.upper, MessageCode::UserFileLoad);
    if (memoryFile) {
      k.memoryFiles.CancelPendingLoad();
    } else {
      k.menus.DropMenu();
    }
    return 0;
  }
  if (memoryFile) {
    k.memoryFiles.NameForLoading(name);
  } else {
    k.menus.NameMenuFromStatement(name);
  }
  return 0;
}

size_t ClearSlots(StatementReader& r, const FoundStatement&) {
  ClearSlotsStatement(r.k);
  return 0;
}

size_t Slot(StatementReader& r, const FoundStatement& f) {
  if (IsFreqText(f.value)) {
    StoreSlotStatement(r.k, f.value);
  } else {
    r.BadValue(MessageCode::UserFileFreq);
  }
  return 0;
}

// SLOTXX=start/step/count: the first blank of the field is dropped, then
// characters 1-7 are the start, 9-13 the step and 15-17 the count.
size_t SlotXX(StatementReader& r, const FoundStatement& f) {
  std::string field = f.value;
  if (size_t blank = field.find(' '); blank != std::string::npos) field.erase(blank, 1);
  const std::string start = field.substr(0, 7);
  const std::optional<int> step = field.size() > 8 ? ParseInteger(field.substr(8, 5)) : std::nullopt;
  const std::optional<int> count = field.size() > 14 ? ParseInteger(field.substr(14, 3)) : std::nullopt;
  if (!ParseInteger(start) || !step || !count) {
    r.BadValue(MessageCode::UserFileSlotXX);
    return 0;
  }
  LoadSlotsStatement(r.k, start, *step, *count);
  return 0;
}

constexpr Statement kGeneral[] = {
    {"LOGFILE=", ValueForm::Field, kFileNameField, Occurrences::First, LogFile},
    {"HAMDIAL=", ValueForm::FieldAsRead, 1, Occurrences::First, HamDial},
    {"GENDIAL=", ValueForm::FieldAsRead, 1, Occurrences::First, GenDial},
    {"HICOLOR=", ValueForm::FieldAsRead, 1, Occurrences::First, HiColor},
    {"TXCOLOR=", ValueForm::FieldAsRead, 1, Occurrences::First, TxColor},
    {"AUTOTABS=YES", ValueForm::Flag, 0, Occurrences::First, AutoTabs},
    {"KEYNUM=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetKeyNum, true>},
    {"KEYNUM=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetKeyNum, false>},
    {"TIMESTAMP=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetTimeStamp, true>},
    {"TIMESTAMP=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetTimeStamp, false>},
    {"ZSTAMP=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetZuluStamp, true>},
    {"ZSTAMP=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetZuluStamp, false>},
    {"RESETCOLORS=YES", ValueForm::Flag, 0, Occurrences::First, ResetColours},
    {"TABSRESET=YES", ValueForm::Flag, 0, Occurrences::First, TabsReset},
    {"BIGFREQNUM=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetBigFrequencyDisplay, true>},
    {"BIGFREQNUM=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetBigFrequencyDisplay, false>},
    {"KELDRA=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SelectKeldraModel, true>},
    {"FT980=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SelectKeldraModel, false>},
    {"AGC=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetAgc, true>},
    {"AGC=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetAgc, false>},
    {"SHOWFILES=YES", ValueForm::Flag, 0, Occurrences::First, Switch<ShowFiles, true>},
    {"SHOWFILES=NO", ValueForm::Flag, 0, Occurrences::First, Switch<ShowFiles, false>},
    {"WATCHDOG=", ValueForm::BlanksRemoved, 3, Occurrences::First, Watchdog},
    {"AFSKMARK=", ValueForm::BlanksRemoved, 4, Occurrences::First, AfskMark},
    {"BLINK=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetBlinkAllowed, true>},
    {"BLINK=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetBlinkAllowed, false>},
    {"BELL=NO", ValueForm::Flag, 0, Occurrences::First, Switch<SetBell, false>},
    {"BELL=YES", ValueForm::Flag, 0, Occurrences::First, Switch<SetBell, true>},
    {"BOX", ValueForm::FieldAsRead, 5, Occurrences::Every, BoxColours},
    {kSetTabKey, ValueForm::Flag, 0, Occurrences::Every, SetTab},
    {kLoadKey, ValueForm::Field, kFileNameField, Occurrences::First, Load},
    {"CLEARSLOTS=YES", ValueForm::Flag, 0, Occurrences::First, ClearSlots},
    {"SLOT=", ValueForm::Field, 7, Occurrences::Every, Slot},
    {"SLOTXX=", ValueForm::Field, 17, Occurrences::First, SlotXX},
};

std::string ValueOf(const Statement& statement, const StatementLine& line, size_t at) {
  switch (statement.form) {
    case ValueForm::Flag: return {};
    case ValueForm::Field: return FieldAfter(line.upper, at, statement.key, statement.width);
    case ValueForm::FieldAsRead: return FieldAfter(line.asRead, at, statement.key, statement.width);
    case ValueForm::BlanksRemoved:
      return WithoutBlanks(FieldAfter(line.upper, at, statement.key, statement.width));
  }
  return {};
}

}  // namespace

std::span<const Statement> StartupStatements() {
  return kStartup;
}

std::span<const Statement> GeneralStatements() {
  return kGeneral;
}

void StatementReader::BadValue(std::string_view configText, std::optional<MessageCode> code) {
  if (k.activity.quietMessages) {
    k.config.ReportConfigError(configText);
  } else if (code) {
    k.messages.ShowMessage(*code);
  }
}

void StatementReader::BadValue(MessageCode code) {
  k.messages.ShowMessage(code);
}

void ApplyStatements(std::span<const Statement> table, Keldra& k, StatementLine& line) {
  StatementReader reader(k, line);
  for (const Statement& statement : table) {
    size_t from = 0;
    for (;;) {
      const size_t at = line.upper.find(statement.key, from);
      if (at == std::string::npos) break;
      const size_t removed = statement.apply(reader, {at, ValueOf(statement, line, at)});
      if (statement.occurrences == Occurrences::First) break;
      from = removed > 0 ? at : at + statement.key.size();
    }
  }
}

}  // namespace keldra
