// The clocks' time zones: the real clock follows TZ as the host sets it, a
// virtual clock says what it was told.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace platform {
namespace {

// TZ for the length of a test, put back afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (saved_)
      ::setenv("TZ", saved_->c_str(), 1);
    else
      ::unsetenv("TZ");
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST(RealClockZone, FollowsTz) {
  // POSIX zone texts carry their own rules: no zone database needed.
  struct Case {
    const char* tz;
    int minutes;
  } const cases[] = {{"UTC0", 0}, {"CST6", -360}, {"IST-5:30", 330}, {"NPT-5:45", 345}, {"XST3:15", -195}};
  RealClock clock;
  for (const Case& c : cases) {
    TimeZone zone(c.tz);
    EXPECT_EQ(clock.UtcOffsetMinutes(), c.minutes) << c.tz;
  }
}

TEST(RealClockZone, LocalTimeIsUtcShiftedByTheZone) {
  RealClock clock;
  DateTime utc, shifted;
  {
    TimeZone zone("UTC0");
    utc = clock.Local();
  }
  {
    TimeZone zone("NPT-5:45");
    shifted = clock.Local();
  }
  const int minutes = ((shifted.hour - utc.hour) * 60 + shifted.minute - utc.minute + 24 * 60) % (24 * 60);
  // Read a moment apart: the minute may have turned between the two.
  EXPECT_TRUE(minutes == 345 || minutes == 346) << minutes;
}

// Reading the zone means a look at TZ and a stat of the zone file, which a
// clock read every tick cannot afford: it is read when the clock starts
// (and again only once a minute has passed).
TEST(RealClockZone, IsReadOnceNotAtEveryLook) {
  TimeZone utc("UTC0");
  RealClock clock;
  EXPECT_EQ(clock.UtcOffsetMinutes(), 0);
  ::setenv("TZ", "IST-5:30", 1);  // changed behind the clock's back
  EXPECT_EQ(clock.UtcOffsetMinutes(), 0);
  const DateTime local = clock.Local();
  const time_t now = time(nullptr);
  std::tm utcNow{};
  gmtime_r(&now, &utcNow);
  // Read a moment apart: the minute may have turned between the two.
  const int minutes =
      ((local.hour - utcNow.tm_hour) * 60 + local.minute - utcNow.tm_min + 24 * 60) % (24 * 60);
  EXPECT_TRUE(minutes == 0 || minutes == 1 || minutes == 24 * 60 - 1) << minutes;
}

TEST(VirtualClockZone, SaysWhatItWasTold) {
  VirtualClock utc;
  EXPECT_EQ(utc.UtcOffsetMinutes(), 0);
  VirtualClock india({}, 330);
  EXPECT_EQ(india.UtcOffsetMinutes(), 330);
  india.SetUtcOffsetMinutes(-300);
  EXPECT_EQ(india.UtcOffsetMinutes(), -300);
  // The zone says where local time stands; the local time itself is the
  // one the clock was started at.
  EXPECT_EQ(india.Local().hour, DateTime{}.hour);
}

}  // namespace
}  // namespace platform
