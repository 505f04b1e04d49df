// The typed command interpreter: a line the operator types at the command
// prompt ("28.5M", "TWENTY", "USB", "UP 10K", "TABS ON", "SCAN MEMORY")
// matched against the rules in their order, the first that applies
// deciding. Most rules name a key: the main pass then runs that key's row
// of the dispatch as if it had been pressed, so a word and its key cannot
// differ. The others act here, and only under control, as keys do (QUIT,
// BYE and EXIT excepted).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "keldra/main_loop/command_line_reader.h"
#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class BandPlan;
class Clarifier;
class ControlCapture;
class Cursor;
class Exchange;
class FilterModel;
class Frequency;
class IfFilters;
class Link;
class Memories;
class MemorySave;
class Menus;
class Messages;
class Modes;
class ProgramEnd;
class RadioStatus;
class RedrawSet;
class Setups;
class Sound;
class Tabs;
class TextWindow;
class TopLine;
struct Activity;

// What a typed line stands for: done here, or a key (its character, or an
// extended key's scan code) to run through its row of the dispatch.
struct KeyCommand {
  enum class Kind : uint8_t { Done, Key, ExtendedKey };
  Kind kind = Kind::Done;
  uint8_t code = 0;

  static constexpr KeyCommand Handled() { return {}; }
  static constexpr KeyCommand Key(uint8_t character) { return {Kind::Key, character}; }
  static constexpr KeyCommand ExtendedKey(uint8_t scanCode) { return {Kind::ExtendedKey, scanCode}; }
  bool operator==(const KeyCommand&) const = default;
};

// A letter, a digit or a point typed in the main loop opens the command
// line instead of running a key.
constexpr bool StartsTypedCommand(uint8_t ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.';
}

// A key code that no row has: the line was not understood.
inline constexpr uint8_t kNotUnderstood = 254;

class TypedCommands {
 public:
  TypedCommands(platform::Machine& machine, Activity& activity, RedrawSet& redraw, RadioStatus& radio,
                Sound& sound, TextWindow& window, Cursor& cursor, TopLine& topLine, Messages& messages,
                ActiveDisplays& activeDisplays, Exchange& exchange, Link& link, Frequency& frequency,
                BandPlan& bandPlan, Tabs& tabs, Modes& modes, Clarifier& clarifier, Memories& memories,
                IfFilters& ifFilters, FilterModel& filterModel, Setups& setups, Menus& menus,
                ControlCapture& controlCapture, ProgramEnd& programEnd, MemorySave& memorySave);

  // Reads the line (the waiting key its first character) and interprets it.
  KeyCommand InterpretTypedCommand();
  // Interprets a line as typed: upper case, at most 255 characters.
  KeyCommand Interpret(std::string line);

 private:
  // nullopt: the rule did not take the line after all, and the
  // interpretation goes on with the next rule.
  using Outcome = std::optional<KeyCommand>;
  using Handler = Outcome (TypedCommands::*)();
  struct Rule;
  static const Rule kRules[];

  // --- the rules that act, in the order of the table
  Outcome TypedFrequencyRule();
  Outcome SaveMemoriesRule();  // typed_save.cpp
  Outcome ShowFilterRule();
  Outcome ShowMemoryRule();
  Outcome ShowTabsRule();
  Outcome LoadRule();
  Outcome MemoryOrVfoRule();
  Outcome TabsRule();
  Outcome AutoTabsRule();
  Outcome StepRule();
  Outcome CentreRule();
  Outcome WidthRule();
  Outcome ShiftRule();
  Outcome KeldraModelRule();
  Outcome AfskRule();
  Outcome Ft980ModelRule();
  Outcome TransmitRule();
  Outcome ByeRule();
  Outcome ExitRule();
  Outcome StatusUpdateRule();
  Outcome PutRule();
  Outcome ChannelRule();
  Outcome LockRule();
  Outcome ClarifierRule();
  Outcome DirectoryRule();
  Outcome AgcRule();
  Outcome MemoryModeRule();
  Outcome FskShiftRule();
  Outcome ModeRule();
  Outcome SplitRule();
  Outcome HamGenRule();
  Outcome BandNameRule();

  // The channel the line names (1-16) under memory control, locked once
  // the memory is selected; MessageCode 202 and false for any other text.
  bool SelectTypedChannel();
  // "<what> already ON" or "... OFF" for a switch asked to be as it is;
  // otherwise the key that toggles it.
  Outcome SwitchTo(bool on, std::string_view what, uint8_t toggleKey);

  platform::Machine& machine_;
  Activity& activity_;
  RedrawSet& redraw_;
  RadioStatus& radio_;
  TextWindow& window_;
  Cursor& cursor_;
  TopLine& topLine_;
  Messages& messages_;
  ActiveDisplays& activeDisplays_;
  Exchange& exchange_;
  Link& link_;
  Frequency& frequency_;
  BandPlan& bandPlan_;
  Tabs& tabs_;
  Modes& modes_;
  Clarifier& clarifier_;
  Memories& memories_;
  IfFilters& ifFilters_;
  FilterModel& filterModel_;
  Setups& setups_;
  Menus& menus_;
  ControlCapture& controlCapture_;
  ProgramEnd& programEnd_;
  MemorySave& memorySave_;
  CommandLineReader reader_;
  // The line being interpreted; some rules shorten it as they read it.
  std::string line_;
};

}  // namespace keldra
