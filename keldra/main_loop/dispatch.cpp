// The key dispatch: the rules of a row around its handler, the handlers,
// and the two tables.
#include "keldra/main_loop/dispatch.h"

#include "keldra/dialogues/agc_calibration.h"
#include "keldra/dialogues/band_tabs_reset.h"
#include "keldra/dialogues/frequency_entry.h"
#include "keldra/dialogues/if_display_keys.h"
#include "keldra/dialogues/memory_offer.h"
#include "keldra/dialogues/memory_picker.h"
#include "keldra/dialogues/move_amount_prompt.h"
#include "keldra/dialogues/option_dialogues.h"
#include "keldra/dialogues/time_signal.h"
#include "keldra/dialogues/tune.h"
#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/if_filters.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/modes.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/scan/scanner.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/colour_page.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/help_pages.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/status_dump.h"
#include "keldra/screen/status_page.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/log_files.h"
#include "keldra/store/menus.h"
#include "keldra/store/slots.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
namespace ch = platform::ch;
namespace scan = platform::scan;
}  // namespace

// The body is empty and no collaborator is called here; the references are only bound. The
// dispatcher owns none of them, so each must outlive it. Members are initialised in the order the
// class declares them, which is why optionDialogues_ stands last here although it comes earlier
// among the parameters.
KeyDispatch::KeyDispatch(platform::Machine& machine, RedrawSet& redraw, Activity& activity,
                         RadioStatus& radio, Palette& palette, TextWindow& window, Cursor& cursor,
                         TopLine& topLine, Popups& popups, KeyInput& keys, BandScaleDisplay& bandScale,
                         FrequencyDisplay& frequencyDisplay, ActiveFilesPanel& activeFilesPanel,
                         Messages& messages, MainLoop& mainLoop, Exchange& exchange, Link& link,
                         Frequency& frequency, BandPlan& bandPlan, Tabs& tabs, Modes& modes,
                         Clarifier& clarifier, Memories& memories, IfFilters& ifFilters,
                         FilterModel& filterModel, Setups& setups, ActiveDisplays& activeDisplays,
                         Scanner& scanner, HelpPages& helpPages, IfDisplayKeys& ifDisplayKeys,
                         StatusPage& statusPage, Menus& menus, Slots& slots, LogFiles& logFiles,
                         OptionDialogues& optionDialogues, Tune& tune, MoveAmountPrompt& moveAmountPrompt,
                         BandTabsReset& bandTabsReset, FrequencyEntry& frequencyEntry,
                         MemoryPicker& memoryPicker, TimeSignal& timeSignal, StatusDump& statusDump,
                         MemoryOffer& memoryOffer, AgcCalibration& agcCalibration)
    : machine_(machine),
      redraw_(redraw),
      activity_(activity),
      radio_(radio),
      palette_(palette),
      window_(window),
      cursor_(cursor),
      topLine_(topLine),
      popups_(popups),
      keys_(keys),
      bandScale_(bandScale),
      frequencyDisplay_(frequencyDisplay),
      activeFilesPanel_(activeFilesPanel),
      messages_(messages),
      mainLoop_(mainLoop),
      exchange_(exchange),
      link_(link),
      frequency_(frequency),
      bandPlan_(bandPlan),
      tabs_(tabs),
      modes_(modes),
      clarifier_(clarifier),
      memories_(memories),
      ifFilters_(ifFilters),
      filterModel_(filterModel),
      setups_(setups),
      activeDisplays_(activeDisplays),
      scanner_(scanner),
      helpPages_(helpPages),
      ifDisplayKeys_(ifDisplayKeys),
      statusPage_(statusPage),
      menus_(menus),
      slots_(slots),
      logFiles_(logFiles),
      tune_(tune),
      moveAmountPrompt_(moveAmountPrompt),
      bandTabsReset_(bandTabsReset),
      frequencyEntry_(frequencyEntry),
      memoryPicker_(memoryPicker),
      timeSignal_(timeSignal),
      statusDump_(statusDump),
      memoryOffer_(memoryOffer),
      agcCalibration_(agcCalibration),
      optionDialogues_(optionDialogues) {}

// The rules first: what a key does even when it is refused, then the
// refusals, then its notice and its work, then what follows a tuning key.
KeyResult KeyDispatch::Run(const KeyRow* row) {
  // A key without a row carries no rules, so it goes straight to the control check: it ends the
  // pass quietly without control and is NotACommand under control. Swapping the control check and
  // the null check would change the first of these.
  const uint16_t rules = row != nullptr ? row->rules : 0;
  // Done ahead of the refusals: '+' pressed with the clarifier on is refused further down, yet the
  // kept text is already gone.
  if (rules & kDropsKeptText) DropKeptText();
  if (rules & kClarifierOff) {
    topLine_.ClearTopLine();
    // Without control the top line is still cleared, but no clarifier command goes out.
    if (radio_.ritOn && exchange_.inControl) clarifier_.RitOff();
  }
  // This refusal writes no message, unlike the two that follow it.
  if (!exchange_.inControl && !(rules & kWithoutControl)) return KeyResult::EndPassQuietly;
  if (row == nullptr) return KeyResult::NotACommand;
  // The flag is read again here. Ctrl-PgUp has both kClarifierOff and kNotInRit, so RitOff has
  // already run for it and the key is refused only if ritOn is still set afterwards.
  if ((rules & kNotInRit) && radio_.ritOn) {
    messages_.ShowMessage(MessageCode::NotInRit);
    return KeyResult::EndPassQuietly;
  }
  if ((rules & kNotInMemoryMode) && radio_.memorySelected) {
    messages_.ShowMessage(MessageCode::NotInMemoryMode);
    return KeyResult::EndPassQuietly;
  }
  // The guard is called only for rows that ask for it, and after the other refusals have passed.
  // Run shows no message of its own in this case.
  if ((rules & kNotWhenLocked) && memories_.MemoryLockedGuard()) return KeyResult::EndPassQuietly;
  // From here on the key is accepted, so a refused key leaves the band scale and the notice alone.
  if ((rules & kBandScaleAside) && activeDisplays_.ifShown) bandPlan_.SuppressBandScale();
  if (rules & kClearsTopLine) topLine_.ClearTopLine();
  // A row with an empty notice leaves the message line untouched. Handlers whose wording depends
  // on their result, such as MemoryFeatureKey, call Notice themselves.
  if (!row->notice.empty()) Notice(row->notice, (rules & kBlinks) != 0);
  // A row without a handler counts as Handled, which is what lets the step keys be pure data.
  const KeyResult result = row->run != nullptr ? (this->*row->run)() : KeyResult::Handled;
  // The command goes out before the group's follow-up, so that the checks after a tuning step come
  // once the radio has been told to move.
  if (row->prepared) exchange_.SendAndRead(*row->prepared);
  // The follow-up depends on the group alone and not on the handler's result, so a grouped handler
  // that returned EndPassQuietly would still get it.
  switch (row->group) {
    case KeyGroup::None:
    case KeyGroup::Band: break;
    case KeyGroup::Tuning: frequency_.AfterFrequencyChange(); break;
    // The edge keys went to a tab or a band edge: no tab check after them.
    case KeyGroup::Edge: bandScale_.MovePointer(); break;
  }
  return result;
}

// A notice on the message line, blinking when asked.
void KeyDispatch::Notice(std::string_view text, bool blink) {
  // Blinking is switched off again after the text, so whatever a handler writes next on the same
  // line stands steady.
  window_.SetBlink(blink);
  window_.Write(text);
  window_.SetBlink(false);
}

// The keys that leave the menu entry in use behind drop its kept text from
// the top line; the files panel then shows the menu's name as loaded only.
void KeyDispatch::DropKeptText() {
  // The flag is read before the text is dropped, so the panel is redrawn only when there was
  // something to drop.
  if (topLine_.keptMessageSet) redraw_.Request(Redraw::ActiveFilesPanel);
  topLine_.DropKeptMessage();
}

// --- single keys ------------------------------------------------------------------

KeyResult KeyDispatch::TuneKey() {
  // A toggle: the same key starts and ends the tuning transmission. EscKey calls it too, but only
  // while transmitting.
  tune_.TuneToggle();
  return KeyResult::EndPassQuietly;
}

// Esc: the lines down and the displays away; with nothing of that to do
// it is no command.
KeyResult KeyDispatch::EscKey() {
  // Remembers that a line was dropped, since the displays are dealt with afterwards and the result
  // depends on both.
  bool toggled = false;
  // TuneToggle works both ways, so the test is what keeps Esc from starting a transmission.
  if (radio_.transmitting) {
    tune_.TuneToggle();
    toggled = true;
  }
  // The same guard for DTR: ToggleKeyLine would raise a line that is already low. Both lines can
  // be dropped by one press.
  if (link_.dtrHigh) {
    link_.ToggleKeyLine(KeyLine::Dtr);
    toggled = true;
  }
  // Called even after a line was dropped, so a single Esc both ends the transmission and removes
  // the displays.
  if (activeDisplays_.RemoveDisplays()) return KeyResult::EndPassQuietly;
  return toggled ? KeyResult::EndPassQuietly : KeyResult::NotACommand;
}

// Two rows lead here, the backquote and the tilde, so the key works with or without Shift where
// both share one key.
KeyResult KeyDispatch::WatchdogKey() {
  tune_.WatchdogTune();
  return KeyResult::Handled;
}

// Each press moves one step round a ring of three: auto memory, then prompt (both flags off), then
// auto VFO, then auto memory again. Starting from autoMemory true, three presses give false/false,
// false/true and true/false for autoMemory/autoVfo. The two flags are not both set after any
// press.
KeyResult KeyDispatch::MemoryFeatureKey() {
  if (memories_.autoMemory) {
    Notice("Activate Memory/VFO Prompt feature...");
    memories_.autoMemory = false;
    memories_.autoVfo = false;
  } else if (!memories_.autoVfo) {
    Notice("Activate Auto VFO feature...");
    memories_.autoVfo = true;
  } else {
    Notice("Activate Auto Memory feature...");
    memories_.autoMemory = true;
    memories_.autoVfo = false;
  }
  return KeyResult::Handled;
}

// The flag is flipped first, so the branches speak of the new state. The pause follows activation
// only; switching off returns at once.
KeyResult KeyDispatch::TxMonitorKey() {
  activity_.continuousTxMonitor = !activity_.continuousTxMonitor;
  if (activity_.continuousTxMonitor) {
    Notice("Tx continuous monitor activated...");
    machine_.Delay(1000);
  } else {
    Notice("Tx continuous monitor disabled...");
  }
  return KeyResult::Handled;
}

KeyResult KeyDispatch::RitShortcutKey() {
  clarifier_.RitShortcutToggle();
  return KeyResult::Handled;
}

// The two move keys differ in direction alone and share Move, so the prompt and the limit check
// stay the same for both.
KeyResult KeyDispatch::MoveUpKey() {
  return Move(true);
}

KeyResult KeyDispatch::MoveDownKey() {
  return Move(false);
}

// The prompt gives an amount or nothing. With nothing the frequency stays as it was, and the key
// still counts as Handled. The new frequency goes through CheckFrequencyLimits and is not set
// here. The rows refuse the key with the clarifier on or on a locked channel before the prompt can
// appear.
KeyResult KeyDispatch::Move(bool up) {
  if (const auto asked = moveAmountPrompt_.MoveOrScanStep(up ? MoveKind::Up : MoveKind::Down)) {
    frequency_.CheckFrequencyLimits(*asked);
  }
  return KeyResult::Handled;
}

KeyResult KeyDispatch::VfoMemKey() {
  modes_.ToggleVfoMem();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::BandScanKey() {
  scanner_.ScanBand();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::MemoryScanKey() {
  scanner_.ScanMemories();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::SlotScanKey() {
  scanner_.ScanSlots();
  return KeyResult::Handled;
}

// Enter: the menu scan; the pass ends at once.
KeyResult KeyDispatch::MenuScanKey() {
  scanner_.ScanMenu();
  return KeyResult::EndPassQuietly;
}

// The slot count and the current slot are read at the moment of the key press and handed over, so
// the page is given its figures and need not be passed the slot table.
KeyResult KeyDispatch::StatusPageKey() {
  statusPage_.Show({slots_.table.count, slots_.table.current});
  return KeyResult::Handled;
}

// --- menu files -----------------------------------------------------------------------

// Ctrl-X: the directory listing.
KeyResult KeyDispatch::DirectoryKey() {
  menus_.ShowDirectory();
  return KeyResult::Handled;
}

// The space bar: the last menu again.
KeyResult KeyDispatch::ReloadMenuKey() {
  menus_.ReloadLastMenu();
  return KeyResult::Handled;
}

// Alt-Y: the default menu or the other one.
KeyResult KeyDispatch::ToggleMenusKey() {
  menus_.ToggleMenuFiles();
  return KeyResult::Handled;
}

// Alt-P: the construct utility.
KeyResult KeyDispatch::ConstructMenuKey() {
  menus_.ConstructMenu();
  return KeyResult::Handled;
}

// The window is cleared only once the shell has returned, which also removes the notice written
// before it.
KeyResult KeyDispatch::DosShellKey() {
  window_.Write("Entering DOS !");
  mainLoop_.RunDosShell();
  window_.ClearWindow();
  return KeyResult::Handled;
}

// The top line is cleared after the move, whereas kClearsTopLine would clear it before the
// handler; the row therefore carries no such rule.
KeyResult KeyDispatch::MidBandKey() {
  bandPlan_.GoMidBand();
  topLine_.ClearTopLine();
  return KeyResult::Handled;
}

// A false from the toggle ends the pass quietly; TabsKey treats its own toggle the same way.
KeyResult KeyDispatch::AutoTabsKey() {
  return tabs_.ToggleAutoTabs() ? KeyResult::Handled : KeyResult::EndPassQuietly;
}

// False stands for the lower tab and true for the upper one, as UpperTabKey passes it.
KeyResult KeyDispatch::LowerTabKey() {
  tabs_.SetTabHere(false);
  return KeyResult::Handled;
}

KeyResult KeyDispatch::TabsKey() {
  return tabs_.ToggleTabs() ? KeyResult::Handled : KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::UpperTabKey() {
  tabs_.SetTabHere(true);
  return KeyResult::Handled;
}

KeyResult KeyDispatch::ResetTabsKey() {
  bandTabsReset_.ResetAllBandTabs();
  return KeyResult::Handled;
}

// --- frequency slots -----------------------------------------------------------

KeyResult KeyDispatch::SlotLoadingKey() {
  slots_.PromptSlotLoading();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::ClearSlotsKey() {
  slots_.ConfirmClearSlots();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::SlotStorageKey() {
  slots_.ShowSlotStorage();
  return KeyResult::Handled;
}

// Both slot keys share StepSlotOrMenuEntry, so they switch between slots and menu entries at the
// same point.
KeyResult KeyDispatch::SlotBackKey() {
  return StepSlotOrMenuEntry(false);
}

KeyResult KeyDispatch::SlotForwardKey() {
  return StepSlotOrMenuEntry(true);
}

// Backspace steps back, Ctrl-Backspace forward: through the slots once one
// is marked, otherwise through the entries of the active menu.
KeyResult KeyDispatch::StepSlotOrMenuEntry(bool forward) {
  // With nextFree at 1 the keys walk the menu; marking a slot brings it to 2 and they walk the
  // slots from then on. The top line is cleared on the slot side only.
  if (slots_.table.nextFree >= 2) {
    topLine_.ClearTopLine();
    slots_.StepSlot(forward);
  } else {
    menus_.StepMenuEntry(forward);
  }
  return KeyResult::Handled;
}

// The row names no group, so the pointer is moved here to follow the frequency of the chosen slot.
KeyResult KeyDispatch::PickSlotKey() {
  slots_.PickSlot();
  bandScale_.MovePointer();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::MarkKey() {
  slots_.MarkFrequency();
  return KeyResult::Handled;
}

// --- log files -------------------------------------------------------------------

// The notepad; the first use only makes the default log the log, and the
// pass ends at once.
KeyResult KeyDispatch::NotepadKey() {
  // Requested before the outcome is known, so the panel is redrawn on the first use as well as on
  // later ones.
  redraw_.Request(Redraw::ActiveFilesPanel);
  // Read before OpenNotepad, because the first use fills in the log file name; a test afterwards
  // could not tell the first use from the rest.
  const bool logInUse = !logFiles_.state.logFile.empty();
  logFiles_.OpenNotepad();
  return logInUse ? KeyResult::Handled : KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::LogToggleKey() {
  logFiles_.ToggleLogFiles();
  return KeyResult::Handled;
}

// --- extended keys ----------------------------------------------------------------

KeyResult KeyDispatch::PageUpKey() {
  // The step is counted in units of 10 Hz: 100 units are the 1 kHz of the notice. Here the notice
  // comes after the step, while a notice in the row would come before it.
  frequency_.StepFrequency(100, true);
  Notice("+ 1 Khz");
  return KeyResult::Handled;
}

// The mirror of PageUpKey: -100 units of 10 Hz make 1 kHz down. The row's Tuning group then runs
// the checks after a change.
KeyResult KeyDispatch::PageDownKey() {
  frequency_.StepFrequency(-100, true);
  Notice("- 1 Khz");
  return KeyResult::Handled;
}

// The row turns the clarifier off but does not have kNotInRit, so the key goes on even if the
// clarifier is still on. Run moves the band scale's pointer afterwards.
KeyResult KeyDispatch::HighEdgeKey() {
  bandPlan_.GoBandEdge(true);
  return KeyResult::Handled;
}

KeyResult KeyDispatch::LowEdgeKey() {
  bandPlan_.GoBandEdge(false);
  return KeyResult::Handled;
}

// The row's group is Band, for which Run adds nothing, so whatever a band change needs must come
// from BandChange itself.
KeyResult KeyDispatch::BandUpKey() {
  bandPlan_.BandChange(true);
  return KeyResult::Handled;
}

KeyResult KeyDispatch::BandDownKey() {
  bandPlan_.BandChange(false);
  return KeyResult::Handled;
}

// A notice appears on switching on only; switching off is silent.
KeyResult KeyDispatch::PrintableScaleKey() {
  bandScale_.TogglePrintable();
  if (bandScale_.printable) Notice("Screen Printable characters on screen...");
  return KeyResult::Handled;
}

// The row is in the Tuning group, so the checks after a frequency change follow even though no
// step was made.
KeyResult KeyDispatch::AlignVfosKey() {
  setups_.AlignVfos();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::OffsetDisplayKey() {
  modes_.ToggleOffsetDisplay();
  return KeyResult::Handled;
}

// The row has no kNotWhenLocked: with it, a locked channel would refuse the very key that unlocks
// it.
KeyResult KeyDispatch::DelKey() {
  memories_.ToggleMemoryLock();
  return KeyResult::EndPassQuietly;
}

// The setup is stored first, so an open memory display is redrawn with the new contents. The
// display is given the channel plus one: a memoryChannel() of 0 is passed as 1.
KeyResult KeyDispatch::InsKey() {
  memories_.StoreSetupInMemory();
  if (activeDisplays_.memoryShown) activeDisplays_.DrawMemoryDisplay(radio_.memoryChannel() + 1);
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::KeyInKey() {
  // The two counts are added, so a popup of either size triggers the close. One call is made,
  // however many are open.
  if (popups_.OpenLargePopups() + popups_.OpenSmallPopups() > 0) popups_.ClosePopup();
  // The block cursor is shown for the typing alone; HideCursor below must be reached on both
  // outcomes, so there is no early return between them.
  cursor_.BlockCursor();
  // An empty answer means nothing was keyed in, and the frequency stays unchanged.
  if (const auto asked = frequencyEntry_.KeyInFrequency()) frequency_.CheckFrequencyLimits(*asked);
  cursor_.HideCursor();
  return KeyResult::Handled;
}

// The band code is restored after the dialogue whether or not a mode was chosen, as the dialogue's
// outcome is not looked at.
KeyResult KeyDispatch::ModeKey() {
  optionDialogues_.ChooseMode();
  bandPlan_.RestoreBandCode();
  return KeyResult::EndPassQuietly;
}

// The tabs go off before the switch between ham and general coverage. The notice is written here
// and not in the row, so it comes after that step.
KeyResult KeyDispatch::VfoKey() {
  tabs_.SetTabs(false);
  Notice("V F O Selection");
  modes_.ToggleHamGen();
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::ConfigurationKey() {
  optionDialogues_.ChooseConfiguration();
  return KeyResult::EndPassQuietly;
}

// The row has no rules at all, so the dialogue also opens while the clarifier is on, which is when
// it is needed to switch it off.
KeyResult KeyDispatch::RitKey() {
  optionDialogues_.ChooseRit();
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::MemoryDisplayKey() {
  memoryPicker_.ToggleMemoryDisplay();
  return KeyResult::EndPassQuietly;
}

// The prompt continues the blinking notice from the row but stands steady, because Notice has
// switched blinking off. False picks the standard signal; AlternateTimeKey passes true for the
// other one.
KeyResult KeyDispatch::TimeSignalKey() {
  window_.Write(" <Press any key to continue> ");
  timeSignal_.ListenTimeSignal(false);
  return KeyResult::EndPassQuietly;
}

// Changes DTR in either direction, unlike EscKey, which only lowers it.
KeyResult KeyDispatch::LineKey() {
  link_.ToggleKeyLine(KeyLine::Dtr);
  return KeyResult::EndPassQuietly;
}

// Alt-C: the colour page, and the default colours back on a yes.
KeyResult KeyDispatch::ColoursKey() {
  // Tested first, so that on a monochrome screen the top line and the message line keep their text
  // apart from this message.
  if (!palette_.IsColour()) {
    messages_.ShowMessage(MessageCode::RunningInMono);
    return KeyResult::EndPassQuietly;
  }
  topLine_.ClearTopLine();
  ShowColourPage(popups_, window_, palette_);
  window_.ClearMessageLine();  // the question stands on the message line beside the page
  window_.Write("Reset all colors to original defaults?");
  popups_.AskYesNo(true, true);
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  // Back to the first column of the same row, so the answer's text replaces the question.
  window_.GotoXY(1, window_.WhereY());
  window_.ClearToEndOfLine();
  // Only a plain N or Esc keeps the colours; another key, such as Enter or an arrow, loads the
  // defaults. The extended flag is tested so that an extended key whose code equals that of N is
  // not taken for the letter.
  const bool keep = !keys_.lastKeyExtended && (keys_.lastKey == 'N' || keys_.lastKey == ch::kEsc);
  if (keep) {
    window_.Write("Present colors left intact...");
    popups_.ClosePopup();
    return KeyResult::Handled;
  }
  palette_.LoadDefaultColours();
  window_.Write("Default colors loaded -");
  window_.Write(" <Press any key to continue> ");
  // These areas still stand in the old colours, so both are asked to redraw.
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::Clock);
  // The page is closed and opened again, because the one on screen was drawn before the defaults
  // were loaded.
  popups_.ClosePopup();
  ShowColourPage(popups_, window_, palette_);
  // The key only ends the page; the next pass discards it.
  keys_.WaitForKey();
  // Closes the second page; the first was closed before it was opened, so each page shown has its
  // own close.
  popups_.ClosePopup();
  window_.ClearMessageLine();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::HelpKey() {
  helpPages_.Show();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::FilterDisplayKey() {
  ifDisplayKeys_.ToggleIfDisplay();
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::ScanOptionsKey() {
  scanner_.ShowScanOptions();
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::StatusDumpKey() {
  statusDump_.DumpStatus();
  return KeyResult::Handled;
}

// Alt-X: the Exit Options.
KeyResult KeyDispatch::ExitKey() {
  return mainLoop_.OfferExitOptions();
}

// --- shifted function keys ----------------------------------------------------------

KeyResult KeyDispatch::LoadFileKey() {
  // The message line is cleared before the dialogue uses the screen. Both redraws are requested
  // afterwards whether or not a file was loaded.
  window_.ClearMessageLine();
  menus_.LoadFileDialog(true);
  redraw_.Request(Redraw::ActiveFilesPanel);
  redraw_.Request(Redraw::ActiveArea);
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::SaveSetupKey() {
  setups_.SaveSetupA();
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::ToggleSetupsKey() {
  window_.ClearMessageLine();
  setups_.ToggleSetups();
  return KeyResult::EndPassQuietly;
}

// False lowers the shift and true raises it. The row has already written the notice with the 100
// Hz step.
KeyResult KeyDispatch::IfShiftDownKey() {
  ifFilters_.StepIfShift(false);
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::IfShiftUpKey() {
  ifFilters_.StepIfShift(true);
  return KeyResult::EndPassQuietly;
}

// False moves the right skirt to the left and true, in IfWidthRightKey, the left skirt to the
// right, as the rows' notices say.
KeyResult KeyDispatch::IfWidthLeftKey() {
  ifFilters_.StepIfWidth(false);
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::IfWidthRightKey() {
  ifFilters_.StepIfWidth(true);
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::CentreIfFiltersKey() {
  ifFilters_.CentreIfFilters();
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::OfferMemoryKey() {
  window_.ClearMessageLine();
  // The status is read afresh so that the channel offered below is the radio's present one. The
  // row has kWithoutControl, so this is reached without control too.
  exchange_.SendAndRead(CmdReadStatus);
  memoryOffer_.OfferMemoryChannel(radio_.memoryChannel() + 1);
  // Drawn after the offer, so a channel changed by it shows its new contents.
  if (activeDisplays_.memoryShown) activeDisplays_.DrawMemoryDisplay(radio_.memoryChannel() + 1);
  return KeyResult::EndPassQuietly;
}

KeyResult KeyDispatch::AlternateTimeKey() {
  // A gap of two, not ten, columns: the notice, the frequency and the
  // prompt then fill the 61 columns of the message line but its last.
  window_.GotoXY(window_.WhereX() + 2, window_.WhereY());
  // The notice takes 19 columns, the gap 2 and the prompt 29, which leaves 10 for the frequency:
  // 19 + 2 + 10 + 29 = 60. A longer text in any of them would pass the limit.
  window_.Write(FreqDisplayText(setups_.timeFreqBcd));
  window_.Write(" <Press any key to continue> ");
  timeSignal_.ListenTimeSignal(true);
  return KeyResult::EndPassQuietly;
}

// --- Alt function keys ----------------------------------------------------------------

KeyResult KeyDispatch::BigDigitsKey() {
  // The new layout is the opposite of the present one, and the whole screen is redrawn because the
  // old layout's digits would otherwise remain.
  frequencyDisplay_.SetBigDigitLayout(!frequencyDisplay_.layout().bigDigits());
  mainLoop_.FullRedraw();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::StandardFiltersKey() {
  filterModel_.ToggleStandardFilters();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::AfskFiltersKey() {
  filterModel_.ToggleAfsk();
  return KeyResult::Handled;
}

KeyResult KeyDispatch::CtsSensingKey() {
  scanner_.ToggleCtsSensing();
  return KeyResult::Handled;
}

// Alt-F6: the active files panel on or off.
KeyResult KeyDispatch::ActiveFilesPanelKey() {
  // A reference and not a copy, so the flip below changes the panel's own state and lasts until
  // the next press.
  ActiveFiles& files = activeFilesPanel_.files;
  files.panelEnabled = !files.panelEnabled;
  if (files.panelEnabled) {
    activeFilesPanel_.DrawActiveFilesPanel();
  } else {
    activeFilesPanel_.ClearActiveFilesArea();
  }
  return KeyResult::Handled;
}

KeyResult KeyDispatch::AgcCalibrationKey() {
  agcCalibration_.CalibrateAgc();
  return KeyResult::Handled;
}

// Alt-F1 and Alt-F8 to Alt-F10.
KeyResult KeyDispatch::NoActionKey() {
  // The row with this handler matters: without it the key would come back as NotACommand instead
  // of ending the pass quietly.
  return KeyResult::EndPassQuietly;
}

// --- the tables ------------------------------------------------------------------------

// One row a key, in the order of their codes.
const KeyDispatch::KeyRow KeyDispatch::kSingleKeys[] = {
    {ch::kCtrlA, &KeyDispatch::SlotLoadingKey},                 // high-speed slot loading
    {ch::kCtrlB, &KeyDispatch::BandScanKey},                    // the band scan
    {ch::kCtrlD, &KeyDispatch::ClearSlotsKey},                  // clear all slots
    {ch::kCtrlE, &KeyDispatch::MemoryFeatureKey},               // the memory feature
    {ch::kCtrlF, &KeyDispatch::SlotStorageKey},                 // display all slots
    {ch::kBackspace, &KeyDispatch::SlotBackKey},                // the previous slot (or menu entry)
    {ch::kTab, &KeyDispatch::TuneKey},                          // RTS
    {ch::kCtrlJ, &KeyDispatch::MidBandKey},                     // mid band
    {ch::kCtrlK, &KeyDispatch::AutoTabsKey},                    // auto tabs
    {ch::kCtrlL, &KeyDispatch::LowerTabKey},                    // the lower tab here
    {ch::kEnter, &KeyDispatch::MenuScanKey},                    // the menu scan
    {ch::kCtrlN, &KeyDispatch::MemoryScanKey, kClearsTopLine},  // the memory scan
    {ch::kCtrlO, &KeyDispatch::TxMonitorKey},                   // the continuous transmit monitor
    {ch::kCtrlP, &KeyDispatch::NotepadKey, kClearsTopLine},     // the notepad log
    {ch::kCtrlQ, &KeyDispatch::StatusPageKey, kClearsTopLine},  // the status page
    {ch::kCtrlR, &KeyDispatch::PickSlotKey},                    // choose a marked slot
    {ch::kCtrlS, &KeyDispatch::MarkKey},                        // mark the frequency
    {ch::kCtrlT, &KeyDispatch::TabsKey, kClearsTopLine},        // the tabs on or off
    {ch::kCtrlU, &KeyDispatch::UpperTabKey},                    // the upper tab here
    {ch::kCtrlV, &KeyDispatch::SlotScanKey, kClearsTopLine},    // the slot scan
    {ch::kCtrlW, &KeyDispatch::ResetTabsKey, kClearsTopLine},   // every band tab reset
    {ch::kCtrlX, &KeyDispatch::DirectoryKey, kClearsTopLine},   // the directory listing
    {ch::kCtrlY, &KeyDispatch::LogToggleKey},                   // the other log file
    {ch::kCtrlZ, &KeyDispatch::DosShellKey},                    // the DOS shell
    {ch::kEsc, &KeyDispatch::EscKey},                           // lines down, displays away
    {ch::kCtrlBackslash, &KeyDispatch::RitShortcutKey},         // the clarifier on receive
    {' ', &KeyDispatch::ReloadMenuKey},                         // the last menu again
    {'+', &KeyDispatch::MoveUpKey, kDropsKeptText | kNotInRit | kNotWhenLocked},
    {'-', &KeyDispatch::MoveDownKey, kDropsKeptText | kNotInRit | kNotWhenLocked},
    {'\\', &KeyDispatch::VfoMemKey, kClearsTopLine},     // VFO or memory
    {'`', &KeyDispatch::WatchdogKey, kClearsTopLine},    // TUNE with the watchdog
    {'~', &KeyDispatch::WatchdogKey, kClearsTopLine},    // the same
    {ch::kCtrlBackspace, &KeyDispatch::SlotForwardKey},  // the next slot (or menu entry)
};

// Fields left out take the defaults of KeyRow: no rules, no notice, no group, no command. The Up
// arrow shows a full row: the lock guard, the notice "+ 100 hz", no handler and so Handled, then
// CmdStep100Up, then the checks after a frequency change.
const KeyDispatch::KeyRow KeyDispatch::kExtendedKeys[] = {
    // The tuning keys.
    {scan::kUp, nullptr, kNotWhenLocked, "+ 100 hz", KeyGroup::Tuning, CmdStep100Up},
    {scan::kDown, nullptr, kNotWhenLocked, "- 100 hz", KeyGroup::Tuning, CmdStep100Down},
    {scan::kLeft, nullptr, kNotWhenLocked, "+ 10 hz", KeyGroup::Tuning, CmdStep10Up},
    {scan::kRight, nullptr, kNotWhenLocked, "- 10 hz", KeyGroup::Tuning, CmdStep10Down},
    {scan::kCtrlLeft, nullptr, kNotWhenLocked, "+ 5 Khz", KeyGroup::Tuning, CmdStep5kUp},
    {scan::kCtrlRight, nullptr, kNotWhenLocked, "- 5 Khz", KeyGroup::Tuning, CmdStep5kDown},
    {scan::kPgUp, &KeyDispatch::PageUpKey, kNotInRit | kNotWhenLocked, "", KeyGroup::Tuning},
    {scan::kPgDn, &KeyDispatch::PageDownKey, kNotInRit | kNotWhenLocked, "", KeyGroup::Tuning},
    {scan::kHome, &KeyDispatch::HighEdgeKey, kClarifierOff | kNotWhenLocked, "", KeyGroup::Edge},
    {scan::kEnd, &KeyDispatch::LowEdgeKey, kClarifierOff | kNotWhenLocked, "", KeyGroup::Edge},
    {scan::kCtrlPgUp, &KeyDispatch::BandUpKey, kClarifierOff | kNotInRit | kNotWhenLocked, "",
     KeyGroup::Band},
    {scan::kCtrlPgDn, &KeyDispatch::BandDownKey, kClarifierOff | kNotInRit | kNotWhenLocked, "",
     KeyGroup::Band},
    {scan::kCtrlHome, &KeyDispatch::AlignVfosKey, kClarifierOff | kNotInMemoryMode, "", KeyGroup::Tuning},
    {scan::kCtrlEnd, &KeyDispatch::OffsetDisplayKey, kNotWhenLocked, "", KeyGroup::Tuning},
    // Editing keys and the function keys.
    {scan::kDel, &KeyDispatch::DelKey},
    {scan::kIns, &KeyDispatch::InsKey},
    {scan::kF1, &KeyDispatch::HelpKey},
    {scan::kF2, &KeyDispatch::KeyInKey, kDropsKeptText | kNotInRit | kNotInMemoryMode | kBlinks,
     "KEY IN OPERATING FREQUENCY"},
    {scan::kF3, &KeyDispatch::ModeKey, kNotInMemoryMode, "M O D E Selection"},
    {scan::kF4, &KeyDispatch::VfoKey, kDropsKeptText | kNotInMemoryMode},
    {scan::kF5, &KeyDispatch::ConfigurationKey, kDropsKeptText, "Memory/VFO Configuration"},
    {scan::kF6, &KeyDispatch::RitKey, 0, "Choose RIT Control"},
    {scan::kF7, &KeyDispatch::MemoryDisplayKey, kDropsKeptText},
    {scan::kF8, &KeyDispatch::FilterDisplayKey},
    {scan::kF9, &KeyDispatch::ScanOptionsKey, kDropsKeptText},
    {scan::kF10, &KeyDispatch::TimeSignalKey, kBlinks, "WWV 10 Mhz"},
    {scan::kShiftTab, &KeyDispatch::LineKey},
    // The Alt letters.
    {scan::kAltS, &KeyDispatch::StatusDumpKey},
    {scan::kAltA, &KeyDispatch::PrintableScaleKey},
    {scan::kAltC, &KeyDispatch::ColoursKey},
    {scan::kAltY, &KeyDispatch::ToggleMenusKey},
    {scan::kAltP, &KeyDispatch::ConstructMenuKey},
    {scan::kAltX, &KeyDispatch::ExitKey, kWithoutControl | kClearsTopLine},
    // The shifted function keys.
    {scan::kShiftF1, &KeyDispatch::LoadFileKey, kWithoutControl | kBandScaleAside | kDropsKeptText},
    {scan::kShiftF2, &KeyDispatch::SaveSetupKey, kWithoutControl | kBandScaleAside},
    {scan::kShiftF3, &KeyDispatch::ToggleSetupsKey, kWithoutControl | kBandScaleAside | kDropsKeptText},
    {scan::kShiftF4, &KeyDispatch::IfShiftDownKey, kWithoutControl | kBandScaleAside,
     "I.F. Shift Dn Band by 100 Hz"},
    {scan::kShiftF5, &KeyDispatch::IfShiftUpKey, kWithoutControl | kBandScaleAside,
     "I.F. Shift Up Band by 100 Hz"},
    {scan::kShiftF6, &KeyDispatch::IfWidthLeftKey, kWithoutControl | kBandScaleAside,
     "I.F. Width - Right Skirt To Left\xAE"},
    {scan::kShiftF7, &KeyDispatch::IfWidthRightKey, kWithoutControl | kBandScaleAside,
     "I.F. Width - Left Skirt To Right\xAF"},
    {scan::kShiftF8, &KeyDispatch::CentreIfFiltersKey, kWithoutControl | kBandScaleAside},
    {scan::kShiftF9, &KeyDispatch::OfferMemoryKey, kWithoutControl | kBandScaleAside | kDropsKeptText},
    {scan::kShiftF10, &KeyDispatch::AlternateTimeKey, kWithoutControl | kBandScaleAside | kBlinks,
     "Alternate Time Freq"},
    // The Alt function keys.
    {scan::kAltF1, &KeyDispatch::NoActionKey, kWithoutControl},
    {scan::kAltF2, &KeyDispatch::BigDigitsKey, kWithoutControl},
    {scan::kAltF3, &KeyDispatch::StandardFiltersKey, kWithoutControl},
    {scan::kAltF4, &KeyDispatch::AfskFiltersKey, kWithoutControl},
    {scan::kAltF5, &KeyDispatch::CtsSensingKey, kWithoutControl},
    {scan::kAltF6, &KeyDispatch::ActiveFilesPanelKey, kWithoutControl},
    {scan::kAltF7, &KeyDispatch::AgcCalibrationKey, kWithoutControl},
    {scan::kAltF8, &KeyDispatch::NoActionKey, kWithoutControl},
    {scan::kAltF9, &KeyDispatch::NoActionKey, kWithoutControl},
    {scan::kAltF10, &KeyDispatch::NoActionKey, kWithoutControl},
};

namespace {
// The row type is deduced because KeyRow is private to the dispatcher and cannot be named here.
// The size is deduced too, so the calls must come after the tables' definitions: the class
// declares them without a bound.
template <size_t N, typename Row>
const Row* FindRow(const Row (&table)[N], uint8_t code) {
  // A plain search from the top, so the order of the rows does not matter to it. With two rows of
  // the same code the first would win and the second would have no effect.
  for (const Row& row : table) {
    if (row.code == code) return &row;
  }
  return nullptr;
}
}  // namespace

// The match is exact and a code without a row gives Run a null pointer, which it accepts.
KeyResult KeyDispatch::DispatchKey(uint8_t key) {
  return Run(FindRow(kSingleKeys, key));
}

// Scan codes and characters are separate number ranges that overlap, so the caller must choose the
// right entry: the same number can mean different keys in the two tables.
KeyResult KeyDispatch::DispatchExtendedKey(uint8_t scanCode) {
  return Run(FindRow(kExtendedKeys, scanCode));
}

}  // namespace keldra
