// The machine's waits and its part in a stop: a wait for the operator wakes
// for a key or what the program watches, a serial line whose far end is
// gone costs no time, and a stop leaves the UARTs with RTS and DTR low.
#include "platform/machine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/emergency.h"
#include "platform/host_serial_line.h"
#include "platform/null_host.h"
#include "tests/testing/outputs_line.h"
#include "tests/testing/pty_line.h"

namespace platform {
namespace {

using testing_session::OutputsLine;

constexpr uint16_t kCom1Mcr = 0x3FC;

// The times this thread gave up the CPU to wait: its wakes.
long ThreadWakes() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// A terminal stand-in: keys arrive through a pipe, and every look at it is
// counted.
class PipeHost final : public NullHost {
 public:
  PipeHost() { EXPECT_EQ(pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0); }
  ~PipeHost() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  int InputFd() const override {
    ++fdLooks;
    return fds_[0];
  }
  void ReadInput(Keyboard& keyboard) override {
    ++looks;
    char c = 0;
    while (read(fds_[0], &c, 1) == 1) keyboard.Push({static_cast<uint8_t>(c), 0});
  }
  void Type(char c) { EXPECT_EQ(write(fds_[1], &c, 1), 1); }
  int looks = 0;
  // The times a wait asked for the terminal's descriptor: a few at each
  // turn of a wait.
  mutable int fdLooks = 0;

 private:
  int fds_[2] = {-1, -1};
};

// A program that looks for a key and shows the clock sees nothing change
// before a key or the next second: its wait wakes for those, not for every
// tick, and the terminal is read when it has something.
TEST(Machine, AWaitForTheOperatorWakesForTheKeyNotForTicks) {
  PipeHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  machine.KeyReady();
  const int looksBefore = host.looks;
  const long wakesBefore = ThreadWakes();
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    host.Type('k');
  });
  while (!machine.KeyReady()) {
    machine.LocalTime();
    machine.Idle();
  }
  const long wakes = ThreadWakes() - wakesBefore;
  const int looks = host.looks - looksBefore;
  typist.join();
  EXPECT_EQ(machine.ReadKey().ch, 'k');
  // One wake for the key, one more if a second turned meanwhile.
  EXPECT_LE(wakes, 2);
  EXPECT_LE(looks, 2);
}

// A program that counts ticks while it waits for a key sees each of them.
TEST(Machine, AWaitForTheOperatorThatCountsTicksWakesEveryTick) {
  PipeHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  for (int i = 0; i < 5; ++i) {
    const uint32_t before = machine.Ticks();
    ASSERT_FALSE(machine.KeyReady());
    machine.Idle();
    EXPECT_LE(machine.Ticks() - before, 1u);
  }
}

// A program that counts ticks but says when it looks again (a scan's
// quarter-second slice) waits until then, or a key, not for every tick.
TEST(Machine, AWaitThatNamesItsNextLookWakesThenAndNotAtEveryTick) {
  PipeHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  const int64_t until = machine.NowMs() + 250;
  const long wakesBefore = ThreadWakes();
  int turns = 0;
  while (machine.NowMs() < until) {
    ASSERT_FALSE(machine.KeyReady());
    machine.IdleUntilMs(until);
    ++turns;
  }
  // One wake at the end.
  EXPECT_EQ(turns, 1);
  EXPECT_LE(ThreadWakes() - wakesBefore, 1);
  // A key typed before the wait ends it at once.
  ASSERT_FALSE(machine.KeyReady());
  host.Type('k');
  const long keyWakes = ThreadWakes();
  machine.IdleUntilMs(machine.clock().NowMs() + 5000);
  EXPECT_TRUE(machine.KeyReady());
  EXPECT_LE(ThreadWakes() - keyWakes, 1);
}

// A line with nothing to say: the radio in process standing still, so that
// a device wait runs the clock ahead of the host's to the end of its tick.
class QuietLine final : public SerialLine {
 public:
  void Transmit(uint8_t, int64_t) override {}
  bool Receive(uint8_t&, int64_t) override { return false; }
  void SetSettings(const LineSettings&) override {}
  void SetOutputs(const ModemOutputs&, int64_t) override {}
  ModemInputs Inputs(int64_t) override { return {}; }
};

// The machine stands ahead of the host's clock after a device wait; a key
// typed meanwhile is read once the host's clock is there. Waiting for it
// must not poll the terminal again and again: it is readable already.
TEST(Machine, CatchingUpWithTheHostDoesNotSpinOnAKeyAlreadyThere) {
  PipeHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  machine.AttachSerial(1, std::make_unique<QuietLine>());
  const auto& clock = dynamic_cast<const RealClock&>(machine.clock());
  machine.KeyReady();
  int64_t aheadNs = 0;
  const int looksBefore = host.fdLooks;
  for (int i = 0; i < 10; ++i) {
    host.Type('k');
    machine.WaitForBytes(1, 1, machine.Ticks() + 2);
    aheadNs += clock.NowNs() - clock.HostNowNs();
    EXPECT_TRUE(machine.KeyReady());
    machine.ReadKey();
  }
  ASSERT_GT(aheadNs, 100 * 1000000) << "the clock did not run ahead";
  // A few turns of a wait for each key: a wait that spun on the key would
  // ask for the descriptor at every one of its thousands of turns.
  EXPECT_LT(host.fdLooks - looksBefore, 10 * 20) << "the wait spun on the key";
}

// A host whose screen is shown at every turn of a pause.
class PresentCountingHost final : public NullHost {
 public:
  void Present(const Video&) override { ++presents; }
  int presents = 0;
};

class TakeBackHost final : public NullHost {
 public:
  void TakeBack() override { ++takeBacks; }
  int takeBacks = 0;
};

// A pty whose master end closes stands for a simulator that was killed or
// an adapter that was unplugged: its slave reports hang-up for good.
TEST(Machine, AGoneSerialLineIsNotWaitedOnAgain) {
  testing_session::PtyLine pty = testing_session::OpenPtyLine();
  ASSERT_TRUE(pty.line) << pty.error;
  const int master = pty.master;
  std::unique_ptr<SerialLine> line = std::move(pty.line);
  PresentCountingHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  machine.AttachSerial(1, std::move(line));
  machine.Delay(20);
  close(master);

  const int turnsBefore = host.presents;
  int64_t before = machine.NowMs();
  machine.Delay(300);
  EXPECT_GE(machine.NowMs() - before, 300);
  // The pause wakes at its end, not at every look at the gone line.
  EXPECT_LE(host.presents - turnsBefore, 5) << "the wait spun on the hang-up";
  // The port is there still, as silent as a radio that does not answer.
  ASSERT_NE(machine.UartOf(1), nullptr);
  EXPECT_FALSE(machine.UartOf(1)->DataReady());
}

// A source with a pipe the test can make readable; during its turn it may
// wait itself, as a network client's set waits for the radio.
class PipeSource final : public PollSource {
 public:
  explicit PipeSource(Machine& machine) : machine_(machine) { EXPECT_EQ(pipe2(pipe_, O_CLOEXEC), 0); }
  ~PipeSource() override {
    close(pipe_[0]);
    close(pipe_[1]);
  }
  void MakeReadable() { EXPECT_EQ(write(pipe_[1], "x", 1), 1); }
  void AppendPollFds(std::vector<pollfd>& fds) const override {
    ++asked;
    fds.push_back({pipe_[0], POLLIN, 0});
  }
  void Service() override {
    ++served;
    deepest = std::max(deepest, ++depth);
    if (waitInTurn) {
      const int before = asked;
      machine_.Delay(60);
      askedInTurn += asked - before;
    }
    --depth;
  }

  mutable int asked = 0;
  int served = 0;
  int depth = 0;
  int deepest = 0;
  int askedInTurn = 0;
  bool waitInTurn = false;

 private:
  Machine& machine_;
  int pipe_[2] = {-1, -1};
};

TEST(Machine, WaitsWakeForAPollSourceAndNeverReenterIt) {
  NullHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  PipeSource source(machine);
  machine.AddPollSource(source);
  machine.Idle();
  EXPECT_GE(source.asked, 1);
  EXPECT_GE(source.served, 1);

  // Readable input ends each wait at once instead of at the next tick:
  // twenty waits would take a second otherwise.
  source.MakeReadable();
  const int64_t before = machine.NowMs();
  for (int i = 0; i < 20; ++i) machine.Idle();
  EXPECT_LT(machine.NowMs() - before, 400);

  // A wait inside the source's turn neither serves it again nor wakes for
  // it (its input would be ready all the while).
  source.waitInTurn = true;
  machine.Idle();
  EXPECT_EQ(source.deepest, 1);
  EXPECT_EQ(source.askedInTurn, 0);

  machine.RemovePollSource(source);
  const int served = source.served;
  machine.Idle();
  EXPECT_EQ(source.served, served);
}

TEST(Machine, AfterAStopTheUartsHaveTheLinesLowAndTheTerminalIsTakenBack) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setpgid(0, 0);  // not orphaned: the stop is not discarded
    InstallSignalHandlers();
    TakeBackHost host;
    Machine machine(std::make_unique<VirtualClock>(), true, host);
    auto line = std::make_unique<OutputsLine>();
    const OutputsLine& seen = *line;
    machine.AttachSerial(1, std::move(line));
    machine.bus.Out(kCom1Mcr, 0x0B);  // DTR, RTS, OUT2
    raise(SIGTSTP);                   // the test continues us
    machine.Delay(1);
    bool lowInTheUart = machine.bus.In(kCom1Mcr) == 0x08 && !seen.outputs.rts && !seen.outputs.dtr;
    _exit(lowInTheUart && machine.KeyLineDrops() == 1 && host.takeBacks == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
