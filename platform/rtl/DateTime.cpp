/*
 * Converts between TDateTime values and calendar fields by counting whole days relative to
 * EpochDays with a pair of inverse day-count routines. Split first breaks a value into a day
 * number and a millisecond time of day rounded to the nearest millisecond. The decode functions
 * all start from Split, while the encode functions check their fields before any arithmetic. Now
 * reads the real-time clock, converts it to local time and encodes it.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/RtlErrors.h"

#include <cmath>
#include <ctime>

namespace zyl {

namespace {

// An integer millisecond count per day, used to carry a time that rounds up to a whole day.
constexpr std::int64_t MSecsPerDayInt = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t Y, unsigned M, unsigned D) {
  // Counts years from March so that the leap day falls at the end of the year.
  Y -= M <= 2;
  // Floors the division for negative years, e.g. Y = -1 gives (-1 - 399) / 400 = -1.
  const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned Yoe = static_cast<unsigned>(Y - Era * 400);
  // The day of the year counted from March. For M = 3, D = 1 this gives 0, and for M = 1, D = 1 it
  // gives (153 * 10 + 2) / 5 = 306.
  const unsigned Doy = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  // Adds one leap day every four years, except every hundredth year unless it is the fourth
  // hundredth.
  const unsigned Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  return Era * 146097 + static_cast<std::int64_t>(Doe) - 719468;
}

void CivilFromDays(std::int64_t Z, int& Year, int& Month, int& Day) {
  Z += 719468;
  const std::int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const unsigned Doe = static_cast<unsigned>(Z - Era * 146097);
  // Removes the leap days before dividing. Doe = 1460 gives (1460 - 1) / 365 = 3, so the final
  // leap day stays in year 3.
  const unsigned Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
  const unsigned Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
  const unsigned Mp = (5 * Doy + 2) / 153;
  Day = static_cast<int>(Doy - (153 * Mp + 2) / 5 + 1);
  // Month index 0..9 maps to March..December, and 10..11 maps to January and February.
  Month = static_cast<int>(Mp < 10 ? Mp + 3 : Mp - 9);
  // January and February belong to the following civil year, because years were counted from
  // March.
  Year = static_cast<int>(static_cast<std::int64_t>(Yoe) + Era * 400 + (Month <= 2));
}

// The epoch's day number, subtracted when encoding and added back when decoding.
const std::int64_t EpochDays = DaysFromCivil(1899, 12, 30);

// Splits a value into its day number and the milliseconds since that day's midnight.
bool Split(TDateTime DateTime, std::int64_t& Days, std::int64_t& MSecs) {
  // The one-day margin admits every value whose truncated day may be in range. DecodeDateFully
  // checks the day itself afterwards.
  if (!std::isfinite(DateTime) || DateTime < MinDateTime - 1 || DateTime > MaxDateTime + 1)
    return false;
  // Truncating toward zero and taking the absolute fraction makes the time of day positive before
  // the epoch: -2.5 gives Days -2 and MSecs 43200000, which is 12:00.
  const double Whole = std::trunc(DateTime);
  Days = static_cast<std::int64_t>(Whole);
  MSecs = std::llround(std::fabs(DateTime - Whole) * MSecsPerDay);
  // Rounding can reach a full day, e.g. 0.99999999999 rounds to 86400000 ms, which becomes the
  // next day at 0 ms.
  if (MSecs >= MSecsPerDayInt) {
    MSecs -= MSecsPerDayInt;
    ++Days;
  }
  return true;
}

TDateTime FromLocal(const std::tm& T, long NanoSecs) {
  // A leap second of 60 is held at 59, because TryEncodeTime rejects 60. Nanoseconds are truncated
  // to milliseconds.
  return EncodeDate(T.tm_year + 1900, T.tm_mon + 1, T.tm_mday) +
         EncodeTime(T.tm_hour, T.tm_min, T.tm_sec > 59 ? 59 : T.tm_sec,
                    static_cast<int>(NanoSecs / 1000000));
}

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Days[Month - 1] + (Month == 2 && IsLeapYear(Year) ? 1 : 0);
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  // DaysInMonth handles February in leap years, and it returns 0 for a bad month, which also
  // rejects the day.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
      Day > DaysInMonth(Year, Month))
    return false;
  Date = static_cast<double>(DaysFromCivil(Year, static_cast<unsigned>(Month),
                                           static_cast<unsigned>(Day)) - EpochDays);
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime Result = 0;
  if (!TryEncodeDate(Year, Month, Day, Result))
    throw EConvertError("Invalid argument to date encode");
  return Result;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
  if (Hour < 0 || Hour >= 24 || Min < 0 || Min >= 60 || Sec < 0 || Sec >= 60 || MSec < 0 ||
      MSec >= 1000)
    return false;
  // Multiplying by 1000.0 does the sum in double. For example, 6:00 is 21600000 ms, which divides
  // to 0.25 of a day.
  Time = ((Hour * 60 + Min) * 60 + Sec) * 1000.0 + MSec;
  Time /= MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime Result = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, Result))
    throw EConvertError("Invalid argument to time encode");
  return Result;
}

bool DecodeDateFully(TDateTime DateTime, int& Year, int& Month, int& Day, int& DOW) {
  std::int64_t Days = 0, MSecs = 0;
  // The day is checked against the encodable range after rounding.
  if (!Split(DateTime, Days, MSecs) || Days < MinDateTime || Days > MaxDateTime) {
    Year = Month = Day = DOW = 0;
    return false;
  }
  CivilFromDays(Days + EpochDays, Year, Month, Day);
  // Day 0 was a Saturday.
  DOW = static_cast<int>(((Days % 7 + 7) % 7 + 6) % 7 + 1);
  // Returns the leap-year flag, not success.
  return IsLeapYear(Year);
}

void DecodeDate(TDateTime DateTime, int& Year, int& Month, int& Day) {
  int DOW = 0;
  DecodeDateFully(DateTime, Year, Month, Day, DOW);
}

void DecodeTime(TDateTime DateTime, int& Hour, int& Min, int& Sec, int& MSec) {
  std::int64_t Days = 0, MSecs = 0;
  // A value Split rejects decodes as 00:00:00.000.
  if (!Split(DateTime, Days, MSecs)) MSecs = 0;
  MSec = static_cast<int>(MSecs % 1000);
  MSecs /= 1000;
  Sec = static_cast<int>(MSecs % 60);
  MSecs /= 60;
  Min = static_cast<int>(MSecs % 60);
  // Hour stays below 24, because Split keeps MSecs below one day.
  Hour = static_cast<int>(MSecs / 60);
}

int DayOfWeek(TDateTime DateTime) {
  int Y = 0, M = 0, D = 0, DOW = 0;
  DecodeDateFully(DateTime, Y, M, D, DOW);
  // Returns 0 when the value has no date.
  return DOW;
}

TDateTime Now() {
  timespec Ts{};
  clock_gettime(CLOCK_REALTIME, &Ts);
  std::tm Local{};
  localtime_r(&Ts.tv_sec, &Local);
  return FromLocal(Local, Ts.tv_nsec);
}

// Drops the time of day, leaving local midnight.
TDateTime Date() { return std::floor(Now()); }

TDateTime Time() {
  const TDateTime N = Now();
  return N - std::floor(N);
}

}  // namespace zyl
