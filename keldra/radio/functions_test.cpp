// Modes, VFOs, memory channels, the clarifier, the IF filters and the
// filter models against the simulated radio.
#include <gtest/gtest.h>

#include "keldra/keldra.h"
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_keys::Char;
using testing_keys::Extended;
using testing_session::KeldraRig;
using testing_session::kLinkRig;
using Frames = std::vector<std::string>;
namespace scan = platform::scan;

class FunctionsTest : public ::testing::Test {
 protected:
  FunctionsTest() {
    rig.Captured();
    k().window.ClearMessageLine();
  }
  Keldra& k() { return *rig.k; }
  ft980sim::Ft980& radio() { return rig.sim->radio(); }
  void Send(const CatCommand& command) { k().exchange.SendAndRead(command); }
  std::string MessageLine() const { return rig.MessageLine(); }
  void Fresh() {
    rig.ClearTranscript();
    k().window.ClearMessageLine();
  }

  KeldraRig rig{kLinkRig};
};

// --- modes and VFOs ---------------------------------------------------------------

TEST_F(FunctionsTest, HamGenAndVfoMemToggle) {
  k().modes.ToggleHamGen();
  EXPECT_FALSE(radio().hamVfoSelected());
  k().modes.ToggleHamGen();
  EXPECT_TRUE(radio().hamVfoSelected());
  k().modes.ToggleVfoMem();
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Mem);
  Fresh();
  k().modes.ToggleHamGen();
  EXPECT_TRUE(rig.Frames().empty());
  EXPECT_EQ(MessageLine(), "ERROR - Not Available In Memory-Selected Mode");
  k().modes.ToggleVfoMem();
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Vfo);
}

// The mode box: every key sends its mode; Left on LSB wraps to FM.
TEST_F(FunctionsTest, ModeBoxSendsEveryChoice) {
  Send(ModeCommand(ModeCode::Lsb));
  Fresh();
  rig.Press(Extended(scan::kLeft));
  rig.Press(testing_keys::kEnter);
  k().optionDialogues.ChooseMode();
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Fm);
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetMode", "CmdReadStatus"}));

  rig.Press(Extended(scan::kHome));
  rig.Type("k");  // not a key of the box: a notice, the box stays
  rig.Press(Extended(scan::kEnd));
  rig.Press(Extended(scan::kF3));
  k().optionDialogues.ChooseMode();
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Fm);
  EXPECT_EQ(k().popups.OpenSmallPopups() + k().popups.OpenLargePopups(), 0);
}

TEST_F(FunctionsTest, ChoosingFskOpensTheShiftBox) {
  for (int i = 0; i < 5; ++i) rig.Press(Extended(scan::kRight));  // USB to FSK
  rig.Press(testing_keys::kEnter);
  rig.Press(Extended(scan::kRight));  // 170 to 425 Hz
  rig.Press(Extended(scan::kRight));  // 850 Hz
  rig.Press(testing_keys::kEnter);
  k().optionDialogues.ChooseMode();
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Fsk);
  EXPECT_EQ(radio().fskShift(), ft980::kFsk850);
}

// The shift box's row with each choice current: every choice is written over
// its own place, on black, and the row reads the same.
TEST_F(FunctionsTest, ShiftBoxShowsEachChoiceInItsPlace) {
  struct Case {
    platform::Key key;
    int column;  // of the current choice's 7 cells
  };
  const Case cases[] = {
      {Extended(scan::kHome), 41}, {Extended(scan::kRight), 49}, {Extended(scan::kEnd), 57}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    rig.Press(c.key);
    EXPECT_EQ(rig.ExitCodeOf([&] { k().optionDialogues.ChooseFskShift(); }), testing_session::kScriptSpent);
    EXPECT_EQ(rig.Text(41, 23, 23), " 170 Hz  425 Hz  850 Hz");
    for (int column = 41; column <= 63; ++column) {
      const bool current = column >= c.column && column < c.column + 7;
      EXPECT_EQ(rig.Attr(column, 23), current ? 0x0F : 0x3F) << column;
    }
    k().popups.ClosePopup();
  }
}

// Each choice that changes the configuration shows at once in the
// frequency area: memory channel 1's frequency while the box is open.
TEST_F(FunctionsTest, ConfigurationBoxRedrawsTheFrequency) {
  k().frequencyDisplay.UpdateFrequencyAndVfoMode();
  ASSERT_EQ(rig.Text(2, 23, 10), "14.250.000");
  rig.Press(Extended(scan::kRight));  // MEM
  EXPECT_EQ(rig.ExitCodeOf([&] { k().optionDialogues.ChooseConfiguration(); }),
            testing_session::kScriptSpent);
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Mem);
  EXPECT_EQ(rig.Text(2, 23, 10), " 1.840.000");
}

TEST_F(FunctionsTest, ConfigurationBoxSendsOnlyAChange) {
  Fresh();
  rig.Press(Extended(scan::kHome));  // VFO, as it is
  rig.Press(Extended(scan::kEnd));   // RxV
  rig.Press(testing_keys::kEsc);
  k().optionDialogues.ChooseConfiguration();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSelectRxV", "CmdReadStatus", "CmdReadStatus"}));
  EXPECT_EQ(radio().selection(), ft980sim::Selection::RxV);
}

// A mode changed at the radio, then 5-byte replies only: the program's
// picture of the mode is stale, so the mode command it last sent goes out
// again.
TEST_F(FunctionsTest, AModeCommandAfterAFrontPanelChangeAndAStepIsSent) {
  k().modes.SetMode(ModeCode::Lsb);
  rig.FrontPanel(ModeCommand(ModeCode::Cww));
  Send(CmdStep100Up);
  Fresh();
  k().modes.SetMode(ModeCode::Lsb);
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetMode"}));
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Lsb);
  // Right after a reply that shows the mode, a repeat is held back.
  Fresh();
  k().modes.SetMode(ModeCode::Lsb);
  EXPECT_TRUE(rig.Frames().empty());
}

// --- memory channels ----------------------------------------------------------------

TEST_F(FunctionsTest, ALockedMemoryGuardsTheFrequencyKeys) {
  EXPECT_FALSE(k().memories.MemoryLockedGuard());
  k().memories.ToggleMemoryLock();
  EXPECT_EQ(MessageLine(), "ERROR - Invalid Command In VFO Mode");
  Send(CmdSelectMem);
  ASSERT_TRUE(k().radio.memoryLocked);
  EXPECT_TRUE(k().memories.MemoryLockedGuard());
  EXPECT_EQ(MessageLine(), "ERROR - M E M O R Y  L O C K E D! (<Del> unlocks)");
  EXPECT_EQ(k().keys.lastKey, kKeyHandled);
  Fresh();
  k().memories.ToggleMemoryLock();
  EXPECT_FALSE(radio().memoryLocked());
  EXPECT_EQ(MessageLine(), "Memory U N L O C K E D");
  EXPECT_FALSE(k().memories.MemoryLockedGuard());
}

TEST_F(FunctionsTest, StoreAndUseAChannel) {
  k().memories.SelectChannel(3);
  k().memories.StoreSetupInMemory();
  EXPECT_EQ(MessageLine(), "Present Setup Stored in Mem Chan #3");
  EXPECT_EQ(radio().channel(2).freq10Hz, 1425000u);
  EXPECT_EQ(radio().channel(2).mode, ft980sim::Mode::Usb);

  // Channel 4 (7.100 LSB) locked on, then copied into the VFO.
  k().memories.UseMemoryChannel(true, 4);
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Mem);
  EXPECT_TRUE(k().radio.memorySelected);
  k().window.ClearMessageLine();
  k().memories.UseMemoryChannel(false, 4);
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Vfo);
  EXPECT_EQ(radio().operatingFreq(), 710000u);
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Lsb);
  EXPECT_EQ(MessageLine(), "FT-980 Memory Channel 4 switched into VFO");
}

TEST_F(FunctionsTest, OfferingAChannelAsksFirst) {
  struct Case {
    char key;
    ft980sim::Selection selection;
  };
  for (Case c : {Case{'N', ft980sim::Selection::Mem}, Case{'Y', ft980sim::Selection::Vfo}}) {
    SCOPED_TRACE(c.key);
    KeldraRig fresh{kLinkRig};
    fresh.Captured();
    fresh.Type(std::string(1, c.key));
    fresh.k->memoryOffer.OfferMemoryChannel(7);
    EXPECT_EQ(fresh.sim->radio().selection(), c.selection);
    EXPECT_EQ(fresh.sim->radio().memoryChannel(), 6);
  }
  Fresh();
  rig.Press(testing_keys::kEsc);
  k().memoryOffer.OfferMemoryChannel(7);
  EXPECT_EQ(MessageLine(), "Operator ABORTED");
  EXPECT_TRUE(rig.Frames().empty());
}

TEST_F(FunctionsTest, TheMemoryDisplayPicksAndLocksAgainOnLeaving) {
  Send(CmdSelectMem);
  k().memories.ToggleMemoryLock();  // shifted
  ASSERT_FALSE(radio().memoryLocked());
  // Down twice from channel 1, then Ins (refused in memory mode), then Esc.
  rig.Press(Extended(scan::kDown));
  rig.Press(Extended(scan::kDown));
  rig.Press(Extended(scan::kIns));
  rig.Press(testing_keys::kEsc);
  k().memoryPicker.MemoryDisplayLoop();
  EXPECT_EQ(radio().memoryChannel(), 2) << "in memory mode every move selects";
  EXPECT_TRUE(radio().memoryLocked()) << "locked again on leaving";
  EXPECT_EQ(MessageLine(), "Abort -  Main Command Set In Control");
  EXPECT_EQ(radio().channel(2).freq10Hz, 704000u) << "nothing was stored";
}

TEST_F(FunctionsTest, TheMemoryDisplayMovesInColumnsOfEight) {
  // In VFO operation the highlight moves; the radio's channel stays.
  rig.Press(Extended(scan::kUp));     // 1 wraps to 8
  rig.Press(Extended(scan::kRight));  // 16
  rig.Press(Extended(scan::kDown));   // 9
  rig.Press(Extended(scan::kIns));    // store the VFO in 9
  rig.Press(Extended(scan::kF7));
  k().memoryPicker.MemoryDisplayLoop();
  EXPECT_EQ(radio().channel(8).freq10Hz, 1425000u);
  EXPECT_EQ(radio().memoryChannel(), 8);
}

// --- the clarifier ---------------------------------------------------------------------

TEST_F(FunctionsTest, TheFewestTogglesFromEveryStateToEveryOther) {
  const RitState states[] = {RitState::Off, RitState::Rx, RitState::Tx, RitState::Both};
  // Frames sent, from (row: Off, Rx, Tx, Tx=Rx) to (column, the same order);
  // both together are two toggles.
  constexpr size_t kToggles[4][4] = {{0, 1, 1, 2}, {1, 0, 2, 1}, {1, 2, 0, 1}, {2, 3, 3, 0}};
  for (RitState from : states) {
    for (RitState to : states) {
      SCOPED_TRACE(testing::Message() << int(from) << " to " << int(to));
      KeldraRig fresh{kLinkRig};
      fresh.Captured();
      fresh.k->clarifier.GoToState(from);
      ASSERT_EQ(fresh.k->clarifier.state(), from);
      fresh.ClearTranscript();
      fresh.k->clarifier.GoToState(to);
      EXPECT_EQ(fresh.k->clarifier.state(), to);
      EXPECT_EQ(fresh.Frames().size(), kToggles[static_cast<int>(from) >> 5][static_cast<int>(to) >> 5]);
    }
  }
}

TEST_F(FunctionsTest, RitBoxStepsAndRefusesLetters) {
  k().clarifier.GoToState(RitState::Rx);
  Fresh();
  rig.Press(Extended(scan::kRight));  // Rx to Tx=Rx: the transmit toggle only
  rig.Type("q");
  rig.Press(testing_keys::kEnter);
  k().optionDialogues.ChooseRit();
  // The transmit toggle only, then the status for the readout's base.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdToggleRitTx", "CmdReadStatus"}));
  EXPECT_EQ(k().clarifier.state(), RitState::Both);
  Fresh();
  k().clarifier.RitOff();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdToggleRitRx", "CmdToggleRitTx"}));
  EXPECT_EQ(k().clarifier.state(), RitState::Off);
}

// --- IF filters -------------------------------------------------------------------------

TEST_F(FunctionsTest, IfShiftAndWidthStopAtTheirLimits) {
  Send(WithParam(CmdSetIfShift, 30));
  Fresh();
  k().ifFilters.StepIfShift(false);
  EXPECT_EQ(MessageLine(), "ERROR - I.F. SHIFT IN UPPER LIMIT!");
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetIfShift"}));
  EXPECT_EQ(radio().ifShift(), 30);
  k().ifFilters.StepIfShift(true);
  EXPECT_EQ(radio().ifShift(), 29);
  Send(WithParam(CmdSetIfWidth, 0));
  Fresh();
  k().ifFilters.StepIfWidth(true);
  EXPECT_EQ(MessageLine(), "ERROR - I.F. WIDTH IN LOWER LIMIT!");
  EXPECT_EQ(radio().ifWidth(), 0);
  k().ifFilters.CentreIfFilters();
  EXPECT_EQ(radio().ifWidth(), 127);
  EXPECT_EQ(radio().ifShift(), 15);
}

// --- the filter models ------------------------------------------------------------------

// USB to LSB: twice the BFO, or the two AFSK tones. Leaving the model drops
// the AFSK variant and its step: back in the KELDRA model the BFO counts.
TEST_F(FunctionsTest, TheKeldraModelRetunesOnAModeChange) {
  struct Case {
    const char* name;
    void (*choose)(FilterModel&);
    int32_t shift;  // 10 Hz units
  } const cases[] = {
      {"KELDRA", [](FilterModel& f) { f.ToggleStandardFilters(); }, 140},
      {"AFSK",
       [](FilterModel& f) {
         f.ToggleStandardFilters();
         f.ToggleAfsk();
       },
       440},
      {"AFSK, standard, KELDRA again",
       [](FilterModel& f) {
         f.ToggleAfsk();
         f.ToggleStandardFilters();
         f.ToggleStandardFilters();
       },
       140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeldraRig fresh{kLinkRig};
    fresh.Captured();
    Keldra& kk = *fresh.k;
    c.choose(kk.filterModel);
    ASSERT_EQ(kk.filterModel.state.modeLock, ModeLock::Usb);
    const uint32_t before = fresh.sim->radio().operatingFreq();
    kk.modes.SetMode(ModeCode::Lsb);
    kk.filterModel.RetuneForMode();
    EXPECT_EQ(static_cast<int32_t>(fresh.sim->radio().operatingFreq() - before), c.shift);
    EXPECT_EQ(kk.filterModel.state.modeLock, ModeLock::Lsb);
    EXPECT_FALSE(kk.exchange.modeChanged);
  }
}

TEST_F(FunctionsTest, TheStandardModelDoesNotRetune) {
  const uint32_t before = radio().operatingFreq();
  k().modes.SetMode(ModeCode::Lsb);
  k().filterModel.RetuneForMode();
  EXPECT_EQ(radio().operatingFreq(), before);
  k().filterModel.ToggleStandardFilters();
  EXPECT_EQ(MessageLine(), "KELDRA Configuration...      Filters Realigned to LSB lock");
  k().window.ClearMessageLine();
  k().filterModel.ToggleStandardFilters();
  EXPECT_EQ(MessageLine(), "Standard FT-980 Filter Configuration...");
  EXPECT_EQ(k().filterModel.state.modeLock, ModeLock::None);
}

}  // namespace
}  // namespace keldra
