/*
 * Checks the date-time tick walk. Each test sets a range, and sometimes the format or ShortTicks,
 * on one shared TTickSettings. It runs WalkTicks through a TickRecorder and compares the long
 * ticks' labels, date lines or values, or the message reported instead of ticks. The settings
 * point at a TDTLabel owned by the fixture, so a test that changes Format changes what the next
 * Walk sees without touching S. The cases cover the hour, minute, second, day, month and year
 * levels, short ticks, ranges on both sides of the epoch, the calendar end, and invalid ranges.
 */
#include "platform/rtl/DateTime.h"
#include "scales/tests/TickRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace zyl {
namespace {

using testing::ElementsAre;
using testing::Each;
using namespace testing_support;

// The format a scale control starts with.
std::unique_ptr<TDTLabel> ScaleFormat() {
  // The time format is not set here; TimeFormatsByLevel sets it case by case, and the other tests
  // take it as TDTLabel leaves it.
  auto F = std::make_unique<TDTLabel>();
  F->SetDateSeparator('-');
  F->SetTimeSeparator(':');
  F->SetYearLength(ylYYYY);
  F->SetMonthName(true);
  F->SetDateOrder(doDDMMYY);
  F->SetDateForTime(dtOnePerDay);
  return F;
}

class DateTimeWalk : public testing::Test {
protected:
  // Only the range is replaced on each call. LabelType, ShortTicks and the format stay in S, so a
  // test sets them before calling Walk. Vertical chooses the vertical rules, which go finer below
  // one second than the horizontal ones.
  TickRecorder Walk(double L, double H, bool Vertical = false) {
    S.RangeLow = L;
    S.RangeHigh = H;
    return WalkOf(S, Vertical);
  }
  // Declared before S because members are initialised in declaration order, and S's initialiser
  // takes this pointer. It is also destroyed after S, so S never points at a freed format.
  std::unique_ptr<TDTLabel> Format = ScaleFormat();
  // Long ticks only, unless a test turns ShortTicks on. The format is borrowed, not owned, by the
  // settings.
  TTickSettings S = [this] {
    TTickSettings R;
    R.LabelType = ftDateTime;
    R.ShortTicks = false;
    R.DateFormat = Format.get();
    return R;
  }();
  // EncodeDate gives a whole day number at midnight: Day + 1 is the next midnight, and fractions
  // are times of day.
  const double Day = EncodeDate(2024, 3, 10);  // a Sunday in a leap year
};

// Twenty-four hours over three ticks gives eight-hour steps, so there are four long ticks,
// including both midnights. With dtOnePerDay only the ticks that start a day carry a date line.
TEST_F(DateTimeWalk, OneDayInEightHourSteps) {
  const TickRecorder R = Walk(Day, Day + 1);
  EXPECT_EQ(R.Kind, twDateTime);
  EXPECT_THAT(R.Labels(), ElementsAre("00:00", "08:00", "16:00", "00:00"));
  EXPECT_THAT(R.DateLines(), ElementsAre("10-Mar-2024", "-", "-", "11-Mar-2024"));
}

// Before the epoch a whole day number is a midnight, as after it.
TEST_F(DateTimeWalk, NegativeWholeDayStartsAtItsMidnight) {
  // The long ticks must land on -10, -9.5, …, -7 with and without short ticks, so turning short
  // ticks on does not shift the long ones.
  for (const bool Short : {false, true}) {
    S.ShortTicks = Short;
    const TickRecorder R = Walk(-10, -7);
    const std::vector<double> Long = R.Values(true);
    ASSERT_GE(Long.size(), 2u) << Short;
    EXPECT_EQ(Long[0], -10) << Short;
    EXPECT_EQ(Long[1], -9.5) << Short;
    EXPECT_EQ(Long.back(), -7) << Short;
  }
}

// Recorded short ticks leave out the positions of long ticks: 13 two-hour positions from 0:00 to
// 24:00, minus the 4 long ones, leaves 9.
TEST_F(DateTimeWalk, ShortTicksBetweenHours) {
  S.ShortTicks = true;
  const TickRecorder R = Walk(Day, Day + 1);
  EXPECT_EQ(R.Values(true).size(), 4u);
  EXPECT_EQ(R.Values(false).size(), 9u);  // two-hour short steps, 0:00..24:00
}

// The rule changes only which of the four long ticks carry a date line; a tick without one is
// recorded as "-".
TEST_F(DateTimeWalk, DateLineRules) {
  struct Case { TDateForTime Rule; std::vector<std::string> Lines; };
  for (const Case& C : {Case{dtNone, {"-", "-", "-", "-"}},
                        Case{dtOnePerChart, {"10-Mar-2024", "-", "-", "-"}},
                        Case{dtOnePerDay, {"10-Mar-2024", "-", "-", "11-Mar-2024"}},
                        Case{dtAllTicks, {"10-Mar-2024", "10-Mar-2024", "10-Mar-2024", "11-Mar-2024"}}}) {
    // Format is the object S points at, so the new rule takes effect in the very next Walk.
    Format->SetDateForTime(C.Rule);
    EXPECT_EQ(Walk(Day, Day + 1).DateLines(), C.Lines) << C.Rule;
  }
}

// Only the first tick's date line, for 10 March 2024, is compared. ylNone drops the year but keeps
// the separator between day and month.
TEST_F(DateTimeWalk, DatePatterns) {
  struct Case { TDateOrder Order; TYearLength Year; bool Name; const char* Line; };
  for (const Case& C : {Case{doMMDDYY, ylYYYY, false, "03-10-2024"}, Case{doMMDDYY, ylNone, false, "03-10"},
                        Case{doDDMMYY, ylYY, true, "10-Mar-24"}, Case{doDDMMYY, ylNone, true, "10-Mar"},
                        Case{doYYMMDD, ylYYYY, false, "2024-03-10"}, Case{doYYMMDD, ylNone, true, "Mar-10"}}) {
    Format->SetDateOrder(C.Order);
    Format->SetYearLength(C.Year);
    Format->SetMonthName(C.Name);
    EXPECT_EQ(Walk(Day, Day + 1).DateLines().front(), C.Line) << C.Order << C.Year << C.Name;
  }
}

// At one day the labels are hours, at half an hour they are minutes and at half a minute they are
// seconds, each in the three time formats.
TEST_F(DateTimeWalk, TimeFormatsByLevel) {
  struct Case { TTimeFormat Format; double Span; const char* First; const char* Second; };
  // One hour, minute and second as fractions of a day; 30 * M is half an hour, which walks in
  // ten-minute steps.
  const double H = 1.0 / 24, M = H / 60, Sec = M / 60;
  for (const Case& C : {Case{tfHHMMSS, 1, "00:00", "08:00"}, Case{tfHHhMM, 1, "0h", "8h"},
                        Case{tfAMPM, 1, "12am", "8am"},
                        Case{tfHHMMSS, 30 * M, "07:00", "07:10"}, Case{tfHHhMM, 30 * M, "7h00", "7h10"},
                        Case{tfAMPM, 30 * M, "7:00am", "7:10am"},
                        Case{tfHHMMSS, 30 * Sec, "07:00:00", "07:00:10"},
                        Case{tfHHhMM, 30 * Sec, "7h00:00", "7h00:10"},
                        Case{tfAMPM, 30 * Sec, "7:00.00am", "7:00.10am"}}) {
    Format->SetTimeFormat(C.Format);
    // The one-day span starts at midnight. The shorter spans start at 07:00, so that the minute
    // and second levels show a nonzero hour.
    const double Start = C.Span == 1 ? Day : Day + 7 * H;
    const auto Labels = Walk(Start, Start + C.Span).Labels();
    ASSERT_GE(Labels.size(), 2u);
    EXPECT_EQ(Labels[0], C.First) << C.Format << " " << C.Span;
    EXPECT_EQ(Labels[1], C.Second) << C.Format << " " << C.Span;
  }
}

// Two seconds over three ticks is under a second per tick. The horizontal walk reports
// smBelowOneSecond and gives no ticks; the vertical one goes on to fractions of a second.
TEST_F(DateTimeWalk, TwoSecondsHorizontalIsAMessageVerticalHundredths) {
  const double Start = Day + 0.5;
  const TickRecorder H = Walk(Start, Start + 2.0 / 86400);
  EXPECT_EQ(H.Msg, smBelowOneSecond);
  EXPECT_TRUE(H.Ticks.empty());
  const TickRecorder V = Walk(Start, Start + 2.0 / 86400, true);
  EXPECT_FALSE(V.Msg.has_value());
  // 2 s / 3 = 0.67 s per tick: half-second steps.
  EXPECT_THAT(V.Labels(), ElementsAre("12:00:00.000", "12:00:00.500", "12:00:01.000",
                                      "12:00:01.500", "12:00:02.000"));
}

// 0.02 s over three ticks is under a hundredth of a second per tick, so even the vertical walk
// gives the message.
TEST_F(DateTimeWalk, VerticalBelowAHundredthIsAMessage) {
  EXPECT_EQ(Walk(Day, Day + 0.02 / 86400, true).Msg, smBelowOneSecond);
}

// A reversed range, two ranges with one end far from the epoch, and a NaN end each give
// smInvalidDateTime and no ticks.
TEST_F(DateTimeWalk, InvalidRanges) {
  for (auto [L, H] : {std::pair{Day + 1, Day}, std::pair{-700000.0, 0.0}, std::pair{0.0, 3000001.0},
                      std::pair{0.0, std::nan("")}}) {
    const TickRecorder R = Walk(L, H);
    EXPECT_EQ(R.Msg, smInvalidDateTime) << L << ".." << H;
    EXPECT_TRUE(R.Ticks.empty());
  }
}

TEST_F(DateTimeWalk, DaysLevel) {
  // Ten days, three ticks: three-day steps counted from 1 January.
  const TickRecorder R = Walk(EncodeDate(2024, 1, 5), EncodeDate(2024, 1, 15));
  // Three-day steps from 1 January fall on 1, 4, 7, 10 and 13; of these, 7, 10 and 13 lie inside 5
  // to 15 January.
  EXPECT_THAT(R.Labels(), ElementsAre("07-Jan-2024", "10-Jan-2024", "13-Jan-2024"));
}

// Short ticks must not move the long ticks off that phase. Eleven days from 5 to 15 January, minus
// the 3 long ones, leaves 8 short ticks.
TEST_F(DateTimeWalk, DaysLevelWithShortTicksKeepsThePhase) {
  S.ShortTicks = true;
  Format->SetYearLength(ylNone);
  const TickRecorder R = Walk(EncodeDate(2024, 1, 5), EncodeDate(2024, 1, 15));
  EXPECT_THAT(R.Labels(), ElementsAre("07-Jan", "10-Jan", "13-Jan"));
  EXPECT_EQ(R.Values(false).size(), 8u);  // the other days from 5 to 15 January
}

TEST_F(DateTimeWalk, DaysAcrossTheEpochKeepTheirPhase) {
  S.ShortTicks = true;
  // Weekly long ticks: day numbers change sign at the epoch, the weekly rhythm must not.
  const TickRecorder R = Walk(-20, 20);
  const auto Long = R.Values(true);
  ASSERT_GE(Long.size(), 3u);
  // Only the spacing is checked, so the test holds whichever day the first long tick falls on.
  for (std::size_t I = 1; I < Long.size(); ++I) EXPECT_EQ(Long[I] - Long[I - 1], 7) << I;
}

TEST_F(DateTimeWalk, MonthsLevel) {
  // One year, three ticks: four-month steps on months 1, 5, 9.
  const TickRecorder R = Walk(EncodeDate(2023, 12, 15), EncodeDate(2024, 12, 20));
  EXPECT_THAT(R.Labels(), ElementsAre("Jan-2024", "May-2024", "Sep-2024"));
  // With doYYMMDD and numeric months a month tick reads year-month; the day is not shown at this
  // level.
  Format->SetDateOrder(doYYMMDD);
  Format->SetMonthName(false);
  EXPECT_THAT(Walk(EncodeDate(2023, 12, 15), EncodeDate(2024, 12, 20)).Labels(),
              ElementsAre("2024-01", "2024-05", "2024-09"));
}

TEST_F(DateTimeWalk, MonthsLevelWithShortTicks) {
  S.ShortTicks = true;
  // Just under four months per tick: quarters.
  const TickRecorder R = Walk(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  EXPECT_THAT(R.Labels(), ElementsAre("Jan-2024", "Apr-2024", "Jul-2024", "Oct-2024"));
  // Twelve monthly positions minus the four quarter starts leaves eight short ticks.
  EXPECT_EQ(R.Values(false).size(), 8u);
}

TEST_F(DateTimeWalk, YearsLevelOverDecades) {
  S.ShortTicks = true;
  const TickRecorder R = Walk(EncodeDate(1950, 6, 1), EncodeDate(2010, 1, 1));
  // 59.6 years / 3 = 19.9 per tick: ten-year steps, five-year short steps.
  EXPECT_THAT(R.Labels(), ElementsAre("1960", "1970", "1980", "1990", "2000", "2010"));
  // The first short tick is the first five-year mark inside the range, 1955, because 1950 lies
  // before 1 June 1950.
  EXPECT_THAT(R.Values(false).front(), EncodeDate(1955, 1, 1));
}

// At the year level a label is just the year. ylYY keeps two digits, ylNone leaves empty labels
// while the ticks remain, and years below ten print as one digit.
TEST_F(DateTimeWalk, YearLabels) {
  Format->SetYearLength(ylYY);
  EXPECT_THAT(Walk(EncodeDate(2000, 1, 1), EncodeDate(2006, 1, 1)).Labels(),
              ElementsAre("00", "02", "04", "06"));
  Format->SetYearLength(ylNone);
  EXPECT_THAT(Walk(EncodeDate(2000, 1, 1), EncodeDate(2006, 1, 1)).Labels(), Each(""));
  Format->SetYearLength(ylYYYY);
  EXPECT_THAT(Walk(EncodeDate(1, 1, 1), EncodeDate(9, 1, 1)).Labels(), ElementsAre("2", "4", "6", "8"));
}

// A range end past the calendar's last day still ends on a tick at MaxDateTime, labelled with that
// year.
TEST_F(DateTimeWalk, YearsPastTheCalendarEndOnItsLastDay) {
  const TickRecorder R = Walk(EncodeDate(9990, 1, 1), 2999000);
  ASSERT_FALSE(R.Ticks.empty());
  EXPECT_EQ(R.Ticks.back().Value, MaxDateTime);
  EXPECT_EQ(R.Ticks.back().Label, "9999");
}

// No tick is emitted at or beyond the day after MaxDateTime.
TEST_F(DateTimeWalk, ClockTicksStopAtTheCalendarEnd) {
  const TickRecorder R = Walk(MaxDateTime, MaxDateTime + 3);
  for (const auto& T : R.Ticks) EXPECT_LT(T.Value, MaxDateTime + 1);
}

TEST_F(DateTimeWalk, BeforeTheEpochTimesReadForward) {
  // -1.25 is 28 December 1899, 18:00 on the axis.
  const TickRecorder R = Walk(-1.5, -1.0);
  // The labels run from 12:00 to 00:00 in increasing time, so before the epoch the time of day is
  // still counted forward from that day's midnight.
  EXPECT_THAT(R.Labels(), ElementsAre("12:00", "15:00", "18:00", "21:00", "00:00"));
  EXPECT_THAT(R.DateLines(), ElementsAre("28-Dec-1899", "-", "-", "-", "29-Dec-1899"));
}

// A null DateFormat falls back to settings that give the same date lines as ScaleFormat.
TEST_F(DateTimeWalk, WithoutFormatTheScaleDefaultIsUsed) {
  S.DateFormat = nullptr;
  EXPECT_THAT(Walk(Day, Day + 1).DateLines(), ElementsAre("10-Mar-2024", "-", "-", "11-Mar-2024"));
}

}  // namespace
}  // namespace zyl
