// Bringing the link up and down against the simulated FT-980: the capture
// and release transcripts, the port dialog, the "COMM=" statement, the key
// lines, the watchdog TUNE, the indicator and the AGC calibration screen.
#include "keldra/link/link.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::kLinkRigWithoutRadio;
using testing_session::kScriptSpent;
using testing_session::Trimmed;
using Frames = std::vector<std::string>;

std::string MessageLine(const KeldraRig& rig) {
  return rig.Text(20, 25, 61);
}

TEST(Capture, FreeRadioIsProbedThenCaptured) {
  KeldraRig rig{kLinkRig};
  rig.k->link.commPort = 1;
  rig.k->link.BringUpLink();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus", "CmdToggleExtControl", "CmdReadStatus"}));
  EXPECT_TRUE(rig.k->link.portOpen);
  EXPECT_TRUE(rig.k->exchange.inControl);
  EXPECT_FALSE(rig.k->link.foundInExtControl);
  EXPECT_FALSE(rig.k->activity.quietMessages);
  EXPECT_TRUE(rig.sim->radio().extControl());
  EXPECT_EQ(Trimmed(MessageLine(rig)), "FT-980  C A P T U R E D - KELDRA Now In Control -");
  SavedSetup status{};
  rig.k->radio.TakeSnapshot(status);
  EXPECT_EQ(rig.k->setups.savedSetup, status);
  EXPECT_EQ(rig.k->setups.setupA, status);
  EXPECT_EQ(rig.k->setups.setupB, status);
  // The line is 4800 baud 8N2 with the transmitter unkeyed.
  const platform::LineSettings line = rig.machine.UartOf(1)->Settings();
  EXPECT_EQ(line.baud, 4800);
  EXPECT_EQ(line.stopBits, 2);
  const platform::ModemOutputs out = rig.machine.UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out1);
  EXPECT_TRUE(out.out2);
  EXPECT_EQ(rig.Text(65, 22, 5), "COM 1");
}

TEST(Capture, RadioLeftCapturedIsNotToggled) {
  KeldraRig rig{kLinkRig};
  rig.sim->radio().SetExtControl(true);
  rig.k->link.commPort = 1;
  rig.k->link.BringUpLink();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdReadStatus", "CmdReadStatus"}));
  EXPECT_TRUE(rig.k->exchange.inControl);
  EXPECT_TRUE(rig.k->link.foundInExtControl);
  EXPECT_TRUE(rig.sim->radio().extControl());
  EXPECT_EQ(Trimmed(MessageLine(rig)), "FT-980  C A P T U R E D - Radio previously in EXT control...");
}

TEST(Capture, SilentRadioEndsWithCommunicationFailure) {
  KeldraRig rig{kLinkRigWithoutRadio};  // nothing on COM1 at all
  rig.k->link.commPort = 1;
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.BringUpLink(); }), platform::kExitFailure);
  EXPECT_NE(rig.Screen().find("COMMUNICATION FAILED"), std::string::npos);
}

TEST(Release, HandsControlBackAndDropsTheLines) {
  KeldraRig rig{kLinkRig};
  rig.k->link.commPort = 1;
  rig.k->link.BringUpLink();
  rig.k->link.ToggleKeyLine(KeyLine::Dtr);
  rig.ClearTranscript();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.ReleaseControl(); }), 0);
  EXPECT_EQ(rig.Frames(), (Frames{"CmdToggleExtControl"}));
  EXPECT_FALSE(rig.sim->radio().extControl());
  const platform::ModemOutputs out = rig.machine.UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out1 || out.out2);
  EXPECT_FALSE(rig.k->async.IsOpen(1)) << "the termination path closed the port";
}

TEST(Release, WithoutControlSendsNothingButDropsTheLines) {
  KeldraRig rig{kLinkRig};
  rig.OpenCom1();
  rig.k->async.SetRts(1, true);
  rig.k->async.SetDtr(1, true);
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.ReleaseControl(); }), 0);
  EXPECT_TRUE(rig.Frames().empty());
  const platform::ModemOutputs out = rig.machine.UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out1 || out.out2);
}

// --- the port dialog -----------------------------------------------------------

// Rows of the dialog's inner window (columns 26-54 from row 5).
std::vector<std::string> DialogRows(const KeldraRig& rig) {
  std::vector<std::string> rows;
  for (int row = 5; row <= 11; ++row) rows.push_back(Trimmed(rig.Text(26, row, 29)));
  return rows;
}

TEST(PortDialog, OnlyCom3Present) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.AttachSimulator(3);
  rig.Type("124x");
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.ChoosePort(); }), kScriptSpent);
  EXPECT_EQ(DialogRows(rig), (std::vector<std::string>{" 1 (COM1 Not Available)", " 2 (COM2 Not Available)",
                                                       " 3) COM3", " 4 (COM4 Not Available)", "",
                                                       "Pick Communications Port...", "ESC To Abort"}));
  EXPECT_EQ(rig.Attr(26, 5), 0x60) << "the port choice is black on brown (Box2)";
  EXPECT_EQ(rig.host.bells, 1) << "1, 2 and 4 are ignored without a sound, x rings";

  KeldraRig again{kLinkRigWithoutRadio};
  again.AttachSimulator(3);
  again.Type("1243");
  again.k->link.ChoosePort();
  EXPECT_EQ(again.k->link.commPort, 3);
  EXPECT_TRUE(again.k->link.portOpen);
  EXPECT_FALSE(again.k->link.linkFailed);
  EXPECT_EQ(again.host.bells, 0);
  EXPECT_EQ(again.k->popups.OpenSmallPopups() + again.k->popups.OpenLargePopups(), 0);
  EXPECT_EQ(again.machine.UartOf(3)->Settings().baud, 4800);
}

TEST(PortDialog, PortsManagedExternally) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.AttachSimulator(1);
  rig.AttachSimulator(2);
  // The BIOS counts both ports, but no UART answers at their addresses.
  rig.machine.bus.Unmap(rig.machine.UartOf(1));
  rig.machine.bus.Unmap(rig.machine.UartOf(2));
  rig.Type("34");
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.ChoosePort(); }), kScriptSpent);
  EXPECT_TRUE(rig.k->link.portsExternal);
  EXPECT_EQ(DialogRows(rig), (std::vector<std::string>{" 1) COM1", " 2) COM2", " 3 (COM3 Not Available)",
                                                       " 4 (COM4 Not Available)", "",
                                                       "Ports Managed Externally!!", "ESC To Abort"}));
  EXPECT_EQ(rig.k->link.commPort, 0);
  EXPECT_EQ(rig.host.bells, 0);

  KeldraRig again{kLinkRigWithoutRadio};
  again.AttachSimulator(1);
  again.AttachSimulator(2);
  again.machine.bus.Unmap(again.machine.UartOf(1));
  again.machine.bus.Unmap(again.machine.UartOf(2));
  again.Type("32");
  again.k->link.ChoosePort();
  EXPECT_EQ(again.k->link.commPort, 2);
  EXPECT_TRUE(again.k->link.portOpen);
}

TEST(PortDialog, EnterTakesCom1AndEscGivesUp) {
  KeldraRig rig{kLinkRig};
  rig.Press(testing_keys::kEnter);
  rig.k->link.ChoosePort();
  EXPECT_EQ(rig.k->link.commPort, 1);
  EXPECT_TRUE(rig.k->link.portOpen);

  KeldraRig esc{kLinkRig};
  esc.Press(testing_keys::kEsc);
  esc.k->link.ChoosePort();
  EXPECT_TRUE(esc.k->link.linkFailed);
  EXPECT_FALSE(esc.k->link.portOpen);
  EXPECT_EQ(esc.k->popups.OpenSmallPopups() + esc.k->popups.OpenLargePopups(), 0);
}

TEST(PortDialog, NoSerialPortsAtAll) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.Type("q");
  rig.k->link.ChoosePort();
  EXPECT_TRUE(rig.k->link.linkFailed);
  EXPECT_EQ(rig.host.bells, 2);

  KeldraRig d{kLinkRigWithoutRadio};
  d.Type("d");
  EXPECT_EQ(d.ExitCodeOf([&] { d.k->link.ChoosePort(); }), kScriptSpent);
  EXPECT_FALSE(d.k->link.linkFailed) << "D goes on to the dialog";
  std::string dialog;
  for (const auto& row : DialogRows(d)) dialog += row + "|";
  EXPECT_NE(dialog.find("NO SERIAL PORTS DETECTED!!!"), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("ESC To Abort"), std::string::npos) << dialog;
}

// --- COMM= -------------------------------------------------------------------------

TEST(CommStatement, BadValuesStopTheProgram) {
  for (std::string_view value : {"5", "0", "X"}) {
    SCOPED_TRACE(value);
    KeldraRig rig{kLinkRig};
    // The screen as it stands while the key is awaited: a window of its
    // own, every line in it.
    std::vector<std::string> rows;
    rig.host.OnTestsTurn([&](platform::Machine&) {
      for (int row = 6; row <= 11; ++row) rows.push_back(Trimmed(rig.Text(19, row, 44)));
      rig.Type(" ");
    });
    EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.ApplyCommStatement(value); }), platform::kExitFailure);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "   HOLD IT!");
    EXPECT_EQ(rows[1], "   THERE'S A BAD \"COMM=\" STATEMENT");
    EXPECT_EQ(rows[2], "   Attempting Port: " + std::string(value) + " ??");
    EXPECT_EQ(rows[3], "   IN THE .CFG FILE! Go back and rewrite!");
    EXPECT_EQ(rows[4], "  STD BY TO EXIT PGM");
    EXPECT_EQ(rows[5], " <Press any key to continue>");
    EXPECT_EQ(rig.host.bells, 1);
    EXPECT_TRUE(rig.host.Spent()) << "a key was waited for";
    EXPECT_FALSE(rig.k->link.portOpen);
  }
}

TEST(CommStatement, GoodValueOpensThePort) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.AttachSimulator(2);
  rig.k->link.ApplyCommStatement("2");
  EXPECT_EQ(rig.k->link.commPort, 2);
  EXPECT_TRUE(rig.k->link.portOpen);
  EXPECT_TRUE(rig.k->async.IsOpen(2));
}

// --- key lines -----------------------------------------------------------------------

TEST(KeyLines, TabTwiceLeavesRtsLowAndTheIndicatorBlank) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->link.TuneToggle();
  EXPECT_TRUE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_TRUE(rig.sim->radio().transmitting());
  EXPECT_TRUE(rig.k->radio.transmitting);
  EXPECT_EQ(rig.Text(65, 20, 4), "\x18RTS");
  rig.k->link.TuneToggle();
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_FALSE(rig.sim->radio().transmitting());
  EXPECT_FALSE(rig.k->radio.transmitting);
  EXPECT_FALSE(rig.k->link.rtsHigh);
  EXPECT_EQ(rig.Text(65, 20, 4), "    ");
  // Off split, each toggle sends the operating frequency again.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetFrequency", "CmdSetFrequency"}));
  EXPECT_EQ(rig.k->keys.lastKey, 0);
}

TEST(KeyLines, DtrToggleShowsAtColumnNine) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->link.ToggleKeyLine(KeyLine::Dtr);
  EXPECT_TRUE(rig.machine.UartOf(1)->Outputs().dtr);
  EXPECT_EQ(rig.Text(73, 20, 4),
            "\x18"
            "DTR");
  rig.k->link.ToggleKeyLine(KeyLine::Dtr);
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().dtr);
  EXPECT_EQ(rig.Text(73, 20, 4), "    ");
  EXPECT_TRUE(rig.Frames().empty());
}

TEST(KeyLines, WatchdogOfOneSecondTimesOut) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->link.watchdogSeconds = 1;
  const ModeCode mode = rig.k->radio.operatingMode();
  const int64_t start = rig.machine.NowMs();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.WatchdogTune(); }), -1);
  EXPECT_LT(rig.machine.NowMs() - start, 5000);
  EXPECT_EQ(Trimmed(rig.Text(20, 1, 61)), "WatchDog Timer T I M E  O U T - RTS Keyline low...");
  EXPECT_EQ(rig.host.bells, 1);
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetMode", "CmdSetFrequency", "CmdSetMode", "CmdSetFrequency"}));
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_FALSE(rig.sim->radio().transmitting());
  EXPECT_EQ(rig.k->radio.operatingMode(), mode);
  EXPECT_EQ(static_cast<uint8_t>(rig.sim->radio().operatingMode()), static_cast<uint8_t>(mode));
}

TEST(KeyLines, WatchdogKeyStopsTheCountdown) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.Type("k");
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.WatchdogTune(); }), -1);
  EXPECT_TRUE(rig.host.Spent());
  EXPECT_EQ(rig.Text(20, 1, 8), "        ") << "no time-out";
  // The timer line is gone whole, for the prompt to be drawn again.
  EXPECT_EQ(rig.Text(1, 25, 80), std::string(80, ' '));
  EXPECT_FALSE(rig.sim->radio().transmitting());
}

// A stop and continue in the middle of the countdown: the machine dropped
// RTS, the radio no longer transmits, and the countdown ends with it; the
// mode comes back and RTS stays low.
TEST(KeyLines, WatchdogEndsWhenRtsWasDropped) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  const ModeCode mode = rig.k->radio.operatingMode();
  rig.Wait(3000);
  bool dropped = false;
  rig.host.OnTestsTurn([&](platform::Machine& m) {
    if (dropped) return;
    dropped = true;
    m.DropKeyLines();
  });
  const int64_t start = rig.machine.NowMs();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.WatchdogTune(); }), -1);
  EXPECT_TRUE(dropped);
  EXPECT_LT(rig.machine.NowMs() - start, 5000) << "no counting on after the drop";
  EXPECT_EQ(rig.Text(20, 1, 8), "        ") << "no time-out";
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetMode", "CmdSetFrequency", "CmdSetMode"}));
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_FALSE(rig.k->link.rtsHigh);
  EXPECT_FALSE(rig.k->radio.transmitting);
  EXPECT_EQ(rig.Text(65, 20, 4), "    ");
  EXPECT_EQ(rig.k->radio.operatingMode(), mode);
}

TEST(KeyLines, WatchdogRefusedInSplit) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->exchange.SendAndRead(CmdSelectRxM);
  rig.ClearTranscript();
  rig.k->link.WatchdogTune();
  EXPECT_TRUE(rig.Frames().empty());
  EXPECT_NE(MessageLine(rig).find("Not Available While In Split Operation"), std::string::npos);
}

TEST(TxMonitor, RightShiftTunesToTheTransmitFrequencyWhileHeld) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->exchange.SendAndRead(CmdSelectRxM);  // receive on the memory, transmit on the VFO
  rig.k->exchange.SendAndRead(CmdReadStatus);
  const Bcd4Freq receive = rig.k->radio.operatingFreq();
  const Bcd4Freq transmit =
      rig.k->radio.vfoHamSelected ? rig.k->radio.hamVfoFreq() : rig.k->radio.genVfoFreq();
  ASSERT_NE(receive, transmit);
  rig.ClearTranscript();
  rig.machine.keyboard.rightShiftDown = true;
  rig.Wait(300);
  rig.RightShift(false);
  rig.k->link.MonitorTxWhileKeyDown();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetFrequency", "CmdSetFrequency"}));
  // The first frame carries the transmit frequency, least significant pair first.
  EXPECT_EQ(rig.sim->transcript().front().event.bytes,
            (std::vector<uint8_t>{transmit[3], transmit[2], transmit[1], transmit[0], 0x08}));
  EXPECT_EQ(rig.k->radio.operatingFreq(), receive);
  EXPECT_EQ(Trimmed(MessageLine(rig)), "");
}

TEST(TxMonitor, NothingOffSplit) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.machine.keyboard.rightShiftDown = true;
  rig.k->link.MonitorTxWhileKeyDown();
  EXPECT_TRUE(rig.Frames().empty());
}

// --- indicator and AGC screen ---------------------------------------------------------

TEST(Indicator, BlocksShowPortAndRadio) {
  KeldraRig rig{kLinkRig};
  rig.k->link.DrawLinkIndicator();
  EXPECT_EQ(rig.Text(65, 22, 5), "COM? ");
  rig.k->link.commPort = 2;
  rig.k->link.DrawLinkIndicator();
  EXPECT_EQ(rig.Text(65, 22, 5), "COM 2");
  EXPECT_EQ(rig.Text(65, 23, 5), " PC  ");
  EXPECT_EQ(rig.Text(73, 23, 8), " FT980  ");
  EXPECT_EQ(rig.Text(65, 24, 5), "     ");
  const uint8_t box2 = rig.Attr(65, 22);
  for (int row = 22; row <= 24; ++row) {
    EXPECT_EQ(rig.Attr(69, row), box2);
    EXPECT_EQ(rig.Attr(80, row), box2);
  }
  EXPECT_EQ(box2, 0x60) << "box pair 2 is black on yellow";
}

TEST(AgcCalibration, ShowsTheSignalLineAndLeavesOnEsc) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.sim->radio().SetSignals(ft980sim::SignalSchedule({rig.sim->radio().operatingFreq()}));
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.CalibrateAgc(); }), kScriptSpent);
  // Popup 2-79 x 2-21, shrunk inner window from column 4, row 4.
  EXPECT_EQ(Trimmed(rig.Text(4, 4, 74)),
            "Adjust FT-980 and/or AGC interface circuit for change of this display.");
  EXPECT_EQ(Trimmed(rig.Text(4, 5, 74)), "[COM 1]");
  EXPECT_EQ(Trimmed(rig.Text(4, 6, 74)), " For 25 pin connectors");
  EXPECT_EQ(Trimmed(rig.Text(4, 13, 74)), " For 9 pin connectors");
  EXPECT_EQ(Trimmed(rig.Text(35, 11, 42)), "\"SIGNAL DETECTED\" - CTS PIN IS HIGH (+)");
  EXPECT_EQ(rig.Char(4 + kCts25PinColumn - 1, 4 + kCts25PinRow - 1), 15);
  EXPECT_EQ(rig.Char(4 + kCts9PinColumn - 1, 4 + kCts9PinRow - 1), 15);
  EXPECT_TRUE(rig.k->link.signalDetected);
  EXPECT_EQ(Trimmed(MessageLine(rig)), "ESC to exit");

  KeldraRig low{kLinkRig};
  low.Captured();
  low.Press(testing_keys::kEsc);
  low.k->link.CalibrateAgc();
  EXPECT_FALSE(low.k->link.signalDetected);
  EXPECT_EQ(low.k->popups.OpenSmallPopups() + low.k->popups.OpenLargePopups(), 0);
  EXPECT_EQ(Trimmed(MessageLine(low)), "");
}

TEST(AgcCalibration, PinMarkersStandOnPins) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  const int64_t start = rig.machine.NowMs();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->link.CalibrateAgc(); }), kScriptSpent);
  // The alarm (6 x 60 ms) and one chirp of 200 Hz and its octave (600 ms).
  EXPECT_EQ(rig.machine.NowMs() - start, 960);
  EXPECT_EQ(rig.Attr(4, 4), 0x07) << "interface calibration is grey on black (Box1)";
  EXPECT_EQ(rig.Char(4 + kCts25PinColumn - 1, 4 + kCts25PinRow - 1), 'o');
  EXPECT_EQ(rig.Char(4 + kCts9PinColumn - 1, 4 + kCts9PinRow - 1), 'o');
  EXPECT_EQ(Trimmed(rig.Text(35, 11, 42)), "          CTS PIN IS LOW (-)");
  EXPECT_FALSE(rig.k->link.signalDetected);
}

TEST(Frequency, DisplayForm) {
  EXPECT_EQ(FreqDisplayText(BcdFromFreqText("1425000")), "14.250.000");
  EXPECT_EQ(FreqDisplayText(BcdFromFreqText("0705000")), " 7.050.000");
  EXPECT_EQ(FreqDisplayText(BcdFromFreqText("2999999")), "29.999.990");
}

// --- the whole program -----------------------------------------------------------------

namespace whole_program {

using testing_session::KeldraSession;

TEST(LinkSession, StartUpCapturesAndEnterReleases) {
  KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  ASSERT_FALSE(session.exited());
  Keldra& k = session.keldra();
  EXPECT_TRUE(k.exchange.inControl);
  EXPECT_TRUE(session.sim()->radio().extControl());
  EXPECT_EQ(session.Text(65, 22, 5), "COM 1");

  session.Press(testing_keys::kTab);
  session.Run();
  EXPECT_TRUE(session.sim()->radio().transmitting());
  session.Press(testing_keys::kTab);
  session.Run();
  EXPECT_FALSE(session.sim()->radio().transmitting());
  EXPECT_EQ(session.Text(65, 20, 4), "    ");

  session.Press(testing_keys::kAltX);
  session.Press(testing_keys::kEnter);
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_FALSE(session.sim()->radio().extControl());
  const platform::ModemOutputs out = session.machine().UartOf(1)->Outputs();
  EXPECT_FALSE(out.rts || out.dtr || out.out2);
}

}  // namespace whole_program
}  // namespace
}  // namespace keldra

namespace keldra {
namespace {

// Opening the port sets the line up with RTS and DTR low all the way: a
// pulse of RTS would key the transmitter.
TEST(OpenLink, NeverRaisesTheKeyLines) {
  testing_session::KeldraRig rig{testing_session::kLinkRig};
  rig.OpenCom1();
  for (const auto& entry : rig.sim->transcript()) {
    EXPECT_NE(entry.event.what, "RTS on");
    EXPECT_NE(entry.event.what, "DTR on");
  }
  EXPECT_TRUE(rig.k->link.portOpen);
}

}  // namespace
}  // namespace keldra
