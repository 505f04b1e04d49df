/*
 * Runs the main loop: it draws the menu, reads an answer, finds it in kMenu and either calls the
 * command's method or transmits its single frame. The commands take typed lines through Answer,
 * which ends the program at the end of input. Transmit pairs each frame with a status request and
 * remembers the last switch code for screens that repeat it. Commands that transmit need the port
 * opened first and otherwise get a notice; the toggle screen opens the port itself and writes to
 * it directly.
 */
#include "rigmenu/rigmenu.h"

#include <algorithm>
#include <cctype>

#include "rigmenu/frequency_text.h"

namespace rigmenu {

namespace {

constexpr int kMenuColour = 2;
constexpr int kAnswerColour = 3;

constexpr std::string_view kMainMenu[] = {
    "      Program to control a Yaesu FT-980 with a PC compatible computer.",
    "",
    "Ext Toggle   <ET>     Select Freq     <SF>    Set Mode     <SM>",
    "Ham VFO      <HV>     General VFO     <GV>    FSK Shift    <FS>",
    "Rx Clarifier <RC>     Tx Clarifier    <TC>    LDB          <LD>",
    "IF Width     <IW>     IF Shift        <IS>    Memory Ch    <MC>",
    "Fine Tuning  <FT>     SW Menu         <SW>    VFO Status   <VF>",
    "Spec Toggle  <SP>     End             <QQ>",
    "",
};
constexpr std::string_view kMenuPrompt = "Please make Selection from menu. ";

// External control is a toggle: the same two frames take it and hand it
// back.
constexpr std::initializer_list<Frame> kExternalControlFrames = {
    PlainFrame(ft980::instruction::kToggleExtControl), PlainFrame(ft980::instruction::kLdb)};

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string upper(text);
  // The cast matters because toupper is undefined for negative values, which a plain char can
  // hold.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return upper;
}

}  // namespace

// A menu word runs its command, or sends its one frame.
struct Rigmenu::MenuEntry {
  std::string_view word;
  // Null when the word only sends its frame; when it is set, the frame is left empty and not used.
  void (Rigmenu::*run)();
  Frame frame;
};

// Words are matched exactly against the upper-case text from Answer, so a new one must be in upper
// case too.
const Rigmenu::MenuEntry Rigmenu::kMenu[] = {
    {"ET", &Rigmenu::ExternalControl, {}},
    {"SF", &Rigmenu::SelectFrequency, {}},
    {"SM", &Rigmenu::SetMode, {}},
    {"HV", nullptr, SwitchFrame(ft980::function::kSelectHam)},
    {"GV", nullptr, SwitchFrame(ft980::function::kSelectGen)},
    {"FS", &Rigmenu::FskShift, {}},
    {"RC", nullptr, SwitchFrame(ft980::function::kToggleRitRx)},
    {"TC", nullptr, SwitchFrame(ft980::function::kToggleRitTx)},
    {"LD", nullptr, PlainFrame(ft980::instruction::kLdb)},
    {"IW", &Rigmenu::IfWidth, {}},
    {"IS", &Rigmenu::IfShift, {}},
    {"MC", &Rigmenu::MemoryChannel, {}},
    {"FT", &Rigmenu::FineTuning, {}},
    {"SW", &Rigmenu::Shortwave, {}},
    {"VF", &Rigmenu::VfoStatus, {}},
    {"SP", &Rigmenu::ToggleScreen, {}},
    {"QQ", &Rigmenu::EndCommand, {}},
};

Rigmenu::Rigmenu(platform::Machine& machine) : machine_(machine), console_(machine), port_(machine) {}

void Rigmenu::Run() {
  for (;;) {
    ShowMainMenu();
    const std::string answer = Answer();
    // An answer that matches no word does nothing, and the menu is drawn again.
    for (const MenuEntry& entry : kMenu) {
      if (entry.word != answer) continue;
      if (entry.run != nullptr) {
        (this->*entry.run)();
      } else {
        Transmit({entry.frame});
      }
      break;
    }
  }
}

void Rigmenu::ShowMainMenu() {
  console_.Clear();
  console_.SetForeground(kMenuColour);
  for (std::string_view line : kMainMenu) console_.PrintLine(line);
  console_.Print(kMenuPrompt);
  console_.SetForeground(kAnswerColour);
}

std::string Rigmenu::Answer(std::string_view prompt) {
  std::optional<std::string> line = console_.InputLine(prompt);
  // End does not return, so the line below always has a value to read.
  if (!line) End();
  return Trimmed(*line);
}

void Rigmenu::Transmit(std::initializer_list<Frame> frames, int times) {
  // Done before the port is checked, so a switch code is remembered even when the notice appears
  // and nothing is sent.
  for (const Frame& frame : frames) {
    if (IsSwitchFrame(frame)) lastSwitchCode_ = frame[3];
  }
  if (!port_.IsOpen()) {
    ShowPortNotOpen();
    return;
  }
  // Each repeat has its own status requests: a 1 kHz fine step, ten times one frame, makes twenty
  // writes.
  for (int n = 0; n < times; ++n) {
    for (const Frame& frame : frames) {
      port_.Write(frame);
      port_.Write(kStatusRequestFrame);
    }
  }
}

void Rigmenu::ShowPortNotOpen() {
  console_.Clear();
  console_.Locate(12, 20);
  console_.Print("File not open. Execute External Control.");
  console_.Locate(13, 20);
  console_.Print("Hit any key to resume.");
  // The text typed is dropped; the wait is all that is wanted.
  Answer();
}

void Rigmenu::OpenPort() {
  std::string error;
  if (!port_.Open(error)) machine_.Exit(platform::kExitFailure, "COM1: " + error);
}

// Before the port was ever opened there is nothing to hand back and
// nothing is sent.
void Rigmenu::End() {
  // With the port closed, Transmit would show its notice and wait for a line, and the end of input
  // there would call End again.
  if (port_.IsOpen()) Transmit(kExternalControlFrames);
  console_.PrintLine("Program terminated by the Operator.");
  // Has to come before Exit, since closing drains the hand-back frames just written.
  port_.Close();
  machine_.Exit(platform::kExitChosen);
}

void Rigmenu::ExternalControl() {
  // Runs after every opening, so a second ET sends the toggle again on the reopened port.
  OpenPort();
  Transmit(kExternalControlFrames);
}

// Digits only, 3 to 5 of them in kHz or 8 in the radio's 10 Hz form;
// anything else sends nothing and the menu comes back.
void Rigmenu::SelectFrequency() {
  console_.Locate(17, 8);
  // "9720" becomes "00972000" here.
  const std::optional<std::string> digits = FrequencyDigits(Answer("Enter frequency in Khz."));
  if (digits) Transmit({FrequencyFrame(*digits)});
}

// The frames alone, without the status request: the operator gives the
// toggle and its confirmation one at a time.
void Rigmenu::ToggleScreen() {
  OpenPort();
  for (;;) {
    const std::string answer = Answer("Enter 0, 1 or -1 ");
    // Leaves without the hand-back frames, so external control stays as the toggles left it. The
    // end of input at this prompt goes through End instead and does send them.
    if (answer == "-1") {
      port_.Close();
      machine_.Exit(platform::kExitChosen);
    }
    // Written directly to the port, because Transmit would add the status request that answer "1"
    // sends by itself.
    if (answer == "0") port_.Write(PlainFrame(ft980::instruction::kToggleExtControl));
    if (answer == "1") port_.Write(kStatusRequestFrame);
  }
}

}  // namespace rigmenu
