#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace platform {

int64_t Clock::NextTickUs() const {
  // Smallest microsecond count whose tick number is above the current one.
  uint32_t next = Ticks() + 1;
  int64_t us = (static_cast<int64_t>(next) * 65536000000 + 1193179) / 1193180;
  return us > NowUs() ? us : NowUs() + 1;
}

int64_t Clock::TickUs(uint32_t tick) const {
  const int32_t ahead = static_cast<int32_t>(tick - Ticks());
  if (ahead <= 0) return NowUs();
  const int64_t count = NowUs() * 1193180 / 65536000000 + ahead;
  return (count * 65536000000 + 1193179) / 1193180;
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

constexpr int64_t kZoneRereadNs = 60 * int64_t{1000000000};
}  // namespace

RealClock::RealClock() : originNs_(SteadyNs()) {
  // localtime_r keeps the zone it was given; tzset reads TZ or the zone
  // file (a stat of /etc/localtime each time), so it runs here and then
  // only when the zone may have changed.
  tzset();
  zoneReadNs_ = HostNowNs();
}

int64_t RealClock::HostNowNs() const {
  return SteadyNs() - originNs_;
}

int64_t RealClock::NowNs() const {
  return std::max(HostNowNs(), aheadToNs_);
}

int64_t RealClock::NowUs() const {
  return NowNs() / 1000;
}

int64_t RealClock::NowMs() const {
  return NowNs() / 1000000;
}

void RealClock::AdvanceToUs(int64_t us) {
  aheadToNs_ = std::max(aheadToNs_, us * 1000);
}

void RealClock::RereadZoneWhenDue() const {
  const int64_t now = HostNowNs();
  if (now - zoneReadNs_ < kZoneRereadNs) return;
  zoneReadNs_ = now;
  tzset();
}

DateTime RealClock::Local() const {
  RereadZoneWhenDue();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  return FromTm(tm, static_cast<int>(ts.tv_nsec / 10000000));
}

int RealClock::UtcOffsetMinutes() const {
  RereadZoneWhenDue();
  const time_t now = time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

int64_t RealClock::NextSecondUs() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // A little past the turn, so that the local time read then shows it.
  constexpr int64_t kPastTheTurnUs = 500;
  return NowUs() + (1000000000 - ts.tv_nsec) / 1000 + kPastTheTurnUs;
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

int64_t VirtualClock::NextSecondUs() const {
  const int64_t intoSecondUs = (nowUs_ + start_.hundredths * 10000) % 1000000;
  return nowUs_ + 1000000 - intoSecondUs;
}

}  // namespace platform
