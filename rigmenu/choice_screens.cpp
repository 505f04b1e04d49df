// The screens that choose a value and send it: mode, FSK shift, IF width
// and shift, memory channel, VFO status. An answer a screen does not know
// sends the value it remembers.
#include <array>
#include <string_view>

#include "ft980/cat.h"
#include "rigmenu/rigmenu.h"

namespace rigmenu {

// IF width and IF shift: a loop of choices 1-9 on a scale, 0 to leave.
struct Adjustment {
  std::string_view title;
  std::string_view scale;
  // Entry n-1 belongs to choice n. Each value travels as one parameter byte, so 255 is the
  // ceiling.
  std::array<uint8_t, 9> values;
  uint8_t instruction;
};

namespace {

// Lined up by columns with the scale strings below; 5 sits under "Center".
constexpr std::string_view kDigitRow = "     1      2      3      4      5      6      7      8      9";

// The steps are uneven (128 to 154 is 26, 218 to 255 is 37), so the values are a table, not a
// formula.
constexpr Adjustment kIfWidthAdjustment = {
    "IF Width",
    "<--Wide.......................Center.....................Narrow-->",
    {0, 32, 64, 96, 128, 154, 186, 218, 255},
    ft980::instruction::kSetIfWidth,
};
constexpr Adjustment kIfShiftAdjustment = {
    "IF Shift",
    "<--Left.......................Center.....................Right-->",
    {0, 4, 8, 12, 16, 20, 24, 28, 32},
    ft980::instruction::kSetIfShift,
};

// Answers "1", "2", ... "4" of FSK Shift: Switch, 170 Hz, 425 Hz, 850 Hz.
constexpr std::array<uint8_t, 4> kFskCodes = {ft980::kFskSwitch, ft980::kFsk170, ft980::kFsk425,
                                              ft980::kFsk850};

struct Selection {
  std::string_view answer;
  uint8_t function;
};
// Answer() returns upper case, so these keys must be upper case to match.
constexpr Selection kVfoSelections[] = {
    {"RM", ft980::function::kSelectRxM},
    {"RV", ft980::function::kSelectRxV},
    {"MR", ft980::function::kSelectMem},
    {"VF", ft980::function::kSelectVfo},
};

// The digit of a one-digit answer from first to last, or -1.
int Choice(std::string_view answer, int first, int last) {
  // The size test comes first, so an empty answer never has its first character read.
  if (answer.size() != 1 || answer[0] < '0' || answer[0] > '9') return -1;
  const int digit = answer[0] - '0';
  return digit >= first && digit <= last ? digit : -1;
}

// "01" to "12": the channel less one in BCD, or -1.
int ChannelFunction(std::string_view answer) {
  if (answer.size() != 2 || answer[0] < '0' || answer[0] > '1' || answer[1] < '0' || answer[1] > '9')
    return -1;
  const int channel = (answer[0] - '0') * 10 + (answer[1] - '0');
  // The character tests let "00" and "13" to "19" through; they are turned away here.
  if (channel < 1 || channel > 12) return -1;
  const int index = channel - 1;
  // "07" gives index 6 and code 0x06; "01" gives code 0, a valid result that callers must tell
  // from -1.
  return (index / 10) << 4 | (index % 10);
}

}  // namespace

void Rigmenu::SetMode() {
  console_.Clear();
  console_.PrintLine("LSB    USB    CWW    CWN    AMW    AMN    FSK    FM");
  console_.PrintLine(" 1      2      3      4      5      6      7      8");
  // The digits must follow the order of the radio's mode codes: choice 5 sends the base plus 4.
  if (int choice = Choice(Answer(), 1, 8); choice > 0) {
    lastModeCode_ = static_cast<uint8_t>(ft980::function::kModeBase + choice - 1);
  }
  Transmit({SwitchFrame(lastModeCode_)});
}

void Rigmenu::FskShift() {
  console_.Clear();
  console_.PrintLine("  Switch    170 hz    425 hz   850 hz");
  console_.PrintLine("    1         2         3        4");
  // "3" picks entry 2, the 425 Hz code; an unknown answer leaves the remembered code as it was.
  if (int choice = Choice(Answer(), 1, 4); choice > 0) lastFskCode_ = kFskCodes[choice - 1];
  Transmit({ParameterFrame(ft980::instruction::kSetFskShift, lastFskCode_)});
}

void Rigmenu::IfWidth() {
  Adjust(kIfWidthAdjustment, lastIfWidth_);
}

void Rigmenu::IfShift() {
  Adjust(kIfShiftAdjustment, lastIfShift_);
}

// The caller's member is passed by reference as last, so the chosen value outlives the screen. It
// starts at 0, the value of choice 1 in both tables.
void Rigmenu::Adjust(const Adjustment& adjustment, uint8_t& last) {
  for (;;) {
    console_.Clear();
    console_.PrintLine(adjustment.title);
    console_.PrintLine("Make Choice----0 to exit routine");
    console_.PrintLine(adjustment.scale);
    console_.PrintLine(kDigitRow);
    const std::string answer = Answer();
    if (answer == "0") return;
    if (int choice = Choice(answer, 1, 9); choice > 0) last = adjustment.values[choice - 1];
    Transmit({ParameterFrame(adjustment.instruction, last)});
  }
}

void Rigmenu::MemoryChannel() {
  // Sent before the first prompt, so leaving at once with "00" has still switched the radio to
  // memory.
  Transmit({SwitchFrame(ft980::function::kSelectMem)});
  for (;;) {
    console_.Clear();
    console_.PrintLine("Enter number - 01 to 12 --- 00 to End");
    console_.PrintLine();
    const std::string answer = Answer();
    // Tested before the conversion, which would give -1 for "00" and send the last switch code
    // again.
    if (answer == "00") return;
    const int code = ChannelFunction(answer);
    // The test is >= 0, not > 0, because channel 01 has code 0.
    Transmit({SwitchFrame(code >= 0 ? static_cast<uint8_t>(code) : lastSwitchCode_)});
  }
}

void Rigmenu::VfoStatus() {
  console_.Clear();
  console_.PrintLine("Make Selection.");
  console_.PrintLine();
  console_.PrintLine("QQ - End");
  console_.PrintLine("RM - Rcve  Controlled by Memory");
  console_.PrintLine("RV - Rcve  Controlled by VFO");
  console_.PrintLine("MR - Memory");
  console_.PrintLine("VF - VFO");
  for (;;) {
    const std::string answer = Answer();
    // QQ leaves only this screen; at the main menu it ends the program.
    if (answer == "QQ") return;
    // Preset to the last switch code, which stays when no table entry matches.
    uint8_t code = lastSwitchCode_;
    for (const Selection& selection : kVfoSelections) {
      if (selection.answer == answer) code = selection.function;
    }
    Transmit({SwitchFrame(code)});
  }
}

}  // namespace rigmenu
