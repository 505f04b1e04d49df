#include "keldra/rigctld/server_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keldra/rigctld/dump_state.h"
#include "tests/testing/fake_rig_control.h"

namespace keldra::rigctld {
namespace {

using testing_session::FakeRigControl;
using Calls = std::vector<std::string>;

// 14.250 00 MHz USB on the HAM VFO, channel 1, clarifier off, receiving.
constexpr RigPicture kHam20m{.operatingFreq10Hz = 1425000};

struct Case {
  std::string line;
  std::string answer;
  Calls calls = {};
  RigPicture picture = kHam20m;
  Rprt setResult = Rprt::Ok;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    FakeRigControl rig;
    rig.picture = c.picture;
    rig.setResult = c.setResult;
    ServerSession session(rig);
    ServerSession::Reply reply = session.HandleLine(1, c.line, 0);
    EXPECT_EQ(reply.text, c.answer) << "line: \"" << c.line << "\"";
    EXPECT_FALSE(reply.close) << c.line;
    EXPECT_EQ(rig.calls, c.calls) << "line: \"" << c.line << "\"";
  }
}

TEST(ServerSession, GetsAnswerFromThePicture) {
  RunCases({
      {"f", "14250000\n"},
      {"\\get_freq", "14250000\n"},
      {"  f \t \r", "14250000\n"},
      {"f", "150000\n", {}, {.operatingFreq10Hz = 15000}},
      {"m", "USB\n2400\n"},
      {"\\get_mode", "USB\n2400\n"},
      {"m", "LSB\n2400\n", {}, {.operatingMode = ModeCode::Lsb}},
      {"m", "CW\n2400\n", {}, {.operatingMode = ModeCode::Cww}},
      {"m", "CW\n600\n", {}, {.operatingMode = ModeCode::Cwn}},
      {"m", "AM\n6000\n", {}, {.operatingMode = ModeCode::Amw}},
      {"m", "AM\n2400\n", {}, {.operatingMode = ModeCode::Amn}},
      {"m", "RTTY\n2400\n", {}, {.operatingMode = ModeCode::Fsk}},
      {"m", "FM\n12000\n", {}, {.operatingMode = ModeCode::Fm}},
      {"v", "VFOA\n"},
      {"\\get_vfo", "VFOB\n", {}, {.vfoBand = VfoBand::Gen}},
      {"v", "MEM\n", {}, {.selection = Selection::Mem}},
      {"v", "MEM\n", {}, {.selection = Selection::RxM}},  // receives on the memory
      {"v", "VFOB\n", {}, {.selection = Selection::RxV, .vfoBand = VfoBand::Gen}},
      {"t", "0\n"},
      {"\\get_ptt", "1\n", {}, {.transmitting = true}},
      {"s", "0\nVFOA\n"},
      {"s", "0\nMEM\n", {}, {.selection = Selection::Mem}},
      {"\\get_split_vfo", "1\nVFOB\n", {}, {.selection = Selection::RxM, .vfoBand = VfoBand::Gen}},
      {"s", "1\nMEM\n", {}, {.selection = Selection::RxV}},
      {"e", "7\n", {}, {.memoryChannel = 7}},
      {"\\get_mem", "16\n", {}, {.memoryChannel = 16}},
      {"j", "-150\n", {}, {.clarifierOffset10Hz = -15}},
      {"\\get_rit", "10000\n", {}, {.clarifierOffset10Hz = 1000}},
      {"\\chk_vfo", "0\n"},
      {"\\get_powerstat", "1\n"},
      {"\\get_lock_mode", "0\n"},
      {"\\dump_state", DumpState()},
  });
}

TEST(ServerSession, SetsGoToTheRadioInItsOwnTerms) {
  RunCases({
      {"F 7050000", "RPRT 0\n", {"SetFrequency 705000"}},
      {"\\set_freq 7050000.000000", "RPRT 0\n", {"SetFrequency 705000"}},
      {"F   +7.05e6  \r", "RPRT 0\n", {"SetFrequency 705000"}},
      {"F 7050004", "RPRT 0\n", {"SetFrequency 705000"}},
      {"F 7050005", "RPRT 0\n", {"SetFrequency 705001"}},
      // The program's own checks decide what the radio may take.
      {"F 100000", "RPRT -9\n", {"SetFrequency 10000"}, kHam20m, Rprt::Rejected},
      {"F 14250000", "RPRT -5\n", {"SetFrequency 1425000"}, kHam20m, Rprt::TimedOut},
      {"M USB 0", "RPRT 0\n", {"SetMode 1"}},
      {"\\set_mode LSB -1", "RPRT 0\n", {"SetMode 0"}},
      {"M CW 0", "RPRT 0\n", {"SetMode 2"}},
      {"M CW 500", "RPRT 0\n", {"SetMode 3"}},
      {"M CW 1500", "RPRT 0\n", {"SetMode 2"}},  // midway: the wide filter
      {"M CW 2700", "RPRT 0\n", {"SetMode 2"}},
      {"M AM", "RPRT 0\n", {"SetMode 4"}},
      {"M AM 2400", "RPRT 0\n", {"SetMode 5"}},
      {"M AM 9000", "RPRT 0\n", {"SetMode 4"}},
      {"M RTTY 0", "RPRT 0\n", {"SetMode 6"}},
      {"M FM 15000", "RPRT 0\n", {"SetMode 7"}},
      {"V VFOA", "RPRT 0\n", {"Select VFO HAM"}},
      {"\\set_vfo VFOB", "RPRT 0\n", {"Select VFO GEN"}},
      {"V MEM", "RPRT 0\n", {"Select MEM"}},
      {"T 1", "RPRT 0\n", {"SetPtt 1"}},
      {"\\set_ptt 3", "RPRT 0\n", {"SetPtt 1"}},
      {"T 0", "RPRT 0\n", {"SetPtt 0"}},
      {"S 1 VFOA", "RPRT 0\n", {"Select RxM HAM"}},
      {"\\set_split_vfo 1 VFOB", "RPRT 0\n", {"Select RxM GEN"}},
      {"S 1 MEM", "RPRT 0\n", {"Select RxV"}},
      {"S 0 VFOA", "RPRT 0\n", {"Select MEM"}, {.selection = Selection::RxM}},
      {"S 0 currVFO", "RPRT 0\n", {"Select VFO"}, {.selection = Selection::RxV}},
      {"S 0", "RPRT 0\n", {}},  // not split: nothing to do
      {"E 1", "RPRT 0\n", {"SetMemoryChannel 1"}},
      {"\\set_mem 16", "RPRT 0\n", {"SetMemoryChannel 16"}},
      {"J -150", "RPRT 0\n", {"SetClarifier -15"}},
      {"\\set_rit 10000", "RPRT 0\n", {"SetClarifier 1000"}},
      {"J 15", "RPRT 0\n", {"SetClarifier 2"}},
      {"J 0", "RPRT 0\n", {"SetClarifier 0"}},
  });
}

TEST(ServerSession, BadArgumentsAnswerInvalidParameterAndReachNothing) {
  const char* lines[] = {
      "F",         "F abc",  "F -1",     "F 1e12",   "F nan",      "F inf",       "F 7050000 VFOA",
      "F 0x10",    "f VFOA", "m 1",      "M",        "M PKTUSB 0", "M usb 0",     "M USB wide",
      "M USB 0 x", "V",      "V VFOC",   "V vfoa",   "T",          "T 4",         "T -1",
      "T on",      "S",      "S 2 VFOA", "S 1",      "S 1 VFOC",   "S x VFOA",    "E 0",
      "E 17",      "E one",  "J 10001",  "J -10001", "J 1.5",      "\\chk_vfo 1", "\\dump_state x",
      "q now",
  };
  std::vector<Case> cases;
  for (const char* line : lines) cases.push_back({line, "RPRT -1\n"});
  RunCases(cases);
}

TEST(ServerSession, UnknownCommandsAndGarbageAnswerNotImplemented) {
  RunCases({
      {"x", "RPRT -4\n"},
      {"ff", "RPRT -4\n"},
      {"F7050000", "RPRT -4\n"},
      {"\\", "RPRT -4\n"},
      {"\\F 7050000", "RPRT -4\n"},
      {"\\set_level AF 0.5", "RPRT -4\n"},
      {"\\dump_caps", "RPRT -4\n"},
      {"+f", "RPRT -4\n"},
      {std::string("\x01\xff\0f", 4), "RPRT -4\n"},
      {"", ""},
      {" \t \r", ""},
  });
}

TEST(ServerSession, AFailedReadAnswersItsError) {
  FakeRigControl rig;
  rig.readResult = Rprt::IoError;
  ServerSession session(rig);
  for (const char* line : {"f", "m", "v", "t", "s", "e", "j"}) {
    EXPECT_EQ(session.HandleLine(1, line, 0).text, "RPRT -6\n") << line;
  }
  // Split off must know the selection first.
  EXPECT_EQ(session.HandleLine(1, "S 0", 0).text, "RPRT -6\n");
  EXPECT_TRUE(rig.calls.empty());
}

TEST(ServerSession, QuitEndsTheConnectionWithoutAnAnswer) {
  FakeRigControl rig;
  ServerSession session(rig);
  for (const char* line : {"q", "Q", " q\r"}) {
    ServerSession::Reply reply = session.HandleLine(1, line, 0);
    EXPECT_TRUE(reply.close) << line;
    EXPECT_EQ(reply.text, "") << line;
  }
}

TEST(ServerSession, AwayFromTheMainLoopSetsAreRefusedAndGetsStillAnswer) {
  const char* sets[] = {"F 7050000", "M CW 500",          "V MEM", "T 1", "S 1 MEM", "S 0", "E 3",
                        "J 100",     "\\set_freq 7050000"};
  for (const char* line : sets) {
    FakeRigControl rig;
    rig.setsAllowed = false;
    rig.picture.selection = Selection::RxM;
    ServerSession session(rig);
    EXPECT_EQ(session.HandleLine(1, line, 0).text, "RPRT -9\n") << line;
    EXPECT_TRUE(rig.calls.empty()) << line;
    EXPECT_EQ(session.pttHolder(), std::nullopt) << line;
  }
  FakeRigControl rig;
  rig.setsAllowed = false;
  rig.picture = kHam20m;
  ServerSession session(rig);
  EXPECT_EQ(session.HandleLine(1, "f", 0).text, "14250000\n");
  EXPECT_EQ(session.HandleLine(1, "\\dump_state", 0).text, DumpState());
  // A bad argument is still a bad argument.
  EXPECT_EQ(session.HandleLine(1, "F abc", 0).text, "RPRT -1\n");
  // Unkeying is never refused.
  EXPECT_EQ(session.HandleLine(1, "T 0", 0).text, "RPRT 0\n");
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 0"}));
}

// --- PTT ----------------------------------------------------------------------

class PttTest : public ::testing::Test {
 protected:
  std::string Line(ClientId client, const char* line, int64_t nowMs = 0) {
    return session.HandleLine(client, line, nowMs).text;
  }
  FakeRigControl rig;
  ServerSession session{rig};
};

TEST_F(PttTest, OneClientHoldsPttAndAnyoneMayDropIt) {
  EXPECT_EQ(Line(1, "T 1"), "RPRT 0\n");
  EXPECT_EQ(session.pttHolder(), ClientId{1});
  EXPECT_EQ(Line(1, "T 1"), "RPRT 0\n");  // the holder may say it again
  EXPECT_EQ(Line(2, "T 1"), "RPRT -9\n");
  EXPECT_EQ(Line(2, "t"), "1\n");
  EXPECT_EQ(Line(2, "T 0"), "RPRT 0\n");
  EXPECT_EQ(session.pttHolder(), std::nullopt);
  EXPECT_EQ(Line(2, "T 1"), "RPRT 0\n");
  EXPECT_EQ(session.pttHolder(), ClientId{2});
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 1", "SetPtt 1", "SetPtt 0", "SetPtt 1"}));
}

TEST_F(PttTest, DropsWhenTheHoldersConnectionEnds) {
  Line(1, "T 1");
  session.ClientGone(2);
  EXPECT_TRUE(rig.picture.transmitting);
  session.ClientGone(1);
  EXPECT_FALSE(rig.picture.transmitting);
  EXPECT_EQ(session.pttHolder(), std::nullopt);
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 1", "SetPtt 0"}));
  // Even away from the main loop.
  rig.setsAllowed = true;
  Line(3, "T 1");
  rig.setsAllowed = false;
  session.ClientGone(3);
  EXPECT_FALSE(rig.picture.transmitting);
}

TEST_F(PttTest, DropsAtTheTimeLimitCountedFromTheFirstKeying) {
  Line(1, "T 1", 1000);
  Line(1, "T 1", 60000);  // keying again does not restart the limit
  session.Tick(120999);
  EXPECT_TRUE(rig.picture.transmitting);
  session.Tick(121000);
  EXPECT_FALSE(rig.picture.transmitting);
  EXPECT_EQ(session.pttHolder(), std::nullopt);
  // The limit caps the client: its T 1 is refused until it has let go
  // with T 0; another client may key meanwhile.
  EXPECT_EQ(Line(1, "T 1", 121500), "RPRT -9\n");
  EXPECT_FALSE(rig.picture.transmitting);
  EXPECT_EQ(Line(2, "T 1", 122000), "RPRT 0\n");
  EXPECT_EQ(Line(2, "T 0", 123000), "RPRT 0\n");
  EXPECT_EQ(Line(1, "T 1", 190000), "RPRT -9\n");
  EXPECT_EQ(Line(1, "T 0", 199000), "RPRT 0\n");
  // Keyed anew after its T 0, the count starts again; a line at the limit
  // finds the transmitter unkeyed.
  EXPECT_EQ(Line(1, "T 1", 200000), "RPRT 0\n");
  EXPECT_EQ(Line(1, "t", 319999), "1\n");
  EXPECT_EQ(Line(1, "t", 320000), "0\n");
  // A new connection starts with a clean sheet.
  session.ClientGone(1);
  EXPECT_EQ(Line(3, "T 1", 330000), "RPRT 0\n");
}

TEST(PttTimeLimit, IsTheSessionsToChoose) {
  FakeRigControl rig;
  ServerSession session(rig, 5000);
  session.HandleLine(1, "T 1", 0);
  session.Tick(4999);
  EXPECT_TRUE(rig.picture.transmitting);
  session.Tick(5000);
  EXPECT_FALSE(rig.picture.transmitting);
}

TEST_F(PttTest, TheOperatorTakingTheTransmitterTakesItFromTheClient) {
  Line(1, "T 1");
  session.OperatorTookPtt();
  rig.picture.transmitting = true;  // say the operator keyed it again with Tab
  session.ClientGone(1);
  session.Tick(1000000);
  EXPECT_TRUE(rig.picture.transmitting);
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 1"}));
  EXPECT_EQ(Line(2, "T 1"), "RPRT 0\n");
}

TEST_F(PttTest, ARefusedKeyingHoldsNothing) {
  rig.setResult = Rprt::Rejected;
  EXPECT_EQ(Line(1, "T 1"), "RPRT -9\n");
  EXPECT_EQ(session.pttHolder(), std::nullopt);
  rig.setResult = Rprt::Ok;
  rig.setsAllowed = false;
  EXPECT_EQ(Line(1, "T 1"), "RPRT -9\n");
  EXPECT_EQ(session.pttHolder(), std::nullopt);
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 1"}));
}

}  // namespace
}  // namespace keldra::rigctld
