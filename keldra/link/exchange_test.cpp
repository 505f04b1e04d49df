// CAT exchanges with the simulated FT-980, faults injected: what goes over
// the wire, what lands in the status image, and how failures end.
#include "keldra/link/exchange.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/host_serial_line.h"
#include "platform/null_host.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/pty_line.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::kLinkRigWithoutRadio;

std::string MessageLine(const KeldraRig& rig) {
  return rig.Text(20, 25, 61);
}

TEST(Exchange, FullReadFillsTheImageInWireOrder) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  EXPECT_TRUE(rig.k->exchange.SendAndRead(CmdReadStatus));
  EXPECT_EQ(rig.Frames(), (std::vector<std::string>{"CmdReadStatus"}));
  EXPECT_EQ(rig.Confirmations(), 1);
  // The command goes out instruction last; the echo matches it.
  EXPECT_EQ(rig.sim->transcript().front().event.bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0x01}));
  const auto status = rig.sim->radio().StatusBlock();
  for (int p = 1; p <= 148; ++p) EXPECT_EQ(rig.k->radio.At(p), status[p - 1]) << "position " << p;
  EXPECT_EQ(rig.k->exchange.echoBuffer, (std::array<uint8_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_FALSE(rig.k->exchange.timedOut);
}

TEST(Exchange, ShortReplyLeavesTheHigherPositions) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  for (int p = 23; p <= 148; ++p) rig.k->radio.Set(p, 0xEE);
  rig.k->exchange.SendAndRead(CmdSelectGen);
  const auto status = rig.sim->radio().StatusBlock();
  for (int p = 1; p <= 22; ++p) EXPECT_EQ(rig.k->radio.At(p), status[p - 1]) << "position " << p;
  for (int p = 23; p <= 148; ++p) EXPECT_EQ(rig.k->radio.At(p), 0xEE) << "position " << p;
  EXPECT_FALSE(rig.k->radio.hamSelected);
}

TEST(Exchange, OneByteRepliesLandOnTheirPosition) {
  struct Case {
    CatCommand command;
    int position;
    uint8_t value;
  };
  const Case cases[] = {{WithParam(CmdSetIfWidth, 100), 23, 100},
                        {WithParam(CmdSetIfShift, 20), 26, 20},
                        {WithParam(CmdSetFskShift, 0x40), 24, 0x40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    KeldraRig rig{kLinkRig};
    rig.Captured();
    for (int p = 1; p <= 148; ++p) rig.k->radio.Set(p, 0xEE);
    rig.k->exchange.SendAndRead(c.command);
    for (int p = 1; p <= 148; ++p) {
      EXPECT_EQ(rig.k->radio.At(p), p == c.position ? c.value : 0xEE) << "position " << p;
    }
  }
}

TEST(Exchange, WrongEchoThreeTimesEndsTheProgram) {
  KeldraRig rig{kLinkRig};
  rig.OpenCom1();
  rig.sim->SetFaults({.wrongEchoEvery = 1});
  const int code = rig.ExitCodeOf([&] { rig.k->exchange.SendAndRead(CmdToggleExtControl); });
  EXPECT_EQ(code, platform::kExitFailure) << "through the termination path";
  EXPECT_EQ(rig.Frames().size(), 3u);
  EXPECT_EQ(rig.Confirmations(), 0) << "a wrong echo is never confirmed";
  EXPECT_NE(rig.Screen().find("COMMUNICATION FAILED"), std::string::npos);
  EXPECT_FALSE(rig.sim->radio().extControl());
}

TEST(Exchange, WrongEchoUnderQuietMessagesReturns) {
  KeldraRig rig{kLinkRig};
  rig.OpenCom1();
  rig.k->activity.quietMessages = true;
  rig.sim->SetFaults({.wrongEchoEvery = 1});
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->exchange.SendAndRead(CmdReadStatus); }), -1);
  EXPECT_EQ(rig.Frames().size(), 3u);
  EXPECT_EQ(rig.Confirmations(), 0);
}

TEST(Exchange, OneWrongEchoIsRetried) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.sim->SetFaults({.wrongEchoEvery = 2});   // the next echo is the second one counted
  rig.k->exchange.SendAndRead(CmdReadStatus);  // echo 1 fine
  rig.ClearTranscript();
  rig.k->exchange.SendAndRead(CmdSelectGen);  // echo 2 spoiled, echo 3 fine
  EXPECT_EQ(rig.Frames(), (std::vector<std::string>{"CmdSelectGen", "CmdSelectGen"}));
  EXPECT_EQ(rig.Confirmations(), 1);
  EXPECT_FALSE(rig.sim->radio().hamVfoSelected());
}

TEST(Exchange, LostEchoByteIsNotTakenFromTheLastExchange) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->exchange.SendAndRead(CmdReadStatus);
  ASSERT_EQ(rig.k->exchange.echoBuffer, (std::array<uint8_t, 5>{1, 0, 0, 0, 0}));
  rig.ClearTranscript();
  rig.k->activity.quietMessages = true;
  rig.sim->SetFaults({.dropEvery = 5});  // the instruction byte of every echo
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_EQ(rig.Frames().size(), 3u);
  EXPECT_EQ(rig.Confirmations(), 0);
}

TEST(Exchange, NoReplyOutOfControlIsQuietAndNotRetried) {
  KeldraRig rig{kLinkRig};
  rig.OpenCom1();
  ASSERT_FALSE(rig.sim->radio().extControl());
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_EQ(rig.Frames(), (std::vector<std::string>{"CmdReadStatus"}));
  EXPECT_EQ(rig.Confirmations(), 1);
  EXPECT_FALSE(rig.k->exchange.inControl);
  EXPECT_TRUE(rig.k->exchange.timedOut);
  EXPECT_EQ(MessageLine(rig), std::string(61, ' '));
}

TEST(Exchange, NoReplyInControlIsRetriedThenFatal) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.sim->SetFaults({.silentAfterFrames = 1});  // echoes the command, then nothing
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->exchange.SendAndRead(CmdReadStatus); }), platform::kExitFailure);
  EXPECT_EQ(rig.Frames().size(), 3u);
}

TEST(Exchange, ReplyWithoutExternalControlRaisesNotInControl) {
  KeldraRig rig{kLinkRig};
  rig.OpenCom1();
  rig.sim->radio().SetExtControl(true);  // so the toggle releases it and the reply shows 0
  rig.k->exchange.SendAndRead(CmdToggleExtControl);
  EXPECT_FALSE(rig.k->exchange.inControl);
  EXPECT_EQ(rig.k->keys.lastKey, 255);
  EXPECT_NE(rig.Screen().find("Computer NOT in control of FT-980!"), std::string::npos);
}

TEST(Exchange, CompleteReplyCapturesAndDropsTypedKeys) {
  KeldraRig rig{kLinkRig};
  rig.OpenCom1();
  rig.machine.keyboard.Push({'a', 0});
  rig.k->exchange.SendAndRead(CmdToggleExtControl);
  EXPECT_TRUE(rig.k->exchange.inControl);
  EXPECT_TRUE(rig.sim->radio().extControl());
  EXPECT_TRUE(rig.machine.keyboard.Empty());

  rig.k->activity.scanActive = true;
  rig.machine.keyboard.Push({'b', 0});
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_FALSE(rig.machine.keyboard.Empty()) << "a scan keeps its keys";
}

// The keys typed while a network client's command runs are the operator's,
// not an impatient repeat of the key that made the radio busy.
TEST(Exchange, AClientsCommandKeepsTheOperatorsKeys) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->activity.clientCommand = true;
  rig.machine.keyboard.Push({'c', 0});
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_FALSE(rig.machine.keyboard.Empty());
}

// The time of the last complete read of the whole block, for as long as no
// other command has refreshed a part of it since.
TEST(Exchange, AWholeStatusReadIsMarkedUntilTheNextCommand) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->exchange.SendAndRead(CmdReadStatus);
  ASSERT_TRUE(rig.k->exchange.wholeStatusReadMs());
  EXPECT_EQ(*rig.k->exchange.wholeStatusReadMs(), rig.machine.clock().NowMs());
  rig.k->exchange.SendAndRead(CmdSelectGen);
  EXPECT_FALSE(rig.k->exchange.wholeStatusReadMs());
  rig.k->exchange.SendAndRead(CmdBandUp);  // 148 bytes too
  EXPECT_TRUE(rig.k->exchange.wholeStatusReadMs());
  rig.sim->SetFaults({.silentAfterFrames = 1});
  rig.k->activity.quietMessages = true;
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_FALSE(rig.k->exchange.wholeStatusReadMs()) << "an incomplete read is no read";
}

// Each complete reply refreshes the positions it holds, and only those; an
// incomplete one refreshes none.
TEST(Exchange, EachReplyRefreshesThePositionsItHolds) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  Exchange& exchange = rig.k->exchange;
  exchange.SendAndRead(CmdReadStatus);
  EXPECT_TRUE(exchange.RefreshedWithinMs(1, 148, 1));
  rig.machine.Delay(600);
  exchange.SendAndRead(CmdStep10Up);
  rig.machine.Delay(600);
  EXPECT_TRUE(exchange.RefreshedWithinMs(1, 5, 1000));
  EXPECT_FALSE(exchange.RefreshedWithinMs(1, 6, 1000));
  EXPECT_FALSE(exchange.RefreshedWithinMs(6, 148, 1000));
  EXPECT_TRUE(exchange.RefreshedWithinMs(6, 148, 1300));
  exchange.SendAndRead(CmdSelectGen);
  EXPECT_TRUE(exchange.RefreshedWithinMs(1, 22, 1));
  EXPECT_FALSE(exchange.RefreshedWithinMs(1, 23, 1));
  exchange.SendAndRead(WithParam(CmdSetIfWidth, 100));
  EXPECT_TRUE(exchange.RefreshedWithinMs(23, 23, 1));
  EXPECT_FALSE(exchange.RefreshedWithinMs(24, 24, 1));
  EXPECT_FALSE(exchange.RefreshedWithinMs(0, 5, 1000));
  EXPECT_FALSE(exchange.RefreshedWithinMs(1, 149, 100000));

  rig.sim->SetFaults({.silentAfterFrames = 1});
  rig.k->activity.quietMessages = true;
  exchange.SendAndRead(CmdReadStatus);
  EXPECT_FALSE(exchange.RefreshedWithinMs(1, 1, 100000)) << "an incomplete read refreshes nothing";
}

TEST(Exchange, LostReplyBytesLeaveOldPositionsAndAreRetried) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->activity.quietMessages = true;
  for (int p = 1; p <= 148; ++p) rig.k->radio.Set(p, 0xEE);
  // Echo and reply make 10 bytes an attempt: every attempt loses its last
  // byte, position 1.
  rig.sim->SetFaults({.dropEvery = 10});
  rig.k->exchange.SendAndRead(CmdStep10Up);
  EXPECT_EQ(rig.Frames().size(), 3u);
  EXPECT_EQ(rig.Confirmations(), 3);
  const auto status = rig.sim->radio().StatusBlock();
  for (int p = 2; p <= 5; ++p) EXPECT_EQ(rig.k->radio.At(p), status[p - 1]) << "position " << p;
  EXPECT_EQ(rig.k->radio.At(1), 0xEE);
  EXPECT_EQ(rig.k->radio.At(6), 0xEE);
}

// The radio's mode can change at its front panel; a mode command is held
// back only while the radio still reports the mode last commanded.
TEST(Exchange, RepeatedModeCommandIsSentWhenTheRadioChangedMode) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  const CatCommand lsb = WithParam(CmdSetMode, 0x10);
  rig.k->exchange.SendAndRead(lsb);
  ASSERT_EQ(rig.sim->radio().operatingMode(), ft980sim::Mode::Lsb);
  EXPECT_EQ(rig.k->exchange.lastModeParam, 0x10);
  rig.ClearTranscript();
  rig.k->exchange.modeChanged = false;
  EXPECT_FALSE(rig.k->exchange.SendAndRead(lsb)) << "nothing went out";
  EXPECT_TRUE(rig.Frames().empty()) << "the radio is already in LSB";
  EXPECT_FALSE(rig.k->exchange.modeChanged);

  // Front panel: the operator switches to CW wide.
  ft980sim::Ft980& radio = rig.sim->radio();
  for (uint8_t b : {0x00, 0x00, 0x00, 0x12, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0B}) radio.Receive(b);
  radio.TakeOutput();
  rig.ClearTranscript();
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_TRUE(rig.k->exchange.SendAndRead(lsb));
  EXPECT_EQ(rig.Frames(), (std::vector<std::string>{"CmdReadStatus", "CmdSetMode"}));
  EXPECT_EQ(radio.operatingMode(), ft980sim::Mode::Lsb);
  EXPECT_TRUE(rig.k->exchange.modeChanged);
}

TEST(Exchange, OnlyAModeCommandAsksForTheFilterModel) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->redraw.Done(Redraw::FilterModel);
  rig.k->exchange.SendAndRead(CmdReadStatus);
  EXPECT_FALSE(rig.k->redraw.Pending(Redraw::FilterModel));
  rig.k->exchange.SendAndRead(WithParam(CmdSetMode, 0x16));
  EXPECT_TRUE(rig.k->redraw.Pending(Redraw::FilterModel));
}

TEST(Exchange, ByteWaitLastsPortTimeTicks) {
  for (int ticks : {1, 6}) {
    SCOPED_TRACE(ticks);
    KeldraRig rig{kLinkRig};
    rig.OpenCom1();
    ASSERT_TRUE(rig.k->exchange.SetPortTime(ticks));
    const uint32_t start = rig.machine.Ticks();
    EXPECT_FALSE(rig.k->exchange.WaitByte());
    EXPECT_TRUE(rig.k->exchange.timedOut);
    EXPECT_EQ(rig.machine.Ticks() - start, static_cast<uint32_t>(ticks));
  }
}

TEST(Exchange, SettleDelayIsTenMsPerTickUpTo100) {
  for (auto [ticks, ms] : {std::pair{1, 10}, {6, 60}, {18, 100}}) {
    KeldraRig rig{kLinkRig};
    ASSERT_TRUE(rig.k->exchange.SetPortTime(ticks));
    const int64_t start = rig.machine.NowMs();
    rig.k->exchange.SettleDelay();
    EXPECT_EQ(rig.machine.NowMs() - start, ms);
  }
}

// When each frame reached the radio and how long the exchange took, under
// faults that make byte waits time out part way through an echo or a
// reply: the times of a program that wakes for every byte.
TEST(Exchange, ByteWaitsTimeOutWhereThePerByteRuleSays) {
  struct Case {
    const char* name;
    ft980sim::FaultOptions faults;
    int portTimeTicks;
    const CatCommand* command;
    int64_t exchangeUs;
    std::vector<int64_t> frameUs;  // each frame's arrival at the radio
  };
  const Case cases[] = {
      {"clean", {}, 6, &CmdStep10Up, 45838, {11459, 34378}},
      {"clean status", {}, 6, &CmdReadStatus, 373594, {11459, 34378}},
      {"lost bytes", {.dropEvery = 3}, 6, &CmdStep10Up, 1613575, {11459, 306822, 965928}},
      {"lost status bytes",
       {.dropEvery = 40},
       6,
       &CmdReadStatus,
       1998054,
       {11459, 34378, 691301, 714220, 1350407, 1373326}},
      {"extra bytes", {.duplicateEvery = 4}, 6, &CmdStep10Up, 61881, {11459, 34378, 55005}},
      {"slow bytes within the wait", {.slowMs = 40}, 1, &CmdStep10Up, 350289, {11459, 142046, 251897}},
      {"slow bytes past the wait", {.slowMs = 60}, 1, &CmdStep10Up, 447503, {11459, 147502, 306822}},
      {"silent after the frame",
       {.silentAfterFrames = 1},
       2,
       &CmdStep10Up,
       1229097,
       {11459, 34378, 142046, 691301}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeldraRig rig{kLinkRig};
    rig.Captured();
    rig.k->activity.quietMessages = true;
    ASSERT_TRUE(rig.k->exchange.SetPortTime(c.portTimeTicks));
    rig.sim->SetFaults(c.faults);
    const int64_t start = rig.machine.clock().NowUs();
    rig.k->exchange.SendAndRead(*c.command);
    EXPECT_EQ(rig.machine.clock().NowUs() - start, c.exchangeUs);
    std::vector<int64_t> frames;
    for (const auto& entry : rig.sim->transcript()) {
      if (entry.event.direction == ft980sim::Direction::ToRadio) frames.push_back(entry.atUs - start);
    }
    EXPECT_EQ(frames, c.frameUs);
  }
}
// ---------------------------------------------------------- on the real clock

long ThreadWakes() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// A keldra on a machine with the real clock, its link open on COM1 and the
// radio taken as captured.
struct RealTimeKeldra {
  explicit RealTimeKeldra(std::unique_ptr<platform::SerialLine> line) {
    machine.AttachSerial(1, std::move(line));
    k.async.Start();
    k.link.commPort = 1;
    k.link.OpenLink();
    k.activity.quietMessages = false;
    k.exchange.inControl = true;
  }
  platform::NullHost host;
  platform::Machine machine{std::make_unique<platform::RealClock>(), false, host};
  Keldra k{machine};
};

constexpr double kWireMsOfAStep = 20 * 11 * 1000.0 / 4800;  // frame, echo, confirmation, reply

// The simulated radio answers inside the machine: the machine runs through
// the bytes ahead of the host's clock and waits for it once, so the
// exchange takes the wire's time and not a wake for each byte.
TEST(ExchangeOnTheRealClock, WithTheRadioInProcessItKeepsTheWiresPaceAndWakesOnce) {
  auto line = std::make_unique<ft980sim::SimLine>();
  ft980sim::SimLine& sim = *line;
  RealTimeKeldra rig(std::move(line));
  sim.radio().SetExtControl(true);
  const uint32_t before = sim.radio().operatingFreq();
  const long wakes = ThreadWakes();
  const auto start = std::chrono::steady_clock::now();
  rig.k.exchange.SendAndRead(CmdStep10Up);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(ThreadWakes() - wakes, 2);
  EXPECT_GE(ms, kWireMsOfAStep - 0.1);
  EXPECT_EQ(sim.radio().operatingFreq(), before + 1);
  EXPECT_EQ(UnitsFromBcd(rig.k.radio.operatingFreq()), before + 1);
}

// The answer to a client (or whatever the program does next) reaches the
// outside no sooner than the reply could have crossed the wire: the
// machine that ran ahead with the radio in process waits for the host's
// clock before the exchange returns.
TEST(ExchangeOnTheRealClock, AClientsReplyIsThereAtItsWireTimeAndNoSooner) {
  auto line = std::make_unique<ft980sim::SimLine>();
  ft980sim::SimLine& sim = *line;
  RealTimeKeldra rig(std::move(line));
  sim.radio().SetExtControl(true);
  rig.k.activity.clientCommand = true;
  const auto& clock = dynamic_cast<const platform::RealClock&>(rig.machine.clock());
  for (int i = 0; i < 3; ++i) {
    rig.k.exchange.SendAndRead(CmdStep10Up);
    // The machine's time first: it reads the host's clock too, later.
    const int64_t machineNs = clock.NowNs();
    EXPECT_GE(clock.HostNowNs(), machineNs) << "exchange " << i;
  }
}

// Through a host device (a pty here, its far end a radio played by a
// thread that sends each answer byte by byte at the wire's pace): each
// frame reaches the device in one write, and each answer wakes the wait
// once, twice if its last byte is a little late.
TEST(ExchangeOnTheRealClock, ThroughAHostDeviceAFrameIsOneWriteAndAnAnswerOneWake) {
  testing_session::PtyLine pty = testing_session::OpenPtyLine();
  ASSERT_TRUE(pty.line) << pty.error;
  const int master = pty.master;
  auto line = std::move(pty.line);
  RealTimeKeldra rig(std::move(line));

  std::vector<size_t> reads;  // the sizes of the radio's reads of each frame
  std::thread radio([&] {
    const std::vector<uint8_t> reply = {0x00, 0x50, 0x42, 0x01, 0x20};  // 14.250 00 MHz, position 1 last
    for (int frame = 0; frame < 2; ++frame) {
      std::vector<uint8_t> got;
      while (got.size() < 5) {
        uint8_t buffer[16];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return;
        reads.push_back(static_cast<size_t>(n));
        got.insert(got.end(), buffer, buffer + n);
      }
      for (uint8_t byte : frame == 0 ? got : reply) {
        std::this_thread::sleep_for(std::chrono::microseconds(2292));
        if (write(master, &byte, 1) != 1) return;
      }
    }
  });
  const long wakes = ThreadWakes();
  rig.k.exchange.SendAndRead(CmdStep10Up);
  const long woken = ThreadWakes() - wakes;
  radio.join();
  close(master);
  EXPECT_EQ(reads, (std::vector<size_t>{5, 5}));
  EXPECT_LE(woken, 4);
  EXPECT_FALSE(rig.k.exchange.timedOut);
  EXPECT_EQ(UnitsFromBcd(rig.k.radio.operatingFreq()), 1425000u);
}

}  // namespace
}  // namespace keldra
