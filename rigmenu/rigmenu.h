// The menu controller: drives the FT-980 from a menu of two-letter
// commands typed as lines, writing frames to COM1 and reading nothing back.
// The port stays closed until External Control (ET) or the toggle screen
// (SP) opens it; End (QQ) hands control back and ends the program,
// and so does the end of input (Ctrl-D or Ctrl-Z at the start of a line).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/machine.h"
#include "rigmenu/frames.h"
#include "rigmenu/rig_port.h"

namespace rigmenu {

struct HourList;
struct Station;
struct Adjustment;

class Rigmenu {
 public:
  explicit Rigmenu(platform::Machine& machine);

  // Runs until the operator ends it; the program ends through Machine::Exit.
  [[noreturn]] void Run();

  // The remembered values, as the commands leave them.
  uint8_t lastModeCode() const { return lastModeCode_; }
  uint8_t lastSwitchCode() const { return lastSwitchCode_; }

 private:
  struct MenuEntry;
  static const MenuEntry kMenu[];

  void ShowMainMenu();
  // A line typed after the prompt, without the blanks around it and in
  // upper case. The end of input ends the program as QQ does.
  std::string Answer(std::string_view prompt = {});
  // The frames, all of them `times` over, each followed by the status
  // request; before the port is open, the notice instead, once for the
  // whole command.
  void Transmit(std::initializer_list<Frame> frames, int times = 1);
  void ShowPortNotOpen();
  // Opens COM1; a port that will not open ends the program with its error.
  void OpenPort();
  [[noreturn]] void End();

  // The commands of the main menu.
  void ExternalControl();
  void SelectFrequency();
  void SetMode();
  void FskShift();
  void IfWidth();
  void IfShift();
  void Adjust(const Adjustment& adjustment, uint8_t& last);
  void MemoryChannel();
  void VfoStatus();
  void FineTuning();
  void ShowFineTuning();
  void Shortwave();
  void ShowHourList(const HourList& list);
  void TuneStation(const Station& station);
  void ToggleScreen();
  void EndCommand() { End(); }

  platform::Machine& machine_;
  platform::Console console_;
  RigPort port_;
  uint8_t lastModeCode_ = 0;    // 0 until a mode is chosen
  uint8_t lastSwitchCode_ = 0;  // of the last switch frame
  uint8_t lastFskCode_ = 0;
  uint8_t lastIfWidth_ = 0;
  uint8_t lastIfShift_ = 0;
};

}  // namespace rigmenu
