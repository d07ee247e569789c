/*
 * Tests for TDTLabel: its all-zero defaults, which setters raise OnChange and when, and that
 * Assign copies every property.
 */
#include "base/ZYL_zylbase.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(TDTLabel, NewObjectIsAllZero) {
  TDTLabel L;
  EXPECT_EQ(L.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(L.DateSeparator(), 0);
  EXPECT_EQ(L.TimeSeparator(), 0);
  EXPECT_EQ(L.YearLength(), ylNone);
  EXPECT_FALSE(L.MonthName());
  EXPECT_EQ(L.DateOrder(), doMMDDYY);
  EXPECT_EQ(L.DateForTime(), dtNone);
}

// Setting TimeFormat or DateOrder to the value it already holds still fires OnChange, so Changes
// reaches 2. The other five setters fire only when the value differs, so Changes stays 2 and then
// reaches 4 after two real changes.
TEST(TDTLabel, TimeFormatAndDateOrderAlwaysNotifyOthersOnlyOnChange) {
  TDTLabel L;
  int Changes = 0;
  L.OnChange = [&](TObject*) { ++Changes; };
  L.SetTimeFormat(tfHHMMSS);
  L.SetDateOrder(doMMDDYY);
  EXPECT_EQ(Changes, 2);
  L.SetYearLength(ylNone);
  L.SetMonthName(false);
  L.SetDateForTime(dtNone);
  L.SetDateSeparator(0);
  L.SetTimeSeparator(0);
  EXPECT_EQ(Changes, 2);
  L.SetDateSeparator('-');
  L.SetMonthName(true);
  EXPECT_EQ(Changes, 4);
}

// Every property of A is moved away from its default, so a property that Assign failed to copy
// would show as a zero in B.
TEST(TDTLabel, AssignCopiesAllSevenProperties) {
  TDTLabel A, B;
  A.SetTimeFormat(tfAMPM);
  A.SetDateSeparator('/');
  A.SetTimeSeparator('.');
  A.SetYearLength(ylYY);
  A.SetMonthName(true);
  A.SetDateOrder(doYYMMDD);
  A.SetDateForTime(dtAllTicks);
  B.Assign(&A);
  EXPECT_EQ(B.TimeFormat(), tfAMPM);
  EXPECT_EQ(B.DateSeparator(), '/');
  EXPECT_EQ(B.TimeSeparator(), '.');
  EXPECT_EQ(B.YearLength(), ylYY);
  EXPECT_TRUE(B.MonthName());
  EXPECT_EQ(B.DateOrder(), doYYMMDD);
  EXPECT_EQ(B.DateForTime(), dtAllTicks);
}

}  // namespace
}  // namespace zyl
