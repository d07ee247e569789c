#pragma once
// Date and time values: days since 30 December 1899 (midnight), the fraction being the time
// of day. Before the epoch the whole part counts the day and the fraction is still the time
// since that day's midnight: -1.25 is 29 December 1899, 06:00.
//
// Calendar dates are proleptic Gregorian, years 1..9999. Times decode to the nearest
// millisecond; a time that rounds up to 24:00 belongs to the next day.

#include <cstdint>

namespace zyl {

using TDateTime = double;

inline constexpr double HoursPerDay = 24;
inline constexpr double MinsPerDay = 24 * 60;
inline constexpr double SecsPerDay = 24 * 60 * 60;
inline constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;
/// The value of 31 December 9999, the last encodable day.
inline constexpr TDateTime MaxDateTime = 2958465.0;
/// The value of 1 January 0001, the first encodable day.
inline constexpr TDateTime MinDateTime = -693593.0;

bool IsLeapYear(int Year);
/// Days of Month (1..12) in Year; 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);

/// The value of a date; false (Date unchanged) when Year, Month or Day is not a date.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
/// As TryEncodeDate, raising EConvertError ("Invalid argument to date encode").
TDateTime EncodeDate(int Year, int Month, int Day);
/// The fraction of a day for a time; false unless Hour < 24, Min < 60, Sec < 60,
/// MSec < 1000 and all are >= 0.
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
/// As TryEncodeTime, raising EConvertError ("Invalid argument to time encode").
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);

/// Year, month, day and day of week (1 = Sunday .. 7 = Saturday) of a value; returns
/// whether the year is a leap year. A value outside MinDateTime..MaxDateTime + 1 (or not
/// a number) gives all zeros and false.
bool DecodeDateFully(TDateTime DateTime, int& Year, int& Month, int& Day, int& DOW);
void DecodeDate(TDateTime DateTime, int& Year, int& Month, int& Day);
/// Hour, minute, second and millisecond of a value's time of day.
void DecodeTime(TDateTime DateTime, int& Hour, int& Min, int& Sec, int& MSec);
/// Day of the week, 1 = Sunday .. 7 = Saturday (0 for a value that has no date).
int DayOfWeek(TDateTime DateTime);

/// The local date and time now, to the millisecond.
TDateTime Now();
/// Today's local date (midnight).
TDateTime Date();
/// The local time of day now (fraction only).
TDateTime Time();

}  // namespace zyl
