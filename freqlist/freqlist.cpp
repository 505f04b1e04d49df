/*
 * Runs the listing manager from start to quit. Start opens the port, loads the table and draws the
 * pages, then MainMenu repeats until saved_ is true. Each pass reads one key, finds its entry in
 * the menu table and hands it to Act. Frames sent from here pass through SendCommandFrame, which
 * keeps currentFrequency_ and the corner in step with the replies.
 */
#include "freqlist/freqlist.h"

#include "freqlist/data_file.h"
#include "freqlist/frequency_text.h"
#include "freqlist/listing_page.h"
#include "freqlist/prompts.h"

namespace freqlist {

namespace {

// Grey 7 on background 12 makes the attribute byte 12 * 16 + 7 = 0xC7, whose top bit is set by the
// 12.
constexpr int kPromptForeground = 7;
constexpr int kPromptBackground = 12;
constexpr int kCornerRow = 1;
constexpr int kCornerColumn = 70;
constexpr std::string_view kGeneralRefusal = "That entry did not work.   Press any key.";
constexpr std::string_view kEmptySlot = "That slot is empty.....Press any key";

}  // namespace

// link_ is given port_, so port_ must be built first; the order of the members in the class
// decides that, not the order written here.
Freqlist::Freqlist(platform::Machine& machine)
    : machine_(machine), console_(machine), port_(machine), link_(machine, port_) {}

void Freqlist::Run() {
  Start();
  while (!saved_) MainMenu();
  port_.Close();
}

void Freqlist::Start() {
  // The prompts stand on light red: the top attribute bit is a bright
  // background here, never blinking text.
  machine_.video.blinkEnabled = false;
  std::string error;
  if (!port_.Open(kPortSettings, error))
    machine_.Exit(platform::kExitFailure, "COM1 could not be opened: " + error);
  std::string problem;
  if (!ReadListingFile(machine_.dos, table_, problem)) machine_.Exit(platform::kExitFailure, problem);
  console_.ShowCursor(false);
  machine_.video.SetVisiblePage(0);
  // Drawing waits until the table has been read, because the slot lines are taken from it.
  DrawAllPages();
  currentPage_ = 1;
}

void Freqlist::MainMenu() {
  // Drawing a page leaves it active and the page colours set, so both are chosen afresh before
  // prompting. After Start, for example, display page 3 is active while 0 is visible.
  ShowPage(currentPage_);
  UsePromptColours();
  Blank(19, 50, 29);
  WriteAt(19, 50, "Make your selection");
  // Each display page has its own corner, so after P the newly shown one may hold an older
  // frequency until this write.
  WriteAt(kCornerRow, kCornerColumn, CornerText(currentFrequency_));
  const platform::Key key = console_.ReadKey();
  const char letter = UpperCase(std::string(1, static_cast<char>(key.ch)))[0];
  const MenuKey* entry = key.ch == 0 ? nullptr : MenuKeyOf(letter);
  if (entry == nullptr) {
    GeneralRefusal();
    return;
  }
  Act(*entry);
}

void Freqlist::Act(const MenuKey& key) {
  switch (key.action) {
    case MenuAction::Add: AddListing(); break;
    case MenuAction::SendFrame: SendCommandFrame(key.command); break;
    case MenuAction::Delete: DeleteListing(); break;
    case MenuAction::Frequency: SetFrequencyDirect(); break;
    case MenuAction::Mode: SetModeDirect(); break;
    // Pages 1, 2 and 3 go one up; 4 % 4 + 1 brings page 4 back to 1.
    case MenuAction::Page: currentPage_ = currentPage_ % kPages + 1; break;
    case MenuAction::Quit: Quit(); break;
    case MenuAction::Select: SelectListing(); break;
    case MenuAction::Scan: Scan(); break;
  }
}

bool Freqlist::SendCommandFrame(const ft980::CatCommand& command) {
  std::vector<uint8_t> reply;
  if (link_.Exchange(command, reply) != FrameLink::Outcome::Replied) {
    GeneralRefusal();
    return false;
  }
  // A reply of another length yields no frequency: the corner keeps its value, yet the command
  // still counts as done.
  if (std::optional<double> mhz = FrequencyOfReply(reply)) {
    currentFrequency_ = *mhz;
    WriteAt(kCornerRow, kCornerColumn, CornerText(currentFrequency_));
  }
  return true;
}

bool Freqlist::SendFrequency(const std::string& digits) {
  // Packing comes before the exchange, so digits that cannot be packed are refused without a frame
  // being sent.
  std::optional<std::array<uint8_t, 4>> packed = PackDigits(digits);
  if (!packed) {
    GeneralRefusal();
    return false;
  }
  return SendCommandFrame(ft980::WithFrequency(ft980::CmdSetFrequency, *packed));
}

void Freqlist::Notice(std::string_view text, int width) {
  console_.Locate(24, 1);
  console_.Beep();
  console_.Print(text);
  // This key only dismisses the text; it is dropped and never looked up as a command.
  console_.ReadKey();
  Blank(24, 1, width);
}

void Freqlist::GeneralRefusal() {
  Notice(kGeneralRefusal, 79);
}

void Freqlist::RefuseEmptySlot() {
  Notice(kEmptySlot, 79);
}

void Freqlist::DrawAllPages() {
  for (int k = 1; k <= kPages; ++k) DrawListingPage(console_, machine_.video, table_, k);
}

void Freqlist::ShowPage(int page) {
  // Pages count from 1, display pages from 0. Writing and showing must move together, or prompts
  // would land on a hidden page.
  machine_.video.SetActivePage(page - 1);
  machine_.video.SetVisiblePage(page - 1);
}

void Freqlist::UsePromptColours() {
  console_.SetColour(kPromptForeground, kPromptBackground);
}

void Freqlist::WriteAt(int row, int column, std::string_view text) {
  // The qualifier is needed: the member of the same name hides the free function.
  freqlist::WriteAt(console_, row, column, text);
}

void Freqlist::Blank(int row, int column, int width) {
  freqlist::Blank(console_, row, column, width);
}

std::string Freqlist::ReadInputField(int row, int column, int width) {
  return freqlist::ReadInputField(console_, row, column, width);
}

std::string Freqlist::ReadLineAt(int row, int column, std::string_view prompt) {
  return freqlist::ReadLineAt(console_, row, column, prompt);
}

}  // namespace freqlist
