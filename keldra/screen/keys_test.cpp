/*
 * Runs the key reader, the cursor shapes and the sound signals on a simulated machine and checks
 * what each leaves behind. Keys are queued on the rig or pushed straight into its keyboard buffer,
 * then taken out through the reader in the same order. Cursor tests look at the start and end
 * lines in the video state, and sound tests at the host's bell count and the machine's clock. That
 * count adds up within a test, so checks use either a difference or a running total.
 */
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using KeyTest = ColourScreen;
using MonoKeyTest = MonoScreen;

// Letters and extended scan codes fold by the same rule, 97-122 less 32: 'a' (97) gives 'A' (65),
// scan code 104 gives 72 and 122 gives 90. '{' is 123, one past the range, and stays.
TEST_F(KeyTest, ReadCommandKey) {
  struct Case {
    platform::Key key;
    uint8_t last;
    bool extended, altX;
  };
  const Case cases[] = {
      {{'a', 30}, 'A', false, false},  {{'Q', 16}, 'Q', false, false},   {{'{', 26}, '{', false, false},
      {Extended(45), 45, true, true},  {Extended(104), 72, true, false}, {Extended(122), 90, true, false},
      {Extended(72), 72, true, false}, {{13, 28}, 13, false, false},
  };
  // The whole queue is filled before the first read, so order is checked too. The key after Alt-X
  // expects altXSeen false, which holds only because each read clears the flag first.
  for (const Case& c : cases) rig.Press(c.key);
  for (const Case& c : cases) {
    rig.k->keys.ReadCommandKey();
    EXPECT_EQ(rig.k->keys.lastKey, c.last) << int(c.key.ch) << "/" << int(c.key.scan);
    EXPECT_EQ(rig.k->keys.lastKeyExtended, c.extended) << int(c.key.ch) << "/" << int(c.key.scan);
    EXPECT_EQ(rig.k->keys.altXSeen, c.altX) << int(c.key.ch) << "/" << int(c.key.scan);
  }
}

// A digit comes back as its value, not its character. Characters and scan codes share one list of
// accepted codes, which is why a typed 'H' (72) passes for Up. A refused key costs one beep and
// the reader goes on to the next, so each case must end with an accepted key or the call would not
// return.
TEST_F(KeyTest, ReadMenuKeyAcceptsItsKeysAndBeepsAtTheRest) {
  struct Case {
    std::vector<platform::Key> keys;
    uint8_t result;
    int beeps;
  };
  const Case cases[] = {
      {{{'x', 45}, {'7', 8}}, 7, 1},
      {{Extended(61)}, 27, 0},  // F3 leaves like ESC
      {{{'H', 35}}, 72, 0},     // typed H acts as Up
      {{Extended(81), {'a', 30}, Extended(119)}, 119, 2},
      {{{13, 28}}, 13, 0},
      {{{' ', 57}}, 32, 0},
      {{Extended(77)}, 77, 0},
      {{{'0', 11}}, 0, 0},
  };
  for (const Case& c : cases) {
    for (platform::Key key : c.keys) rig.Press(key);
    const int before = rig.host.bells;
    EXPECT_EQ(rig.k->keys.ReadMenuKey(), c.result);
    EXPECT_EQ(rig.host.bells - before, c.beeps) << int(c.result);
  }
}

// KeyWaiting only peeks, so asking twice gives the same key, and it does not fold case: 'q' stays
// 'q'.
TEST_F(KeyTest, KeyWaitingLeavesTheKeyInTheBuffer) {
  EXPECT_EQ(rig.k->keys.KeyWaiting(), 0);
  EXPECT_EQ(rig.k->keys.keyKind, KeyKind::None);
  rig.machine.keyboard.Push({'q', 16});
  EXPECT_EQ(rig.k->keys.KeyWaiting(), 'q');
  EXPECT_EQ(rig.k->keys.keyKind, KeyKind::Ordinary);
  EXPECT_EQ(rig.k->keys.KeyWaiting(), 'q');
  // Takes the 'q' out; otherwise it would still stand in front of the extended key pushed next.
  rig.k->keys.ReadCommandKey();
  rig.machine.keyboard.Push(Extended(59));
  rig.machine.keyboard.Push({'z', 44});
  EXPECT_EQ(rig.k->keys.KeyWaiting(), 59);
  EXPECT_EQ(rig.k->keys.keyKind, KeyKind::Extended);
  rig.k->keys.FlushKeyboard();
  EXPECT_EQ(rig.k->keys.KeyWaiting(), 0);
  EXPECT_EQ(rig.k->keys.keyKind, KeyKind::None);
}

// WaitForKey asks only whether a key is ready and leaves the reading to its caller.
TEST_F(KeyTest, WaitForKeyReturnsWithTheKeyStillWaiting) {
  rig.Type("k");
  const int64_t before = rig.machine.NowMs();
  rig.k->keys.WaitForKey();
  EXPECT_GE(rig.machine.NowMs(), before);
  EXPECT_EQ(rig.k->keys.KeyWaiting(), 'k');
}

TEST_F(KeyTest, ShiftAndNumLock) {
  EXPECT_FALSE(rig.k->keys.RightShiftDown());
  rig.machine.keyboard.rightShiftDown = true;
  EXPECT_TRUE(rig.k->keys.RightShiftDown());
  rig.k->keys.NumLockOn();
  EXPECT_TRUE(rig.machine.keyboard.numLock);
  rig.k->keys.NumLockOff();
  EXPECT_FALSE(rig.machine.keyboard.numLock);
}

// Hiding saves the visible shape only if the cursor is not hidden yet. Without that check the
// second hide would save the hidden shape and RestoreCursor would show nothing.
TEST_F(KeyTest, CursorShapes) {
  platform::Video& video = rig.machine.video;
  video.cursorStart = 6;
  video.cursorEnd = 7;
  rig.k->cursor.HideCursor();
  EXPECT_TRUE(video.CursorHidden());
  rig.k->cursor.HideCursor();  // a second hide keeps the shape saved by the first
  rig.k->cursor.RestoreCursor();
  EXPECT_EQ(video.cursorStart, 6);
  EXPECT_EQ(video.cursorEnd, 7);
  // With 12 as the adapter's bottom line, the line cursor covers 11-12 and the block 0-12. Both
  // also become the saved shape, so a hide and restore brings back 11, not the earlier 6.
  rig.k->cursor.LineCursor();
  EXPECT_EQ(video.cursorStart, 11);
  EXPECT_EQ(video.cursorEnd, 12);
  rig.k->cursor.HideCursor();
  rig.k->cursor.RestoreCursor();
  EXPECT_EQ(video.cursorStart, 11);
  rig.k->cursor.BlockCursor();
  EXPECT_EQ(video.cursorStart, 0);
  EXPECT_EQ(video.cursorEnd, 12);
  EXPECT_FALSE(video.CursorHidden());
}

// The shape found at the start is kept apart from the one HideCursor and BlockCursor save;
// BlockCursor overwrites the latter with 0-12, so 13-14 can only come from the start copy.
TEST_F(KeyTest, StartCursorIsKeptForTheEnd) {
  platform::Video& video = rig.machine.video;
  video.cursorStart = 13;
  video.cursorEnd = 14;
  rig.k->mainLoop.StartScreen();
  rig.k->cursor.BlockCursor();
  rig.k->cursor.HideCursor();
  rig.k->cursor.RestoreStartCursor();
  EXPECT_EQ(video.cursorStart, 13);
  EXPECT_EQ(video.cursorEnd, 14);
}

TEST_F(MonoKeyTest, HerculesHasTheTallCursorToo) {
  rig.k->cursor.LineCursor();
  EXPECT_EQ(rig.machine.video.cursorStart, 11);
  EXPECT_EQ(rig.machine.video.cursorEnd, 12);
}

TEST_F(KeyTest, SoundSignals) {
  rig.k->sound.Beep();
  EXPECT_EQ(rig.host.bells, 1);
  int64_t before = rig.machine.NowMs();
  rig.k->sound.Chirp(800, 40);
  // The chirp takes 60 ms and rings twice (1 to 3); the alarm takes 360 ms and rings twelve times
  // (3 to 15).
  EXPECT_EQ(rig.machine.NowMs() - before, 60);
  EXPECT_EQ(rig.host.bells, 3) << "a bell for each tone";
  before = rig.machine.NowMs();
  rig.k->sound.Alarm();
  EXPECT_EQ(rig.machine.NowMs() - before, 360);
  EXPECT_EQ(rig.host.bells, 15);

  // With sound off the signals must not take time either, and a bell character written to the
  // window stays silent as well.
  rig.k->sound.soundOn = false;
  before = rig.machine.NowMs();
  rig.k->sound.Beep();
  rig.k->sound.Chirp(800, 40);
  rig.k->sound.Alarm();
  rig.k->window.Write("\x07");
  EXPECT_EQ(rig.host.bells, 15);
  EXPECT_EQ(rig.machine.NowMs(), before);
  EXPECT_EQ(rig.k->machine.SerialPortCount(), 0);
}

}  // namespace
}  // namespace keldra
