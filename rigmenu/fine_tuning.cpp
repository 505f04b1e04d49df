// The fine-tuning screen: single keys, no Enter, step the radio up (1-5) or
// down (6-0) by band, 5 kHz, 1 kHz, 100 Hz or 10 Hz; Q goes back. The radio
// has no 1 kHz step: ten 100 Hz steps make one.
#include <array>

#include "platform/pc_keys.h"
#include "rigmenu/rigmenu.h"

namespace rigmenu {

namespace {

constexpr int kTitleColour = 6;
constexpr int kUpColour = 3;
constexpr int kDownColour = 4;

struct FineStep {
  char key;
  Frame frame;
  int times;
};

constexpr std::array<FineStep, 10> kFineSteps = {{
    {'1', SwitchFrame(ft980::function::kBandUp), 1},
    {'2', SwitchFrame(ft980::function::kStep5kUp), 1},
    {'3', SwitchFrame(ft980::function::kStep100Up), 10},
    {'4', SwitchFrame(ft980::function::kStep100Up), 1},
    {'5', PlainFrame(ft980::instruction::kStep10Up), 1},
    {'6', PlainFrame(ft980::instruction::kStep10Down), 1},
    {'7', SwitchFrame(ft980::function::kStep100Down), 1},
    {'8', SwitchFrame(ft980::function::kStep100Down), 10},
    {'9', SwitchFrame(ft980::function::kStep5kDown), 1},
    {'0', SwitchFrame(ft980::function::kBandDown), 1},
}};

}  // namespace

void Rigmenu::ShowFineTuning() {
  console_.Clear();
  console_.Locate(5, 16);
  console_.SetForeground(kTitleColour);
  console_.Print("Select the increment you want. (Q) to END");
  console_.Locate(7, 20);
  console_.SetForeground(kUpColour);
  console_.Print("Up");
  console_.SetForeground(kDownColour);
  console_.Print(std::string(34, ' ') + "Down");
  console_.Locate(9, 2);
  console_.SetForeground(kUpColour);
  console_.Print(" <1>   <2>    <3>    <4>     <5>");
  console_.SetForeground(kDownColour);
  console_.Print("    <6>    <7>     <8>    <9>    <0>");
  console_.Locate(11, 2);
  console_.SetForeground(kUpColour);
  console_.Print("Band  5 Khz  1 Khz  100 Hz  10 Hz");
  console_.SetForeground(kDownColour);
  console_.Print("  10 Hz  100 Hz  1 Khz  5 Khz  Band");
  console_.SetForeground(kUpColour);
}

void Rigmenu::FineTuning() {
  for (;;) {
    ShowFineTuning();
    const platform::Key key = console_.ReadKey();
    if (key.ch == 'Q' || key.ch == 'q') return;
    // The end of input here is what it is at a line.
    if (key.ch == platform::ch::kCtrlD || key.ch == platform::ch::kCtrlZ) End();
    for (const FineStep& step : kFineSteps) {
      if (key.ch == step.key) Transmit({step.frame}, step.times);
    }
  }
}

}  // namespace rigmenu
