// The spine of keldra: the start-up sequence, one pass of the main loop, the
// title screen, the Exit Options, the DOS shell and termination.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "keldra/link/program_end.h"
#include "keldra/main_loop/key_result.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace keldra {

class CommandPrompt;
class KeyDispatch;
class TypedCommands;
struct KeyCommand;

class ActiveDisplays;
class ActiveFilesPanel;
class Async;
class BandPlan;
class BandScaleDisplay;
class ClockDisplay;
class Config;
class ControlCapture;
class Cursor;
class Exchange;
class FilterModelDisplay;
class FilterModel;
class FrequencyDisplay;
class Frequency;
class IfDisplay;
class KeyInput;
class KeyLineMarks;
class Link;
class LinkIndicator;
class MemoryFiles;
class MemoryOffer;
class Menus;
class Messages;
class Palette;
class Popups;
class PortChoice;
class RadioStatus;
class RedrawSet;
class RigServer;
class Setups;
class Slots;
class Sound;
class Tabs;
class TextWindow;
class TopLine;
class TxMonitor;
struct Activity;

// Where the program stands for the network clients: away from the main loop
// (start-up, a key's work with its pop-ups, a scan, TUNE, the shell), where
// their lines are answered when read and their sets refused; in the main
// pass between its waits, where their lines wait a moment for the idle
// wait; at the idle wait, where they are served one a pass as a key would
// be.
enum class ClientTurn : uint8_t { Away, Busy, Open };

class MainLoop : public ProgramEnd {
 public:
  MainLoop(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
           Palette& palette, Sound& sound, TextWindow& window, Cursor& cursor, TopLine& topLine,
           Popups& popups, ClockDisplay& clock, KeyInput& keys, BandScaleDisplay& bandScale,
           FrequencyDisplay& frequencyDisplay, FilterModelDisplay& filterModelDisplay,
           ActiveFilesPanel& activeFilesPanel, Messages& messages, Async& async, Exchange& exchange,
           Link& link, Frequency& frequency, BandPlan& bandPlan, Tabs& tabs, FilterModel& filterModel,
           Setups& setups, ActiveDisplays& activeDisplays, MemoryOffer& memoryOffer, Config& config,
           Menus& menus, MemoryFiles& memoryFiles, Slots& slots, CommandPrompt& commandPrompt,
           LinkIndicator& linkIndicator, KeyLineMarks& keyLineMarks, PortChoice& portChoice,
           TxMonitor& txMonitor, ControlCapture& controlCapture, KeyDispatch& dispatch,
           TypedCommands& typedCommands, IfDisplay& ifDisplay, RigServer& rigServer);

  [[noreturn]] void RunStartup();
  // Start values of every subsystem, the screen layer's among them, as the
  // start-up sets them before the title screen.
  void SetStartValues();
  // Start values of the screen layer: the adapter, the colours, no pop-up
  // or saved window, the cursor shape found now.
  void StartScreen();
  void RunMainPass();
  // The frequency area drawn anew with the radio's values and the
  // indicators (after capture, a layout change, new frame colours).
  void FullRedraw();
  void ShowTitleScreen();
  // Handled after the DOS shell, quiet after Esc; the other ways end the
  // program.
  KeyResult OfferExitOptions();
  void RunDosShell();
  // Ends the program: kExitChosen when the operator ended it, kExitFailure
  // when a failure did.
  [[noreturn]] void TerminateProgram(int exitStatus) override;
  ClientTurn clientTurn() const { return clientTurn_; }

  int savedVideoMode = 3;
  uint8_t savedCursorStart = 6;
  uint8_t savedCursorEnd = 7;
  std::string startDirectory;
  std::array<platform::Cell, 80 * 25> screenSave{};

 private:
  // The pass up to its key: what is stale drawn, the idle wait.
  void PrepareAndWaitForKey();
  // The radio's values and whatever was asked for, at the start of a pass
  // and after a client worked the radio.
  void DrawWhatChanged();
  // The idle wait's look for a key and its wait, open to the clients; what
  // a client changed is drawn after them.
  bool KeyReadyAtIdleWait();
  void IdleForKey();
  // One client line at the idle wait; false when none waited.
  bool ServeClient();
  // Rows 1-20 as the main screen has them, after text scrolled them.
  void RedrawWorkArea();
  // A key pressed, or the key a typed line stands for, through its row of
  // the dispatch and the end of the pass that goes with it.
  void RunKey(const KeyCommand& key);
  // The end of the pass after an ordinary key (or a typed command), and
  // after an extended key.
  void EndPass(KeyResult result);
  void EndExtendedKeyPass(KeyResult result);
  // "F1=HELP  AltX=EXIT" blinking on the top line.
  void ShowKeyHint();
  void SaveScreen();
  void RestoreScreen();
  platform::Machine& machine_;
  RedrawSet& redraw_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  Cursor& cursor_;
  TopLine& topLine_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  BandScaleDisplay& bandScale_;
  FrequencyDisplay& frequencyDisplay_;
  FilterModelDisplay& filterModelDisplay_;
  ActiveFilesPanel& activeFilesPanel_;
  Messages& messages_;
  Async& async_;
  Exchange& exchange_;
  Link& link_;
  Frequency& frequency_;
  BandPlan& bandPlan_;
  Tabs& tabs_;
  FilterModel& filterModel_;
  Setups& setups_;
  ActiveDisplays& activeDisplays_;
  MemoryOffer& memoryOffer_;
  Config& config_;
  Menus& menus_;
  MemoryFiles& memoryFiles_;
  CommandPrompt& commandPrompt_;
  KeyDispatch& dispatch_;
  Slots& slots_;
  LinkIndicator& linkIndicator_;
  KeyLineMarks& keyLineMarks_;
  PortChoice& portChoice_;
  TxMonitor& txMonitor_;
  TypedCommands& typedCommands_;
  ControlCapture& controlCapture_;
  IfDisplay& ifDisplay_;
  RigServer& rigServer_;
  ClientTurn clientTurn_ = ClientTurn::Away;
};

}  // namespace keldra
