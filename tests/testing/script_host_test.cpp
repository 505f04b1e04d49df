/*
 * Checks when the scripted operator acts, by driving a machine on a virtual clock directly from
 * the test's own thread. Each test queues steps on the host, then makes the machine look and idle,
 * through ReadKey or by hand, and checks the keyboard, the shift state or the time that passed.
 */
#include "tests/testing/script_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/machine.h"

namespace testing_session {
namespace {

class ScriptHostTest : public ::testing::Test {
 protected:
  // The program's key wait: looks, and idles while nothing is there.
  platform::Key ReadKey() { return machine.ReadKey(); }

  // Declared before the machine, which is built with a reference to it and so is also destroyed
  // first.
  ScriptHost host;
  platform::Machine machine{std::make_unique<platform::VirtualClock>(), true, host};
};

// Only a wait that follows a look at an empty keyboard is the operator's:
// a look followed by waits for a device or for time is not.
TEST_F(ScriptHostTest, TypesOnlyWhenTheProgramWaitsForTheOperator) {
  host.Type("a");
  EXPECT_FALSE(machine.KeyReady());
  machine.WaitForDevice();
  EXPECT_TRUE(machine.keyboard.Empty()) << "a stale look then a device wait";
  EXPECT_FALSE(machine.KeyReady());
  machine.Delay(100);
  EXPECT_TRUE(machine.keyboard.Empty()) << "a stale look then a pause";
  machine.Idle();
  EXPECT_TRUE(machine.keyboard.Empty()) << "an idle turn without a look";
  // The earlier looks were used up by other waits, so a new one is needed before Idle counts as
  // the operator's turn.
  EXPECT_FALSE(machine.KeyReady());
  machine.Idle();
  EXPECT_FALSE(machine.keyboard.Empty());
  EXPECT_EQ(ReadKey().ch, 'a');
}

TEST_F(ScriptHostTest, AWaitStepLetsVirtualTimePassFirst) {
  host.Wait(2000);
  host.Type("b");
  int64_t start = machine.NowMs();
  EXPECT_EQ(ReadKey().ch, 'b');
  EXPECT_GE(machine.NowMs() - start, 2000);
  EXPECT_LT(machine.NowMs() - start, 2100);
}

TEST_F(ScriptHostTest, TheRightShiftKeyIsSeenBeforeTheScriptEnds) {
  host.RightShift(true);
  host.Wait(500);
  host.RightShift(false);
  int64_t start = machine.NowMs();
  // The limit turns a shift that never arrives into a failed expectation rather than an endless
  // loop.
  int turns = 0;
  while (!machine.RightShiftDown() && turns++ < 10) machine.Idle();
  EXPECT_TRUE(machine.RightShiftDown());
  while (machine.RightShiftDown()) machine.Idle();
  EXPECT_GE(machine.NowMs() - start, 500);
  EXPECT_TRUE(host.Spent());
}

TEST_F(ScriptHostTest, ASpentScriptGivesTheTurnToTheTest) {
  host.Type("c");
  EXPECT_EQ(ReadKey().ch, 'c');
  // No handler is set yet, so the host's exit comes out of ReadKey as an exception.
  try {
    ReadKey();
    ADD_FAILURE() << "the program went on with nobody typing";
  } catch (const platform::ProcessExit& exit) {
    EXPECT_EQ(exit.code, kScriptSpent);
  }
  int turns = 0;
  // The handler only queues the key; the program's next wait plays it, hence one turn.
  host.OnTestsTurn([&](platform::Machine& m) {
    ++turns;
    host.Type("d");
    (void)m;
  });
  EXPECT_EQ(ReadKey().ch, 'd');
  EXPECT_EQ(turns, 1);
}

}  // namespace
}  // namespace testing_session
