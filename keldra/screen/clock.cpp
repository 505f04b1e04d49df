// The clock box: local and UTC time and dates in the frequency area.
#include "keldra/screen/clock.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "keldra/link/redraw.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tus", "Wed", "Thr", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr uint8_t kFrameCorner = 214;    // ╓: single horizontal, double vertical
constexpr uint8_t kLocalMark = 211;      // ╙
constexpr uint8_t kZuluMark = 214;       // ╓
constexpr uint8_t kDateSeparator = 247;  // ≈
constexpr int kClockBoxColours = 5;
constexpr int kBoxWidth = 18;
constexpr int kMinutesPerDay = 24 * 60;

ClockDate NextDay(ClockDate d) {
  d.weekday = (d.weekday + 1) % 7;
  if (++d.day > DaysInMonth(d.month, d.year)) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      d.year = (d.year + 1) % 100;
    }
  }
  return d;
}

ClockDate PreviousDay(ClockDate d) {
  d.weekday = (d.weekday + 6) % 7;
  if (--d.day < 1) {
    if (--d.month < 1) {
      d.month = 12;
      d.year = (d.year + 99) % 100;
    }
    d.day = DaysInMonth(d.month, d.year);
  }
  return d;
}

int FloorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

std::string Format(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The window, cursor (position and shape) and attribute of whoever was
// drawing when the clock cut in, put back when the clock is done. Kept by
// hand rather than on the window-state stack: the clock ticks inside
// pop-ups that may already have filled it.
class CallerState {
 public:
  CallerState(TextWindow& window, Cursor& cursor, platform::Video& video)
      : window_(window),
        cursor_(cursor),
        x1_(window.WindowLeft()),
        y1_(window.WindowTop()),
        x2_(x1_ + window.WindowWidth() - 1),
        y2_(y1_ + window.WindowHeight() - 1),
        column_(window.WhereX()),
        row_(window.WhereY()),
        attr_(window.textAttr),
        savedStart_(cursor.savedCursorStart),
        savedEnd_(cursor.savedCursorEnd),
        video_(video),
        cursorColumn_(video_.cursorColumn),
        cursorRow_(video_.cursorRow),
        cursorStart_(video_.cursorStart),
        cursorEnd_(video_.cursorEnd) {}
  ~CallerState() {
    window_.Window(x1_, y1_, x2_, y2_);
    window_.GotoXY(column_, row_);
    window_.textAttr = attr_;
    // HideCursor keeps the shape it replaces; the caller's kept shape must
    // survive the clock's own hiding.
    cursor_.savedCursorStart = savedStart_;
    cursor_.savedCursorEnd = savedEnd_;
    video_.cursorColumn = cursorColumn_;
    video_.cursorRow = cursorRow_;
    video_.cursorStart = cursorStart_;
    video_.cursorEnd = cursorEnd_;
  }
  CallerState(const CallerState&) = delete;
  CallerState& operator=(const CallerState&) = delete;

 private:
  TextWindow& window_;
  Cursor& cursor_;
  int x1_, y1_, x2_, y2_;
  int column_, row_;
  uint8_t attr_;
  uint8_t savedStart_, savedEnd_;
  platform::Video& video_;
  int cursorColumn_, cursorRow_;
  uint8_t cursorStart_, cursorEnd_;
};

}  // namespace

std::string_view DayName(int weekday) {
  if (weekday == 7) weekday = 0;
  if (weekday < 0 || weekday > 6) weekday = 6;
  return kDayNames[weekday];
}

std::string_view MonthName(int month) {
  if (month == 13) month = 1;
  if (month < 1 || month > 12) month = 12;
  return kMonthNames[month - 1];
}

int DaysInMonth(int month, int year2) {
  switch (month) {
    case 2: return year2 % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

int TwoDigitYear(int year) {
  return ((year % 100) + 100) % 100;
}

ClockDate ClockDateOf(const platform::DateTime& local) {
  return {local.day, local.month, TwoDigitYear(local.year), local.weekday};
}

int MinuteOffsetOf(double offsetHours) {
  return static_cast<int>(std::lround((offsetHours - std::trunc(offsetHours)) * 60));
}

double UtcOffsetHoursOfZone(int utcOffsetMinutes) {
  return -utcOffsetMinutes / 60.0;
}

UtcTime UtcFromLocal(const platform::DateTime& local, double offsetHours) {
  // Whole hours toward zero plus the half hour of the offset's sign: -5.5
  // is five and a half hours back.
  int offsetMinutes = static_cast<int>(std::trunc(offsetHours)) * 60 + MinuteOffsetOf(offsetHours);
  int minutes = local.hour * 60 + local.minute + offsetMinutes;
  int days = FloorDiv(minutes, kMinutesPerDay);
  minutes -= days * kMinutesPerDay;

  UtcTime utc;
  utc.hour = minutes / 60;
  utc.minute = minutes % 60;
  utc.date = ClockDateOf(local);
  for (; days > 0; --days) utc.date = NextDay(utc.date);
  for (; days < 0; ++days) utc.date = PreviousDay(utc.date);
  return utc;
}

ClockDisplay::ClockDisplay(platform::Machine& machine, RedrawSet& redraw, Palette& palette,
                           TextWindow& window, Cursor& cursor, Popups& popups,
                           FrequencyDisplay& frequencyDisplay)
    : machine_(machine),
      redraw_(redraw),
      palette_(palette),
      window_(window),
      cursor_(cursor),
      popups_(popups),
      frequencyDisplay_(frequencyDisplay) {}

void ClockDisplay::Start() {
  utcOffsetHours = UtcOffsetHoursOfZone(machine_.clock().UtcOffsetMinutes());
  localLabel.clear();
}

void ClockDisplay::SetUtcOffset(double hours) {
  if (hours == utcOffsetHours) return;
  utcOffsetHours = hours;
  redraw_.Request(Redraw::Clock);
}

void ClockDisplay::SetLocalLabel(std::string_view label) {
  localLabel = std::string(label);
  redraw_.Request(Redraw::Clock);
}

int ClockDisplay::BoxColumn() const {
  return frequencyDisplay_.layout().ClockColumn();
}

int ClockDisplay::BoxRow() const {
  return FrequencyLayout::kClockRow;
}

void ClockDisplay::ComputeUtc() {
  ComputeUtcAt(machine_.LocalTime());
}

bool ClockDisplay::ComputeUtcAt(const platform::DateTime& local) {
  UtcTime utc = UtcFromLocal(local, utcOffsetHours);
  utcHour = utc.hour;
  utcMinute = utc.minute;
  DatesSource source{local.year, local.month, local.day, local.hour, utc.hour, utcOffsetHours};
  if (source == datesSource_) return false;
  datesSource_ = source;
  localDate_ = ClockDateOf(local);
  utcDay = utc.date.day;
  utcMonth = utc.date.month;
  utcYear = utc.date.year;
  utcWeekday = utc.date.weekday;
  return true;
}

void ClockDisplay::SelectBoxWindow() {
  window_.Window(BoxColumn(), BoxRow(), BoxColumn() + kBoxWidth - 1, BoxRow() + BoxRows() - 1);
  DateLineAttribute();
}

void ClockDisplay::DateLineAttribute() {
  if (palette_.IsColour()) {
    window_.SetBoxColours(kClockBoxColours);
  } else {
    window_.NormalVideo();
    window_.ReverseVideo();
  }
}

void ClockDisplay::DrawDateLine(int row, const ClockDate& date) {
  // Written over the frame: day name after the corner, then the date ending
  // one cell before the far corner.
  window_.GotoXY(2, row);
  window_.Write(DayName(date.weekday));
  window_.GotoXY(9, row);
  window_.Write(Format("%2d", date.day));
  window_.WriteChar(kDateSeparator);
  window_.Write(MonthName(date.month));
  window_.WriteChar(kDateSeparator);
  window_.Write(Format("%02d", date.year));
}

void ClockDisplay::WriteTime(int hour, int minute, int second) {
  window_.Write(Format("%2d", hour));
  window_.Write(Format(":%02d", minute));
  window_.Write(Format(":%02d", second));
}

void ClockDisplay::DrawClockBox() {
  CallerState caller(window_, cursor_, machine_.video);

  // The frame in the clock colours on colour displays, reversed on
  // monochrome ones; the inside keeps the box colours.
  if (palette_.IsColour()) {
    window_.SetBoxColours(kClockBoxColours);
  } else {
    window_.NormalVideo();
  }
  window_.Window(BoxColumn(), BoxRow(), BoxColumn() + kBoxWidth - 1, BoxRow() + BoxRows() - 1);
  popups_.DrawBox(true, kFrameCorner);
  window_.GotoXY(10, 1);
  window_.WriteChar(kLocalMark);
  window_.Write(localLabel.empty() ? std::string_view("Local") : std::string_view(localLabel).substr(0, 5));

  // A fresh box reads the dates again whatever was computed before.
  datesSource_ = DatesSource{};
  ComputeUtcAt(machine_.LocalTime());
  if (utcOffsetHours != 0) {
    window_.GotoXY(10, 2);
    window_.WriteChar(kZuluMark);
    window_.Write("Zulu");
  }

  SelectBoxWindow();
  if (utcOffsetHours != 0) DrawDateLine(4, {utcDay, utcMonth, utcYear, utcWeekday});
  DrawDateLine(1, localDate_);

  boxDrawn_ = true;
  boxRowsDrawn_ = BoxRows();
  // The inside was cleared: the next tick writes the time lines again even
  // within the same second.
  lastTick_ = -1;
}

void ClockDisplay::ClockTick() {
  if (stopped) return;
  platform::DateTime now = machine_.LocalTime();
  int tick = (now.hour * 60 + now.minute) * 60 + now.second;
  if (tick == lastTick_) return;

  CallerState caller(window_, cursor_, machine_.video);
  cursor_.HideCursor();

  ClockDate localBefore = localDate_;
  if (ComputeUtcAt(now) && boxDrawn_) {
    // The UTC date follows the hour; the local date line is kept right
    // across midnight too rather than waiting for the next redraw.
    bool utcLine = utcOffsetHours != 0 && boxRowsDrawn_ == 4;
    bool localLine = localDate_ != localBefore;
    if (utcLine || localLine) SelectBoxWindow();
    if (utcLine) DrawDateLine(4, {utcDay, utcMonth, utcYear, utcWeekday});
    if (localLine) DrawDateLine(1, localDate_);
  }

  window_.NormalVideo();
  window_.Window(BoxColumn() + 1, BoxRow() + 1, BoxColumn() + 14, BoxRow() + 3);
  window_.GotoXY(1, 1);
  WriteTime(now.hour, now.minute, now.second);
  lastTick_ = tick;
  if (utcOffsetHours != 0) {
    window_.GotoXY(1, 2);
    WriteTime(utcHour, utcMinute, now.second);
  }
}

}  // namespace keldra
