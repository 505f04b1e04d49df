// The configuration: KELDRA.CFG read once at start-up in its
// " Initialization " window, the statement readers that menu and memory
// files share with it, the reporting of bad values while it is read, and
// the settings that belong to no other subsystem.
#pragma once

#include <cstdint>
#include <string_view>

#include "keldra/config/statement_line.h"
#include "platform/machine.h"

namespace keldra {

class Keldra;

class ClockDisplay;
class KeyInput;
class Link;
class Messages;
class Palette;
class Popups;
class TextWindow;
struct Activity;

class Config {
 public:
  static constexpr std::string_view kConfigFile = "KELDRA.CFG";

  Config(platform::Machine& machine, Activity& activity, Palette& palette, TextWindow& window, Popups& popups,
         ClockDisplay& clock, KeyInput& keys, Messages& messages, Link& link, Keldra& keldra);
  // Start values of the settings held here.
  void Reset();

  void ReadConfigFile();
  // The start-up statements of one line, then its general statements, then
  // the line's progress mark in the window.
  void ApplyStartupStatements(StatementLine& line);
  // The general statements of one line: nothing for an empty or comment
  // line, nor while a scan (or a menu step) runs.
  void ApplyGeneralStatements(StatementLine& line);
  // One bad value while the file is read: an "e" mark, the line number and
  // the text in the window, and a key to go on.
  void ReportConfigError(std::string_view text);

  // Settings of the configuration that their readers take from here.
  bool keyNum = false;  // KEYNUM=: Num Lock for numbers, menus by number only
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
  Keldra& keldra_;
  bool reading_ = false;      // the " Initialization " window is open
  bool lineErrored_ = false;  // the line being read has an "e" mark
};

}  // namespace keldra
