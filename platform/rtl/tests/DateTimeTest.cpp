/*
 * Checks the date-time routines: day numbering around 30 December 1899 and at the calendar's
 * limits, and rejection of invalid dates and times. It also covers how the time fraction decodes
 * before the epoch and at midnight, and values that have no date. The FormatDateTime patterns are
 * tested with separators and names taken from FormatSettings.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zyl {
namespace {

TEST(DateTime, EncodeAndDecodeAroundTheEpochAndCalendarEdges) {
  struct Case { int Y, M, D; double Value; int DOW; };
  // Values count days from 30 December 1899. Day-of-week numbers start at 1 for Sunday, since 31
  // December 1899 was a Sunday. 1 March 1900 is day 61 because 1900 has no 29 February.
  const Case Cases[] = {
      {1899, 12, 30, 0, 7},      {1899, 12, 31, 1, 1},     {1899, 12, 29, -1, 6},
      {1900, 3, 1, 61, 5},       {2000, 2, 29, 36585, 3},  {1970, 1, 1, 25569, 5},
      {1, 1, 1, MinDateTime, 2}, {9999, 12, 31, MaxDateTime, 6},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Value) << C.Y << "-" << C.M << "-" << C.D;
    int Y, M, D, DOW;
    // Adding 0.75 away from zero lands at 18:00 of the same day, so the time fraction must not
    // change the decoded date; for example, -1 becomes -1.75.
    DecodeDateFully(C.Value + (C.Value < 0 ? -0.75 : 0.75), Y, M, D, DOW);
    EXPECT_EQ(Y * 10000 + M * 100 + D, C.Y * 10000 + C.M * 100 + C.D) << C.Value;
    EXPECT_EQ(DOW, C.DOW) << C.Value;
    EXPECT_EQ(DayOfWeek(C.Value), C.DOW);
  }
  // Preset so the check below shows that failing TryEncodeDate calls leave it untouched.
  TDateTime T = 5;
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, T));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, T));
  EXPECT_FALSE(TryEncodeDate(2001, 13, 1, T));
  EXPECT_EQ(T, 5);
  EXPECT_THROW(EncodeDate(2001, 4, 31), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  // An invalid month gives 0 instead of raising.
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(DateTime, TimeOfDayBeforeTheEpochAndRoundingToTheNextDay) {
  int H, M, S, Ms, Y, Mo, D;
  // -1.25: 29 December 1899, 06:00 (the fraction counts from that day's midnight).
  DecodeTime(-1.25, H, M, S, Ms);
  DecodeDate(-1.25, Y, Mo, D);
  EXPECT_EQ(H * 100 + M, 600);
  EXPECT_EQ(D, 29);
  // Half a millisecond before midnight rounds to 00:00 of the next day, never to 24:00.
  const TDateTime Late = 10 + (MSecsPerDay - 0.4) / MSecsPerDay;
  DecodeTime(Late, H, M, S, Ms);
  DecodeDate(Late, Y, Mo, D);
  EXPECT_EQ(H, 0);
  EXPECT_EQ(D, 10);  // day 11 = 10 January 1900
  const TDateTime T = EncodeTime(13, 45, 30, 250);
  DecodeTime(T, H, M, S, Ms);
  // The fields are packed into one number: 13, 45, 30 and 250 give 134530250.
  EXPECT_EQ(H * 10000000 + M * 100000 + S * 1000 + Ms, 134530250);
}

TEST(DateTime, ValuesWithoutADateDecodeToZeros) {
  // NaN, values far outside the range and a value past MaxDateTime have no calendar date.
  for (double V : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, MaxDateTime + 5}) {
    int Y = 1, M = 1, D = 1, DOW = 1;
    EXPECT_FALSE(DecodeDateFully(V, Y, M, D, DOW));
    EXPECT_EQ(Y + M + D + DOW, 0);
    // Such a value formats with zero fields and an empty month name, hence the double blank.
    EXPECT_EQ(FormatDateTime("dd mmm yyyy hh:nn", V), "00  0000 00:00");
  }
}

TEST(FormatDateTime, Patterns) {
  // 5 March 2024, a Tuesday, at 14:07:09.045.
  const TDateTime V = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
  struct Case { const char* Pattern; const char* Text; };
  // "zz" gives three digits like "zzz", while "z", "h", "n" and "s" drop leading zeros; an
  // unclosed quote runs to the end of the pattern.
  const Case Cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"d.m.yy", "5.3.24"},
      {"mmm-dd, yyyy", "Mar-05, 2024"},
      {"dddd d mmmm", "Tuesday 5 March"},
      {"ddd", "Tue"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"hh:nn:ss.zz", "14:07:09.045"},
      {"h:n:s.z", "14:7:9.45"},
      {"hh:mm", "14:07"},          // m after an hour means minutes
      {"h\"h\"nn", "14h07"},
      {"ham/pm", "2pm"},
      {"hh:nn AM/PM", "02:07 PM"},
      {"h a/p", "2 p"},
      {"'yyyy' yyyy", "yyyy 2024"},
      {"\"unclosed", "unclosed"},
      {"ss.zz", "09.045"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FormatDateTime(C.Pattern, V), C.Text) << C.Pattern;
  // In the 12-hour forms, midnight and noon both show as 12.
  EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
  EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(12, 0, 0, 0)), "12 pm");
}

TEST(FormatDateTime, SeparatorsAndNamesFollowTheSettings) {
  // The global settings are copied and restored; EXPECT failures do not stop the test, so the
  // restore always runs.
  const TFormatSettings Saved = FormatSettings;
  FormatSettings.DateSeparator = '.';
  FormatSettings.TimeSeparator = '-';
  FormatSettings.ShortMonthNames[0] = "Jän";
  // "/" stands for DateSeparator and ":" for TimeSeparator; month names are indexed from 0 for
  // January.
  EXPECT_EQ(FormatDateTime("dd/mmm/yy hh:nn", EncodeDate(2001, 1, 2)), "02.Jän.01 00-00");
  FormatSettings = Saved;
}

}  // namespace
}  // namespace zyl
