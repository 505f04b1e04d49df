// The key dispatchers, as tables: single keys (control characters and
// symbols), extended keys (function keys, arrows, editing keys, Alt keys)
// and the shifted function keys. A key whose operation is not built yet has
// no entry and is not a command ("Invalid Command").
//
// After dispatch KeyCode is 255 (handled), 0 (handled, end the pass
// quietly) or anything else (not a command).
#include "keldra/main_loop/dispatch.h"

#include <optional>

#include "keldra/keldra.h"
#include "keldra/screen/colour_page.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;
namespace scan = platform::scan;

void EndOfPass(Keldra& k) {
  uint8_t& keyCode = k.mainLoop.keyCode;
  if (keyCode == 0) return;
  if (keyCode == kKeyHandled) {
    k.topLine.ClearTopLine();
    return;
  }
  k.messages.ShowMessage(MessageCode::InvalidCommand);
  if (!k.topLine.keptMessageSet) {
    k.topLine.OpenTopLine();
    k.window.SetBoxColours(6);
    k.window.ClearWindow();
    k.window.GotoXY(20, 1);
    k.window.SetBlink(true);
    k.window.Write("F1=HELP              AltX=EXIT");
    k.window.SetBlink(false);
    k.window.PopWindowState();
  }
}

// A notice on the message line, blinking when asked.
void Notice(Keldra& k, std::string_view text, bool blink = false) {
  k.window.SetBlink(blink);
  k.window.Write(text);
  k.window.SetBlink(false);
}

void Handled(Keldra& k) {
  k.mainLoop.keyCode = kKeyHandled;
}

// The keys that leave the menu entry in use behind drop its kept text from
// the top line; the files panel then shows the menu's name as loaded only.
void DropKeptText(Keldra& k) {
  if (k.topLine.keptMessageSet) k.redraw.Request(Redraw::ActiveFilesPanel);
  k.topLine.DropKeptMessage();
}

// --- single keys ------------------------------------------------------------------

void TuneKey(Keldra& k) {
  k.link.TuneToggle();
  k.mainLoop.keyCode = 0;
}

void EscKey(Keldra& k) {
  bool toggled = false;
  if (k.radio.transmitting) {
    k.link.TuneToggle();
    toggled = true;
  }
  if (k.link.dtrHigh) {
    k.link.ToggleKeyLine(KeyLine::Dtr);
    toggled = true;
  }
  if (k.activeDisplays.RemoveDisplays()) {
    k.mainLoop.keyCode = 0;
    return;
  }
  if (toggled) k.mainLoop.keyCode = 0;
}

void WatchdogKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.link.WatchdogTune();
  Handled(k);
}

void MemoryFeatureKey(Keldra& k) {
  Handled(k);
  if (k.memories.autoMemory) {
    Notice(k, "Activate Memory/VFO Prompt feature...");
    k.memories.autoMemory = false;
    k.memories.autoVfo = false;
  } else if (!k.memories.autoVfo) {
    Notice(k, "Activate Auto VFO feature...");
    k.memories.autoVfo = true;
  } else {
    Notice(k, "Activate Auto Memory feature...");
    k.memories.autoMemory = true;
    k.memories.autoVfo = false;
  }
}

void TxMonitorKey(Keldra& k) {
  k.activity.continuousTxMonitor = !k.activity.continuousTxMonitor;
  if (k.activity.continuousTxMonitor) {
    Notice(k, "Tx continuous monitor activated...");
    k.machine.Delay(1000);
  } else {
    Notice(k, "Tx continuous monitor disabled...");
  }
  Handled(k);
}

void RitShortcutKey(Keldra& k) {
  k.clarifier.RitShortcutToggle();
  Handled(k);
}

void MoveKey(Keldra& k) {
  const bool up = k.mainLoop.keyCode == '+';
  if (k.memories.MemoryLockedGuard()) {
    k.mainLoop.keyCode = 0;
    return;
  }
  if (const auto asked = k.frequency.MoveOrScanStep(up ? MoveKind::Up : MoveKind::Down)) {
    k.frequency.CheckFrequencyLimits(*asked);
  }
  Handled(k);
}

void VfoMemKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.modes.ToggleVfoMem();
  Handled(k);
}

void BandScanKey(Keldra& k) {
  k.scanner.BandScan();
  Handled(k);
}

void MemoryScanKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.scanner.MemoryScan();
  Handled(k);
}

void SlotScanKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.scanner.SlotScan();
  Handled(k);
}

// Enter: the menu scan; the pass ends at once.
void MenuScanKey(Keldra& k) {
  k.scanner.MenuScan();
  k.mainLoop.keyCode = 0;
}

void StatusPageKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.statusPage.Show();
  Handled(k);
}

// --- menu files -----------------------------------------------------------------------

// Ctrl-X: the directory listing.
void DirectoryKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.menus.ShowDirectory();
  Handled(k);
}

// The space bar: the last menu again.
void ReloadMenuKey(Keldra& k) {
  k.menus.ReloadLastMenu();
  Handled(k);
}

// Alt-Y: the default menu or the other one.
void ToggleMenusKey(Keldra& k) {
  k.menus.ToggleMenuFiles();
  Handled(k);
}

// Alt-P: the construct utility.
void ConstructMenuKey(Keldra& k) {
  k.menus.ConstructMenu();
  Handled(k);
}

void DosShellKey(Keldra& k) {
  k.window.Write("Entering DOS !");
  k.mainLoop.RunDosShell();
  k.window.ClearWindow();
  Handled(k);
}

void MidBandKey(Keldra& k) {
  Handled(k);
  k.bandPlan.GoMidBand();
  k.topLine.ClearTopLine();
}

void AutoTabsKey(Keldra& k) {
  k.mainLoop.keyCode = k.tabs.ToggleAutoTabs() ? kKeyHandled : 0;
}

void LowerTabKey(Keldra& k) {
  k.tabs.SetTabHere(false);
  Handled(k);
}

void TabsKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.mainLoop.keyCode = k.tabs.ToggleTabs() ? kKeyHandled : 0;
}

void UpperTabKey(Keldra& k) {
  k.tabs.SetTabHere(true);
  Handled(k);
}

void ResetTabsKey(Keldra& k) {
  k.topLine.ClearTopLine();
  Handled(k);
  k.tabs.ResetAllBandTabs();
}

// --- frequency slots -----------------------------------------------------------

void SlotLoadingKey(Keldra& k) {
  k.slots.PromptSlotLoading();
  Handled(k);
}

void ClearSlotsKey(Keldra& k) {
  k.slots.ConfirmClearSlots();
  Handled(k);
}

void SlotStorageKey(Keldra& k) {
  k.slots.ShowSlotStorage();
  Handled(k);
}

// Backspace steps back, Ctrl-Backspace forward: through the slots once one
// is marked, otherwise through the entries of the active menu.
void SlotStepKey(Keldra& k) {
  const bool forward = k.mainLoop.keyCode == ch::kCtrlBackspace;
  Handled(k);
  if (k.slots.table.nextFree >= 2) {
    k.topLine.ClearTopLine();
    k.slots.StepSlot(forward);
    return;
  }
  k.menus.StepMenuEntry(forward);
}

void PickSlotKey(Keldra& k) {
  k.slots.PickSlot();
  k.bandScale.MovePointer();
  Handled(k);
}

void MarkKey(Keldra& k) {
  k.slots.MarkFrequency();
  Handled(k);
}

// --- log files -------------------------------------------------------------------

// The notepad; the first use only makes the default log the log, and the
// pass ends at once.
void NotepadKey(Keldra& k) {
  k.topLine.ClearTopLine();
  k.redraw.Request(Redraw::ActiveFilesPanel);
  const bool logInUse = !k.logFiles.state.logFile.empty();
  k.logFiles.OpenNotepad();
  k.mainLoop.keyCode = logInUse ? kKeyHandled : 0;
}

void LogToggleKey(Keldra& k) {
  k.logFiles.ToggleLogFiles();
  Handled(k);
}

struct SingleKey {
  uint8_t key;
  void (*run)(Keldra&);
};

// One row a key, in the order of their codes.
constexpr SingleKey kSingleKeys[] = {
    {ch::kCtrlA, SlotLoadingKey},       // high-speed slot loading
    {2, BandScanKey},                   // Ctrl-B
    {ch::kCtrlD, ClearSlotsKey},        // clear all slots
    {5, MemoryFeatureKey},              // Ctrl-E: the memory feature
    {6, SlotStorageKey},                // Ctrl-F: display all slots
    {ch::kBackspace, SlotStepKey},      // the previous slot (or menu entry)
    {ch::kTab, TuneKey},                // RTS
    {10, MidBandKey},                   // Ctrl-J: mid band
    {11, AutoTabsKey},                  // Ctrl-K: auto tabs
    {12, LowerTabKey},                  // Ctrl-L: the lower tab here
    {ch::kEnter, MenuScanKey},          // the menu scan
    {14, MemoryScanKey},                // Ctrl-N
    {15, TxMonitorKey},                 // Ctrl-O: the continuous transmit monitor
    {ch::kCtrlP, NotepadKey},           // the notepad log
    {17, StatusPageKey},                // Ctrl-Q
    {18, PickSlotKey},                  // Ctrl-R: choose a marked slot
    {19, MarkKey},                      // Ctrl-S: mark the frequency
    {20, TabsKey},                      // Ctrl-T: the tabs on or off
    {21, UpperTabKey},                  // Ctrl-U: the upper tab here
    {22, SlotScanKey},                  // Ctrl-V
    {23, ResetTabsKey},                 // Ctrl-W: every band tab reset
    {24, DirectoryKey},                 // Ctrl-X: the directory listing
    {25, LogToggleKey},                 // Ctrl-Y: the other log file
    {26, DosShellKey},                  // Ctrl-Z
    {ch::kEsc, EscKey},                 // lines down, displays away
    {28, RitShortcutKey},               // Ctrl-backslash: the clarifier on receive
    {' ', ReloadMenuKey},               // the last menu again
    {'+', MoveKey},                     // move up by kHz
    {'-', MoveKey},                     // move down by kHz
    {'\\', VfoMemKey},                  // VFO or memory
    {'`', WatchdogKey},                 // TUNE with the watchdog
    {'~', WatchdogKey},                 // the same
    {ch::kCtrlBackspace, SlotStepKey},  // the next slot (or menu entry)
};

// --- extended keys ----------------------------------------------------------------

enum class KeyGroup : uint8_t { None, Step, Edge, Page };

struct ExtendedKey {
  uint8_t scan;
  KeyGroup group;
  void (*run)(Keldra&);  // none for a step key: its command is all it does
  // A step key's command and its notice.
  std::optional<CatCommand> prepared;
  std::string_view notice;
  bool returns = false;  // skips the after-step rules
  // On a memory channel: MessageCode 30, and nothing else happens.
  bool refusedOnMemory = false;
};

void PageUpKey(Keldra& k) {
  k.frequency.StepFrequency(100, true);
  Notice(k, "+ 1 Khz");
}

void PageDownKey(Keldra& k) {
  k.frequency.StepFrequency(-100, true);
  Notice(k, "- 1 Khz");
}

void HighEdgeKey(Keldra& k) {
  k.bandPlan.GoBandEdge(true);
}

void LowEdgeKey(Keldra& k) {
  k.bandPlan.GoBandEdge(false);
}

void BandUpKey(Keldra& k) {
  k.bandPlan.BandChange(true);
  Handled(k);
}

void BandDownKey(Keldra& k) {
  k.bandPlan.BandChange(false);
  Handled(k);
}

void PrintableScaleKey(Keldra& k) {
  k.bandScale.TogglePrintable();
  if (k.bandScale.printable) Notice(k, "Screen Printable characters on screen...");
  Handled(k);
}

void AlignVfosKey(Keldra& k) {
  k.setups.AlignVfos();
  Handled(k);
}

void OffsetDisplayKey(Keldra& k) {
  k.modes.ToggleOffsetDisplay();
  Handled(k);
}

void DelKey(Keldra& k) {
  k.memories.ToggleMemoryLock();
}

void InsKey(Keldra& k) {
  k.memories.StoreSetupInMemory();
  if (k.activeDisplays.memoryShown) k.activeDisplays.DrawMemoryDisplay(k.radio.memoryChannel() + 1);
}

void KeyInKey(Keldra& k) {
  Notice(k, "KEY IN OPERATING FREQUENCY", true);
  if (k.popups.OpenLargePopups() + k.popups.OpenSmallPopups() > 0) k.popups.ClosePopup();
  k.cursor.BlockCursor();
  if (const auto asked = k.frequency.KeyInFrequency()) k.frequency.CheckFrequencyLimits(*asked);
  k.cursor.HideCursor();
  Handled(k);
}

void ModeKey(Keldra& k) {
  Notice(k, "M O D E Selection");
  k.optionDialogues.ChooseMode();
}

void VfoKey(Keldra& k) {
  k.tabs.SetTabs(false);
  Notice(k, "V F O Selection");
  k.modes.ToggleHamGen();
}

void ConfigurationKey(Keldra& k) {
  Notice(k, "Memory/VFO Configuration");
  k.optionDialogues.ChooseConfiguration();
}

void RitKey(Keldra& k) {
  Notice(k, "Choose RIT Control");
  k.optionDialogues.ChooseRit();
}

void MemoryDisplayKey(Keldra& k) {
  k.activeDisplays.ToggleMemoryDisplay();
}

void TimeSignalKey(Keldra& k) {
  Notice(k, "WWV 10 Mhz", true);
  k.window.Write(" <Press any key to continue> ");
  k.setups.ListenTimeSignal(false);
}

void LineKey(Keldra& k) {
  k.link.ToggleKeyLine(KeyLine::Dtr);
  k.mainLoop.keyCode = 0;
}

// Alt-C: the colour page, and the default colours back on a yes.
void ColoursKey(Keldra& k) {
  if (!k.palette.IsColour()) {
    k.messages.ShowMessage(MessageCode::RunningInMono);
    return;
  }
  k.topLine.ClearTopLine();
  ShowColourPage(k.popups, k.window, k.palette);
  k.window.ClearMessageLine();  // the question stands on the message line beside the page
  k.window.Write("Reset all colors to original defaults?");
  k.popups.AskYesNo(true, true);
  k.keys.WaitForKey();
  k.keys.ReadCommandKey();
  Handled(k);
  k.window.GotoXY(1, k.window.WhereY());
  k.window.ClearToEndOfLine();
  const bool keep =
      !k.keys.lastKeyExtended && (k.keys.lastKey == 'N' || k.keys.lastKey == platform::ch::kEsc);
  if (keep) {
    k.window.Write("Present colors left intact...");
    k.popups.ClosePopup();
    return;
  }
  k.palette.LoadDefaultColours();
  k.window.Write("Default colors loaded -");
  k.window.Write(" <Press any key to continue> ");
  k.redraw.Request(Redraw::FrequencyArea);
  k.redraw.Request(Redraw::Clock);
  k.popups.ClosePopup();
  ShowColourPage(k.popups, k.window, k.palette);
  // The key only ends the page; the next pass discards it.
  k.keys.WaitForKey();
  k.popups.ClosePopup();
  k.window.ClearMessageLine();
}

void HelpKey(Keldra& k) {
  k.helpPages.Show();
  Handled(k);
}

void FilterDisplayKey(Keldra& k) {
  k.ifDisplay.Toggle();
}

void ScanOptionsKey(Keldra& k) {
  k.scanner.ScanOptions();
}

void StatusDumpKey(Keldra& k) {
  Handled(k);
  k.exchange.DumpStatus();
}

const ExtendedKey kExtendedKeys[] = {
    {scan::kUp, KeyGroup::Step, nullptr, CmdStep100Up, "+ 100 hz"},
    {scan::kDown, KeyGroup::Step, nullptr, CmdStep100Down, "- 100 hz"},
    {scan::kLeft, KeyGroup::Step, nullptr, CmdStep10Up, "+ 10 hz"},
    {scan::kRight, KeyGroup::Step, nullptr, CmdStep10Down, "- 10 hz"},
    {scan::kCtrlLeft, KeyGroup::Step, nullptr, CmdStep5kUp, "+ 5 Khz"},
    {scan::kCtrlRight, KeyGroup::Step, nullptr, CmdStep5kDown, "- 5 Khz"},
    {scan::kPgUp, KeyGroup::Page, PageUpKey},
    {scan::kPgDn, KeyGroup::Page, PageDownKey},
    {scan::kHome, KeyGroup::Edge, HighEdgeKey},
    {scan::kEnd, KeyGroup::Edge, LowEdgeKey},
    {scan::kCtrlPgUp, KeyGroup::Page, BandUpKey, std::nullopt, {}, true},
    {scan::kCtrlPgDn, KeyGroup::Page, BandDownKey, std::nullopt, {}, true},
    {scan::kCtrlHome, KeyGroup::Edge, AlignVfosKey, std::nullopt, {}, false, true},
    {scan::kCtrlEnd, KeyGroup::Edge, OffsetDisplayKey},
    {scan::kDel, KeyGroup::None, DelKey},
    {scan::kIns, KeyGroup::None, InsKey},
    {scan::kF1, KeyGroup::None, HelpKey, std::nullopt, {}, true},
    {scan::kF2, KeyGroup::None, KeyInKey, std::nullopt, {}, false, true},
    {scan::kF3, KeyGroup::None, ModeKey, std::nullopt, {}, false, true},
    {scan::kF4, KeyGroup::None, VfoKey, std::nullopt, {}, false, true},
    {scan::kF5, KeyGroup::None, ConfigurationKey},
    {scan::kF6, KeyGroup::None, RitKey, std::nullopt, {}, true},
    {scan::kF7, KeyGroup::None, MemoryDisplayKey},
    {scan::kF8, KeyGroup::None, FilterDisplayKey},
    {scan::kF9, KeyGroup::None, ScanOptionsKey},
    {scan::kF10, KeyGroup::None, TimeSignalKey},
    {scan::kShiftTab, KeyGroup::None, LineKey},
    {scan::kAltS, KeyGroup::None, StatusDumpKey},
    {scan::kAltA, KeyGroup::None, PrintableScaleKey},
    {scan::kAltC, KeyGroup::None, ColoursKey},
    {scan::kAltY, KeyGroup::None, ToggleMenusKey},
    {scan::kAltP, KeyGroup::None, ConstructMenuKey},
};

// The keys that drop a kept top-line text first, and those that switch the
// clarifier off first.
bool DropsKeptText(uint8_t scanCode) {
  return scanCode == scan::kF2 || scanCode == scan::kF4 || scanCode == scan::kF5 || scanCode == scan::kF7 ||
         scanCode == scan::kF9;
}
bool SwitchesClarifierOff(uint8_t scanCode) {
  return scanCode == scan::kHome || scanCode == scan::kEnd || scanCode == scan::kCtrlHome ||
         scanCode == scan::kCtrlPgUp || scanCode == scan::kCtrlPgDn;
}
bool RefusedWithClarifier(uint8_t scanCode) {
  return scanCode == scan::kPgUp || scanCode == scan::kPgDn || scanCode == scan::kCtrlPgUp ||
         scanCode == scan::kCtrlPgDn || scanCode == scan::kF2;
}

// --- shifted and Alt function keys --------------------------------------------------

void DispatchShiftedFunctionKey(Keldra& k, uint8_t scanCode) {
  if (scanCode == scan::kShiftF1 || scanCode == scan::kShiftF3 || scanCode == scan::kShiftF9) {
    DropKeptText(k);
    k.window.ClearMessageLine();
  }
  switch (scanCode) {
    case scan::kShiftF1:
      k.menus.LoadFileDialog(true);
      k.redraw.Request(Redraw::ActiveFilesPanel);
      k.redraw.Request(Redraw::ActiveArea);
      break;
    case scan::kShiftF2: k.setups.SaveSetupA(); break;
    case scan::kShiftF3: k.setups.ToggleSetups(); break;
    case scan::kShiftF4:
      Notice(k, "I.F. Shift Dn Band by 100 Hz");
      k.ifFilters.StepIfShift(false);
      break;
    case scan::kShiftF5:
      Notice(k, "I.F. Shift Up Band by 100 Hz");
      k.ifFilters.StepIfShift(true);
      break;
    case scan::kShiftF6:
      Notice(k, "I.F. Width - Right Skirt To Left\xAE");
      k.ifFilters.StepIfWidth(false);
      break;
    case scan::kShiftF7:
      Notice(k, "I.F. Width - Left Skirt To Right\xAF");
      k.ifFilters.StepIfWidth(true);
      break;
    case scan::kShiftF8: k.ifFilters.CentreIfFilters(); break;
    case scan::kShiftF9:
      k.exchange.SendAndRead(CmdReadStatus);
      k.memories.OfferMemoryChannel(k.radio.memoryChannel() + 1);
      if (k.activeDisplays.memoryShown) k.activeDisplays.DrawMemoryDisplay(k.radio.memoryChannel() + 1);
      break;
    case scan::kShiftF10: {
      // A gap of two, not ten, columns: the notice, the frequency and the
      // prompt then fill the 61 columns of the message line but its last.
      Notice(k, "Alternate Time Freq", true);
      k.window.GotoXY(k.window.WhereX() + 2, k.window.WhereY());
      k.window.Write(FreqDisplayText(k.setups.timeFreqBcd));
      k.window.Write(" <Press any key to continue> ");
      k.setups.ListenTimeSignal(true);
      break;
    }
    default: k.messages.ShowMessage(MessageCode::InvalidCommand);
  }
}

// Alt-F6: the active files panel on or off.
void ToggleActiveFilesPanel(Keldra& k) {
  ActiveFiles& files = k.activeFilesPanel.files;
  files.panelEnabled = !files.panelEnabled;
  if (files.panelEnabled) {
    k.activeFilesPanel.DrawActiveFilesPanel();
  } else {
    k.activeFilesPanel.ClearActiveFilesArea();
  }
}

void DispatchAltFunctionKey(Keldra& k, uint8_t scanCode) {
  switch (scanCode) {
    case scan::kAltF2:
      k.frequencyDisplay.SetBigDigitLayout(!k.frequencyDisplay.layout().bigDigits());
      k.mainLoop.FullRedraw();
      break;
    case scan::kAltF3: k.filterModel.ToggleStandardFilters(); break;
    case scan::kAltF4: k.filterModel.ToggleAfsk(); break;
    case scan::kAltF5: k.scanner.ToggleCtsSensing(); break;
    case scan::kAltF6: ToggleActiveFilesPanel(k); break;
    case scan::kAltF7: k.link.CalibrateAgc(); break;
    default: return;  // Alt-F1 and Alt-F8 to Alt-F10 do nothing
  }
  Handled(k);
}

}  // namespace

void DispatchKey(Keldra& k) {
  uint8_t& keyCode = k.mainLoop.keyCode;
  if (keyCode == '+' || keyCode == '-') {
    DropKeptText(k);
    if (k.radio.ritOn) {
      k.messages.ShowMessage(MessageCode::NotInRit);
      keyCode = 0;
      return;
    }
  }
  for (const SingleKey& entry : kSingleKeys) {
    if (entry.key == keyCode) {
      entry.run(k);
      break;
    }
  }
  EndOfPass(k);
}

void DispatchExtendedKey(Keldra& k) {
  MainLoop& f = k.mainLoop;
  RadioStatus& r = k.radio;
  if (f.pendingScanCode == 0) f.pendingScanCode = k.machine.ReadKey().scan;
  const uint8_t scanCode = f.pendingScanCode;
  if (scanCode == scan::kAltX) {
    k.topLine.ClearTopLine();
    f.OfferExitOptions();
    return;
  }
  if (DropsKeptText(scanCode)) DropKeptText(k);
  if (scanCode >= scan::kShiftF1 && scanCode <= scan::kShiftF10) {
    DispatchShiftedFunctionKey(k, scanCode);
    return;
  }
  if (scanCode >= scan::kAltF1 && scanCode <= scan::kAltF10) {
    DispatchAltFunctionKey(k, scanCode);
    return;
  }
  if (SwitchesClarifierOff(scanCode)) {
    k.topLine.ClearTopLine();
    if (r.ritOn && k.exchange.inControl) k.clarifier.RitOff();
  }
  if (!k.exchange.inControl) return;
  if (r.ritOn && RefusedWithClarifier(scanCode)) {
    k.messages.ShowMessage(MessageCode::NotInRit);
    return;
  }
  const ExtendedKey* entry = nullptr;
  for (const ExtendedKey& candidate : kExtendedKeys) {
    if (candidate.scan == scanCode) entry = &candidate;
  }
  if (entry == nullptr) {
    k.messages.ShowMessage(MessageCode::InvalidCommand);
    return;
  }
  if (entry->refusedOnMemory && r.memorySelected) {
    k.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  const bool grouped = entry->group != KeyGroup::None;
  if (grouped && scanCode != scan::kCtrlHome) {
    if (k.memories.MemoryLockedGuard()) return;
    f.keyCode = kKeyHandled;
  }
  if (!entry->notice.empty()) Notice(k, entry->notice);
  if (entry->run) entry->run(k);
  if (entry->returns || !grouped) return;
  if (entry->group == KeyGroup::Step && entry->prepared) k.exchange.SendAndRead(*entry->prepared);
  // The edge keys went to a tab or a band edge: no tab check after them.
  if (scanCode == scan::kHome || scanCode == scan::kEnd) {
    k.bandScale.MovePointer();
  } else {
    k.frequency.AfterFrequencyChange();
  }
}

uint8_t ReadTypedCommand(Keldra& k) {
  // The typed command line is still to be built: the key that would start
  // it is taken, and the operator told.
  k.machine.ReadKey();
  k.messages.NotAvailableYet("Typed commands");
  return kKeyHandled;
}

}  // namespace keldra
