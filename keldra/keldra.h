// One keldra program: the program-wide records and one object per
// subsystem, all reached through here. No globals: a test can build several
// independent instances on their own machines.
#pragma once

#include "keldra/config/comm_statement.h"
#include "keldra/config/config.h"
#include "keldra/dialogues/agc_calibration.h"
#include "keldra/dialogues/band_tabs_reset.h"
#include "keldra/dialogues/frequency_entry.h"
#include "keldra/dialogues/if_display_keys.h"
#include "keldra/dialogues/memory_offer.h"
#include "keldra/dialogues/memory_picker.h"
#include "keldra/dialogues/move_amount_prompt.h"
#include "keldra/dialogues/option_dialogues.h"
#include "keldra/dialogues/port_choice.h"
#include "keldra/dialogues/time_signal.h"
#include "keldra/dialogues/tune.h"
#include "keldra/dialogues/tx_monitor.h"
#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/cat_trace.h"
#include "keldra/link/control_probe.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/control_capture.h"
#include "keldra/main_loop/dispatch.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/main_loop/memory_job.h"
#include "keldra/main_loop/rig_operations.h"
#include "keldra/main_loop/rig_server.h"
#include "keldra/main_loop/typed_commands.h"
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
#include "keldra/screen/agc_indicator.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/command_prompt.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/filter_model_display.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/help_pages.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/key_line_marks.h"
#include "keldra/screen/link_indicator.h"
#include "keldra/screen/memory_list.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/number_field.h"
#include "keldra/screen/option_box.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/radio_displays.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/status_dump.h"
#include "keldra/screen/status_page.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/entry_statements.h"
#include "keldra/store/file_error.h"
#include "keldra/store/file_name_field.h"
#include "keldra/store/log_files.h"
#include "keldra/store/log_state.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/memory_save.h"
#include "keldra/store/menus.h"
#include "keldra/store/record_output.h"
#include "keldra/store/slot_table.h"
#include "keldra/store/slots.h"
#include "platform/machine.h"

namespace keldra {

// What the command line gave the program beside its ports.
struct KeldraOptions {
  // Null means no trace was asked for. The record only points to the file and does not close or
  // free it.
  platform::AppendFile* trace = nullptr;  // --trace FILE
};

// Members are built in the order they are declared and destroyed in reverse, whatever order an
// initializer list has. Many keep references to others, so a subsystem belongs below those it is
// given: Tune takes TxMonitor, which takes Exchange and Frequency, and they stand here in the
// order Exchange, Frequency, TxMonitor, Tune. Check this before moving a line.
class Keldra {
 public:
  // With the default options there is no trace.
  explicit Keldra(platform::Machine& machine, const KeldraOptions& options = {});

  // Owned by the caller and must outlive this object, as subsystems keep references to it too.
  // Being a reference, it also rules out assigning one Keldra to another.
  platform::Machine& machine;
  // What the main loop draws again at its next pass.
  RedrawSet redraw;
  // What the program is doing besides waiting for a key.
  Activity activity;
  // The one record of the radio's state, shared by reference: Tune writes transmitting here, and
  // the option dialogues take their starting choice from it.
  RadioStatus radio;
  Palette palette;
  Sound sound;
  TextWindow window;
  Cursor cursor;
  TopLine topLine;
  Popups popups;
  ClockDisplay clock;
  KeyInput keys;
  BandScaleDisplay bandScale;
  FrequencyDisplay frequencyDisplay;
  RadioDisplays radioDisplays;
  FilterModelDisplay filterModelDisplay;
  ActiveFilesPanel activeFilesPanel;
  AgcIndicator agcIndicator;
  LinkIndicator linkIndicator;
  KeyLineMarks keyLineMarks;
  Messages messages;
  // One box serves every option dialogue. ChooseMode uses it twice, but the shift box starts only
  // after the mode box has returned, so the runs do not nest.
  OptionBox optionBox;
  CommandPrompt commandPrompt;
  FileErrors fileErrors;
  FileNameField fileNameField;
  RecordOutput recordOutput;
  MainLoop mainLoop;
  ControlCapture controlCapture;
  Async async;
  CatTrace catTrace;
  Exchange exchange;
  // Holds rtsHigh, which tells Tune whether the key line still has to be dropped, and
  // watchdogSeconds, the start of its countdown. The count goes down before it is shown: 5 shows
  // 4, 3, 2, 1 and then times out, while 1 times out on the first pass with no number shown.
  Link link;
  ControlProbe controlProbe;
  Frequency frequency;
  BandPlan bandPlan;
  Tabs tabs;
  Modes modes;
  Clarifier clarifier;
  Memories memories;
  IfFilters ifFilters;
  FilterModel filterModel;
  Setups setups;
  MemoryList memoryList;
  ActiveDisplays activeDisplays;
  HelpPages helpPages;
  IfDisplay ifDisplay;
  StatusPage statusPage;
  StatusDump statusDump;
  Config config;
  EntryStatements entryStatements;
  CommStatement commStatement;
  Menus menus;
  MemoryFiles memoryFiles;
  MemorySave memorySave;
  Slots slots;
  LogFiles logFiles;
  // Takes nine references, each to a member declared above, from radio down to ifDisplay.
  OptionDialogues optionDialogues;
  NumberField numberField;
  MoveAmountPrompt moveAmountPrompt;
  Scanner scanner;
  FrequencyEntry frequencyEntry;
  BandTabsReset bandTabsReset;
  TimeSignal timeSignal;
  MemoryOffer memoryOffer;
  MemoryPicker memoryPicker;
  IfDisplayKeys ifDisplayKeys;
  // Reports through link's linkFailed, as ChoosePort returns nothing.
  PortChoice portChoice;
  AgcCalibration agcCalibration;
  TxMonitor txMonitor;
  // Stands below txMonitor because each toggle of RTS calls its TxFollowUp.
  Tune tune;
  KeyDispatch keyDispatch;
  TypedCommands typedCommands;
  RigOperations rigOperations;
  RigServer rigServer;
  // Built last and destroyed first, so the other members still exist during its constructor and
  // destructor.
  MemoryJob memoryJob;
};

}  // namespace keldra
