// The configuration: KELDRA.CFG read once at start-up in its
// " Initialization " window, the general statements of menu and memory
// files read for them, and the reporting of bad values while the file is
// read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "keldra/config/statements.h"
#include "keldra/link/notices.h"
#include "keldra/store/general_statements.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"

namespace keldra {

class CommStatement;

class ActiveFilesPanel;
class BandPlan;
class BandScaleDisplay;
class ClockDisplay;
class Exchange;
class FilterModel;
class FrequencyDisplay;
class KeyInput;
class Link;
class LogFiles;
class Memories;
class MemoryFiles;
class Menus;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class Setups;
class Slots;
class Sound;
class Tabs;
class TextWindow;
struct Activity;

class Config : public GeneralStatements {
 public:
  static constexpr std::string_view kConfigFile = "KELDRA.CFG";

  Config(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
         Palette& palette, Sound& sound, TextWindow& window, Popups& popups, ClockDisplay& clock,
         KeyInput& keys, BandScaleDisplay& bandScale, FrequencyDisplay& frequencyDisplay,
         ActiveFilesPanel& activeFilesPanel, Messages& messages, Exchange& exchange, Link& link,
         BandPlan& bandPlan, Tabs& tabs, Memories& memories, FilterModel& filterModel, Setups& setups,
         Menus& menus, MemoryFiles& memoryFiles, Slots& slots, LogFiles& logFiles,
         CommStatement& commStatement);
  // Start values of the settings held here.
  void Reset();

  // The summary names what the program serves besides the screen (note),
  // when it serves anything.
  void ReadConfigFile(std::string_view note = {});
  // The start-up statements of one line, then its general statements, then
  // the line's progress mark in the window.
  void ApplyStartupStatements(StatementLine& line);
  // The general statements of one line: nothing for an empty or comment
  // line, nor while a scan (or a menu step) runs.
  void ApplyGeneralStatements(StatementLine& line) override;
  // A bad value of a statement: while the message line is quiet (the
  // configuration is being read) the text goes to the configuration
  // window; afterwards the MessageCode is shown, when the statement has
  // one.
  void BadValue(std::string_view configText, std::optional<MessageCode> code);
  // One bad value while the file is read: an "e" mark, the line number and
  // the text in the window, and a key to go on.
  void ReportConfigError(std::string_view text);

  // COMM= was read: the port it names stands.
  bool commStatementSeen = false;

  // Counters of the reading: non-empty lines (comments included) and
  // errors reported.
  uint16_t linesRead = 0;
  uint16_t errorsDetected = 0;

 private:
  void WaitForKeyInWindow();
  platform::Machine& machine_;
  Activity& activity_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  Messages& messages_;
  Link& link_;
  StartupTargets startup_;
  GeneralTargets general_;
  bool reading_ = false;      // the " Initialization " window is open
  bool lineErrored_ = false;  // the line being read has an "e" mark
};

}  // namespace keldra
