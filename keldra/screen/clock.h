// The clock box in the frequency area: local date and time and, with a UTC
// offset, the Zulu time and date. Ticked from every key wait; redraws only
// what changed. The calendar arithmetic (UTC from local time, day and month
// names, month lengths) is kept in free functions so it can be checked on
// its own.
#pragma once

#include <string>
#include <string_view>

#include "keldra/screen/key_input.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace keldra {

class Cursor;
class FrequencyDisplay;
class Palette;
class Popups;
class RedrawSet;
class TextWindow;

// A date as the clock shows it: two-digit year, weekday 0 = Sunday.
struct ClockDate {
  int day = 1;
  int month = 1;
  int year = 0;
  int weekday = 0;
  bool operator==(const ClockDate&) const = default;
};

// UTC as computed from a local time.
struct UtcTime {
  int hour = 0;
  int minute = 0;
  ClockDate date;
  bool operator==(const UtcTime&) const = default;
};

// "Sun" ... "Sat"; 7 counts as Sunday and anything else out of range
// (a step back below Sunday) as Saturday.
std::string_view DayName(int weekday);
// "JAN" ... "DEC"; 13 counts as January and 0 as December.
std::string_view MonthName(int month);
// February has 29 days when the two-digit year is a multiple of 4.
int DaysInMonth(int month, int year2);
// The year as the clock shows it: 1992 -> 92, 2005 -> 5.
int TwoDigitYear(int year);
ClockDate ClockDateOf(const platform::DateTime& local);
// The minutes of an offset's fraction, with its sign: 30 for 5.5, -30 for
// -3.5, 45 for 5.75; 0 for whole hours.
int MinuteOffsetOf(double offsetHours);
// The UTC offset of the clock for a host zone given as local time minus UTC
// in minutes: hours added to local time to give UTC.
double UtcOffsetHoursOfZone(int utcOffsetMinutes);
// UTC hour, minute and date for a local time and an offset in hours that is
// added to local time to give UTC.
UtcTime UtcFromLocal(const platform::DateTime& local, double offsetHours);

class ClockDisplay : public KeyWaitTick {
 public:
  ClockDisplay(platform::Machine& machine, RedrawSet& redraw, Palette& palette, TextWindow& window,
               Cursor& cursor, Popups& popups, FrequencyDisplay& frequencyDisplay);

  // Start values: the UTC offset of the machine's own time zone, no label.
  void Start();
  // A new offset (ZULUSHIFT=) or label (TIMEZONE=); the box is drawn again
  // when the offset changed.
  void SetUtcOffset(double hours);
  void SetLocalLabel(std::string_view label);

  void DrawClockBox();
  void ClockTick();
  // Every key wait ticks the clock.
  void WhileWaitingForKey() override { ClockTick(); }
  void ComputeUtc();

  double utcOffsetHours = 0;  // ZULUSHIFT=; 0 hides the UTC lines
  std::string localLabel;     // TIMEZONE=; empty shows "Local"
  // The top-left corner of the box; the frequency area's layout places it.
  int BoxColumn() const;
  int BoxRow() const;
  bool stopped = false;

  // UTC as last computed.
  int utcHour = 0;
  int utcMinute = 0;
  int utcDay = 1, utcMonth = 1, utcYear = 0, utcWeekday = 0;

  // The local date as last read.
  const ClockDate& localDate() const { return localDate_; }

 private:
  // What the dates were last computed from; the dates are read again when
  // any of it changes (the hour moved on either side, midnight, a new
  // offset).
  struct DatesSource {
    int year = -1, month = -1, day = -1, localHour = -1, utcHour = -1;
    double offsetHours = 0;
    bool operator==(const DatesSource&) const = default;
  };

  // Computes UTC for the given local time; true when the dates were read
  // again.
  bool ComputeUtcAt(const platform::DateTime& local);
  int BoxRows() const { return utcOffsetHours != 0 ? 4 : 3; }
  // Selects the box's own window, frame included, in the box colours.
  void SelectBoxWindow();
  void DateLineAttribute();
  void DrawDateLine(int row, const ClockDate& date);
  void WriteTime(int hour, int minute, int second);

  platform::Machine& machine_;
  RedrawSet& redraw_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  FrequencyDisplay& frequencyDisplay_;
  int lastTick_ = -1;
  DatesSource datesSource_;
  ClockDate localDate_;
  bool boxDrawn_ = false;
  int boxRowsDrawn_ = 0;
};

}  // namespace keldra
