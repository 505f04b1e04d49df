// The typed command interpreter: the rules in their order as one table,
// and the rules that act here.
#include "keldra/main_loop/typed_commands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/program_end.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/control_capture.h"
#include "keldra/main_loop/typed_number.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/if_filters.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/modes.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/command_prompt.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/entry_statements.h"
#include "keldra/store/file_name_field.h"
#include "keldra/store/menus.h"
#include "keldra/store/statement_line.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;
namespace scan = platform::scan;
using Line = std::string_view;

// A line starts with a word at its first character; it has a word
// anywhere. Blanks belong to the word ("UP " needs its blank).
bool Starts(Line line, Line word) {
  return line.substr(0, word.size()) == word;
}
bool Has(Line line, Line word) {
  return line.find(word) != Line::npos;
}

constexpr KeyCommand Key(uint8_t character) {
  return KeyCommand::Key(character);
}
constexpr KeyCommand Ext(uint8_t scanCode) {
  return KeyCommand::ExtendedKey(scanCode);
}
constexpr KeyCommand kHandled = KeyCommand::Handled();

bool StartsWithANumber(Line line) {
  return !line.empty() && ((line[0] >= '0' && line[0] <= '9') || line[0] == '.');
}

bool DisplayWord(Line line) {
  return Has(line, "DIS") || Has(line, "SHO");
}

// A step by a typed amount: one of the three words first and neither of
// the others anywhere (the positions of the three, 0 when absent, OR to 1).
bool TypedStep(Line line) {
  size_t positions = 0;
  for (Line word : {"UP ", "DN ", "DOWN "}) {
    const size_t at = line.find(word);
    if (at != Line::npos) positions |= at + 1;
  }
  return positions == 1;
}

// The band names: the first row whose start or part the line has.
struct BandName {
  uint8_t code;
  std::array<Line, 3> startsWith;
  Line contains;
};
constexpr BandName kBandNames[] = {
    {160, {"160 ME"}, "ONE "}, {80, {"80 ME"}, "EIG"},
    {40, {"40 ME"}, "FOR"},    {30, {"30 ME"}, "THI"},
    {20, {"20 ME"}, "TWEN"},   {17, {"17 ME"}, "SEV"},
    {15, {"15 ME"}, "FIF"},    {12, {"12 ME"}, "TWEL"},
    {100, {"10A M"}, "TEN A"}, {101, {"10 ME", "10B M", "TEN M"}, "TEN B"},
    {102, {"10C M"}, "TEN C"}, {103, {"10D M"}, "TEN D"},
};

bool NamesBand(Line line, const BandName& band) {
  if (Has(line, band.contains)) return true;
  return std::any_of(band.startsWith.begin(), band.startsWith.end(),
                     [line](Line start) { return !start.empty() && Starts(line, start); });
}

}  // namespace

struct TypedCommands::Rule {
  bool (*applies)(Line line);
  Handler run = nullptr;  // none: the key it names is all it does
  KeyCommand key = {};
  // Acts while the radio is not under control, as the keys of the same
  // work do: the ways out, the files, the IF filters, PUT, and the words
  // that only choose between keys which act so.
  bool withoutControl = false;
};

// The rules in their order; the first that applies decides, unless its
// handler lets the line go on to the next.
const TypedCommands::Rule TypedCommands::kRules[] = {
    // 1: a frequency ("28.5M", "1900K"); "160 METERS" is a band.
    {[](Line l) { return StartsWithANumber(l) && !Has(l, "ME"); }, &TypedCommands::TypedFrequencyRule},
    // SAVE NAME.MEM: the radio's memories into a file. Ahead of the words a
    // file name may hold ("SAVE DISCO.MEM" is no display); any other SAVE
    // is still the frequency/mode set.
    {[](Line l) { return Starts(l, "SAVE ") && Has(l, ".MEM"); }, &TypedCommands::SaveMemoriesRule, {}, true},
    // 2: the displays.
    {[](Line l) { return DisplayWord(l) && Has(l, "FIL"); }, &TypedCommands::ShowFilterRule},
    {[](Line l) { return DisplayWord(l) && Has(l, "MEM"); }, &TypedCommands::ShowMemoryRule},
    {[](Line l) { return DisplayWord(l) && (Has(l, "MAR") || Has(l, "SLO")); }, nullptr, Key(ch::kCtrlF)},
    {[](Line l) { return DisplayWord(l) && Has(l, "STA"); }, nullptr, Key(ch::kCtrlQ)},
    {[](Line l) { return DisplayWord(l) && Has(l, "TAB"); }, &TypedCommands::ShowTabsRule, {}, true},
    {[](Line l) { return DisplayWord(l) && Has(l, "COL"); }, nullptr, Ext(scan::kAltC)},
    {DisplayWord, nullptr, kHandled},
    // 3, 4: the files.
    {[](Line l) { return Has(l, "FILE"); }, nullptr, Ext(scan::kShiftF1)},
    {[](Line l) { return Has(l, "LOAD"); }, &TypedCommands::LoadRule, {}, true},
    // 5: the scans ("SC" anywhere, ESCAPE too).
    {[](Line l) { return Has(l, "SC") && Has(l, "BA"); }, nullptr, Key(ch::kCtrlB)},
    {[](Line l) { return Has(l, "SC") && Has(l, "MEM"); }, nullptr, Key(ch::kCtrlN)},
    {[](Line l) { return Has(l, "SC") && Has(l, "SLO"); }, nullptr, Key(ch::kCtrlV)},
    {[](Line l) { return Has(l, "SC") && Has(l, "MEN"); }, nullptr, Key(ch::kEnter)},
    {[](Line l) { return Has(l, "SC"); }, nullptr, Ext(scan::kF9)},
    // 6, 7: memory or VFO, and the configuration window.
    {[](Line l) { return (Starts(l, "MEM") && !Starts(l, "MEM980")) || Starts(l, "VFO"); },
     &TypedCommands::MemoryOrVfoRule},
    {[](Line l) { return Has(l, "CONFIG"); }, nullptr, Ext(scan::kF5)},
    // 8-10: the tabs.
    {[](Line l) { return Starts(l, "TAB"); }, &TypedCommands::TabsRule},
    {[](Line l) { return Starts(l, "SET U"); }, nullptr, Key(ch::kCtrlU)},
    {[](Line l) { return Starts(l, "SET L"); }, nullptr, Key(ch::kCtrlL)},
    {[](Line l) { return Starts(l, "RESET T") || Starts(l, "CLEAR T"); }, nullptr, Key(ch::kCtrlW)},
    {[](Line l) { return Starts(l, "AUTO"); }, &TypedCommands::AutoTabsRule},
    // 11-13: steps by a typed amount, else the Move prompt.
    {TypedStep, &TypedCommands::StepRule},
    {[](Line l) { return Starts(l, "UP") && !Starts(l, "UPD") && !TypedStep(l); }, nullptr, Key('+')},
    {[](Line l) { return Starts(l, "DOWN") || Starts(l, "DN"); }, nullptr, Key('-')},
    // 14-17: keyed-in frequency, time signals, the filter display.
    {[](Line l) { return Has(l, "FREQ"); }, nullptr, Ext(scan::kF2)},
    {[](Line l) { return Starts(l, "WWV") || Starts(l, "TIME"); }, nullptr, Ext(scan::kF10)},
    {[](Line l) { return Starts(l, "ALT"); }, nullptr, Ext(scan::kShiftF10)},
    {[](Line l) { return Starts(l, "FIL"); }, nullptr, Ext(scan::kF8)},
    // 18-20: the IF filters.
    {[](Line l) { return Starts(l, "CEN"); }, &TypedCommands::CentreRule, {}, true},
    {[](Line l) { return Starts(l, "WID"); }, &TypedCommands::WidthRule, {}, true},
    {[](Line l) { return Starts(l, "SHI"); }, &TypedCommands::ShiftRule, {}, true},
    // 21-23: the filter models.
    {[](Line l) { return Starts(l, "CAT"); }, &TypedCommands::KeldraModelRule, {}, true},
    {[](Line l) { return Has(l, "AFSK"); }, &TypedCommands::AfskRule, {}, true},
    {[](Line l) { return Starts(l, "FT"); }, &TypedCommands::Ft980ModelRule, {}, true},
    // 24-29: status, TUNE, help, offset display, the interface lines.
    {[](Line l) { return Has(l, "STATUS"); }, nullptr, Key(ch::kCtrlQ)},
    {[](Line l) { return Has(l, "TUNE"); }, nullptr, Key('~')},
    {[](Line l) { return Has(l, "HELP"); }, nullptr, Ext(scan::kF1)},
    {[](Line l) { return Has(l, "OFFS"); }, nullptr, Ext(scan::kCtrlEnd)},
    {[](Line l) { return Starts(l, "RTS"); }, nullptr, Key(ch::kTab)},
    {[](Line l) { return Starts(l, "DTR"); }, nullptr, Ext(scan::kShiftTab)},
    // 30: transmit or receive.
    {[](Line l) { return (Starts(l, "TX") || Starts(l, "RX")) && !Starts(l, "RXM") && !Starts(l, "RXV"); },
     &TypedCommands::TransmitRule},
    // 31-33: the ways out.
    {[](Line l) { return Has(l, "QUIT"); }, nullptr, Ext(scan::kAltX)},
    {[](Line l) { return Starts(l, "BYE"); }, &TypedCommands::ByeRule, {}, true},
    {[](Line l) { return Has(l, "EXIT"); }, &TypedCommands::ExitRule, {}, true},
    // 34-40: VFOs, status, memories.
    {[](Line l) { return Starts(l, "EQUAL") || Starts(l, "HAM=") || Starts(l, "GEN="); }, nullptr,
     Ext(scan::kCtrlHome)},
    {[](Line l) { return Starts(l, "UPD"); }, &TypedCommands::StatusUpdateRule},
    {[](Line l) { return Has(l, "MEM980"); }, nullptr, Ext(scan::kF7)},
    {[](Line l) { return Has(l, "WRITE"); }, nullptr, Ext(scan::kIns)},
    {[](Line l) { return Starts(l, "PUT"); }, &TypedCommands::PutRule, {}, true},
    {[](Line l) { return Starts(l, "CHAN") || Starts(l, "GO"); }, &TypedCommands::ChannelRule},
    {[](Line l) { return Has(l, "LOC"); }, &TypedCommands::LockRule},
    // 41-46: slots and setups.
    {[](Line l) { return Has(l, "PIC"); }, nullptr, Key(ch::kCtrlR)},
    {[](Line l) { return Has(l, "MA"); }, nullptr, Key(ch::kCtrlS)},
    {[](Line l) { return Has(l, "SPEE"); }, nullptr, Key(ch::kCtrlA)},
    {[](Line l) { return Has(l, "SAVE"); }, nullptr, Ext(scan::kShiftF2)},
    {[](Line l) { return Has(l, "REST"); }, nullptr, Ext(scan::kShiftF3)},
    {[](Line l) { return Has(l, "CLEAR "); }, nullptr, Key(ch::kCtrlD)},
    // 47, 48: the clarifier.
    {[](Line l) { return Has(l, "RIT "); }, &TypedCommands::ClarifierRule},
    {[](Line l) { return Has(l, "RIT"); }, nullptr, Ext(scan::kF6)},
    // 49-53: directory, DOS, logs and menus.
    {[](Line l) { return Starts(l, "DIR"); }, &TypedCommands::DirectoryRule},
    {[](Line l) { return Has(l, "DOS"); }, nullptr, Key(ch::kCtrlZ)},
    {[](Line l) { return Has(l, "DIR"); }, nullptr, Key(ch::kCtrlX)},
    {[](Line l) { return Has(l, "SWAP LOG"); }, nullptr, Key(ch::kCtrlY)},
    {[](Line l) { return Has(l, "LOG"); }, nullptr, Key(ch::kCtrlP)},
    {[](Line l) { return Has(l, "SWAP MENU"); }, nullptr, Ext(scan::kAltY)},
    {[](Line l) { return Has(l, "MENU"); }, nullptr, Ext(scan::kAltP)},
    // 54, 55: the AGC line.
    {[](Line l) { return Starts(l, "AGC"); }, &TypedCommands::AgcRule, {}, true},
    {[](Line l) { return Has(l, "CAL"); }, nullptr, Ext(scan::kAltF7)},
    // 56: what follows is refused on a memory channel.
    {[](Line) { return true; }, &TypedCommands::MemoryModeRule},
    // 57-59: FSK shifts and modes.
    {[](Line l) { return Has(l, "FSK") && l != "FSK"; }, &TypedCommands::FskShiftRule},
    {[](Line) { return true; }, &TypedCommands::ModeRule},
    {[](Line l) { return Has(l, "MODE"); }, nullptr, Ext(scan::kF3)},
    // 60, 61: split, GEN or HAM.
    {[](Line l) { return Has(l, "RXM") || Has(l, "RXV") || Starts(l, "SPL"); }, &TypedCommands::SplitRule},
    {[](Line l) { return Has(l, "GEN") || Has(l, "HAM"); }, &TypedCommands::HamGenRule},
    // 62, 63: band up and down, the band edges.
    {[](Line l) { return Starts(l, "BAN") && Has(l, "UP"); }, nullptr, Ext(scan::kCtrlPgUp)},
    {[](Line l) { return Starts(l, "BAN") && (Has(l, "DO") || Has(l, "DN")); }, nullptr,
     Ext(scan::kCtrlPgDn)},
    {[](Line l) { return Has(l, "TOP"); }, nullptr, Ext(scan::kHome)},
    {[](Line l) { return Has(l, "BOT"); }, nullptr, Ext(scan::kEnd)},
    // 64, 65: the bands by name, the middle of the band.
    {[](Line) { return true; }, &TypedCommands::BandNameRule},
    {[](Line l) { return Starts(l, "MID"); }, nullptr, Key(ch::kCtrlJ)},
};

TypedCommands::TypedCommands(platform::Machine& machine, Activity& activity, RedrawSet& redraw,
                             RadioStatus& radio, Sound& sound, TextWindow& window, Cursor& cursor,
                             TopLine& topLine, Messages& messages, ActiveDisplays& activeDisplays,
                             Exchange& exchange, Link& link, Frequency& frequency, BandPlan& bandPlan,
                             Tabs& tabs, Modes& modes, Clarifier& clarifier, Memories& memories,
                             IfFilters& ifFilters, FilterModel& filterModel, Setups& setups, Menus& menus,
                             ControlCapture& controlCapture, ProgramEnd& programEnd,
                             MemorySave& memorySave)
    : machine_(machine),
      activity_(activity),
      redraw_(redraw),
      radio_(radio),
      window_(window),
      cursor_(cursor),
      topLine_(topLine),
      messages_(messages),
      activeDisplays_(activeDisplays),
      exchange_(exchange),
      link_(link),
      frequency_(frequency),
      bandPlan_(bandPlan),
      tabs_(tabs),
      modes_(modes),
      clarifier_(clarifier),
      memories_(memories),
      ifFilters_(ifFilters),
      filterModel_(filterModel),
      setups_(setups),
      menus_(menus),
      controlCapture_(controlCapture),
      programEnd_(programEnd),
      memorySave_(memorySave),
      reader_(machine, sound, window, cursor) {}

KeyCommand TypedCommands::InterpretTypedCommand() {
  std::string line = reader_.ReadCommandLine();
  // Enter leaves the message line to what the line does.
  window_.ClearMessageLine();
  return Interpret(std::move(line));
}

KeyCommand TypedCommands::Interpret(std::string line) {
  line_ = std::move(line);
  for (const Rule& rule : kRules) {
    if (!rule.applies(line_)) continue;
    if (rule.run == nullptr) return rule.key;
    // Without control a word does nothing, as its key would not.
    if (!exchange_.inControl && !rule.withoutControl) return kHandled;
    if (const Outcome outcome = (this->*rule.run)()) return *outcome;
  }
  return Key(kNotUnderstood);
}

// --- frequencies, displays, files ---------------------------------------------------

TypedCommands::Outcome TypedCommands::TypedFrequencyRule() {
  if (memories_.MemoryLockedGuard()) return kHandled;
  std::string digits = line_;
  const bool fits = !digits.empty() && digits.size() <= 8;
  if (!fits || ParseTypedNumber(digits, true).error) {
    messages_.ShowMessage(MessageCode::BeyondCapability);
  } else if (digits.empty()) {
    messages_.ShowMessage(MessageCode::TenKhzLimit);
  } else {
    frequency_.SetFrequencyChecked(BcdFromFreqText(digits));
  }
  return kHandled;
}

// The filter display shown, and left standing when it stands already
// (F8, which the word FIL alone names, takes it away then).
TypedCommands::Outcome TypedCommands::ShowFilterRule() {
  if (!activeDisplays_.ifShown) activeDisplays_.ShowIfDisplay();
  return kHandled;
}

TypedCommands::Outcome TypedCommands::ShowMemoryRule() {
  activeDisplays_.ShowMemoryDisplay();
  return kHandled;
}

TypedCommands::Outcome TypedCommands::ShowTabsRule() {
  window_.Write("[Upper Tab=" + FreqDisplayText(radio_.upperTab()) +
                "]  [Lower Tab=" + FreqDisplayText(radio_.lowerTab()) + "]");
  window_.Write(radio_.tabsOn ? " ON" : " OFF");
  if (tabs_.autoTabs) window_.Write("/Auto");
  return kHandled;
}

// "LOAD FNAME.MNU": the name after the word, in the current directory.
TypedCommands::Outcome TypedCommands::LoadRule() {
  if (!Starts(line_, "L")) return kHandled;
  const std::string name = WithoutBlanks(line_.size() > 5 ? line_.substr(5) : "");
  messages_.SetCurrentFileName(name.substr(0, kMaxFileName));
  menus_.LoadFileDialog(false);
  redraw_.Request(Redraw::ActiveFilesPanel);
  redraw_.Request(Redraw::ActiveArea);
  return kHandled;
}

// --- memory, VFO, tabs, steps -------------------------------------------------------

TypedCommands::Outcome TypedCommands::MemoryOrVfoRule() {
  if (radio_.ritOn) clarifier_.RitOff();
  exchange_.SendAndRead(Has(line_, "MEM") ? CmdSelectMem : CmdSelectVfo);
  return kHandled;
}

TypedCommands::Outcome TypedCommands::SwitchTo(bool on, std::string_view what, uint8_t toggleKey) {
  const bool askOn = Has(line_, "ON");
  const bool askOff = !askOn && Has(line_, "OFF");
  if ((askOn && on) || (askOff && !on)) {
    window_.Write(std::string(what) + (on ? "ON" : "OFF"));
    return kHandled;
  }
  return Key(toggleKey);
}

TypedCommands::Outcome TypedCommands::TabsRule() {
  return SwitchTo(radio_.tabsOn, "TABS already ", ch::kCtrlT);
}

TypedCommands::Outcome TypedCommands::AutoTabsRule() {
  return SwitchTo(tabs_.autoTabs, "AUTO TABS already ", ch::kCtrlK);
}

// "UP 10K", "DN 100", "UP 1.5K": the amount as typed, in 64 bits, so that
// a step no frequency can take is refused rather than wrapped. Less than
// 10 Hz goes on to the Move prompt's rules.
TypedCommands::Outcome TypedCommands::StepRule() {
  if (memories_.MemoryLockedGuard()) return kHandled;
  if (radio_.ritOn) {
    messages_.ShowMessage(MessageCode::NotInRit);
    return kHandled;
  }
  if (Has(line_, "\x1b")) return Key(kNotUnderstood);
  const int64_t units = TypedStepUnits(line_);
  if (units == 0) return std::nullopt;
  frequency_.CheckFrequencyLimits(frequency_.StepFrequency(units, true));
  return kHandled;
}

// --- the IF filters and the filter models -------------------------------------------

TypedCommands::Outcome TypedCommands::CentreRule() {
  if (Has(line_, "WID")) {
    exchange_.SendAndRead(CmdSetIfWidth);
    window_.Write("I.F. Filter Width Centered (reset)");
  } else if (Has(line_, "SHI")) {
    exchange_.SendAndRead(CmdSetIfShift);
    window_.Write("I.F. Filter Shift Centered (reset)");
  } else {
    ifFilters_.CentreIfFilters();
  }
  return kHandled;
}

namespace {
// The number after the word ("WIDTH 50%", "SHIFT -300") when it lies within
// +-limit, rounded.
std::optional<int> FilterSetting(std::string line, int limit) {
  StripLeadingLetters(line);
  if (const size_t percent = line.find('%'); percent != std::string::npos) line.erase(percent, 1);
  const TypedNumber number = ParseTypedNumber(line, false);
  if (number.error || number.value > limit || number.value < -limit) return std::nullopt;
  return RoundedWithin(number.value, -limit, limit);
}
}  // namespace

TypedCommands::Outcome TypedCommands::WidthRule() {
  const std::optional<int> percent = FilterSetting(line_, 100);
  if (!percent) {
    messages_.ShowMessage(MessageCode::ExceedsLimit);
    return kHandled;
  }
  exchange_.SendAndRead(WithParam(CmdSetIfWidth, static_cast<uint8_t>(IfWidthPosition(*percent))));
  window_.Write(*percent < 0 ? "I.F. Width - Right Skirt To Left\xAE"
                             : "I.F. Width - Left Skirt To Right\xAF");
  return kHandled;
}

TypedCommands::Outcome TypedCommands::ShiftRule() {
  const std::optional<int> hz = FilterSetting(line_, 1500);
  if (!hz) {
    messages_.ShowMessage(MessageCode::ExceedsLimit);
    return kHandled;
  }
  exchange_.SendAndRead(WithParam(CmdSetIfShift, static_cast<uint8_t>(IfShiftPosition(*hz))));
  window_.Write(*hz < 0 ? "Filter Shifted Up Band" : "Filter Shifted Dn Band");
  return kHandled;
}

// CAT: the program's own model. With its AFSK variant on, Alt-F4 leaves
// the variant.
TypedCommands::Outcome TypedCommands::KeldraModelRule() {
  if (!filterModel_.keldraFilterModel) return Ext(scan::kAltF3);
  if (filterModel_.afskFilterModel) return Ext(scan::kAltF4);
  messages_.ShowMessage(MessageCode::FiltersAlreadySet);
  return kHandled;
}

TypedCommands::Outcome TypedCommands::AfskRule() {
  if (filterModel_.keldraFilterModel && filterModel_.afskFilterModel) {
    messages_.ShowMessage(MessageCode::FiltersAlreadySet);
    return kHandled;
  }
  return Ext(scan::kAltF4);
}

// FT: the FT-980's own model. Alt-F3 leaves the program's model, and its
// AFSK variant with it (Alt-F4 would leave the variant only and keep the
// program's model).
TypedCommands::Outcome TypedCommands::Ft980ModelRule() {
  if (filterModel_.keldraFilterModel) return Ext(scan::kAltF3);
  messages_.ShowMessage(MessageCode::FiltersAlreadySet);
  return kHandled;
}

// --- transmitting and the ways out --------------------------------------------------

TypedCommands::Outcome TypedCommands::TransmitRule() {
  const bool transmit = Starts(line_, "TX");
  if (transmit == radio_.transmitting) {
    window_.Write(transmit ? "Already Transmiting!!" : "Already in Receive...");
    return kHandled;
  }
  return Key(ch::kTab);
}

// BYE: control handed back when it is held (the toggle would capture a
// radio the program does not hold), then the end.
TypedCommands::Outcome TypedCommands::ByeRule() {
  activity_.quietMessages = true;
  controlCapture_.ReleaseControl();
}

// EXIT: the end with the radio left captured; the transmitter drops
// before the pause.
TypedCommands::Outcome TypedCommands::ExitRule() {
  link_.DropKeyLines();
  {
    SavedWindowState saved(window_);
    CommandPrompt(activity_, radio_, window_, cursor_).ShowCommandPrompt();
  }
  window_.Write(" Leaving KELDRA But With FT-980 Captured ");
  machine_.Delay(2000);
  programEnd_.TerminateProgram(platform::kExitChosen);
  return kHandled;  // not reached
}

// --- status and memory channels -----------------------------------------------------

TypedCommands::Outcome TypedCommands::StatusUpdateRule() {
  exchange_.SendAndRead(CmdReadStatus);
  window_.Write("Total Status Update");
  return kHandled;
}

bool TypedCommands::SelectTypedChannel() {
  std::string number = line_;
  StripLeadingLetters(number);
  const TypedNumber typed = ParseTypedNumber(number, false);
  const std::optional<int> channel =
      typed.error ? std::nullopt : RoundedWithin(typed.value, 1, Memories::kChannels);
  if (!channel) {
    messages_.ShowMessage(MessageCode::ExceedsLimit);
    return false;
  }
  memories_.UseMemoryChannel(true, *channel);
  // Only a selected memory can be locked: in VFO operation the lock would
  // have been refused before the selection.
  if (!radio_.memoryLocked) {
    memories_.memoryNoticeQuiet = true;
    memories_.ToggleMemoryLock();
    memories_.memoryNoticeQuiet = false;
  }
  return true;
}

// PUT [n]: the setup remembered, the channel selected, and the offer to put
// it into the VFO; refusing the offer brings the remembered setup back.
TypedCommands::Outcome TypedCommands::PutRule() {
  setups_.ReadAndRemember();
  if (line_.size() > 4 && !SelectTypedChannel()) return kHandled;
  if (activeDisplays_.memoryShown) activeDisplays_.DrawMemoryDisplay(radio_.memoryChannel() + 1);
  memories_.ritRestorePending = true;
  return Ext(scan::kShiftF9);
}

TypedCommands::Outcome TypedCommands::ChannelRule() {
  exchange_.SendAndRead(CmdReadStatus);
  if (SelectTypedChannel() && activeDisplays_.memoryShown) {
    activeDisplays_.DrawMemoryDisplay(radio_.memoryChannel() + 1);
  }
  return kHandled;
}

TypedCommands::Outcome TypedCommands::LockRule() {
  const bool locked = radio_.memoryLocked;
  if ((Starts(line_, "LOC") && !locked) || (Starts(line_, "UNL") && locked)) return Ext(scan::kDel);
  window_.Write(std::string("MEM LOCK Already ") + (locked ? "ON" : "OFF"));
  return kHandled;
}

// "RIT ": the clarifier on receive from a zero offset; "RIT OFF" ends off,
// "RIT TX" adds transmit.
TypedCommands::Outcome TypedCommands::ClarifierRule() {
  clarifier_.ResetToState(RitState::Rx);
  if (Has(line_, "OFF")) clarifier_.RitOff();
  if (Has(line_, "TX")) clarifier_.ToggleRitTx();
  // As Ctrl-\ does: the offset shown stands on a base read now.
  clarifier_.ReadBaseIfOn();
  return kHandled;
}

TypedCommands::Outcome TypedCommands::DirectoryRule() {
  messages_.SetCurrentFileName(line_.substr(0, kMaxFileName));
  return Key(ch::kCtrlX);
}

TypedCommands::Outcome TypedCommands::AgcRule() {
  const bool monitored = link_.agcMonitored;
  if ((Has(line_, "ON") && monitored) || (Has(line_, "OFF") && !monitored)) return kHandled;
  return Ext(scan::kAltF5);
}

// --- modes, split, VFOs and bands ---------------------------------------------------

TypedCommands::Outcome TypedCommands::MemoryModeRule() {
  if (!radio_.memorySelected) return std::nullopt;
  messages_.ShowMessage(MessageCode::NotInMemoryMode);
  return kHandled;
}

// "FSK 425": the shift. Another text goes on, three characters shorter.
TypedCommands::Outcome TypedCommands::FskShiftRule() {
  line_.erase(0, 3);
  const std::optional<uint8_t> code = FskShiftCodeOf(WithoutBlanks(line_));
  if (!code) return std::nullopt;
  ifFilters_.SetFskShift(*code);
  return kHandled;
}

// A mode by its exact name ("FM", "AM" and "CW" for FM, AM wide, CW wide),
// re-tuned by the filter model as the mode selection is.
TypedCommands::Outcome TypedCommands::ModeRule() {
  if (line_ == "FM") line_ = "FM ";
  if (line_ == "AM") line_ = "AMW";
  if (line_ == "CW") line_ = "CWW";
  for (uint8_t code = 0; code <= static_cast<uint8_t>(ModeCode::Fm); ++code) {
    const auto mode = static_cast<ModeCode>(code);
    if (line_ != ModeText(mode)) continue;
    modes_.SetMode(mode);
    filterModel_.RetuneForMode();
    return kHandled;
  }
  return std::nullopt;
}

// RXM (or SPLIT) and RXV as the configuration window chooses them.
TypedCommands::Outcome TypedCommands::SplitRule() {
  modes_.SetSelection(Has(line_, "RXM") || Starts(line_, "SPL") ? Selection::RxM : Selection::RxV);
  return kHandled;
}

TypedCommands::Outcome TypedCommands::HamGenRule() {
  exchange_.SendAndRead(Has(line_, "GEN") ? CmdSelectGen : CmdSelectHam);
  topLine_.ClearTopLine();
  return kHandled;
}

TypedCommands::Outcome TypedCommands::BandNameRule() {
  for (const BandName& band : kBandNames) {
    if (!NamesBand(line_, band)) continue;
    bandPlan_.GoToBand(band.code);
    return kHandled;
  }
  return std::nullopt;
}

}  // namespace keldra
