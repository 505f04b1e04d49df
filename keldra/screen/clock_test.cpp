/*
 * Checks the clock's calendar arithmetic on plain values, then drives the clock box on a virtual
 * machine and reads the result back from the screen. The arithmetic tests call free functions and
 * need no fixture. The box tests call Build first, which starts a Keldra at a chosen local time
 * and sets its UTC offset. AdvanceSeconds then moves the virtual clock, but the box shows the new
 * time only after another ClockTick. Rows are compared as UTF-8 text and colours as raw attribute
 * bytes.
 */
#include "keldra/screen/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "keldra/keldra.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/null_host.h"
#include "tests/testing/screen_view.h"

namespace keldra {
namespace {

// The weekday is taken as given, 0 for Sunday, and is not checked against the date, so a new case
// must supply the right one.
platform::DateTime At(int year, int month, int day, int weekday, int hour, int minute, int second = 0) {
  return {year, month, day, weekday, hour, minute, second, 0};
}

// ---------------------------------------------------------------- arithmetic

struct UtcCase {
  const char* name;
  // Hours added to local time to give UTC, so zones behind UTC have positive values.
  double offset;
  platform::DateTime local;
  UtcTime utc;
};

// The cases pair each carry with its borrow. For the first, 19:30 plus 6 hours is 25:30, which
// becomes 1:30 on the next day; 31 December 1992 then turns into 1 January 93 and Thursday (4)
// into Friday (5). Going back, 2:00 on 1 March minus 5 hours lands on 29 February in 92 but on 28
// February in 93.
TEST(ClockArithmetic, UtcFromLocalAcrossDaysMonthsAndYears) {
  const UtcCase cases[] = {
      {"past midnight into a new year", 6.0, At(1992, 12, 31, 4, 19, 30), {1, 30, {1, 1, 93, 5}}},
      {"back into a leap February", -5.0, At(1992, 3, 1, 0, 2, 0), {21, 0, {29, 2, 92, 6}}},
      {"back into a common February", -5.0, At(1993, 3, 1, 1, 2, 0), {21, 0, {28, 2, 93, 0}}},
      {"back into the old year", -5.0, At(1993, 1, 1, 5, 3, 0), {22, 0, {31, 12, 92, 4}}},
      {"half hour forward", 5.5, At(1992, 9, 19, 6, 10, 45), {16, 15, {19, 9, 92, 6}}},
      {"half hour back", -5.5, At(1992, 9, 19, 6, 10, 15), {4, 45, {19, 9, 92, 6}}},
      {"same day up to the last minute", 6.0, At(1992, 9, 19, 6, 17, 59), {23, 59, {19, 9, 92, 6}}},
      {"next day from the first minute", 6.0, At(1992, 9, 19, 6, 18, 0), {0, 0, {20, 9, 92, 0}}},
      {"leap day forward", 6.0, At(1992, 2, 28, 5, 20, 0), {2, 0, {29, 2, 92, 6}}},
      {"no leap day forward", 6.0, At(1993, 2, 28, 0, 20, 0), {2, 0, {1, 3, 93, 1}}},
      {"end of a 30-day month", 6.0, At(1992, 4, 30, 4, 19, 30), {1, 30, {1, 5, 92, 5}}},
      {"year 2000 is a leap year", 6.0, At(2000, 2, 28, 1, 20, 0), {2, 0, {29, 2, 0, 2}}},
      {"two-digit year wraps forward", 6.0, At(1999, 12, 31, 5, 23, 0), {5, 0, {1, 1, 0, 6}}},
      {"two-digit year wraps back", -5.0, At(2000, 1, 1, 6, 1, 0), {20, 0, {31, 12, 99, 5}}},
      {"half-hour carry past midnight", 0.5, At(1992, 9, 30, 3, 23, 45), {0, 15, {1, 10, 92, 4}}},
      {"half-hour borrow before midnight", -0.5, At(1992, 9, 1, 2, 0, 15), {23, 45, {31, 8, 92, 1}}},
      {"weekday Saturday to Sunday", 6.0, At(1992, 9, 19, 6, 20, 0), {2, 0, {20, 9, 92, 0}}},
      {"weekday Sunday back to Saturday", -5.0, At(1992, 9, 20, 0, 1, 0), {20, 0, {19, 9, 92, 6}}},
      {"no offset", 0.0, At(1992, 9, 19, 6, 23, 59), {23, 59, {19, 9, 92, 6}}},
  };
  for (const UtcCase& c : cases) {
    // The name tells which case failed, as all of them report the same source line.
    EXPECT_EQ(UtcFromLocal(c.local, c.offset), c.utc) << c.name;
  }
}

// The sign matters when the minutes are added: 10:15 with -5.5 takes off 5 hours and 30 minutes
// and gives 4:45, while a positive 30 would give 5:45.
TEST(ClockArithmetic, MinuteOffsetIsTheFractionInMinutesWithItsSign) {
  EXPECT_EQ(MinuteOffsetOf(6.0), 0);
  EXPECT_EQ(MinuteOffsetOf(0.0), 0);
  EXPECT_EQ(MinuteOffsetOf(-5.0), 0);
  EXPECT_EQ(MinuteOffsetOf(5.5), 30);
  EXPECT_EQ(MinuteOffsetOf(-3.5), -30);
  EXPECT_EQ(MinuteOffsetOf(0.5), 30);
  // The whole hours are 0 here and carry no sign, so it has to come from the fraction.
  EXPECT_EQ(MinuteOffsetOf(-0.5), -30);
  // Zones a quarter hour off the half hours keep their true minutes.
  EXPECT_EQ(MinuteOffsetOf(5.75), 45);
  EXPECT_EQ(MinuteOffsetOf(-5.75), -45);
  EXPECT_EQ(MinuteOffsetOf(-12.75), -45);
  // From the host's zone (local minus UTC) to the clock's shift.
  EXPECT_EQ(UtcOffsetHoursOfZone(0), 0.0);
  // A host zone of -360 minutes is six hours behind UTC, so 6 hours must be added: the sign turns
  // round and minutes become hours.
  EXPECT_EQ(UtcOffsetHoursOfZone(-360), 6.0);
  EXPECT_EQ(UtcOffsetHoursOfZone(330), -5.5);
  EXPECT_EQ(UtcOffsetHoursOfZone(345), -5.75);
  // 14:05 less 5 hours 45 minutes is 8:20; a fraction rounded to the half hour would show up in
  // the minute.
  EXPECT_EQ(UtcFromLocal(At(1992, 9, 19, 6, 14, 5, 0), -5.75).hour, 8);
  EXPECT_EQ(UtcFromLocal(At(1992, 9, 19, 6, 14, 5, 0), -5.75).minute, 20);
}

TEST(ClockArithmetic, NamesAndMonthLengths) {
  EXPECT_EQ(DayName(0), "Sun");
  // "Tus" and "Thr" are the spellings the clock uses, and the box tests below expect "Thr" on the
  // screen too.
  EXPECT_EQ(DayName(2), "Tus");
  EXPECT_EQ(DayName(4), "Thr");
  EXPECT_EQ(DayName(6), "Sat");
  EXPECT_EQ(DayName(7), "Sun");   // a step past Saturday
  EXPECT_EQ(DayName(-1), "Sat");  // a step back before Sunday
  EXPECT_EQ(DayName(255), "Sat");
  EXPECT_EQ(MonthName(1), "JAN");
  EXPECT_EQ(MonthName(12), "DEC");
  EXPECT_EQ(MonthName(13), "JAN");
  EXPECT_EQ(MonthName(0), "DEC");

  const int lengths92[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(DaysInMonth(month, 92), lengths92[month - 1]);
  EXPECT_EQ(DaysInMonth(2, 93), 28);
  // Year 0 stands for 2000 here, which the multiple-of-4 rule makes a leap year.
  EXPECT_EQ(DaysInMonth(2, 0), 29);
  EXPECT_EQ(TwoDigitYear(1992), 92);
  EXPECT_EQ(TwoDigitYear(2005), 5);
}

// ---------------------------------------------------------------- the box

using QuietHost = platform::NullHost;

// A keldra on a virtual machine, started at a chosen local time.
class ClockBoxTest : public ::testing::Test {
 protected:
  // May be called more than once in a test. The old Keldra goes before the machine it refers to,
  // and the machine before its host is replaced. The elapsed time returns to 0 because the new
  // virtual clock starts afresh.
  void Build(platform::DateTime start, double offset, bool colour = true) {
    k_.reset();
    machine_.reset();
    elapsedMs_ = 0;
    host_ = std::make_unique<QuietHost>(colour);
    auto clock = std::make_unique<platform::VirtualClock>(start);
    // Keeps a plain pointer for AdvanceSeconds before ownership moves into the machine; it is
    // valid only as long as that machine lives.
    clock_ = clock.get();
    machine_ = std::make_unique<platform::Machine>(std::move(clock), true, *host_);
    machine_->video.colour = colour;
    k_ = std::make_unique<Keldra>(*machine_);
    k_->mainLoop.StartScreen();
    // Set after StartScreen so that the test's offset is the one in force, whatever start-up
    // chose. Writing the field directly does not go through SetUtcOffset, so the tests draw the
    // box themselves.
    k_->clock.utcOffsetHours = offset;
  }

  // AdvanceTo takes the total time since the start, not a step, so the steps are summed: 1 second
  // and then 50 pass 1000 and then 51000.
  void AdvanceSeconds(int seconds) {
    elapsedMs_ += seconds * 1000;
    clock_->AdvanceTo(elapsedMs_);
  }

  // Columns 44-61 of a screen row as UTF-8.
  std::string BoxRow(int row) const { return Text(44, row, 18); }

  testing_session::ScreenView screen() const { return testing_session::ScreenView(machine_->video); }
  std::string Text(int column, int row, int length) const {
    return screen().Text(column, row, static_cast<size_t>(length));
  }
  uint8_t Attr(int column, int row) const { return screen().Attr(column, row); }

  void DrawAndTick() {
    k_->clock.DrawClockBox();
    k_->clock.ClockTick();
  }

  // Members are destroyed in reverse order, so Keldra goes first, then the machine, then the host.
  // Keep this order, as each uses the one before it.
  std::unique_ptr<QuietHost> host_;
  platform::VirtualClock* clock_ = nullptr;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<Keldra> k_;
  int64_t elapsedMs_ = 0;
};

// A Saturday afternoon at 14:05:09; with an offset of 6 UTC is 20:05:09, so both date lines show
// the same day.
const platform::DateTime kSeptember19 = At(1992, 9, 19, 6, 14, 5, 9);

TEST_F(ClockBoxTest, WithAnOffsetTheBoxMatchesThePicture) {
  Build(kSeptember19, 6.0);
  DrawAndTick();
  // Nothing spills beside or below the box.
  screen().ExpectGolden("clock_box");
}

TEST_F(ClockBoxTest, WithoutAnOffsetTheBoxHasThreeRows) {
  Build(kSeptember19, 0.0);
  DrawAndTick();
  screen().ExpectGolden("clock_box_without_offset");
}

// 9:07 plus 5 hours 30 minutes is 14:37. A single-digit hour or day is padded with a blank, while
// minutes and seconds keep their leading zero.
TEST_F(ClockBoxTest, LabelSingleDigitsAndTheHalfHour) {
  Build(At(1992, 3, 1, 0, 9, 7, 3), 5.5);
  k_->clock.localLabel = "EST";
  DrawAndTick();
  EXPECT_EQ(BoxRow(21), "╓Sun──── 1≈MAR≈92╖");
  EXPECT_EQ(BoxRow(22), "║ 9:07:03 ╙EST   ║");
  EXPECT_EQ(BoxRow(23), "║14:37:03 ╓Zulu  ║");
}

TEST_F(ClockBoxTest, ColoursOfFrameAndTimeLines) {
  Build(kSeptember19, 6.0);
  DrawAndTick();
  EXPECT_EQ(Attr(44, 21), 0x30);  // frame and dates in the clock pair, black on cyan
  EXPECT_EQ(Attr(46, 24), 0x30);
  EXPECT_EQ(Attr(55, 22), 0x30);  // the labels inside
  EXPECT_EQ(Attr(45, 22), 0x07);  // the time in normal video
  EXPECT_EQ(Attr(45, 23), 0x07);

  // The second Build replaces the whole machine, so nothing of the colour screen is left over.
  Build(kSeptember19, 6.0, false);
  DrawAndTick();
  EXPECT_EQ(Attr(44, 21), 0x70);  // monochrome: reversed frame and dates
  EXPECT_EQ(Attr(46, 24), 0x70);
  EXPECT_EQ(Attr(61, 22), 0x70);
  EXPECT_EQ(Attr(45, 22), 0x07);
  EXPECT_EQ(BoxRow(24), "╙Sat────19≈SEP≈92╜");
}

TEST_F(ClockBoxTest, TickRedrawsOnlyWhenTheSecondsChangeAndNotWhileStopped) {
  Build(kSeptember19, 6.0);
  DrawAndTick();
  // A mark in the time line shows whether the tick wrote again.
  machine_->video.Put(45, 22, {'X', 0x07});
  // The second has not changed since DrawAndTick, so the X over the hour's first digit must
  // survive.
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║X4:05:09 ╙Local ║");

  AdvanceSeconds(1);
  // Now the second has moved on, so only the stop can keep the tick from writing.
  k_->clock.stopped = true;
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║X4:05:09 ╙Local ║");

  k_->clock.stopped = false;
  // Once released, the next tick shows the present time at once; nothing has to be redrawn by
  // hand.
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║14:05:10 ╙Local ║");
  EXPECT_EQ(BoxRow(23), "║20:05:10 ╓Zulu  ║");

  AdvanceSeconds(50);
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║14:06:00 ╙Local ║");
  EXPECT_EQ(BoxRow(23), "║20:06:00 ╓Zulu  ║");
}

// The tick runs inside any key wait, so it may interrupt a caller that is in the middle of writing
// in its own window.
TEST_F(ClockBoxTest, TickLeavesTheCallersWindowCursorAndAttribute) {
  Build(kSeptember19, 6.0);
  k_->clock.DrawClockBox();
  k_->window.Window(3, 4, 40, 10);
  k_->window.GotoXY(5, 2);
  // Differs from both the box's 0x30 and the time's 0x07, so an attribute left behind by the tick
  // would be noticed.
  k_->window.textAttr = 0x1E;
  const platform::Video& video = machine_->video;
  const int cursorColumn = video.cursorColumn;
  const int cursorRow = video.cursorRow;

  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║14:05:09 ╙Local ║");
  EXPECT_EQ(k_->window.WindowLeft(), 3);
  EXPECT_EQ(k_->window.WindowTop(), 4);
  // Window takes inclusive corners: columns 3 to 40 make 38, rows 4 to 10 make 7.
  EXPECT_EQ(k_->window.WindowWidth(), 38);
  EXPECT_EQ(k_->window.WindowHeight(), 7);
  EXPECT_EQ(k_->window.WhereX(), 5);
  EXPECT_EQ(k_->window.WhereY(), 2);
  EXPECT_EQ(video.cursorColumn, cursorColumn);
  EXPECT_EQ(video.cursorRow, cursorRow);
  EXPECT_EQ(k_->window.textAttr, 0x1E);
  EXPECT_FALSE(video.CursorHidden());

  // A caller that hid the cursor keeps it hidden, and keeps the shape it
  // will show again.
  k_->cursor.HideCursor();
  // A tick that saved the hidden shape over these would leave RestoreCursor with no visible cursor
  // to bring back.
  const uint8_t keptStart = k_->cursor.savedCursorStart;
  const uint8_t keptEnd = k_->cursor.savedCursorEnd;
  AdvanceSeconds(1);
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║14:05:10 ╙Local ║");
  EXPECT_TRUE(video.CursorHidden());
  EXPECT_EQ(k_->cursor.savedCursorStart, keptStart);
  EXPECT_EQ(k_->cursor.savedCursorEnd, keptEnd);
  k_->cursor.RestoreCursor();
  EXPECT_FALSE(video.CursorHidden());
}

// Local 17:59:59 is 23:59:59 UTC, so one second later the lower date moves to Friday 1 January 93
// while the upper one stays on Thursday 31 December.
TEST_F(ClockBoxTest, UtcDateLineFollowsTheUtcMidnight) {
  Build(At(1992, 12, 31, 4, 17, 59, 59), 6.0);
  DrawAndTick();
  EXPECT_EQ(BoxRow(23), "║23:59:59 ╓Zulu  ║");
  EXPECT_EQ(BoxRow(24), "╙Thr────31≈DEC≈92╜");
  AdvanceSeconds(1);
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(22), "║18:00:00 ╙Local ║");
  EXPECT_EQ(BoxRow(23), "║ 0:00:00 ╓Zulu  ║");
  EXPECT_EQ(BoxRow(24), "╙Fri──── 1≈JAN≈93╜");
  EXPECT_EQ(BoxRow(21), "╓Thr────31≈DEC≈92╖");
}

// The reverse case: local midnight moves only the upper date, as UTC goes from 18:59:59 to
// 19:00:00 on the same Saturday.
TEST_F(ClockBoxTest, LocalDateLineFollowsTheLocalMidnight) {
  Build(At(1992, 9, 19, 6, 23, 59, 59), -5.0);
  DrawAndTick();
  EXPECT_EQ(BoxRow(21), "╓Sat────19≈SEP≈92╖");
  EXPECT_EQ(BoxRow(24), "╙Sat────19≈SEP≈92╜");
  AdvanceSeconds(1);
  k_->clock.ClockTick();
  EXPECT_EQ(BoxRow(21), "╓Sun────20≈SEP≈92╖");
  EXPECT_EQ(BoxRow(22), "║ 0:00:00 ╙Local ║");
  EXPECT_EQ(BoxRow(23), "║19:00:00 ╓Zulu  ║");
  EXPECT_EQ(BoxRow(24), "╙Sat────19≈SEP≈92╜");
}

// Needs no drawing: one call refreshes both the UTC fields and the local date. 2:00 on Sunday 1
// March less 5 hours is 21:00 on Saturday 29 February.
TEST_F(ClockBoxTest, ComputeUtcUpdatesTheFields) {
  Build(At(1992, 3, 1, 0, 2, 0, 0), -5.0);
  k_->clock.ComputeUtc();
  EXPECT_EQ(k_->clock.utcHour, 21);
  EXPECT_EQ(k_->clock.utcMinute, 0);
  EXPECT_EQ(k_->clock.utcDay, 29);
  EXPECT_EQ(k_->clock.utcMonth, 2);
  EXPECT_EQ(k_->clock.utcYear, 92);
  EXPECT_EQ(k_->clock.utcWeekday, 6);
  EXPECT_EQ(k_->clock.localDate(), (ClockDate{1, 3, 92, 0}));
}

TEST_F(ClockBoxTest, BoxFollowsTheBigDigitLayout) {
  Build(kSeptember19, 6.0);
  // Must come before the draw, since the layout decides the box's corner. The box moves from
  // column 44 to 63, where its 18 columns end at column 80, and its rows stay the same.
  k_->frequencyDisplay.SetBigDigitLayout(true);
  DrawAndTick();
  EXPECT_EQ(Text(63, 21, 18), "╓Sat────19≈SEP≈92╖");
  EXPECT_EQ(Text(63, 23, 18), "║20:05:09 ╓Zulu  ║");
  EXPECT_EQ(Text(44, 21, 18), std::string(18, ' '));
}

}  // namespace
}  // namespace keldra
