#include "base/ZYL_math1_ticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zyl {
namespace {

struct SpacingCase {
  int MinTicks;
  long double Low, High;
  long double First, Step;
  int ShortCount;
};

class CalcTickSpacingTable : public testing::TestWithParam<SpacingCase> {};

TEST_P(CalcTickSpacingTable, FirstStepAndShortCount) {
  const SpacingCase& C = GetParam();
  long double First = -999, Step = -999;
  std::int16_t Short = -1;
  CalcTickSpacing(C.MinTicks, C.Low, C.High, First, Step, Short);
  EXPECT_NEAR(static_cast<double>(First), static_cast<double>(C.First), 1e-12);
  EXPECT_NEAR(static_cast<double>(Step), static_cast<double>(C.Step), 1e-15);
  EXPECT_EQ(Short, C.ShortCount);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CalcTickSpacingTable,
    testing::Values(
        SpacingCase{3, -1, 1, -1, 0.5L, 5}, SpacingCase{3, 0, 10, 0, 2, 4},
        SpacingCase{3, 0, 1, 0, 0.2L, 4}, SpacingCase{3, 2.5L, 7.3L, 3, 1, 5},
        SpacingCase{3, 10, 0, 10, -2, 4}, SpacingCase{0, 0.5L, 7.5L, 1, 1, 5},
        SpacingCase{0, 0, 100, 0, 1, 1},
        // A quotient of exactly 2 or 5 times a power of ten takes the next smaller step,
        // exactly a power of ten keeps it.
        SpacingCase{3, 0, 6, 0, 1, 5}, SpacingCase{4, 0, 20, 0, 2, 4},
        SpacingCase{3, 0, 30, 0, 10, 5}, SpacingCase{3, 0, 0.3L, 0, 0.1L, 5},
        SpacingCase{3, 0, 15, 0, 2, 4}, SpacingCase{3, 0, 2000000, 0, 500000, 5},
        SpacingCase{3, 1e-6L, 4e-6L, 1e-6L, 1e-6L, 5},
        // Equal ends: no step.
        SpacingCase{3, 5, 5, 5, 0, 1},
        // Negative ranges: First stays on a multiple of Step at or just after Low.
        SpacingCase{3, -7.3L, -2.5L, -7, 1, 5}));

TEST(CalcTickSpacing, IntegerTicksFollowAReversedRange) {
  // With one tick per integer a reversed range must still step towards High.
  long double First, Step;
  std::int16_t Short;
  CalcTickSpacing(0, 10.5L, 0, First, Step, Short);
  EXPECT_EQ(Step, -1);
  EXPECT_EQ(First, 10);
  EXPECT_EQ(Short, 1);
}

TEST(CalcTickSpacing, HugeLowWithIntegerTicksTerminates) {
  long double First, Step;
  std::int16_t Short;
  CalcTickSpacing(0, 1e30L, 2e30L, First, Step, Short);
  EXPECT_EQ(Step, 1);
  EXPECT_NEAR(static_cast<double>(First / 1e30L), 1.0, 1e-15);
}

TEST(CalcTickSpacing, FirstIsWithinATenthOfAPercentOfLow) {
  // Low a hair (less than 0.1 % of a step) past a multiple keeps that multiple.
  long double First, Step;
  std::int16_t Short;
  CalcTickSpacing(3, 2.0005L, 10, First, Step, Short);
  EXPECT_EQ(Step, 2);
  EXPECT_EQ(First, 2);
  CalcTickSpacing(3, 2.01L, 10, First, Step, Short);
  EXPECT_EQ(First, 4);
}

}  // namespace
}  // namespace zyl
