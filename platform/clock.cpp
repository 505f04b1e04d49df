#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

int64_t Clock::NextTickUs() const {
  // Smallest microsecond count whose tick number is above the current one.
  uint32_t next = Ticks() + 1;
  int64_t us = (static_cast<int64_t>(next) * 65536000000 + 1193179) / 1193180;
  return us > NowUs() ? us : NowUs() + 1;
}

namespace {
int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

DateTime FromTm(const std::tm& tm, int hundredths) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
          tm.tm_hour,        tm.tm_min,     tm.tm_sec,  hundredths};
}
}  // namespace

RealClock::RealClock() : originNs_(SteadyNs()) {}

int64_t RealClock::NowMs() const {
  return (SteadyNs() - originNs_) / 1000000;
}

int64_t RealClock::NowUs() const {
  return (SteadyNs() - originNs_) / 1000;
}

int64_t RealClock::NowNs() const {
  return SteadyNs() - originNs_;
}

DateTime RealClock::Local() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  // localtime_r need not look at TZ again; tzset makes it.
  tzset();
  localtime_r(&ts.tv_sec, &tm);
  return FromTm(tm, static_cast<int>(ts.tv_nsec / 10000000));
}

int RealClock::UtcOffsetMinutes() const {
  const time_t now = time(nullptr);
  std::tm tm{};
  tzset();
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

DateTime VirtualClock::Local() const {
  // Start time plus the virtual milliseconds, through the C calendar so that
  // days, months and weekdays roll over as they do for real.
  std::tm tm{};
  tm.tm_year = start_.year - 1900;
  tm.tm_mon = start_.month - 1;
  tm.tm_mday = start_.day;
  tm.tm_hour = start_.hour;
  tm.tm_min = start_.minute;
  tm.tm_sec = start_.second;
  int64_t ms = NowMs() + start_.hundredths * 10;
  tm.tm_sec += static_cast<int>(ms / 1000);
  tm.tm_isdst = 0;
  timegm(&tm);  // normalises every field and sets the weekday
  return FromTm(tm, static_cast<int>(ms % 1000 / 10));
}

}  // namespace platform
