// The key dispatch of the main loop, as tables: the single keys (control
// characters and symbols) and the extended keys (function keys, arrows,
// editing keys, Shift and Alt keys), one row a key with everything about
// it. The rules a row names run around its handler; the handler says what
// happened. A key with no row is not a command ("Invalid Command").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "keldra/link/cat_line.h"
#include "keldra/main_loop/key_result.h"
#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class ActiveFilesPanel;
class BandPlan;
class BandScaleDisplay;
class Clarifier;
class Cursor;
class Exchange;
class FilterModel;
class FrequencyDisplay;
class Frequency;
class HelpPages;
class IfDisplayKeys;
class IfFilters;
class KeyInput;
class Link;
class LogFiles;
class MainLoop;
class Memories;
class Menus;
class Messages;
class Modes;
class OptionDialogues;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class Scanner;
class Setups;
class Slots;
class StatusPage;
class Tabs;
class TextWindow;
class Tune;
class MoveAmountPrompt;
class BandTabsReset;
class FrequencyEntry;
class MemoryPicker;
class TimeSignal;
class StatusDump;
class MemoryOffer;
class AgcCalibration;
class TopLine;
struct Activity;

class KeyDispatch {
 public:
  KeyDispatch(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
              Palette& palette, TextWindow& window, Cursor& cursor, TopLine& topLine, Popups& popups,
              KeyInput& keys, BandScaleDisplay& bandScale, FrequencyDisplay& frequencyDisplay,
              ActiveFilesPanel& activeFilesPanel, Messages& messages, MainLoop& mainLoop, Exchange& exchange,
              Link& link, Frequency& frequency, BandPlan& bandPlan, Tabs& tabs, Modes& modes,
              Clarifier& clarifier, Memories& memories, IfFilters& ifFilters, FilterModel& filterModel,
              Setups& setups, ActiveDisplays& activeDisplays, Scanner& scanner, HelpPages& helpPages,
              IfDisplayKeys& ifDisplayKeys, StatusPage& statusPage, Menus& menus, Slots& slots,
              LogFiles& logFiles, OptionDialogues& optionDialogues, Tune& tune,
              MoveAmountPrompt& moveAmountPrompt, BandTabsReset& bandTabsReset,
              FrequencyEntry& frequencyEntry, MemoryPicker& memoryPicker, TimeSignal& timeSignal,
              StatusDump& statusDump, MemoryOffer& memoryOffer, AgcCalibration& agcCalibration);

  // A single key, its character with letters in upper case.
  KeyResult DispatchKey(uint8_t key);
  // An extended key (character 0) by its scan code.
  KeyResult DispatchExtendedKey(uint8_t scanCode);

 private:
  // What happens around a key's own work, in the order of the bits. A
  // refusal shows its message and ends the pass.
  enum Rule : uint16_t {
    kDropsKeptText = 1 << 0,    // the key leaves the menu entry in use behind
    kClarifierOff = 1 << 1,     // the top line cleared, the clarifier off under control
    kWithoutControl = 1 << 2,   // acts while the radio is not under control
    kNotInRit = 1 << 3,         // refused with the clarifier on
    kNotInMemoryMode = 1 << 4,  // refused on a memory channel
    kNotWhenLocked = 1 << 5,    // refused on a locked memory channel
    kClearsTopLine = 1 << 6,    // before the notice and the handler
    kBlinks = 1 << 7,           // the notice blinks
    kBandScaleAside = 1 << 8,   // the band scale is kept while the IF display is shown
  };
  // What follows a key's own work.
  enum class KeyGroup : uint8_t {
    None,
    Tuning,  // the frequency moved: the checks after a change
    Edge,    // at a tab or band edge: the band scale's pointer moves
    Band,    // a band change, checked by itself
  };
  using Handler = KeyResult (KeyDispatch::*)();
  struct KeyRow {
    uint8_t code;  // the character, or the extended key's scan code
    Handler run;   // none for a step key: its command is all it does (handled)
    uint16_t rules = 0;
    std::string_view notice = {};  // written before the handler runs
    KeyGroup group = KeyGroup::None;
    std::optional<CatCommand> prepared = std::nullopt;  // sent after the handler
  };
  static const KeyRow kSingleKeys[];
  static const KeyRow kExtendedKeys[];

  KeyResult Run(const KeyRow* row);
  void Notice(std::string_view text, bool blink = false);
  void DropKeptText();

  // --- single keys
  KeyResult TuneKey();
  KeyResult EscKey();
  KeyResult WatchdogKey();
  KeyResult MemoryFeatureKey();
  KeyResult TxMonitorKey();
  KeyResult RitShortcutKey();
  KeyResult MoveUpKey();
  KeyResult MoveDownKey();
  KeyResult Move(bool up);
  KeyResult VfoMemKey();
  KeyResult BandScanKey();
  KeyResult MemoryScanKey();
  KeyResult SlotScanKey();
  KeyResult MenuScanKey();
  KeyResult StatusPageKey();
  KeyResult DirectoryKey();
  KeyResult ReloadMenuKey();
  KeyResult DosShellKey();
  KeyResult MidBandKey();
  KeyResult AutoTabsKey();
  KeyResult LowerTabKey();
  KeyResult TabsKey();
  KeyResult UpperTabKey();
  KeyResult ResetTabsKey();
  KeyResult SlotLoadingKey();
  KeyResult ClearSlotsKey();
  KeyResult SlotStorageKey();
  KeyResult SlotBackKey();
  KeyResult SlotForwardKey();
  KeyResult StepSlotOrMenuEntry(bool forward);
  KeyResult PickSlotKey();
  KeyResult MarkKey();
  KeyResult NotepadKey();
  KeyResult LogToggleKey();
  // --- extended keys
  KeyResult PageUpKey();
  KeyResult PageDownKey();
  KeyResult HighEdgeKey();
  KeyResult LowEdgeKey();
  KeyResult BandUpKey();
  KeyResult BandDownKey();
  KeyResult AlignVfosKey();
  KeyResult OffsetDisplayKey();
  KeyResult DelKey();
  KeyResult InsKey();
  KeyResult HelpKey();
  KeyResult KeyInKey();
  KeyResult ModeKey();
  KeyResult VfoKey();
  KeyResult ConfigurationKey();
  KeyResult RitKey();
  KeyResult MemoryDisplayKey();
  KeyResult FilterDisplayKey();
  KeyResult ScanOptionsKey();
  KeyResult TimeSignalKey();
  KeyResult LineKey();
  KeyResult StatusDumpKey();
  KeyResult PrintableScaleKey();
  KeyResult ColoursKey();
  KeyResult ToggleMenusKey();
  KeyResult ConstructMenuKey();
  KeyResult ExitKey();
  // --- Shift and Alt function keys
  KeyResult LoadFileKey();
  KeyResult SaveSetupKey();
  KeyResult ToggleSetupsKey();
  KeyResult IfShiftDownKey();
  KeyResult IfShiftUpKey();
  KeyResult IfWidthLeftKey();
  KeyResult IfWidthRightKey();
  KeyResult CentreIfFiltersKey();
  KeyResult OfferMemoryKey();
  KeyResult AlternateTimeKey();
  KeyResult BigDigitsKey();
  KeyResult StandardFiltersKey();
  KeyResult AfskFiltersKey();
  KeyResult CtsSensingKey();
  KeyResult ActiveFilesPanelKey();
  KeyResult AgcCalibrationKey();
  KeyResult NoActionKey();

  platform::Machine& machine_;
  RedrawSet& redraw_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  TopLine& topLine_;
  Popups& popups_;
  KeyInput& keys_;
  BandScaleDisplay& bandScale_;
  FrequencyDisplay& frequencyDisplay_;
  ActiveFilesPanel& activeFilesPanel_;
  Messages& messages_;
  MainLoop& mainLoop_;
  Exchange& exchange_;
  Link& link_;
  Frequency& frequency_;
  BandPlan& bandPlan_;
  Tabs& tabs_;
  Modes& modes_;
  Clarifier& clarifier_;
  Memories& memories_;
  IfFilters& ifFilters_;
  FilterModel& filterModel_;
  Setups& setups_;
  ActiveDisplays& activeDisplays_;
  Scanner& scanner_;
  HelpPages& helpPages_;
  IfDisplayKeys& ifDisplayKeys_;
  StatusPage& statusPage_;
  Menus& menus_;
  Slots& slots_;
  LogFiles& logFiles_;
  Tune& tune_;
  MoveAmountPrompt& moveAmountPrompt_;
  BandTabsReset& bandTabsReset_;
  FrequencyEntry& frequencyEntry_;
  MemoryPicker& memoryPicker_;
  TimeSignal& timeSignal_;
  StatusDump& statusDump_;
  MemoryOffer& memoryOffer_;
  AgcCalibration& agcCalibration_;
  OptionDialogues& optionDialogues_;
};

}  // namespace keldra
