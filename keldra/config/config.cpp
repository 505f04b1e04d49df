// KELDRA.CFG, read once at start-up: the " Initialization " window with a
// progress mark for every line ("." read, "e" for each bad value), an error
// screen with the line number for every bad value, and the summary.
#include "keldra/config/config.h"

#include <cstdio>
#include <string>

#include "keldra/config/statements.h"
#include "keldra/keldra.h"

namespace keldra {

namespace {

// The window's rows: the progress text from row 1, the error screens and
// the closing texts from row 6.
constexpr int kMessageRow = 6;
constexpr int kCountRow = 7;
constexpr int kStartDelayMs = 200;

std::string Right(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

}  // namespace

Config::Config(Keldra& keldra) : k_(keldra) {}

void Config::Reset() {
  keyNum = false;
  commStatementSeen = false;
  linesRead = 0;
  errorsDetected = 0;
}

void Config::ReadConfigFile() {
  platform::Dos& dos = k_.machine.dos;
  // The clock would tick into the window, which covers its box.
  const bool clockWasStopped = k_.clock.stopped;
  k_.clock.stopped = true;
  ScopedPopup window(k_.popups, 13, 15, 67, 24, k_.palette.colours.box[1], 2, " Initialization ");
  k_.window.ClearWindow();
  k_.window.Write("Reading Configuration File - ");
  k_.machine.Delay(kStartDelayMs);

  linesRead = 0;
  errorsDetected = 0;
  reading_ = true;
  platform::Dos::Handle file = dos.Open(kConfigFile, platform::OpenMode::Read);
  if (file == platform::Dos::kNoHandle) {
    constexpr std::string_view kNoFile = "No KELDRA.CFG File Present";
    k_.window.GotoXY((k_.window.WindowWidth() - static_cast<int>(kNoFile.size())) / 2 + 1, 3);
    k_.window.Write(kNoFile);
  } else {
    std::string text;
    while (dos.ReadLine(file, text)) {
      if (text.empty()) continue;
      ++linesRead;
      StatementLine line(text);
      if (line.lineClass() == LineClass::Comment) {
        k_.window.Write(".");
      } else {
        ApplyStartupStatements(line);
      }
    }
    k_.window.GotoXY(1, kMessageRow);
    k_.window.ClearToEndOfLine();
    k_.window.Write("Configuration complete ");
    dos.Close(file);
  }
  dos.TakeResult();
  reading_ = false;

  // A port taken in the dialog at the title screen stays chosen.
  if (!commStatementSeen && k_.link.commPort == 0) k_.link.commPort = 1;

  k_.window.GotoXY(1, kCountRow);
  k_.window.ClearToEndOfLine();
  k_.window.Write(std::to_string(linesRead) + " Lines read in from keldra.cfg file...");
  k_.window.WriteLine();
  k_.window.ClearToEndOfLine();
  k_.window.Write(Right(errorsDetected, 2) + " errors detected  " + " <Press any key to continue> ");
  WaitForKeyInWindow();
  window.Close();
  k_.clock.stopped = clockWasStopped;
}

void Config::ApplyStartupStatements(StatementLine& line) {
  ApplyStatements(StartupStatements(), k_, line);
  ApplyGeneralStatements(line);
  if (reading_ && !lineErrored_) k_.window.Write(".");
  lineErrored_ = false;
}

void Config::ApplyGeneralStatements(StatementLine& line) {
  if (line.lineClass() != LineClass::Statement || k_.activity.scanActive) return;
  ApplyStatements(GeneralStatements(), k_, line);
}

void Config::ReportConfigError(std::string_view text) {
  if (!reading_) return;
  k_.window.Write("e");
  ++errorsDetected;
  const int column = k_.window.WhereX(), row = k_.window.WhereY();
  k_.window.GotoXY(1, kMessageRow);
  k_.window.ClearToEndOfLine();
  k_.window.WriteChar(k_.messages.bellCharacter);
  k_.window.Write("Config file error in line " + Right(linesRead, 3));
  k_.window.WriteLine();
  k_.window.ClearToEndOfLine();
  // One row of the window: a longer text (a whole LOAD= line) would scroll
  // the progress marks away.
  k_.window.Write(text.substr(0, static_cast<size_t>(k_.window.WindowWidth())));
  if (k_.window.WhereX() != 1) k_.window.WriteLine();
  k_.window.Write(" <Press any key to continue> ");
  WaitForKeyInWindow();
  k_.window.GotoXY(column, row);
  lineErrored_ = true;
}

void Config::WaitForKeyInWindow() {
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
}

}  // namespace keldra
