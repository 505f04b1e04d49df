// The start-up sequence of keldra: start values, title screen, port choice,
// configuration, port opening, capture, restore of the setup found there,
// the first drawing of the main screen, then the main loop for ever.
#include "keldra/config/config.h"
#include "keldra/dialogues/memory_offer.h"
#include "keldra/dialogues/port_choice.h"
#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/control_capture.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/main_loop/rig_server.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/filter_model_display.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/link_indicator.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menus.h"
#include "keldra/store/slots.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "suite_version.h"

namespace keldra {

MainLoop::MainLoop(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
                   Palette& palette, Sound& sound, TextWindow& window, Cursor& cursor, TopLine& topLine,
                   Popups& popups, ClockDisplay& clock, KeyInput& keys, BandScaleDisplay& bandScale,
                   FrequencyDisplay& frequencyDisplay, FilterModelDisplay& filterModelDisplay,
                   ActiveFilesPanel& activeFilesPanel, Messages& messages, Async& async, Exchange& exchange,
                   Link& link, Frequency& frequency, BandPlan& bandPlan, Tabs& tabs, FilterModel& filterModel,
                   Setups& setups, ActiveDisplays& activeDisplays, MemoryOffer& memoryOffer, Config& config,
                   Menus& menus, MemoryFiles& memoryFiles, Slots& slots, CommandPrompt& commandPrompt,
                   LinkIndicator& linkIndicator, KeyLineMarks& keyLineMarks, PortChoice& portChoice,
                   TxMonitor& txMonitor, ControlCapture& controlCapture, KeyDispatch& dispatch,
                   TypedCommands& typedCommands, IfDisplay& ifDisplay, RigServer& rigServer)
    : machine_(machine),
      redraw_(redraw),
      activity_(activity),
      radio_(radio),
      palette_(palette),
      sound_(sound),
      window_(window),
      cursor_(cursor),
      topLine_(topLine),
      popups_(popups),
      clock_(clock),
      keys_(keys),
      bandScale_(bandScale),
      frequencyDisplay_(frequencyDisplay),
      filterModelDisplay_(filterModelDisplay),
      activeFilesPanel_(activeFilesPanel),
      messages_(messages),
      async_(async),
      exchange_(exchange),
      link_(link),
      frequency_(frequency),
      bandPlan_(bandPlan),
      tabs_(tabs),
      filterModel_(filterModel),
      setups_(setups),
      activeDisplays_(activeDisplays),
      memoryOffer_(memoryOffer),
      config_(config),
      menus_(menus),
      memoryFiles_(memoryFiles),
      commandPrompt_(commandPrompt),
      dispatch_(dispatch),
      slots_(slots),
      linkIndicator_(linkIndicator),
      keyLineMarks_(keyLineMarks),
      portChoice_(portChoice),
      txMonitor_(txMonitor),
      typedCommands_(typedCommands),
      controlCapture_(controlCapture),
      ifDisplay_(ifDisplay),
      rigServer_(rigServer) {}

void MainLoop::StartScreen() {
  palette_.Start();
  sound_.soundOn = true;
  window_.Start();
  popups_.Start();
  keys_.Start();
  cursor_.Start();
}

void MainLoop::SetStartValues() {
  StartScreen();
  clock_.Start();
  radio_.ResetOperatingState();
  activity_ = Activity{};
  bandScale_.ResetScale();
  bandPlan_.ResetBandState();
  exchange_.ResetExchange();
  link_.ResetLinkState();
  config_.Reset();
  menus_.Reset();
  memoryFiles_.Reset();
  async_.Start();
  slots_.ClearAllSlots();
  slots_.table.pseudo = false;
  messages_.bellCharacter = 7;
}

void MainLoop::RunStartup() {
  platform::Machine& m = machine_;
  SetStartValues();

  // Where we started, how the screen was, a clean screen.
  startDirectory = m.dos.CurrentDirectory();
  cursor_.HideCursor();
  savedCursorStart = cursor_.savedCursorStart;
  savedCursorEnd = cursor_.savedCursorEnd;
  savedVideoMode = m.video.mode;
  window_.textAttr = 0x07;
  window_.FullScreenWindow();
  window_.ClearWindow();
  palette_.adapter.directWrite = true;
  exchange_.inControl = false;
  frequencyDisplay_.SetBigDigitLayout(false);

  // Title screen and the first key.
  window_.Window(1, 1, 80, 24);
  window_.ClearWindow();
  ShowTitleScreen();
  window_.ClearMessageLine();
  window_.Write(" <Press any key to continue> ");
  window_.Write("\b\b");
  window_.Write(" or Alt X to exit>");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  window_.ClearWindow();

  // Port choice or the way out before anything is opened.
  if (keys_.lastKey == platform::ch::kCtrlP && !keys_.lastKeyExtended) {
    portChoice_.ChoosePort();
    if (link_.linkFailed) OfferExitOptions();
  } else if (keys_.lastKey == platform::scan::kAltX) {
    OfferExitOptions();
    m.Exit(0);
  }

  // Configuration, then the port.
  config_.ReadConfigFile(rigServer_.ListeningNote());
  filterModel_.state.retuneStep = filterModel_.state.bfoOffsetHz / 10;
  cursor_.HideCursor();
  window_.RowsWindow(20);
  window_.HighIntensity();
  window_.ClearWindow();

  // Probe and open the port, capture control.
  controlCapture_.BringUpLink();
  if (!exchange_.inControl) messages_.ShowMessage(MessageCode::CommunicationFailed);
  // The memory file KELDRA.CFG named goes into the radio now. Otherwise a
  // radio found on a memory channel is offered the channel, in the memory
  // display; one that was under outside control is left as it is.
  if (memoryFiles_.memoryLoadPending) {
    memoryFiles_.LoadAtCapture();
  } else if (radio_.memorySelected && !link_.foundInExtControl) {
    memoryOffer_.OfferChannelAtCapture();
  }
  memoryFiles_.CancelPendingLoad();
  // The File: prompt offers no name from before the capture.
  menus_.state.lastLoadedName.clear();

  // Put the radio back as it was found.
  setups_.savedSetup = setups_.setupA;
  setups_.RestoreSetup();

  // The main screen, and the radio's own tabs off: the program keeps
  // its own band limits. The band table holds its defaults since the start
  // values, with the tabs the configuration set on top.
  keys_.NumLockOff();
  clock_.DrawClockBox();
  bandScale_.DrawBandScale();
  if (frequencyDisplay_.layout().bigDigits()) FullRedraw();
  frequencyDisplay_.DrawOperatingFrequencyBox();
  linkIndicator_.DrawLinkIndicator();
  messages_.ShowControlIndicator();
  tabs_.SetTabs(false);

  for (;;) RunMainPass();
}

void MainLoop::ShowTitleScreen() {
  struct TitleLine {
    int row;
    int column;
    std::string_view text;
    enum { Normal, Highlight, Reverse } look;
  };
  static const std::string kVersionLine = "V E R S I O N  " + std::string(suite::kVersion);
  const TitleLine kTitle[] = {
      {3, 33, "K E L D R A", TitleLine::Highlight},
      {5, 31, "COMPUTER CONTROL", TitleLine::Normal},
      {6, 27, "For The YAESU(tm) FT-980", TitleLine::Normal},
      {8, 29, kVersionLine, TitleLine::Highlight},
      {9, 34, "Sep 1992", TitleLine::Normal},
      {15, 19, "No Warranties Provided - Express or Implied", TitleLine::Normal},
      {18, 24, " THIS PROGRAM DEFAULTS TO COM 1 ", TitleLine::Reverse},
      {19, 1, "     Use ^p Now or Rely On The KELDRA.CFG File To Use Ports 2 thru 4! ", TitleLine::Reverse},
  };
  window_.Window(1, 1, 80, 19);
  window_.NormalVideo();
  window_.ClearWindow();
  for (const auto& line : kTitle) {
    window_.NormalVideo();
    if (line.look == TitleLine::Highlight) {
      if (palette_.IsColour()) {
        window_.SetTextLetter(palette_.colours.hiColor);
      } else {
        window_.HighIntensity();
      }
    } else if (line.look == TitleLine::Reverse && !palette_.IsColour()) {
      window_.ReverseVideo();
    }
    window_.GotoXY(line.column, line.row);
    window_.Write(line.text);
  }
  window_.NormalVideo();
}

}  // namespace keldra
