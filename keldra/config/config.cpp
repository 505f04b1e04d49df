// KELDRA.CFG, read once at start-up: the " Initialization " window with a
// progress mark for every line ("." read, "e" for each bad value), an error
// screen with the line number for every bad value, and the summary.
#include "keldra/config/config.h"

#include <cstdio>
#include <string>

#include "keldra/config/statements.h"
#include "keldra/link/activity.h"
#include "keldra/link/link.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {

// The window's rows: the progress text from row 1, the summary's note on
// row 5, the error screens and the closing texts from row 6.
constexpr int kNoteRow = 5;
constexpr int kMessageRow = 6;
// The second line of an error screen uses this row too, so whoever writes here clears the row
// first.
constexpr int kCountRow = 7;
constexpr int kStartDelayMs = 200;

// Pads on the left with blanks and never cuts: Right(2, 3) gives "  2", Right(1234, 3) gives
// "1234".
std::string Right(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

}  // namespace

// Both target sets are handed *this while Config is still being built, so they may bind it here
// but must not use it yet.
Config::Config(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
               Palette& palette, Sound& sound, TextWindow& window, Popups& popups, ClockDisplay& clock,
               KeyInput& keys, BandScaleDisplay& bandScale, FrequencyDisplay& frequencyDisplay,
               ActiveFilesPanel& activeFilesPanel, Messages& messages, Exchange& exchange, Link& link,
               BandPlan& bandPlan, Tabs& tabs, Memories& memories, FilterModel& filterModel, Setups& setups,
               Menus& menus, MemoryFiles& memoryFiles, Slots& slots, LogFiles& logFiles,
               CommStatement& commStatement)
    : machine_(machine),
      activity_(activity),
      palette_(palette),
      window_(window),
      popups_(popups),
      clock_(clock),
      keys_(keys),
      messages_(messages),
      link_(link),
      startup_{.config = *this,
               .video = machine.video,
               .activity = activity,
               .palette = palette,
               .clock = clock,
               .bandScale = bandScale,
               .exchange = exchange,
               .commStatement = commStatement,
               .memories = memories,
               .filterModel = filterModel,
               .setups = setups},
      general_{.config = *this,
               .dos = machine.dos,
               .redraw = redraw,
               .radio = radio,
               .palette = palette,
               .sound = sound,
               .frequencyDisplay = frequencyDisplay,
               .activeFilesPanel = activeFilesPanel,
               .messages = messages,
               .exchange = exchange,
               .link = link,
               .bandPlan = bandPlan,
               .tabs = tabs,
               .filterModel = filterModel,
               .menus = menus,
               .memoryFiles = memoryFiles,
               .slots = slots,
               .logFiles = logFiles} {}

// Clears only what this class counts and notes; settings that statements put into other objects
// are not touched.
void Config::Reset() {
  commStatementSeen = false;
  linesRead = 0;
  errorsDetected = 0;
}

void Config::ReadConfigFile(std::string_view note) {
  platform::Dos& dos = machine_.dos;
  // The clock would tick into the window, which covers its box.
  const bool clockWasStopped = clock_.stopped;
  clock_.stopped = true;
  ScopedPopup window(popups_, 13, 15, 67, 24, palette_.colours.box[1], 2, " Initialization ");
  window_.ClearWindow();
  window_.Write("Reading Configuration File - ");
  machine_.Delay(kStartDelayMs);

  linesRead = 0;
  errorsDetected = 0;
  // Until this is cleared again, ReportConfigError may write to the window; outside the reading it
  // returns at once.
  reading_ = true;
  platform::Dos::Handle file = dos.Open(kConfigFile, platform::OpenMode::Read);
  if (file == platform::Dos::kNoHandle) {
    constexpr std::string_view kNoFile = "No KELDRA.CFG File Present";
    // Centres the text: with 53 columns inside and 26 characters, (53 - 26) / 2 + 1 puts it at
    // column 14.
    window_.GotoXY((window_.WindowWidth() - static_cast<int>(kNoFile.size())) / 2 + 1, 3);
    window_.Write(kNoFile);
  } else {
    std::string text;
    while (dos.ReadLine(file, text)) {
      // Empty lines are passed over before the count, so the number on an error screen can be
      // lower than the line's place in the file.
      if (text.empty()) continue;
      ++linesRead;
      StatementLine line(text);
      if (line.lineClass() == LineClass::Comment) {
        window_.Write(".");
      } else {
        ApplyStartupStatements(line);
      }
    }
    window_.GotoXY(1, kMessageRow);
    window_.ClearToEndOfLine();
    window_.Write("Configuration complete ");
    dos.Close(file);
  }
  dos.TakeResult();
  reading_ = false;

  // A port taken in the dialog at the title screen stays chosen.
  if (!commStatementSeen && link_.commPort == 0) link_.commPort = 1;

  if (!note.empty()) {
    window_.GotoXY(1, kNoteRow);
    window_.ClearToEndOfLine();
    window_.Write(note);
  }
  // The rows from here may still hold the last error screen, so each is cleared before the summary
  // is written over it.
  window_.GotoXY(1, kCountRow);
  window_.ClearToEndOfLine();
  window_.Write(std::to_string(linesRead) + " Lines read in from keldra.cfg file...");
  window_.WriteLine();
  window_.ClearToEndOfLine();
  window_.Write(Right(errorsDetected, 2) + " errors detected  " + " <Press any key to continue> ");
  WaitForKeyInWindow();
  // The window has to be gone before the clock may run again. The clock gets back the state it had
  // on entry, which may be stopped.
  window.Close();
  clock_.stopped = clockWasStopped;
}

// Expects lineErrored_ to be false on entry and leaves it false for the next line. A line with
// errors gets no dot, as ReportConfigError has already written an "e" for each.
void Config::ApplyStartupStatements(StatementLine& line) {
  ApplyStatements(StartupStatementTable(), startup_, line);
  ApplyGeneralStatements(line);
  if (reading_ && !lineErrored_) window_.Write(".");
  lineErrored_ = false;
}

void Config::ApplyGeneralStatements(StatementLine& line) {
  // This check guards the general table only; ApplyStartupStatements has applied the start-up
  // table before it comes here.
  if (line.lineClass() != LineClass::Statement || activity_.scanActive) return;
  ApplyStatements(GeneralStatementTable(), general_, line);
}

// In quiet mode the code is ignored, and a report outside the reading is dropped by
// ReportConfigError. Otherwise a statement without a code fails silently.
void Config::BadValue(std::string_view configText, std::optional<MessageCode> code) {
  if (activity_.quietMessages) {
    ReportConfigError(configText);
  } else if (code) {
    messages_.ShowMessage(*code);
  }
}

void Config::ReportConfigError(std::string_view text) {
  if (!reading_) return;
  window_.Write("e");
  ++errorsDetected;
  // Taken after the "e" is written, so that the next mark lands right behind it once the cursor is
  // put back.
  const int column = window_.WhereX(), row = window_.WhereY();
  window_.GotoXY(1, kMessageRow);
  window_.ClearToEndOfLine();
  window_.WriteChar(messages_.bellCharacter);
  window_.Write("Config file error in line " + Right(linesRead, 3));
  window_.WriteLine();
  window_.ClearToEndOfLine();
  // One row of the window: a longer text (a whole LOAD= line) would scroll
  // the progress marks away.
  window_.Write(text.substr(0, static_cast<size_t>(window_.WindowWidth())));
  // A text that fills the whole row has already moved the cursor to the start of the next one;
  // another line end would leave a gap before the prompt.
  if (window_.WhereX() != 1) window_.WriteLine();
  window_.Write(" <Press any key to continue> ");
  WaitForKeyInWindow();
  window_.GotoXY(column, row);
  lineErrored_ = true;
}

// The wait is followed by a read that takes the key, so one keypress answers one screen.
void Config::WaitForKeyInWindow() {
  keys_.WaitForKey();
  keys_.ReadCommandKey();
}

}  // namespace keldra
