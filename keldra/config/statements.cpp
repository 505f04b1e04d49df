// The two statement tables and what each statement does. Every setting
// changes through a call of the subsystem that owns it.
#include "keldra/config/statements.h"

#include <array>
#include <cstdio>
#include <string>

#include "keldra/config/comm_statement.h"
#include "keldra/config/config.h"
#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/sound.h"
#include "keldra/store/log_files.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menus.h"
#include "keldra/store/slots.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"

namespace keldra {

namespace {

using Role = Palette::ColourRole;

constexpr std::string_view kLoadKey = "LOAD=";
// A DOS name is at most 8 characters, a point and 3 of extension, 12 in all, so the field read
// after LOGFILE= and LOAD= always has room for a whole name.
constexpr size_t kFileNameField = 12;

// A DOS name holds no blanks: a fixed field padded after the name gives the
// name alone.
std::string FileNameOf(std::string_view field) {
  // Only blanks at the end go. "K.LOG" padded to 12 characters has its last non-blank at index 4,
  // so the first 5 characters are kept. A field that is empty or all blanks finds none and gives
  // the empty string.
  size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(field.substr(0, end + 1));
}

// --- start-up statements ----------------------------------------------------------

size_t TimeZone(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  t.clock.SetLocalLabel(f.value);
  // The number a handler returns is the length of text it has taken out of the line. Handlers that
  // leave the line as it is return 0.
  return 0;
}

size_t ZuluShift(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<double> hours = ParseDecimal(f.value);
  // Both limits are allowed, and hours may be a fraction. The test for a missing number must stay
  // first, because the comparisons read the value.
  if (!hours || *hours < -24 || *hours > 24) {
    t.config.BadValue("ZULUSHIFT=" + f.value, std::nullopt);
  } else {
    t.clock.SetUtcOffset(*hours);
  }
  return 0;
}

size_t Mono(StartupTargets& t, StatementLine&, const FoundStatement&) {
  t.palette.UseMonochrome();
  return 0;
}

size_t PortTime(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> ticks = ParseInteger(f.value);
  // SetPortTime checks the range itself and answers false for a tick count it refuses. It is
  // called only with a number that parsed, and either failure ends in the same report.
  if (!ticks || !t.exchange.SetPortTime(*ticks)) t.config.BadValue("PORTTIME=" + f.value, std::nullopt);
  return 0;
}

size_t DirectScreen(StartupTargets& t, StatementLine&, const FoundStatement&) {
  t.palette.UseDirectVideo();
  return 0;
}

// The PC's text modes; 256 is mode 0 with the 8 x 8 font.
constexpr std::array<int, 6> kTextModes = {0, 1, 2, 3, 7, 256};

// Text that is not a number fails the test on each pass of the loop, so it reaches the same report
// as a number outside the list, such as 4. The mode is changed only on a match.
size_t ScreenMode(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> mode = ParseInteger(f.value);
  for (int textMode : kTextModes) {
    if (mode && *mode == textMode) {
      // The mode is the machine's; the terminal keeps showing the 80 x 25
      // cells whatever mode is set.
      t.video.mode = textMode;
      return 0;
    }
  }
  t.config.BadValue("SCREENMODE", std::nullopt);
  return 0;
}

size_t Comm(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  // Noted before the value is looked at, so a COMM= statement counts as seen even if its value
  // turns out to be unusable.
  t.config.commStatementSeen = true;
  t.commStatement.ApplyCommStatement(f.value);
  return 0;
}

size_t CheckTx(StartupTargets& t, StatementLine&, const FoundStatement&) {
  t.activity.continuousTxMonitor = true;
  return 0;
}

size_t AutoMemory(StartupTargets& t, StatementLine&, const FoundStatement&) {
  t.memories.autoMemory = true;
  return 0;
}

size_t AutoVfo(StartupTargets& t, StatementLine&, const FoundStatement&) {
  t.memories.autoVfo = true;
  return 0;
}

size_t Bfo(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  // The value is compared as text, so just these three spellings are accepted. 700 is valid but
  // makes no call: the offset stays as it stands. Anything else is reported and changes nothing.
  if (f.value == "500" || f.value == "600") {
    t.filterModel.SetBfoOffset(f.value == "500" ? 500 : 600);
  } else if (f.value != "700") {
    t.config.BadValue("BFO=" + f.value, std::nullopt);
  }
  return 0;
}

size_t TimeFreq(StartupTargets& t, StatementLine&, const FoundStatement& f) {
  // The accepted words are known to Setups alone; a false answer means that it refused the value.
  if (!t.setups.SetTimeFreq(f.value)) t.config.BadValue("TimeFreq=" + f.value, std::nullopt);
  return 0;
}

size_t PrintKnob(StartupTargets& t, StatementLine&, const FoundStatement&) {
  t.bandScale.printable = true;
  return 0;
}

// Each row gives the key, how its value is read, the width of the value, which occurrences count
// and the handler. A Flag row has its answer inside the key and so a width of 0; MONO=NO, for one,
// has no row and sets nothing. A new statement needs a handler of this same signature and a row
// here.
constexpr Statement<StartupTargets> kStartup[] = {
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
size_t LogFile(GeneralTargets& t, StatementLine&, const FoundStatement& f) {
  // The name goes to the log without its padding, while the report quotes the field as it was
  // read.
  if (!t.logFiles.SetLogFileFromStatement(FileNameOf(f.value)))
    t.config.BadValue("LOGFILE=" + f.value, std::nullopt);
  return 0;
}

// HAMDIAL=, GENDIAL=, HICOLOR=, TXCOLOR=: the letter after the key as
// written; the error names the key and the letter.
size_t ColourLetter(GeneralTargets& t, StatementLine& line, const FoundStatement& f, Role role,
                    std::string_view key) {
  // A missing letter becomes a NUL, so that the colour lookup below turns it down like any other
  // wrong letter.
  const char letter = f.value.empty() ? '\0' : f.value.front();
  if (ColourOfLetter(letter) >= 0) {
    t.palette.SetColourLetter(role, letter);
  } else {
    // f.at is where the key starts in the line. For HAMDIAL= the key has 8 characters, so 9 are
    // quoted: the key and its letter. They come from the upper-case copy of the line, so a small
    // letter is reported as a capital.
    t.config.BadValue(line.upper.substr(f.at, key.size() + 1), MessageCode::UserFileDial);
  }
  return 0;
}
size_t HamDial(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  return ColourLetter(t, line, f, Role::HamDial, "HAMDIAL=");
}
size_t GenDial(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  return ColourLetter(t, line, f, Role::GenDial, "GENDIAL=");
}
size_t HiColor(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  return ColourLetter(t, line, f, Role::HiColor, "HICOLOR=");
}
size_t TxColor(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  return ColourLetter(t, line, f, Role::TxColor, "TXCOLOR=");
}

size_t AutoTabs(GeneralTargets& t, StatementLine&, const FoundStatement&) {
  // The table has a YES row only, so this statement can engage auto tabs but not release them.
  t.tabs.EngageAutoTabs();
  return 0;
}

// A YES/NO statement: one setter for the pair, told which.
template <void (*kSet)(GeneralTargets&, bool), bool kOn>
size_t Switch(GeneralTargets& t, StatementLine&, const FoundStatement&) {
  // The setter and the answer are template arguments, which makes each YES or NO row a plain
  // function with the handler signature. That is what lets the table hold it as a constant.
  kSet(t, kOn);
  return 0;
}

void SetKeyNum(GeneralTargets& t, bool on) {
  t.menus.keyNum = on;
}
void SetTimeStamp(GeneralTargets& t, bool on) {
  t.logFiles.state.timeStamp = on;
}
void SetZuluStamp(GeneralTargets& t, bool on) {
  t.logFiles.state.zuluStamp = on;
}
// KELDRA=YES and FT980=YES are the two positions of one switch: the first passes true, the second
// false. Neither key has a NO row.
void SelectKeldraModel(GeneralTargets& t, bool keldra) {
  t.filterModel.SelectModel(keldra);
}
void SetBlinkAllowed(GeneralTargets& t, bool on) {
  t.palette.SetBlinkAllowed(on);
}

size_t ResetColours(GeneralTargets& t, StatementLine&, const FoundStatement&) {
  t.palette.LoadDefaultColours();
  // The new colours reach the frequency area only when it is drawn again, so that is asked for
  // here.
  t.redraw.Request(Redraw::FrequencyArea);
  return 0;
}

size_t TabsReset(GeneralTargets& t, StatementLine&, const FoundStatement&) {
  // The table has to be reset before AutoTabSet runs, or the tabs would be set from the old
  // limits. They are set here only while the radio is under control, auto tabs are on and no
  // memory is selected; the band code is cleared in either case.
  t.bandPlan.ResetBandTable();
  // Auto tabs follow the table at once; the scale is drawn anew.
  if (t.exchange.inControl && t.tabs.autoTabs && !t.radio.memorySelected) t.tabs.AutoTabSet();
  t.bandPlan.bandCode = kBandCodeNone;
  return 0;
}

// The one place where a statement switches the large-digit frequency
// display; once the screen stands, the next pass redraws it all.
void SetBigFrequencyDisplay(GeneralTargets& t, bool on) {
  // Menus may repeat the statement. If the layout already stands as asked, nothing is switched and
  // no redraw is requested.
  if (t.frequencyDisplay.layout().bigDigits() == on) return;
  t.frequencyDisplay.SetBigDigitLayout(on);
  t.redraw.Request(Redraw::FrequencyArea);
}

void SetAgc(GeneralTargets& t, bool on) {
  t.link.agcMonitored = on;
  // The indicator under the control mark shows it.
  t.redraw.Request(Redraw::FrequencyArea);
}

void ShowFiles(GeneralTargets& t, bool on) {
  t.activeFilesPanel.files.panelEnabled = on;
  t.redraw.Request(Redraw::ActiveFilesPanel);
}

size_t Watchdog(GeneralTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> seconds = ParseInteger(f.value);
  // Link holds the limits of the watchdog time and answers false outside them. As with PORTTIME=,
  // the setter sees only a value that parsed.
  if (!seconds || !t.link.SetWatchdogSeconds(*seconds)) {
    t.config.BadValue("WATCHDOG=" + f.value, MessageCode::UserFileWatchDog);
  }
  return 0;
}

// Both ends are allowed: 100 and 4000 are set, 99 and 4001 are reported. The table reads 4
// characters for this value, just enough for the upper limit, so a higher limit of 5 digits would
// need a wider field too.
constexpr int kMinAfskMarkHz = 100;
constexpr int kMaxAfskMarkHz = 4000;

size_t AfskMark(GeneralTargets& t, StatementLine&, const FoundStatement& f) {
  const std::optional<int> hz = ParseInteger(f.value);
  if (!hz || *hz < kMinAfskMarkHz || *hz > kMaxAfskMarkHz) {
    t.config.BadValue("AFSKMARK=" + f.value, MessageCode::UserFileAfskMark);
  } else {
    t.filterModel.SetAfskMark(*hz);
  }
  return 0;
}

// One statement governs two owners, the bell of the message line and the sound; they must be
// switched together to stay in step.
void SetBell(GeneralTargets& t, bool on) {
  t.messages.SetBell(on);
  t.sound.SetSound(on);
}

// BOXn=F b: the digit, "=", the text letter, a separator and a small
// background letter (a capital one would blink), as written. Each one is
// taken out of the line once seen, so that the next can be found.
constexpr size_t kBoxStatementLength = 8;

size_t BoxColours(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  const std::string& v = f.value;
  // The value is the 5 characters after "BOX". For BOX3=W b it is "3=W b": the digit at 0, the
  // text letter at 2 and the background at 4. The characters at 1 and 3 are not checked. A value
  // cut short leaves NULs, which the tests below turn down.
  const char digit = v.size() > 0 ? v[0] : '\0';
  const char text = v.size() > 2 ? v[2] : '\0';
  const char background = v.size() > 4 ? v[4] : '\0';
  // Taken out before any test, so that a refused statement goes too. Left in the line, it would be
  // found again in the search for the next BOX. The length is the 3 characters of the key and the
  // 5 of the value.
  line.Remove(f.at, kBoxStatementLength);
  // On a monochrome palette, or without a digit after the key, the statement is dropped without a
  // report.
  if (!t.palette.IsColour() || digit < '0' || digit > '9') return kBoxStatementLength;
  const bool smallBackground = background >= 'a' && background <= 'z';
  // The text letter may be of either case as long as it names a colour; the background must be a
  // small letter and name one as well.
  if (ColourOfLetter(text) < 0 || !smallBackground || ColourOfLetter(background) < 0) {
    // Before control is captured the configuration window shows it;
    // afterwards (menus) it is passed over.
    if (!t.exchange.inControl) {
      t.config.ReportConfigError(std::string("\"BOX") + digit + "=" + text + " " + background + "\"");
    }
    return kBoxStatementLength;
  }
  // The digit has been checked, so the index lies between 0 and 9. BOX3= sets pair 3.
  t.palette.SetBoxPair(digit - '0', {text, background});
  return kBoxStatementLength;
}

// SETTAB<band>=<upper><c><lower>: the band name ends at the first "=" of
// the 25 characters from the key on; an unknown name is passed over.
constexpr std::string_view kSetTabKey = "SETTAB";
// Room for the key (6), a band name of 3, the "=" and two fields of 7 with a separator between
// them: 6 + 3 + 1 + 7 + 1 + 7 = 25.
constexpr size_t kSetTabText = 25;
constexpr size_t kTabField = 7;

size_t SetTab(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  const std::string text = line.upper.substr(f.at, kSetTabText);
  const size_t equals = text.find('=');
  if (equals == std::string::npos) {
    // With no "=" the extent of the statement is unknown, so just the key is removed. That is
    // enough to keep the search for further SETTABs from stopping at this one again.
    line.Remove(f.at, kSetTabKey.size());
    return kSetTabKey.size();
  }
  // With a band name of 3 characters the "=" is at index 9: the upper tab fills 10 to 16, the
  // separator is 17, the lower tab fills 18 to 24 and the length is 25. On a shorter line the
  // length ends with the text.
  const size_t length = std::min(text.size(), equals + 1 + kTabField + 1 + kTabField);
  const std::string band = text.substr(kSetTabKey.size(), equals - kSetTabKey.size());
  const std::string upper = text.substr(equals + 1, kTabField);
  // substr throws when its start lies beyond the end of the text, so a line that stops before the
  // lower field gives an empty string here. The upper field needs no such guard, as its start is
  // at most the end of the text.
  const std::string lower =
      equals + 2 + kTabField < text.size() ? text.substr(equals + 2 + kTabField, kTabField) : "";
  // As with BOX, removal comes before the checks, and each way out below returns the same length.
  line.Remove(f.at, length);
  if (!BandIndexOfName(band)) return length;
  // Both tabs must be good before either is set; the report quotes the whole stretch of up to 25
  // characters.
  if (!IsFreqText(upper) || !IsFreqText(lower)) {
    t.config.BadValue(text, MessageCode::UserFileSetTab);
    return length;
  }
  // SetBandTabs takes frequency units, so each text is converted in two steps, first to BCD and
  // then to units.
  t.bandPlan.SetBandTabs(band, UnitsFromBcd(BcdFromFreqText(upper)), UnitsFromBcd(BcdFromFreqText(lower)));
  return length;
}

// LOAD=: a memory file (".MEM" anywhere in the line, tested first) or a
// menu (".MNU"); the name must be that of an existing file.
size_t Load(GeneralTargets& t, StatementLine& line, const FoundStatement& f) {
  // The extension is looked for in the whole line and .MEM wins if both occur. A line with neither
  // is passed over without a report.
  const bool memoryFile = line.Contains(".MEM");
  if (!memoryFile && !line.Contains(".MNU")) return 0;
  const std::string name = FileNameOf(f.value);
  const bool exists = t.dos.Exists(name);
  // The DOS result left by the lookup is taken and dropped here, since a file that is not there is
  // an expected answer. From here on only exists decides.
  t.dos.TakeResult();
  if (!exists) {
    t.config.BadValue(line.upper, MessageCode::UserFileLoad);
    // A missing file also withdraws what stood before: the pending memory load or the menu,
    // depending on the extension.
    if (memoryFile) {
      t.memoryFiles.CancelPendingLoad();
    } else {
      t.menus.DropMenu();
    }
    return 0;
  }
  if (memoryFile) {
    t.memoryFiles.NameForLoading(name);
  } else {
    t.menus.NameMenuFromStatement(name);
  }
  return 0;
}

size_t ClearSlots(GeneralTargets& t, StatementLine&, const FoundStatement&) {
  t.slots.ClearAllSlots();
  return 0;
}

size_t Slot(GeneralTargets& t, StatementLine&, const FoundStatement& f) {
  // Only a proper frequency text may reach the slot table. Anything else goes straight to the
  // message line and not through BadValue.
  if (IsFreqText(f.value)) {
    t.slots.StoreSlot(f.value);
  } else {
    t.messages.ShowMessage(MessageCode::UserFileFreq);
  }
  return 0;
}

// SLOTXX=start/step/count: the first blank of the field is dropped, then
// characters 1-7 are the start, 9-13 the step and 15-17 the count.
size_t SlotXX(GeneralTargets& t, StatementLine&, const FoundStatement& f) {
  std::string field = f.value;
  if (size_t blank = field.find(' '); blank != std::string::npos) field.erase(blank, 1);
  // The 17 characters are 7 + 1 + 5 + 1 + 3. In "1407000/00010/005" the start is 1407000, the step
  // at index 8 is 10 and the count at index 14 is 5. The separators are skipped unchecked.
  const std::string start = field.substr(0, 7);
  // The size tests keep substr from starting past the end; a field too short for the step or the
  // count gives no number and is refused below.
  const std::optional<int> step = field.size() > 8 ? ParseInteger(field.substr(8, 5)) : std::nullopt;
  const std::optional<int> count = field.size() > 14 ? ParseInteger(field.substr(14, 3)) : std::nullopt;
  // The start is parsed only to prove that it is a number; the slots receive it as text.
  if (!ParseInteger(start) || !step || !count) {
    t.messages.ShowMessage(MessageCode::UserFileSlotXX);
    return 0;
  }
  t.slots.LoadSlotsAtStep(start, *step, *count);
  return 0;
}

// BOX, SETTAB and SLOT= may occur several times in a line and are marked Every. BOX and the colour
// letters use FieldAsRead because the case of the letter matters or is kept. SETTAB is a Flag of
// width 0 since its handler cuts the text out of the line itself. The "=" in SLOT= keeps that key
// from matching inside SLOTXX= or CLEARSLOTS=YES.
constexpr Statement<GeneralTargets> kGeneral[] = {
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

}  // namespace

// The spans refer to constant tables with static storage, so they stay valid for the whole run and
// callers need no copy.
std::span<const Statement<StartupTargets>> StartupStatementTable() {
  return kStartup;
}

std::span<const Statement<GeneralTargets>> GeneralStatementTable() {
  return kGeneral;
}

}  // namespace keldra
