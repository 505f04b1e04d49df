// Time as the programs see it: a monotonic millisecond count, the local date
// and time, and the BIOS tick count (18.2 Hz) derived from the milliseconds.
// The real clock follows the host; the virtual clock moves only when the
// machine waits, so tests get every pause of the programs for free.
//
// Each clock also knows its time zone: how far local time stands from UTC.
// The real clock asks the host (TZ honoured, daylight saving included) once,
// and again at most once a minute in case the zone was changed; a virtual
// clock is told, so a test never depends on the machine's zone.
//
// While the machine works through device events that involve nothing
// outside it (a byte leaving the UART, the simulated radio answering), its
// clock may run ahead of the host's to the time of each event; the machine
// then waits for the host's clock before the program sees the result.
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
  // Microseconds at which the tick count next changes, and at which it
  // reaches tick (now when it has).
  int64_t NextTickUs() const;
  int64_t TickUs(uint32_t tick) const;
  // Microseconds at which the second of the local time next changes.
  virtual int64_t NextSecondUs() const = 0;
  // Moves the clock on to us when it stands earlier: the virtual clock
  // jumps there; the real clock stands there until the host's clock has
  // caught up with it.
  virtual void AdvanceToUs(int64_t us) = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  int64_t NowMs() const override;
  int64_t NowUs() const override;
  int64_t NowNs() const override;
  DateTime Local() const override;
  int UtcOffsetMinutes() const override;
  int64_t NextSecondUs() const override;
  void AdvanceToUs(int64_t us) override;
  // The host's own clock, behind this one while the machine runs ahead.
  int64_t HostNowNs() const;

 private:
  // The host's zone is read again when a minute has passed since the last
  // reading: it changes only when the machine's administrator changes it.
  void RereadZoneWhenDue() const;

  int64_t originNs_;
  int64_t aheadToNs_ = 0;
  mutable int64_t zoneReadNs_;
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
  int64_t NextSecondUs() const override;
  void AdvanceTo(int64_t ms) { AdvanceToUs(ms * 1000); }
  void AdvanceToUs(int64_t us) override {
    if (us > nowUs_) nowUs_ = us;
  }

 private:
  DateTime start_;
  int utcOffsetMinutes_;
  int64_t nowUs_ = 0;
};

}  // namespace platform
