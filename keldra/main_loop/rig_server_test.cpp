// Sessions of keldra serving network clients on 127.0.0.1: a client's set
// shows on the screen as a key's would and is refused where the key would
// be, PTT keys RTS as Tab does and drops with the client, the time limit
// and the operator, sets away from the main loop are refused, and gets
// read the radio when the status image is a second old.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "keldra/rigctld/dump_state.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/loopback_client.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
using testing_session::LoopbackClient;
namespace keys = testing_keys;

constexpr std::string_view kRtsMark = "\xE2\x86\x91RTS";  // ↑RTS

class RigClients : public ::testing::Test {
 protected:
  // keldra in its main loop, serving on a port the system picks.
  void Start(int pttLimitSeconds = rigctld::kDefaultPttLimitSeconds) {
    rigctld::ListenAddress anyPort;
    anyPort.port = 0;
    ASSERT_FALSE(session_.keldra().rigServer.Start(anyPort, pttLimitSeconds));
    session_.TypeStartUpKeys();
    session_.Run();
    ASSERT_TRUE(session_.keldra().exchange.inControl);
  }
  void SetUp() override { Start(); }

  uint16_t port() { return session_.keldra().rigServer.port(); }

  // The answer to a line: the program runs until it has come whole (the
  // lines it has), or for a generous while, for a test that fails.
  std::string Ask(LoopbackClient& client, std::string_view line, int lines = 1) {
    client.Send(std::string(line) + "\n");
    std::string answer;
    for (int turn = 0; turn < 50 && std::count(answer.begin(), answer.end(), '\n') < lines; ++turn) {
      session_.Run();
      answer += client.Receive(turn == 0 ? 0 : 5);
    }
    return answer;
  }

  // Runs the program until the server has seen the client go.
  void HangUp(LoopbackClient& client) {
    client.Close();
    session_.Run();
    session_.Run();
  }

  std::string FrequencyShown() { return session_.Text(1, 23, 11); }
  std::string VfoShown() { return session_.Text(20, 23, 9); }
  std::string ModeShown() { return session_.Text(20, 24, 9); }
  std::string RtsMark() { return session_.Text(65, 20, 4); }
  std::string Prompt() { return session_.Text(1, 25, 16); }
  ft980sim::Ft980& radio() { return session_.sim()->radio(); }

  KeldraSession session_;
};

TEST_F(RigClients, AClientsFrequencyShowsInTheFrequencyArea) {
  LoopbackClient client(port());
  ASSERT_TRUE(client.connected());
  EXPECT_EQ(Ask(client, "F 7050000"), "RPRT 0\n");
  EXPECT_EQ(radio().operatingFreq(), 705000u);
  EXPECT_EQ(FrequencyShown(), "  7.050.000");
  EXPECT_EQ(Ask(client, "f"), "7050000\n");
  // The band scale followed the radio to 40 m.
  EXPECT_NE(session_.Row(14).find("40 M"), std::string::npos) << session_.Row(14);
}

// Each set through its operation: the radio takes it, the screen shows it
// and the get reads it back.
TEST_F(RigClients, EachSetReachesTheRadioAndItsGetReadsItBack) {
  struct Case {
    const char* set;
    const char* get;
    int lines;
    const char* answer;
  };
  const Case cases[] = {
      {"M CW 500", "m", 2, "CW\n600\n"},
      {"\\set_mode USB 0", "m", 2, "USB\n2400\n"},
      {"V VFOB", "v", 1, "VFOB\n"},
      {"V VFOA", "v", 1, "VFOA\n"},
      {"J 500", "j", 1, "500\n"},
      {"J -120", "j", 1, "-120\n"},
      {"J 0", "j", 1, "0\n"},
      {"E 3", "e", 1, "3\n"},
      {"S 1 MEM", "s", 2, "1\nMEM\n"},
      {"S 0 VFOA", "s", 2, "0\nVFOA\n"},
      {"V MEM", "v", 1, "MEM\n"},
      {"V VFOA", "\\get_vfo", 1, "VFOA\n"},
  };
  LoopbackClient client(port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(Ask(client, c.set), "RPRT 0\n");
    EXPECT_EQ(Ask(client, c.get, c.lines), c.answer);
  }
  // What the last sets left, on the radio and on the screen.
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Vfo);
  EXPECT_TRUE(radio().hamVfoSelected());
  EXPECT_EQ(radio().memoryChannel(), 2);
  EXPECT_FALSE(radio().ritRx());
  EXPECT_EQ(VfoShown(), "Vfo > HAM");
  EXPECT_EQ(ModeShown(), "Mode> USB");
}

// A client's set-mode sends what the operator's typed mode sends: the mode
// command, whose 22-byte reply holds the mode, and no status read after it.
TEST_F(RigClients, SetModeSendsTheModeExchangeOnly) {
  LoopbackClient client(port());
  session_.sim()->ClearTranscript();
  EXPECT_EQ(Ask(client, "M LSB 0"), "RPRT 0\n");
  const std::vector<std::string> frames = testing_session::CommandNames(session_.sim()->transcript());
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), "CmdSetMode");
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "CmdReadStatus"), 0) << ::testing::PrintToString(frames);
  EXPECT_EQ(ModeShown(), "Mode> LSB");
}

TEST_F(RigClients, TheClarifierOffsetShowsInItsReadout) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "J 1230"), "RPRT 0\n");
  EXPECT_TRUE(radio().ritRx());
  EXPECT_EQ(radio().clarifierOffset10Hz(), 123);
  EXPECT_NE(session_.Row(22).find("RIT Rx> + 1230 Hz"), std::string::npos) << session_.Row(22);
}

// A frequency a key would be refused is refused: the radio is left where it
// was, and the message line says why.
TEST_F(RigClients, ARefusedFrequencyAnswersRejected) {
  struct Case {
    const char* name;
    const char* line;
    const char* message;
    bool sent;
  };
  const Case cases[] = {
      {"outside the amateur bands on the HAM VFO", "F 12000000", "ERROR - ", true},
      {"below the radio's 150 kHz", "F 100000", "Client Cmd refused: FT-980 receives from 150 KHz up", false},
  };
  LoopbackClient client(port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.sim()->ClearTranscript();
    EXPECT_EQ(Ask(client, c.line), "RPRT -9\n");
    EXPECT_EQ(radio().operatingFreq(), 1425000u);
    EXPECT_EQ(FrequencyShown(), " 14.250.000");
    EXPECT_EQ(session_.MessageLine().substr(0, std::string_view(c.message).size()), c.message);
    EXPECT_EQ(!session_.sim()->transcript().empty(), c.sent);
  }
}

TEST_F(RigClients, AFrequencyOutsideTheTabsIsRefusedAndTheRadioGoesBack) {
  // Tabs around 14.250 MHz, on in the radio.
  radio().SetTabLimits(1426000, 1424000);
  session_.Press(keys::Char(platform::ch::kCtrlT));
  session_.Run();
  ASSERT_TRUE(radio().tabsOn());
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "F 14300000"), "RPRT -9\n");
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
  EXPECT_EQ(session_.MessageLine().substr(0, 8), "ERROR - ");
  EXPECT_EQ(Ask(client, "F 14255000"), "RPRT 0\n");
  EXPECT_EQ(radio().operatingFreq(), 1425500u);
}

// Client T 1 keys RTS with its mark and the TX prompt, exactly as Tab does;
// the client's hang-up drops it.
TEST_F(RigClients, PttKeysAsTabDoesAndDropsWhenTheClientHangsUp) {
  auto client = std::make_unique<LoopbackClient>(port());
  Ask(*client, "t");
  session_.sim()->ClearTranscript();
  EXPECT_EQ(Ask(*client, "T 1"), "RPRT 0\n");
  EXPECT_TRUE(radio().transmitting());
  EXPECT_EQ(RtsMark(), kRtsMark);
  EXPECT_EQ(Prompt(), "  << TX CMD >>  ");
  EXPECT_EQ(Ask(*client, "t"), "1\n");
  HangUp(*client);
  EXPECT_FALSE(radio().transmitting());
  EXPECT_FALSE(session_.keldra().link.rtsHigh);
  EXPECT_EQ(RtsMark(), "    ");
  EXPECT_EQ(Prompt(), "COMMAND >       ");
  testing_session::ExpectGoldenTranscript("client_ptt_hang_up", session_.sim()->transcript());
}

TEST_F(RigClients, AClientTakesNoTransmitterTheOperatorKeyed) {
  session_.Press(keys::kTab);
  session_.Run();
  ASSERT_TRUE(radio().transmitting());
  {
    LoopbackClient client(port());
    EXPECT_EQ(Ask(client, "T 1"), "RPRT -9\n");
    HangUp(client);
  }
  EXPECT_TRUE(radio().transmitting());
}

// The operator's Tab takes the transmitter from the client: its hang-up
// no longer drops RTS once the operator has keyed it again.
TEST_F(RigClients, TheOperatorsTabTakesThePttFromTheClient) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "T 1"), "RPRT 0\n");
  session_.Press(keys::kTab);
  session_.Run();
  EXPECT_FALSE(radio().transmitting());
  session_.Press(keys::kTab);
  session_.Run();
  ASSERT_TRUE(radio().transmitting());
  HangUp(client);
  EXPECT_TRUE(radio().transmitting());
  EXPECT_EQ(RtsMark(), kRtsMark);
}

class RigClientsWithShortLimit : public RigClients {
 protected:
  static constexpr int kLimitSeconds = 5;
  void SetUp() override { Start(kLimitSeconds); }
};

// A client that keys and keeps its connection is dropped at the limit.
TEST_F(RigClientsWithShortLimit, PttDropsAfterTheTimeLimit) {
  LoopbackClient client(port());
  session_.sim()->ClearTranscript();
  EXPECT_EQ(Ask(client, "T 1"), "RPRT 0\n");
  ASSERT_TRUE(radio().transmitting());
  session_.Wait((kLimitSeconds + 1) * 1000);
  session_.Run();
  EXPECT_FALSE(radio().transmitting());
  EXPECT_EQ(RtsMark(), "    ");
  EXPECT_EQ(Ask(client, "t"), "0\n");
  int64_t onUs = -1, offUs = -1;
  for (const auto& entry : session_.sim()->transcript()) {
    if (entry.event.what == "RTS on") onUs = entry.atUs;
    if (entry.event.what == "RTS off") offUs = entry.atUs;
  }
  ASSERT_GE(onUs, 0);
  ASSERT_GE(offUs, 0);
  EXPECT_GE(offUs - onUs, kLimitSeconds * 1'000'000);
  EXPECT_LT(offUs - onUs, (kLimitSeconds + 1) * 1'000'000);
}

// Away from the main loop (here the Exit Options wait for a key) sets send
// nothing and answer RPRT -9; gets answer from the image; dropping PTT is
// never refused.
TEST_F(RigClients, SetsDuringAPopUpAreRefusedAndSendNothing) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "T 1"), "RPRT 0\n");
  session_.Press(keys::kAltX);
  session_.Run();
  ASSERT_NE(session_.Row(8).find("Exit Options"), std::string::npos);
  session_.sim()->ClearTranscript();
  EXPECT_EQ(Ask(client, "F 7050000"), "RPRT -9\n");
  EXPECT_EQ(Ask(client, "M LSB 0"), "RPRT -9\n");
  EXPECT_EQ(Ask(client, "f"), "14250000\n");
  EXPECT_EQ(Ask(client, "T 0"), "RPRT 0\n");
  EXPECT_FALSE(radio().transmitting());
  EXPECT_EQ(testing_session::CommandNames(session_.sim()->transcript()), std::vector<std::string>{});
  session_.Press(keys::kEsc);
  session_.Run();
  EXPECT_EQ(RtsMark(), "    ");
  EXPECT_EQ(Prompt(), "COMMAND >       ");
  EXPECT_EQ(Ask(client, "F 7050000"), "RPRT 0\n");
}

// A get answers from the status image while its last whole read is less
// than a second old, and reads the radio first when it is older: what the
// front panel did meanwhile shows then.
TEST_F(RigClients, GetsReadTheRadioOnceTheImageIsASecondOld) {
  LoopbackClient client(port());
  Ask(client, "f");  // a whole read now, if the image was old
  testing_session::FrontPanelCommand(radio(), WithFrequency(CmdSetFrequency, BcdFromUnits(1420000)));
  session_.sim()->ClearTranscript();
  EXPECT_EQ(Ask(client, "f"), "14250000\n");
  EXPECT_TRUE(session_.sim()->transcript().empty());
  session_.Wait(1000);
  session_.Run();
  EXPECT_EQ(Ask(client, "f"), "14200000\n");
  EXPECT_EQ(testing_session::CommandNames(session_.sim()->transcript()),
            std::vector<std::string>{"CmdReadStatus"});
  EXPECT_EQ(FrequencyShown(), " 14.200.000");
}

// Every way out drops RTS, a client's too: here the operator's Exit.
TEST_F(RigClients, TheProgramsEndDropsAClientsPtt) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "T 1"), "RPRT 0\n");
  session_.Press(keys::kAltX);
  session_.Press(keys::kEnter);
  session_.Run();
  ASSERT_TRUE(session_.exited());
  EXPECT_FALSE(radio().transmitting());
  EXPECT_FALSE(radio().extControl());
}

// --- what Hamlib's clients do ---------------------------------------------

// The lines of an answer to \dump_state.
int DumpStateLines() {
  const std::string text = rigctld::DumpState();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Exchanged {
  const char* line;
  const char* answer;  // nullptr: any answer of its lines
  int lines = 1;
};

// A Hamlib 4.5 client opening against a server in VFO mode, with the
// radio on the HAM VFO at 14.250 MHz USB, the GEN VFO at 10 MHz.
std::vector<Exchanged> HamlibOpen(const char* vfo, const char* freqA, const char* freqB, const char* mode) {
  return {
      {"\\chk_vfo", "CHKVFO 1\n"},
      {"\\dump_state", nullptr, DumpStateLines()},
      {"v", vfo},
      {"f VFOA", freqA},
      {"f VFOB", freqB},
      {"s currVFO", nullptr, 2},
      {"m currVFO", mode, 2},
      {"\\get_powerstat", "1\n"},
  };
}

class HamlibClients : public RigClients {
 protected:
  void Exchange(LoopbackClient& client, const std::vector<Exchanged>& lines) {
    for (const Exchanged& e : lines) {
      SCOPED_TRACE(e.line);
      const std::string answer = Ask(client, e.line, e.lines);
      if (e.answer) {
        EXPECT_EQ(answer, e.answer);
      }
    }
  }
  // What the radio was sent since the transcript was cleared, status reads
  // apart.
  std::vector<std::string> SentButReads() {
    std::vector<std::string> sent = testing_session::CommandNames(session_.sim()->transcript());
    std::erase(sent, "CmdReadStatus");
    return sent;
  }
};

// However the radio stands, a client's open reads it and selects nothing:
// the other VFO and the memory answer from the status block.
TEST_F(HamlibClients, AnOpenSelectsNothing) {
  struct Case {
    const char* where;
    const char* setUp;
    ft980sim::Selection selection;
    bool ham;
    std::vector<Exchanged> open;
  };
  const Case cases[] = {
      {"the HAM VFO", "V VFOA", ft980sim::Selection::Vfo, true,
       HamlibOpen("VFOA\n", "14250000\n", "10000000\n", "USB\n2400\n")},
      {"the GEN VFO", "V VFOB", ft980sim::Selection::Vfo, false,
       HamlibOpen("VFOB\n", "14250000\n", "10000000\n", nullptr)},
      {"a memory", "V MEM", ft980sim::Selection::Mem, false,
       HamlibOpen("MEM\n", "14250000\n", "10000000\n", nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    LoopbackClient setter(port());
    ASSERT_EQ(Ask(setter, c.setUp), "RPRT 0\n");
    // An image a second old: the open's first get reads the radio.
    session_.Wait(1000);
    session_.Run();
    session_.sim()->ClearTranscript();
    LoopbackClient client(port());
    Exchange(client, c.open);
    EXPECT_EQ(SentButReads(), std::vector<std::string>{});
    EXPECT_EQ(radio().selection(), c.selection);
    EXPECT_EQ(radio().hamVfoSelected(), c.ham);
  }
}

// While the operator transmits, a client opens, reads, and moves nothing.
TEST_F(HamlibClients, NoClientMovesATransmitter) {
  session_.Press(keys::kTab);
  session_.Run();
  ASSERT_TRUE(radio().transmitting());
  session_.sim()->ClearTranscript();
  LoopbackClient client(port());
  Exchange(client, HamlibOpen("VFOA\n", "14250000\n", "10000000\n", "USB\n2400\n"));
  Exchange(client, {
                       {"F VFOA 14074000", "RPRT -9\n"},
                       {"V VFOB", "RPRT -9\n"},
                       {"M currVFO LSB 0", "RPRT -9\n"},
                       {"J currVFO 500", "RPRT -9\n"},
                       {"E currVFO 3", "RPRT -9\n"},
                       {"S currVFO 1 MEM", "RPRT -9\n"},
                       {"t", "1\n"},
                   });
  EXPECT_EQ(SentButReads(), std::vector<std::string>{});
  EXPECT_TRUE(radio().transmitting());
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
  EXPECT_TRUE(radio().hamVfoSelected());
  // Received again, the radio is the clients' once more.
  session_.Press(keys::kTab);
  session_.Run();
  EXPECT_EQ(Ask(client, "F VFOA 14074000"), "RPRT 0\n");
}

// A "Fake It" over: the transmit frequency set just before PTT and put back
// after. A set naming the VFO in use goes out at once, with no read before
// it, so RTS follows the frequency within one exchange.
TEST_F(HamlibClients, AFakeItOverKeysRightAfterItsFrequency) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "F VFOA 14074000"), "RPRT 0\n");  // the image is a set old now
  session_.sim()->ClearTranscript();
  Exchange(client, {
                       {"F VFOA 14075000", "RPRT 0\n"},
                       {"T VFOA 1", "RPRT 0\n"},
                       {"T VFOA 0", "RPRT 0\n"},
                       {"F VFOA 14074000", "RPRT 0\n"},
                   });
  testing_session::ExpectGoldenTranscript("client_fake_it_over", session_.sim()->transcript());
}

// A split to the other VFO is refused and leaves the receiver where it is;
// a split to the memory receives on the VFO and transmits on the memory,
// and split off goes back to the VFO.
TEST_F(HamlibClients, SplitNeverMovesTheReceiver) {
  radio().SetChannel(0, {ft980sim::Mode::Lsb, true, 375000});
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "F VFOA 14074000"), "RPRT 0\n");
  session_.sim()->ClearTranscript();
  Exchange(client, {
                       {"S VFOA 1 VFOB", "RPRT -11\n"},
                       {"S VFOA 1 VFOA", "RPRT -11\n"},
                       {"I VFOB 14075500", "RPRT -11\n"},
                       {"X VFOB USB 2400", "RPRT -11\n"},
                   });
  EXPECT_EQ(testing_session::CommandNames(session_.sim()->transcript()), std::vector<std::string>{});
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Vfo);
  EXPECT_EQ(radio().operatingFreq(), 1407400u);
  Exchange(client, {
                       {"S currVFO 1 MEM", "RPRT 0\n"},
                       {"s currVFO", "1\nMEM\n", 2},
                       {"v", "VFOA\n"},
                       {"f currVFO", "14074000\n"},
                       {"i currVFO", "3750000\n"},
                       {"x currVFO", "LSB\n2400\n", 2},
                   });
  EXPECT_EQ(radio().selection(), ft980sim::Selection::RxV);
  EXPECT_EQ(Ask(client, "S currVFO 0 VFOA"), "RPRT 0\n");
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Vfo);
  EXPECT_EQ(radio().operatingFreq(), 1407400u);
}

// Hamlib means by a frequency the VFO's own, the clarifier's offset apart:
// a client sets and reads it with the clarifier on, which keeps its state
// and its offset.
TEST_F(HamlibClients, TheClarifierStaysApartFromTheFrequency) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "J currVFO 500"), "RPRT 0\n");
  ASSERT_EQ(radio().operatingFreq(), 1425050u);
  EXPECT_EQ(Ask(client, "f currVFO"), "14250000\n");
  session_.sim()->ClearTranscript();
  EXPECT_EQ(Ask(client, "F currVFO 14074000"), "RPRT 0\n");
  testing_session::ExpectGoldenTranscript("client_frequency_with_clarifier", session_.sim()->transcript());
  EXPECT_EQ(radio().hamVfoFreq(), 1407400u);
  EXPECT_TRUE(radio().ritRx());
  EXPECT_FALSE(radio().ritTx());
  EXPECT_EQ(radio().clarifierOffset10Hz(), 50);
  EXPECT_EQ(Ask(client, "f currVFO"), "14074000\n");
  EXPECT_EQ(Ask(client, "j currVFO"), "500\n");
  EXPECT_NE(session_.Row(22).find("RIT Rx> +  500 Hz"), std::string::npos) << session_.Row(22);
  // A frequency the HAM VFO refuses leaves frequency and clarifier as they
  // stood.
  EXPECT_EQ(Ask(client, "F currVFO 12000000"), "RPRT -9\n");
  EXPECT_EQ(radio().hamVfoFreq(), 1407400u);
  EXPECT_TRUE(radio().ritRx());
  EXPECT_EQ(radio().clarifierOffset10Hz(), 50);
  EXPECT_EQ(Ask(client, "f"), "14074000\n");
}

// The transmit clarifier keeps its offset too, and the receive frequency
// reads without it.
TEST_F(HamlibClients, TheTransmitClarifierKeepsItsOffset) {
  // On the front panel: the transmit clarifier, 300 Hz up.
  testing_session::FrontPanelCommand(radio(), CmdToggleRitTx);
  for (int step = 0; step < 3; ++step) testing_session::FrontPanelCommand(radio(), CmdStep100Up);
  ASSERT_TRUE(radio().ritTx());
  const int32_t offset = radio().clarifierOffset10Hz();
  ASSERT_EQ(offset, 30);
  LoopbackClient client(port());
  session_.Wait(1000);
  EXPECT_EQ(Ask(client, "f"), "14250000\n");
  EXPECT_EQ(Ask(client, "j"), "0\n");  // the receive clarifier is off
  EXPECT_EQ(Ask(client, "F 7050000"), "RPRT 0\n");
  EXPECT_EQ(radio().hamVfoFreq(), 705000u);
  EXPECT_TRUE(radio().ritTx());
  EXPECT_FALSE(radio().ritRx());
  EXPECT_EQ(radio().clarifierOffset10Hz(), offset);
  EXPECT_EQ(Ask(client, "f"), "7050000\n");
}

// Until keldra has taken control of the radio, it knows nothing of it: a
// get is refused rather than answered with what the image does not hold.
TEST(RigServerBeforeControl, GetsAreRefusedUntilTheRadioWasRead) {
  KeldraSession session;
  rigctld::ListenAddress anyPort;
  anyPort.port = 0;
  ASSERT_FALSE(session.keldra().rigServer.Start(anyPort, rigctld::kDefaultPttLimitSeconds));
  session.Run();  // the title screen waits for its key
  LoopbackClient client(session.keldra().rigServer.port());
  auto ask = [&](std::string_view line) {
    client.Send(std::string(line) + "\n");
    std::string answer;
    for (int turn = 0; turn < 50 && answer.find('\n') == std::string::npos; ++turn) {
      session.Run();
      answer += client.Receive(turn == 0 ? 0 : 5);
    }
    return answer;
  };
  for (const char* line : {"f", "m", "v", "s", "e", "j", "f VFOB", "i"})
    EXPECT_EQ(ask(line), "RPRT -9\n") << line;
  EXPECT_EQ(ask("\\chk_vfo"), "CHKVFO 1\n");
  session.TypeStartUpKeys();
  session.Run();
  ASSERT_TRUE(session.keldra().exchange.inControl);
  EXPECT_EQ(ask("f"), "14250000\n");
}

// The moments the transmit line went up and down, in virtual ms.
struct RtsEdges {
  std::vector<int64_t> onMs;
  std::vector<int64_t> offMs;
};
RtsEdges RtsEdgesOf(const std::vector<ft980sim::SimLine::TranscriptEntry>& transcript) {
  RtsEdges edges;
  for (const auto& entry : transcript) {
    if (entry.event.what == "RTS on") edges.onMs.push_back(entry.atUs / 1000);
    if (entry.event.what == "RTS off") edges.offMs.push_back(entry.atUs / 1000);
  }
  return edges;
}

size_t CountOf(const std::vector<std::string>& names, std::string_view name) {
  return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

// Receiving on the VFO and transmitting on the memory (RxV): the
// clarifier's offset is the receive side's, keyed or not. It reads back as
// set while the transmitter is keyed, a J then takes no more steps than
// the move needs (or is refused before anything is sent), and the time
// limit drops the line when it is due.
TEST_F(RigClientsWithShortLimit, AClarifierSplitOnTheMemoryIsTheReceiveSidesWhileKeyed) {
  LoopbackClient client(port());
  EXPECT_EQ(Ask(client, "S 1 MEM"), "RPRT 0\n");
  ASSERT_EQ(radio().selection(), ft980sim::Selection::RxV);
  EXPECT_EQ(Ask(client, "J 100"), "RPRT 0\n");
  EXPECT_EQ(Ask(client, "T 1"), "RPRT 0\n");
  ASSERT_TRUE(radio().transmitting());
  session_.Wait(1000);  // the status image is a second old: the get reads
  session_.Run();
  EXPECT_EQ(Ask(client, "j"), "100\n");
  session_.sim()->ClearTranscript();
  const std::string answer = Ask(client, "J 200");
  const std::vector<std::string> names = testing_session::CommandNames(session_.sim()->transcript());
  const size_t steps = CountOf(names, "CmdStep100Up") + CountOf(names, "CmdStep100Down") +
                       CountOf(names, "CmdStep10Up") + CountOf(names, "CmdStep10Down");
  if (answer == "RPRT 0\n") {
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(radio().clarifierOffset10Hz(), 20);
  } else {
    EXPECT_EQ(answer, "RPRT -9\n");
    EXPECT_TRUE(names.empty());
  }
  session_.Wait((kLimitSeconds + 1) * 1000);
  session_.Run();
  EXPECT_FALSE(radio().transmitting());
}

TEST_F(RigClients, AJBeyondTheRadiosRangeIsRefusedBeforeAnythingIsSent) {
  LoopbackClient client(port());
  for (const char* line : {"J 10010", "J -10010", "J -100000", "J 12410000"}) {
    SCOPED_TRACE(line);
    session_.sim()->ClearTranscript();
    EXPECT_EQ(Ask(client, line), "RPRT -1\n");
    EXPECT_TRUE(testing_session::CommandNames(session_.sim()->transcript()).empty());
  }
}

// A client sends a batch of clarifier moves; the operator's Tab two
// seconds in keys the transmitter within one exchange, ends the move under
// way, and the rest of the batch finds the transmitter keyed: nothing of
// it is carried out, and the Tab is never replayed later.
TEST_F(RigClientsWithShortLimit, ATabDuringAClientsBatchIsActedOnAtOnceAndNeverLater) {
  LoopbackClient client(port());
  session_.sim()->ClearTranscript();
  const int64_t startMs = session_.machine().NowMs();
  session_.host().PressAt(session_.machine().clock(), startMs + 2000, keys::kTab);
  std::string batch;
  for (int i = 0; i < 3; ++i) batch += "J 5000\nJ -5000\n";
  const std::string answers = Ask(client, batch, 6);
  EXPECT_EQ(answers, "RPRT -9\nRPRT -9\nRPRT -9\nRPRT -9\nRPRT -9\nRPRT -9\n");
  const RtsEdges edges = RtsEdgesOf(session_.sim()->transcript());
  ASSERT_EQ(edges.onMs.size(), 1u) << "keyed once, by the operator";
  EXPECT_GE(edges.onMs[0], startMs + 2000);
  EXPECT_LE(edges.onMs[0], startMs + 2000 + 400) << "within one exchange of the Tab";
  EXPECT_TRUE(edges.offMs.empty());
  EXPECT_TRUE(radio().transmitting());
  const std::vector<std::string> names = testing_session::CommandNames(session_.sim()->transcript());
  EXPECT_LT(std::count(names.begin(), names.end(), "CmdStep100Up"), 50) << "the move ended at the Tab";
}

// Two clients' lines are taken in turn: the second client's frequency goes
// out after the first client's first mode, not after all of them.
TEST_F(RigClients, ClientsAreServedInTurn) {
  LoopbackClient first(port());
  LoopbackClient second(port());
  Ask(first, "f");
  Ask(second, "f");
  session_.sim()->ClearTranscript();
  first.Send("M CW 0\nM USB 0\nM CW 0\nM USB 0\n");
  EXPECT_EQ(Ask(second, "F 14200000"), "RPRT 0\n");
  std::string answers;
  for (int turn = 0; turn < 50 && std::count(answers.begin(), answers.end(), '\n') < 4; ++turn) {
    session_.Run();
    answers += first.Receive(turn == 0 ? 0 : 5);
  }
  EXPECT_EQ(answers, "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n");
  const std::vector<std::string> names = testing_session::CommandNames(session_.sim()->transcript());
  const auto frequency = std::find(names.begin(), names.end(), "CmdSetFrequency");
  ASSERT_NE(frequency, names.end());
  const auto modes = [&](auto from, auto to) {
    return std::count_if(from, to, [](const std::string& name) { return name == "CmdSetMode"; });
  };
  EXPECT_EQ(modes(names.begin(), frequency), 1) << "one line of the first client before it";
  EXPECT_EQ(modes(frequency, names.end()), 3);
}

// Another client's sets between the clarifier's turns do not hold it
// still: each of its turns makes a step, reading the radio first when
// something else talked to it.
TEST_F(RigClients, TheClarifiersStepsGoOnBetweenAnotherClientsSets) {
  LoopbackClient stepper(port());
  LoopbackClient other(port());
  Ask(stepper, "f");
  Ask(other, "f");
  session_.sim()->ClearTranscript();
  std::string modes;
  for (int i = 0; i < 6; ++i) modes += "M CW 0\nM USB 0\n";
  other.Send(modes);
  EXPECT_EQ(Ask(stepper, "J 500"), "RPRT 0\n");
  EXPECT_EQ(radio().clarifierOffset10Hz(), 50);
  std::string answers;
  for (int turn = 0; turn < 50 && std::count(answers.begin(), answers.end(), '\n') < 12; ++turn) {
    session_.Run();
    answers += other.Receive(turn == 0 ? 0 : 5);
  }
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 12);
  const std::vector<std::string> names = testing_session::CommandNames(session_.sim()->transcript());
  const auto lastStep = std::find(names.rbegin(), names.rend(), "CmdStep100Up");
  const auto lastMode = std::find(names.rbegin(), names.rend(), "CmdSetMode");
  ASSERT_NE(lastStep, names.rend());
  EXPECT_GT(lastStep.base() - names.begin(), 0);
  EXPECT_LT(lastStep.base(), lastMode.base()) << "the steps were done before the other client's last set";
}

// A frequency set with the clarifier on rebuilds the offset one step a
// turn, as J does: another client's sets are served between its steps, and
// the set answers once the offset stands again.
TEST_F(RigClients, AFrequencySetWithTheClarifierOnStepsInTurns) {
  LoopbackClient setter(port());
  LoopbackClient other(port());
  EXPECT_EQ(Ask(setter, "J 2000"), "RPRT 0\n");
  Ask(other, "f");
  session_.sim()->ClearTranscript();
  std::string modes;
  for (int i = 0; i < 4; ++i) modes += "M CW 0\nM USB 0\n";
  other.Send(modes);
  EXPECT_EQ(Ask(setter, "F 14200000"), "RPRT 0\n");
  EXPECT_EQ(radio().clarifierOffset10Hz(), 200);
  const std::vector<std::string> names = testing_session::CommandNames(session_.sim()->transcript());
  const auto firstStep = std::find(names.begin(), names.end(), "CmdStep100Up");
  const auto lastStep = std::find(names.rbegin(), names.rend(), "CmdStep100Up");
  ASSERT_NE(firstStep, names.end());
  EXPECT_NE(std::find(firstStep, lastStep.base(), "CmdSetMode"), lastStep.base())
      << "the other client's sets came between the steps: " << ::testing::PrintToString(names);
}

// Stopped or in the shell, the program cannot watch: what a client sent
// meanwhile is answered when it is read, its sets refused, and it is
// never carried out.
TEST_F(RigClients, ALineThatCameWhileTheProgramCouldNotWatchIsRefused) {
  LoopbackClient client(port());
  Ask(client, "f");
  session_.sim()->ClearTranscript();
  client.Send("T 1\nF 7050000\nf\n");
  // What a stop and a shell do to the lines, before the program looks.
  session_.machine().DropKeyLines();
  EXPECT_EQ(Ask(client, "", 3), "RPRT -9\nRPRT -9\n14250000\n");
  EXPECT_FALSE(radio().transmitting());
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
  EXPECT_TRUE(RtsEdgesOf(session_.sim()->transcript()).onMs.empty());
  // Lines sent afterwards are served again.
  EXPECT_EQ(Ask(client, "F 7050000"), "RPRT 0\n");
}

// A real shell run from the Exit Options: a client that keys while it runs
// is answered RPRT -9 once the shell has ended, and the transmitter stays
// down.
TEST_F(RigClients, AKeyingSentDuringTheShellIsRefusedAfterIt) {
  if (system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  testing_session::WorkingDirectory dir;
  const std::string answer = (dir.path() / "answer").string();
  // The shell starts a client in the background that sends T 1 and writes
  // down what it is answered; the shell ends once the line has gone out.
  const std::string script = "#!/bin/bash\n(exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(port()) +
                             "; printf 'T 1\\n' >&3; touch " + answer + ".sent; head -n 1 <&3 > " + answer +
                             ".part; mv " + answer + ".part " + answer + ") &\nwhile [ ! -e " + answer +
                             ".sent ]; do sleep 0.01; done\nsleep 0.1\n";
  const std::string shell = (dir.path() / "shell.sh").string();
  dir.Write("shell.sh", script);
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  setenv("COMSPEC", shell.c_str(), 1);
  session_.sim()->ClearTranscript();
  session_.Press(keys::kAltX);
  session_.Press(keys::Char('X'));
  session_.Run();
  unsetenv("COMSPEC");
  ASSERT_EQ(session_.shellRuns(), 1);
  std::string got;
  for (int turn = 0; turn < 200 && got.empty(); ++turn) {
    session_.Wait(10);
    session_.Run();
    got = dir.Read("answer");
    if (got.empty()) usleep(10000);
  }
  EXPECT_EQ(got, "RPRT -9\n");
  EXPECT_FALSE(radio().transmitting());
  EXPECT_TRUE(RtsEdgesOf(session_.sim()->transcript()).onMs.empty());
}

// A client that sends T 1 and closes at once is not there when the line
// is served: the transmitter never goes up for it, and its gets are
// answered all the same.
TEST_F(RigClients, AKeyingLeftBehindByAClosedClientIsNotCarriedOut) {
  session_.sim()->ClearTranscript();
  {
    LoopbackClient client(port());
    client.Send("T 1\nF 7050000\n");
    client.Close();
  }
  session_.Run();
  session_.Run();
  EXPECT_TRUE(RtsEdgesOf(session_.sim()->transcript()).onMs.empty());
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
}

// The limit caps the client, not one keying: a client that sends T 1 every
// half second keeps the transmitter no longer than the limit, and keys
// again only after its T 0.
TEST_F(RigClientsWithShortLimit, ThePttLimitCapsTheClientUntilItsT0) {
  LoopbackClient client(port());
  session_.sim()->ClearTranscript();
  const int64_t startMs = session_.machine().NowMs();
  std::string answers;
  for (int i = 0; i < 24; ++i) {
    answers += Ask(client, "T 1");
    session_.Wait(500);
    session_.Run();
  }
  EXPECT_EQ(answers.substr(0, 7), "RPRT 0\n");
  EXPECT_NE(answers.find("RPRT -9\n"), std::string::npos);
  EXPECT_EQ(answers.substr(answers.size() - 8), "RPRT -9\n");
  RtsEdges edges = RtsEdgesOf(session_.sim()->transcript());
  ASSERT_EQ(edges.onMs.size(), 1u);
  ASSERT_EQ(edges.offMs.size(), 1u);
  EXPECT_LE(edges.offMs[0] - startMs, (kLimitSeconds + 1) * 1000);
  EXPECT_EQ(Ask(client, "T 0"), "RPRT 0\n");
  EXPECT_EQ(Ask(client, "T 1"), "RPRT 0\n");
  EXPECT_TRUE(radio().transmitting());
}

TEST(RigServer, APortInUseIsAClearError) {
  KeldraSession first;
  rigctld::ListenAddress anyPort;
  anyPort.port = 0;
  ASSERT_FALSE(first.keldra().rigServer.Start(anyPort, rigctld::kDefaultPttLimitSeconds));
  KeldraSession second;
  rigctld::ListenAddress taken = anyPort;
  taken.port = first.keldra().rigServer.port();
  const std::optional<std::string> error =
      second.keldra().rigServer.Start(taken, rigctld::kDefaultPttLimitSeconds);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error,
            "cannot listen on 127.0.0.1:" + std::to_string(taken.port) + ": the port is already in use");
  EXPECT_EQ(second.keldra().rigServer.ListeningNote(), "");
  EXPECT_EQ(first.keldra().rigServer.ListeningNote(),
            "Network control on 127.0.0.1:" + std::to_string(taken.port));
}

}  // namespace
}  // namespace keldra
