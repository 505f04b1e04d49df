/*
 * Sends protocol lines to a ServerSession that works a fake radio, and checks both ends: the text
 * the client gets back and the calls that reached the radio. The tables give each row its own
 * radio and session, so a row depends on no other. The PTT tests keep one session over several
 * lines and clients, because the holder, the time of keying and the timed-out clients live in it.
 * Time is a number passed with each call, so no test has to wait for a limit.
 */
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

// 14.250 00 MHz USB on the HAM VFO, the GEN VFO at 9.500 00 MHz (its mode
// not in the status block while the HAM VFO is in use), the working memory
// at 3.750 00 MHz LSB on channel 1; clarifier off, receiving.
RigPicture Station() {
  // The three frequencies differ, so an answer shows which side it came from. They are in 10 Hz
  // units: 1425000 is answered as 14250000 Hz. The selection, band, channel and clarifier keep
  // RigPicture's defaults.
  RigPicture picture;
  picture.side(VfoName::VfoA) = {1425000, ModeCode::Usb};
  picture.side(VfoName::VfoB) = {950000, std::nullopt};
  picture.side(VfoName::Mem) = {375000, ModeCode::Lsb};
  return picture;
}

// Applies the change to a fresh station and returns it by value, so one row's change cannot show
// in another's.
template <typename Change>
RigPicture Station(Change change) {
  RigPicture picture = Station();
  change(picture);
  return picture;
}

// Moves the station to another selection or band and keeps the rule that only the VFO in use has a
// known mode. On GEN the HAM side loses its mode and the GEN side gets AMW, which is why "m VFOB"
// then answers AM 6000 and "m Main" answers RPRT -11.
RigPicture On(Selection selection, VfoBand band = VfoBand::Ham) {
  return Station([&](RigPicture& p) {
    p.selection = selection;
    p.vfoBand = band;
    if (band == VfoBand::Gen) {
      p.side(VfoName::VfoA).mode.reset();
      p.side(VfoName::VfoB).mode = ModeCode::Amw;
    }
  });
}

// Changing VFOA's mode is enough, because the station receives on the HAM VFO and a plain "m"
// answers for that side.
RigPicture ReceivingIn(ModeCode mode) {
  return Station([&](RigPicture& p) { p.side(VfoName::VfoA).mode = mode; });
}

RigPicture Transmitting() {
  return Station([](RigPicture& p) { p.transmitting = true; });
}

// The defaults are part of what a row claims: one that leaves out the calls demands that no set
// reached the radio. setResult is what the fake radio answers to a set, so a row can check that
// the radio's own error comes back to the client.
struct Case {
  std::string line;
  std::string answer;
  Calls calls = {};
  RigPicture picture = Station();
  Rprt setResult = Rprt::Ok;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The session holds a reference to the radio, so the radio is declared first and outlives it.
    // A new pair for each row also keeps a PTT hold from reaching the next one.
    FakeRigControl rig;
    rig.picture = c.picture;
    rig.setResult = c.setResult;
    ServerSession session(rig);
    ServerSession::Reply reply = session.HandleLine(1, c.line, 0);
    EXPECT_EQ(reply.text, c.answer) << "line: \"" << c.line << "\"";
    // A plain "q" therefore cannot be a row here. "q now" can, because the argument count is
    // checked before the quit is carried out.
    EXPECT_FALSE(reply.close) << c.line;
    EXPECT_EQ(rig.calls, c.calls) << "line: \"" << c.line << "\"";
  }
}

TEST(ServerSession, GetsAnswerFromThePicture) {
  // Without a VFO word a get answers for the side the radio receives on: the memory on MEM and
  // RxM, otherwise the VFO in use. The split rows turn this round for the transmit side: RxM with
  // GEN answers VFOB, and RxV answers MEM. The clarifier goes from 10 Hz units to hertz, so -15 is
  // answered as -150.
  RunCases({
      {"f", "14250000\n"},
      {"\\get_freq", "14250000\n"},
      {"  f \t \r", "14250000\n"},
      {"f", "9500000\n", {}, On(Selection::Vfo, VfoBand::Gen)},
      {"f", "3750000\n", {}, On(Selection::Mem)},
      {"f", "3750000\n", {}, On(Selection::RxM)},  // receives on the memory
      {"m", "USB\n2400\n"},
      {"\\get_mode", "USB\n2400\n"},
      {"m", "LSB\n2400\n", {}, ReceivingIn(ModeCode::Lsb)},
      {"m", "CW\n2400\n", {}, ReceivingIn(ModeCode::Cww)},
      {"m", "CW\n600\n", {}, ReceivingIn(ModeCode::Cwn)},
      {"m", "AM\n6000\n", {}, ReceivingIn(ModeCode::Amw)},
      {"m", "AM\n2400\n", {}, ReceivingIn(ModeCode::Amn)},
      {"m", "RTTY\n2400\n", {}, ReceivingIn(ModeCode::Fsk)},
      {"m", "FM\n12000\n", {}, ReceivingIn(ModeCode::Fm)},
      {"m", "LSB\n2400\n", {}, On(Selection::Mem)},
      {"v", "VFOA\n"},
      {"\\get_vfo", "VFOB\n", {}, On(Selection::Vfo, VfoBand::Gen)},
      {"v", "MEM\n", {}, On(Selection::Mem)},
      {"v", "MEM\n", {}, On(Selection::RxM)},
      {"v", "VFOB\n", {}, On(Selection::RxV, VfoBand::Gen)},
      {"t", "0\n"},
      {"\\get_ptt", "1\n", {}, Transmitting()},
      {"s", "0\nVFOA\n"},
      {"s", "0\nMEM\n", {}, On(Selection::Mem)},
      {"\\get_split_vfo", "1\nVFOB\n", {}, On(Selection::RxM, VfoBand::Gen)},
      {"s", "1\nMEM\n", {}, On(Selection::RxV)},
      {"e", "7\n", {}, Station([](RigPicture& p) { p.memoryChannel = 7; })},
      {"\\get_mem", "16\n", {}, Station([](RigPicture& p) { p.memoryChannel = 16; })},
      {"j", "-150\n", {}, Station([](RigPicture& p) { p.clarifierOffset10Hz = -15; })},
      {"\\get_rit", "10000\n", {}, Station([](RigPicture& p) { p.clarifierOffset10Hz = 1000; })},
      // The transmit side: the receive side itself while not split.
      {"i", "14250000\n"},
      {"x", "USB\n2400\n"},
      {"\\get_split_freq", "3750000\n", {}, On(Selection::RxV)},
      {"x", "LSB\n2400\n", {}, On(Selection::RxV)},
      {"i", "14250000\n", {}, On(Selection::RxM)},
      {"\\chk_vfo", "CHKVFO 1\n"},
      {"\\get_powerstat", "1\n"},
      {"\\get_lock_mode", "0\n"},
      {"\\dump_state", DumpState()},
  });
}

// A client in VFO mode names a side before the arguments; the status block
// answers for every side, and nothing is asked of the radio.
TEST(ServerSession, VfoAddressedGetsAnswerFromTheStatusBlock) {
  // For "f" and "m" the word chooses the side; TX means the transmit side, which is the memory on
  // RxV. For the other gets it is accepted but changes nothing: "v VFOA" still names the receive
  // side, and "i VFOA" on RxV still answers the memory's 3750000, because "i" and "x" report the
  // transmit side.
  RunCases({
      {"f VFOA", "14250000\n"},
      {"f VFOB", "9500000\n"},
      {"f Main", "14250000\n"},
      {"f Sub", "9500000\n"},
      {"f MEM", "3750000\n"},
      {"f currVFO", "14250000\n"},
      {"\\get_freq VFOB", "9500000\n"},
      {"f VFOA", "14250000\n", {}, On(Selection::Mem)},
      {"f currVFO", "3750000\n", {}, On(Selection::Mem)},
      {"f VFO", "9500000\n", {}, On(Selection::Mem, VfoBand::Gen)},  // the VFO in use
      {"f TX", "3750000\n", {}, On(Selection::RxV)},
      {"m VFOA", "USB\n2400\n"},
      {"m MEM", "LSB\n2400\n"},
      {"m VFOB", "AM\n6000\n", {}, On(Selection::Vfo, VfoBand::Gen)},
      // The block holds the mode of the VFO in use only.
      {"m VFOB", "RPRT -11\n"},
      {"m Main", "RPRT -11\n", {}, On(Selection::Vfo, VfoBand::Gen)},
      {"v VFOA", "VFOA\n"},
      {"t VFOA", "0\n"},
      {"s VFOA", "0\nVFOA\n"},
      {"e currVFO", "1\n"},
      {"j VFOA", "0\n"},
      {"i VFOA", "3750000\n", {}, On(Selection::RxV)},
      {"x VFOB", "LSB\n2400\n", {}, On(Selection::RxV)},
  });
}

TEST(ServerSession, SetsGoToTheRadioInItsOwnTerms) {
  // Hertz round to the nearest 10 Hz, halves away from zero: 7050004 gives 705000 and 7050005
  // gives 705001, and likewise "J 15" gives 2. 999999994 rounds down to 99999999, the last
  // frequency that fits eight digits. For CW, 500 Hz is nearer to 600 than to 2400 and picks code
  // 3, while 1500 is 900 away from both and picks the wide code 2. "V VFOA" on RxV is sent
  // although the band is already HAM, because the selection differs. In "V currVFO VFOB" the first
  // word is the VFO-mode prefix and the second the argument.
  RunCases({
      {"F 7050000", "RPRT 0\n", {"SetFrequency 705000"}},
      {"\\set_freq 7050000.000000", "RPRT 0\n", {"SetFrequency 705000"}},
      {"F   +7.05e6  \r", "RPRT 0\n", {"SetFrequency 705000"}},
      {"F 7050004", "RPRT 0\n", {"SetFrequency 705000"}},
      {"F 7050005", "RPRT 0\n", {"SetFrequency 705001"}},
      {"F 999999994", "RPRT 0\n", {"SetFrequency 99999999"}},
      // The program's own checks decide what the radio may take.
      {"F 100000", "RPRT -9\n", {"SetFrequency 10000"}, Station(), Rprt::Rejected},
      {"F 14250000", "RPRT -5\n", {"SetFrequency 1425000"}, Station(), Rprt::TimedOut},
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
      {"V VFOA", "RPRT 0\n", {"Select VFO HAM"}, On(Selection::Mem)},
      {"\\set_vfo VFOB", "RPRT 0\n", {"Select VFO GEN"}},
      {"V Sub", "RPRT 0\n", {"Select VFO GEN"}},
      {"V MEM", "RPRT 0\n", {"Select MEM"}},
      {"V VFO", "RPRT 0\n", {"Select VFO"}, On(Selection::Mem, VfoBand::Gen)},
      {"V VFOA", "RPRT 0\n", {"Select VFO HAM"}, On(Selection::RxV)},
      // Where the radio stands already nothing is sent.
      {"V VFOA", "RPRT 0\n"},
      {"V Main", "RPRT 0\n"},
      {"V VFO", "RPRT 0\n"},
      {"V currVFO", "RPRT 0\n", {}, On(Selection::Mem)},
      {"V MEM", "RPRT 0\n", {}, On(Selection::Mem)},
      {"V currVFO VFOB", "RPRT 0\n", {"Select VFO GEN"}},
      {"T 1", "RPRT 0\n", {"SetPtt 1"}},
      {"\\set_ptt 3", "RPRT 0\n", {"SetPtt 1"}},
      {"T 0", "RPRT 0\n", {"SetPtt 0"}},
      {"T VFOA 1", "RPRT 0\n", {"SetPtt 1"}},
      {"E 1", "RPRT 0\n", {"SetMemoryChannel 1"}},
      {"\\set_mem 16", "RPRT 0\n", {"SetMemoryChannel 16"}},
      {"E currVFO 3", "RPRT 0\n", {"SetMemoryChannel 3"}},
      {"J -150", "RPRT 0\n", {"SetClarifier -15"}},
      {"\\set_rit 10000", "RPRT 0\n", {"SetClarifier 1000"}},
      {"J 15", "RPRT 0\n", {"SetClarifier 2"}},
      {"J 0", "RPRT 0\n", {"SetClarifier 0"}},
      {"J VFOA 100", "RPRT 0\n", {"SetClarifier 10"}},
      {"\\set_powerstat 1", "RPRT 0\n"},
      {"\\set_powerstat 0", "RPRT -11\n"},
      {"\\set_powerstat 2", "RPRT -11\n"},
  });
}

// A set acts on the side the radio receives on: a VFO word naming it, or
// currVFO, is as none; one naming another side would take a switch.
TEST(ServerSession, ASetAddressedToAnotherSideIsNotAvailable) {
  // The word is resolved against the picture and compared with the receive side, so the same word
  // passes or fails with the selection: "F VFOA" is accepted on the VFO and refused on MEM. The
  // rows that answer RPRT -11 list no calls, so the refusal must come before the radio is asked to
  // set anything.
  RunCases({
      {"F VFOA 14074000", "RPRT 0\n", {"SetFrequency 1407400"}},
      {"F currVFO 14074000", "RPRT 0\n", {"SetFrequency 1407400"}},
      {"F Main 14074000", "RPRT 0\n", {"SetFrequency 1407400"}},
      {"F MEM 3700000", "RPRT 0\n", {"SetFrequency 370000"}, On(Selection::Mem)},
      {"F VFOB 7050000", "RPRT -11\n"},
      {"F MEM 7050000", "RPRT -11\n"},
      {"F VFOA 7050000", "RPRT -11\n", {}, On(Selection::Mem)},
      {"M VFOA USB 0", "RPRT 0\n", {"SetMode 1"}},
      {"M VFOB USB 0", "RPRT -11\n"},
      {"M VFOB LSB", "RPRT 0\n", {"SetMode 0"}, On(Selection::Vfo, VfoBand::Gen)},
  });
}

// The radio transmits on the memory while it receives on the VFO (RxV),
// and on no other VFO: a split to a VFO is not available and never moves
// the receiver.
TEST(ServerSession, SplitIsReceiveOnTheVfoTransmitOnTheMemory) {
  // Split on is accepted only with MEM as the transmit side and the receiver on the VFO; on RxV it
  // already holds and nothing is sent. VFOA and VFOB are refused by name, while VFO is first
  // resolved to the VFO in use and then refused as not being the memory. For split off the
  // transmit word must be valid but has no effect. A VFO word before the 0 or 1 is accepted and
  // does not change the outcome.
  RunCases({
      {"S 1 VFOB", "RPRT -11\n"},
      {"S 1 VFOA", "RPRT -11\n"},
      {"S VFOA 1 VFOB", "RPRT -11\n"},
      {"\\set_split_vfo 1 Sub", "RPRT -11\n"},
      {"S 1 VFOA", "RPRT -11\n", {}, On(Selection::Mem)},
      {"S 1 VFO", "RPRT -11\n", {}, On(Selection::Mem)},
      {"S 1 MEM", "RPRT 0\n", {"Select RxV"}},
      {"S VFOA 1 MEM", "RPRT 0\n", {"Select RxV"}},
      {"S 1 MEM", "RPRT 0\n", {}, On(Selection::RxV)},
      // Receiving on the memory, transmitting on it is no split.
      {"S 1 MEM", "RPRT -11\n", {}, On(Selection::Mem)},
      {"S 1 MEM", "RPRT -11\n", {}, On(Selection::RxM)},
      // Off keeps the side receiving.
      {"S 0 VFOA", "RPRT 0\n", {"Select MEM"}, On(Selection::RxM)},
      {"S 0 currVFO", "RPRT 0\n", {"Select VFO"}, On(Selection::RxV)},
      {"S VFOA 0 VFOA", "RPRT 0\n", {"Select VFO"}, On(Selection::RxV)},
      {"S 0", "RPRT 0\n"},  // not split: nothing to do
      // No transmit side of its own to set.
      {"I 14076000", "RPRT -11\n"},
      {"I VFOB 14076000", "RPRT -11\n"},
      {"\\set_split_freq 14076000", "RPRT -11\n", {}, On(Selection::RxV)},
      {"X USB 0", "RPRT -11\n"},
      {"X VFOB USB 2400", "RPRT -11\n"},
  });
}

// While anyone transmits, a client moves nothing: every set but PTT is
// refused before anything is sent; gets answer.
TEST(ServerSession, WhileTheTransmitterIsKeyedOnlyPttIsSet) {
  // "S 1 VFOB" would answer RPRT -11 on an unkeyed radio. RPRT -9 here shows that the keyed check
  // comes before the operation's own checks. "\set_powerstat 1" is refused as well, although it
  // sends nothing even when allowed.
  const char* sets[] = {"F 7050000",
                        "F VFOA 7050000",
                        "M LSB 0",
                        "V VFOB",
                        "V MEM",
                        "S 1 MEM",
                        "S 0",
                        "S 1 VFOB",
                        "E 3",
                        "J 100",
                        "\\set_freq 14074000",
                        "\\set_powerstat 1"};
  for (const char* line : sets) {
    FakeRigControl rig;
    // On RxV several of these lines, such as "S 0" and "V VFOB", would send a Select if the radio
    // were not keyed, so an empty call list proves the refusal.
    rig.picture = On(Selection::RxV);
    rig.picture.transmitting = true;
    ServerSession session(rig);
    EXPECT_EQ(session.HandleLine(1, line, 0).text, "RPRT -9\n") << line;
    EXPECT_TRUE(rig.calls.empty()) << line;
  }
  RunCases({
      {"f", "14250000\n", {}, Transmitting()},
      {"t", "1\n", {}, Transmitting()},
      {"T 0", "RPRT 0\n", {"SetPtt 0"}, Transmitting()},
  });
}

TEST(ServerSession, TheExtendedFormsAnswerWithTheirNames) {
  // The separator ends the header and each value, but the RPRT line ends in a newline whichever
  // separator was used. The header repeats the VFO word and the arguments as the client sent them,
  // even when they are refused. A failed command has no values, so RPRT follows the header
  // directly. Values without an item name, as in chk_vfo and dump_state, stand alone.
  RunCases({
      {"+f", "get_freq:\nFrequency: 14250000\nRPRT 0\n"},
      {"+\\get_freq", "get_freq:\nFrequency: 14250000\nRPRT 0\n"},
      {"+f VFOB", "get_freq: VFOB\nFrequency: 9500000\nRPRT 0\n"},
      {";f", "get_freq:;Frequency: 14250000;RPRT 0\n"},
      {"|m", "get_mode:|Mode: USB|Passband: 2400|RPRT 0\n"},
      {",s", "get_split_vfo:,Split: 0,TX VFO: VFOA,RPRT 0\n"},
      {"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
      {"+t", "get_ptt:\nPTT: 0\nRPRT 0\n"},
      {"+e", "get_mem:\nMemory#: 1\nRPRT 0\n"},
      {"+j", "get_rit:\nRIT: 0\nRPRT 0\n"},
      {"+i", "get_split_freq:\nTX Frequency: 14250000\nRPRT 0\n"},
      {"+x", "get_split_mode:\nTX Mode: USB\nTX Passband: 2400\nRPRT 0\n"},
      {"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
      {"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
      {"+\\chk_vfo", "chk_vfo:\nCHKVFO 1\nRPRT 0\n"},
      {"+F 7050000", "set_freq: 7050000\nRPRT 0\n", {"SetFrequency 705000"}},
      {"+F VFOA 7050000", "set_freq: VFOA 7050000\nRPRT 0\n", {"SetFrequency 705000"}},
      {";\\set_mode USB 0", "set_mode: USB 0;RPRT 0\n", {"SetMode 1"}},
      {"+V VFOB", "set_vfo: VFOB\nRPRT 0\n", {"Select VFO GEN"}},
      {"+S 1 VFOB", "set_split_vfo: 1 VFOB\nRPRT -11\n"},
      {"+F abc", "set_freq: abc\nRPRT -1\n"},
      {"+m VFOB", "get_mode: VFOB\nRPRT -11\n"},
      {"+\\dump_state", "dump_state:\n" + DumpState() + "RPRT 0\n"},
  });
}

TEST(ServerSession, BadArgumentsAnswerInvalidParameterAndReachNothing) {
  // Several lines sit just past a limit: 999999995 Hz would round up to nine digits, "T 4" is one
  // above the last keying form, and 10001 Hz is one past the clarifier's 10 kHz. 1e20 and 1e30
  // must be refused before the rounding, whose result would not fit the integer. In "S VFOA 1" the
  // word is taken as the VFO-mode prefix, which leaves split on without a transmit VFO. Names are
  // case-sensitive, so "usb" and "vfoa" are refused.
  const char* lines[] = {
      "F",
      "F abc",
      "F -1",
      "F 1e12",
      "F 1e20",
      "F 1e30",
      "F 999999995",
      "F nan",
      "F inf",
      "F 7050000 VFOA",
      "F VFOA",
      "F 0x10",
      "f VFOC",
      "f VFOA VFOB",
      "m 1",
      "M",
      "M PKTUSB 0",
      "M usb 0",
      "M USB wide",
      "M USB 0 x",
      "M VFOA",
      "V",
      "V VFOC",
      "V vfoa",
      "T",
      "T 4",
      "T -1",
      "T on",
      "S",
      "S 2 VFOA",
      "S 1",
      "S 1 VFOC",
      "S x VFOA",
      "S VFOA 1",
      "E 0",
      "E 17",
      "E one",
      "J 10001",
      "J -10001",
      "J 1.5",
      "I",
      "X",
      "\\chk_vfo 1",
      "\\dump_state x",
      "\\set_powerstat 3",
      "\\set_powerstat on",
      "q now",
  };
  std::vector<Case> cases;
  // The calls are left empty, so each row also demands that nothing reached the radio.
  for (const char* line : lines) cases.push_back({line, "RPRT -1\n"});
  RunCases(cases);
}

TEST(ServerSession, UnknownCommandsAndGarbageAnswerNotImplemented) {
  // A short command needs a space before its argument, and a backslash takes long names only, so
  // "F7050000" and "\F" are unknown. The row of raw bytes gives its length because it holds a zero
  // byte, at which a plain C string would end. Blank lines get no answer at all, not even an
  // error.
  RunCases({
      {"x1", "RPRT -4\n"},
      {"ff", "RPRT -4\n"},
      {"F7050000", "RPRT -4\n"},
      {"\\", "RPRT -4\n"},
      {"\\F 7050000", "RPRT -4\n"},
      {"\\set_level AF 0.5", "RPRT -4\n"},
      {"\\dump_caps", "RPRT -4\n"},
      {"+", "RPRT -4\n"},
      {"++f", "RPRT -4\n"},
      {"+ f", "RPRT -4\n"},
      {"#f", "RPRT -4\n"},
      {std::string("\x01\xff\0f", 4), "RPRT -4\n"},
      {"", ""},
      {" \t \r", ""},
  });
}

TEST(ServerSession, AFailedReadAnswersItsError) {
  FakeRigControl rig;
  rig.readResult = Rprt::Rejected;
  ServerSession session(rig);
  // These gets fetch the picture before they look at anything else, so the read's error stands in
  // place of the values, with or without a VFO word.
  for (const char* line : {"f", "m", "v", "t", "s", "e", "j", "i", "x", "f VFOB", "m MEM"}) {
    EXPECT_EQ(session.HandleLine(1, line, 0).text, "RPRT -9\n") << line;
  }
  // Sets that must know where the radio stands first.
  for (const char* line : {"S 0", "S 1 MEM", "V VFOB", "F VFOB 7050000", "M MEM USB 0"}) {
    // "S" and "V" read the radio afresh, while "F" and "M" with a VFO word ask for the standing
    // picture. Either error must come back unchanged and stop the set.
    EXPECT_EQ(session.HandleLine(1, line, 0).text, "RPRT -9\n") << line;
  }
  // A different error shows that the session passes on the radio's code rather than a fixed one.
  // The extended form keeps its header before it.
  rig.readResult = Rprt::IoError;
  EXPECT_EQ(session.HandleLine(1, "f", 0).text, "RPRT -6\n");
  EXPECT_EQ(session.HandleLine(1, "+f", 0).text, "get_freq:\nRPRT -6\n");
  EXPECT_TRUE(rig.calls.empty());
}

TEST(ServerSession, QuitEndsTheConnectionWithoutAnAnswer) {
  FakeRigControl rig;
  ServerSession session(rig);
  // One session takes all three lines: close only tells the caller to end the connection, and the
  // session does not remember it.
  for (const char* line : {"q", "Q", " q\r"}) {
    ServerSession::Reply reply = session.HandleLine(1, line, 0);
    EXPECT_TRUE(reply.close) << line;
    EXPECT_EQ(reply.text, "") << line;
  }
}

TEST(ServerSession, AwayFromTheMainLoopSetsAreRefusedAndGetsStillAnswer) {
  // "T 1" belongs in this list but not in the one for a keyed transmitter: keying skips the keyed
  // check, yet it still needs sets to be allowed.
  const char* sets[] = {"F 7050000", "M CW 500",          "V MEM", "T 1", "S 1 MEM", "S 0", "E 3",
                        "J 100",     "\\set_freq 7050000"};
  for (const char* line : sets) {
    FakeRigControl rig;
    rig.setsAllowed = false;
    // On RxM, "S 0" and "V MEM" would both send a Select if sets were allowed, so these rows
    // cannot pass just because there was nothing to do.
    rig.picture = On(Selection::RxM);
    ServerSession session(rig);
    EXPECT_EQ(session.HandleLine(1, line, 0).text, "RPRT -9\n") << line;
    EXPECT_TRUE(rig.calls.empty()) << line;
    // The holder is recorded only after the radio accepted the keying, so a refused "T 1" must not
    // leave one behind.
    EXPECT_EQ(session.pttHolder(), std::nullopt) << line;
  }
  FakeRigControl rig;
  rig.setsAllowed = false;
  rig.picture = Station();
  ServerSession session(rig);
  EXPECT_EQ(session.HandleLine(1, "f", 0).text, "14250000\n");
  EXPECT_EQ(session.HandleLine(1, "\\dump_state", 0).text, DumpState());
  // A bad argument is still a bad argument.
  EXPECT_EQ(session.HandleLine(1, "F abc", 0).text, "RPRT -1\n");
  // Unkeying is never refused.
  EXPECT_EQ(session.HandleLine(1, "T 0", 0).text, "RPRT 0\n");
  // Of all the lines sent to this session only the unkeying got through, because "T 0" goes to the
  // radio without asking whether sets are allowed.
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 0"}));
}

// --- PTT ----------------------------------------------------------------------

class PttTest : public ::testing::Test {
 protected:
  // Returns the answer's text alone. Tests that do not depend on time leave nowMs at 0, where the
  // limit cannot be reached.
  std::string Line(ClientId client, const char* line, int64_t nowMs = 0) {
    return session.HandleLine(client, line, nowMs).text;
  }
  // Declared before the session, since members are built in this order and the session binds to
  // the radio. The fixture is built anew for each test, so no hold carries over.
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
  // The holder's repeated "T 1" is sent to the radio again, while client 2's refused one is not,
  // which leaves four calls.
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 1", "SetPtt 1", "SetPtt 0", "SetPtt 1"}));
}

TEST_F(PttTest, DropsWhenTheHoldersConnectionEnds) {
  Line(1, "T 1");
  // A client that is not the holder may leave without touching the transmitter.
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
  // The drop calls the radio directly and skips the check that sets are allowed; otherwise a
  // holder that hung up now would leave the transmitter keyed.
  session.ClientGone(3);
  EXPECT_FALSE(rig.picture.transmitting);
}

TEST_F(PttTest, DropsAtTheTimeLimitCountedFromTheFirstKeying) {
  // Keyed at 1000 with the default limit of 120000, the drop is due at 121000. Had the second "T
  // 1" restarted the count, it would come at 180000.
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
  // The time-out is kept per client, so client 2 may key. Its "T 0" clears only its own entry,
  // which is why client 1 is still refused at 190000 and must send a "T 0" itself.
  EXPECT_EQ(Line(2, "T 1", 122000), "RPRT 0\n");
  EXPECT_EQ(Line(2, "T 0", 123000), "RPRT 0\n");
  EXPECT_EQ(Line(1, "T 1", 190000), "RPRT -9\n");
  EXPECT_EQ(Line(1, "T 0", 199000), "RPRT 0\n");
  // Keyed anew after its T 0, the count starts again; a line at the limit
  // finds the transmitter unkeyed.
  EXPECT_EQ(Line(1, "T 1", 200000), "RPRT 0\n");
  // Keyed at 200000, the limit falls at 320000, so one millisecond earlier the transmitter is
  // still up.
  EXPECT_EQ(Line(1, "t", 319999), "1\n");
  // No Tick is called here: handling a line checks the limit first, so this get already sees the
  // drop it caused.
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
  // The limit is inclusive: at 4999 the hold stands, and at exactly 5000 it ends.
  session.Tick(5000);
  EXPECT_FALSE(rig.picture.transmitting);
}

TEST_F(PttTest, TheOperatorTakingTheTransmitterTakesItFromTheClient) {
  Line(1, "T 1");
  // Clears the holder without a call to the radio, since the transmitter is now in the operator's
  // hands.
  session.OperatorTookPtt();
  rig.picture.transmitting = true;  // say the operator keyed it again with Tab
  session.ClientGone(1);
  // Far past the limit, but with no holder there is nothing to time out. Neither this nor the
  // client leaving may unkey the operator.
  session.Tick(1000000);
  EXPECT_TRUE(rig.picture.transmitting);
  EXPECT_EQ(rig.calls, (Calls{"SetPtt 1"}));
  // With no holder recorded, another client's "T 1" is accepted even while the transmitter is up,
  // because PTT is exempt from the keyed check.
  EXPECT_EQ(Line(2, "T 1"), "RPRT 0\n");
}

TEST_F(PttTest, ARefusedKeyingHoldsNothing) {
  // Two refusals are tried: first the radio turns the keying down, then the session does so
  // because sets are not allowed. Only the first reaches the radio, hence the single call at the
  // end.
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
