// Time as the programs see it: a monotonic millisecond count, the local date
// and time, and the BIOS tick count (18.2 Hz) derived from the milliseconds.
// The real clock follows the host; the virtual clock moves only when the
// machine waits, so tests get every pause of the programs for free.
//
// Each clock also knows its time zone: how far local time stands from UTC.
// The real clock asks the host (TZ honoured, daylight saving included); a
// virtual clock is told, so a test never depends on the machine's zone.
#pragma once

#include <cstdint>

namespace platform {

struct DateTime {
  int year = 1992;  // four digits
  int month = 9;    // 1-12
  int day = 19;     // 1-31
  int weekday = 6;  // 0 = Sunday
  int hour = 14;
  int minute = 5;
  int second = 9;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() const = 0;
  // The same count in microseconds (devices) and nanoseconds (waits that
  // must end on time).
  virtual int64_t NowUs() const { return NowMs() * 1000; }
  virtual int64_t NowNs() const { return NowUs() * 1000; }
  virtual DateTime Local() const = 0;
  // Local time minus UTC, in minutes: +60 in Central Europe in winter,
  // -360 in the US Central zone in winter, +330 in India, 0 on UTC.
  virtual int UtcOffsetMinutes() const = 0;
  // BIOS timer ticks since the clock started: 1 193 180 / 65 536 Hz.
  uint32_t Ticks() const { return static_cast<uint32_t>(NowUs() * 1193180 / 65536000000); }
  // Microseconds at which the tick count next changes.
  int64_t NextTickUs() const;
};

class RealClock final : public Clock {
 public:
  RealClock();
  int64_t NowMs() const override;
  int64_t NowUs() const override;
  int64_t NowNs() const override;
  DateTime Local() const override;
  int UtcOffsetMinutes() const override;

 private:
  int64_t originNs_;
};

class VirtualClock final : public Clock {
 public:
  // A clock in UTC unless told its zone.
  explicit VirtualClock(DateTime start = {}, int utcOffsetMinutes = 0)
      : start_(start), utcOffsetMinutes_(utcOffsetMinutes) {}
  int64_t NowMs() const override { return nowUs_ / 1000; }
  int64_t NowUs() const override { return nowUs_; }
  DateTime Local() const override;
  int UtcOffsetMinutes() const override { return utcOffsetMinutes_; }
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
  void AdvanceTo(int64_t ms) { AdvanceToUs(ms * 1000); }
  void AdvanceToUs(int64_t us) {
    if (us > nowUs_) nowUs_ = us;
  }

 private:
  DateTime start_;
  int utcOffsetMinutes_;
  int64_t nowUs_ = 0;
};

}  // namespace platform
