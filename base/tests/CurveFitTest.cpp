/*
 * Tests TCurveFit, which stores x/y pairs in a two-column table while keeping running sums,
 * extremes and flags. It computes linear and parabolic least-squares fits and basic statistics
 * from them. Init clears the data but keeps the table's rows.
 */
#include "base/ZYL_math2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace zyl {
namespace {

using Pairs = std::vector<std::pair<double, double>>;

// Feeds the pairs in order through EnterStatValue.
void Enter(TCurveFit& F, const Pairs& P) {
  for (auto [X, Y] : P) F.EnterStatValue(X, Y);
}

TEST(CurveFit, LinearFits) {
  struct Case {
    const char* Name;
    Pairs Data;
    double K, D, R2;
  };
  // For noisy the means are 1.5 and 1.25, so K = 4.5 / 5 = 0.9 and D = 1.25 - 0.9 * 1.5 = -0.1.
  // Degenerate data do not throw: equal x give 0, 0, 0, and equal y give slope 0 and r^2 of 1.
  const Case Cases[] = {
      {"exact line", {{1, 3}, {2, 5}, {3, 7}}, 2, 1, 1},
      {"all x equal", {{2, 1}, {2, 5}, {2, 9}}, 0, 0, 0},
      {"all y equal", {{1, 4}, {2, 4}, {5, 4}}, 0, 4, 1},
      {"two points", {{-1, 0}, {1, 4}}, 2, 2, 1},
      // Sxy = 4.5, Sxx = 5, Syy = 4.75: r^2 is the squared correlation
      {"noisy", {{0, 0}, {1, 1}, {2, 1}, {3, 3}}, 0.9, -0.1, 4.5 * 4.5 / (5 * 4.75)},
  };
  for (const Case& C : Cases) {
    TCurveFit F(nullptr);
    Enter(F, C.Data);
    double K = -1, D = -1, R2 = -1;
    F.CalcLinFit(K, D, R2);
    EXPECT_NEAR(K, C.K, 1e-12) << C.Name;
    EXPECT_NEAR(D, C.D, 1e-12) << C.Name;
    EXPECT_NEAR(R2, C.R2, 1e-12) << C.Name;
  }
}

TEST(CurveFit, ParabolaFits) {
  struct Case {
    const char* Name;
    Pairs Data;
    double K0, K1, K2, R2;
  };
  // shifted expands to x^2 - 24x + 143. K0 and K1 have looser tolerances because larger x bring
  // more rounding.
  const Case Cases[] = {
      {"x^2 + 1", {{0, 1}, {1, 2}, {2, 5}, {3, 10}}, 1, 0, 1, 1},
      {"line", {{-1, -1}, {0, 1}, {1, 3}, {4, 9}}, 1, 2, 0, 1},
      {"shifted", {{10, 3}, {11, 0}, {12, -1}, {13, 0}}, 143, -24, 1, 1},  // (x-12)^2 - 1
      {"all y equal", {{1, 2}, {2, 2}, {3, 2}}, 2, 0, 0, 1},
      {"all x equal", {{2, 1}, {2, 5}, {2, 9}}, 5, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    TCurveFit F(nullptr);
    Enter(F, C.Data);
    double K0 = -1, K1 = -1, K2 = -1, R2 = -1;
    F.CalcParabolFit(K0, K1, K2, R2);
    EXPECT_NEAR(K0, C.K0, 1e-9) << C.Name;
    EXPECT_NEAR(K1, C.K1, 1e-10) << C.Name;
    EXPECT_NEAR(K2, C.K2, 1e-12) << C.Name;
    EXPECT_NEAR(R2, C.R2, 1e-12) << C.Name;
  }
}

// One pair is too few for a line and two are too few for a parabola. The outputs are zeroed and
// EZYLMath2Error is thrown.
TEST(CurveFit, TooFewPointsRaiseAndZeroTheResults) {
  TCurveFit F(nullptr);
  F.EnterStatValue(1, 1);
  double K = 5, D = 5, R2 = 5;
  try {
    F.CalcLinFit(K, D, R2);
    FAIL();
  } catch (const EZYLMath2Error& E) {
    EXPECT_STREQ(E.what(), "CalcLinFit: not enough data points");
  }
  EXPECT_EQ(K, 0.0);
  EXPECT_EQ(D, 0.0);
  EXPECT_EQ(R2, 0.0);
  F.EnterStatValue(2, 3);
  double K0 = 5, K1 = 5, K2 = 5;
  R2 = 5;
  try {
    F.CalcParabolFit(K0, K1, K2, R2);
    FAIL();
  } catch (const EZYLMath2Error& E) {
    EXPECT_STREQ(E.what(), "CalcParabolFit: not enough data points");
  }
  EXPECT_EQ(K0 + K1 + K2 + R2, 0.0);
}

TEST(CurveFit, ResultsFollowNewPairs) {
  TCurveFit F(nullptr);
  Enter(F, {{0, 0}, {1, 1}});
  double K, D, R2;
  F.CalcLinFit(K, D, R2);
  EXPECT_DOUBLE_EQ(K, 1);
  F.EnterStatValue(2, 4);
  F.EnterStatValue(3, 6);
  F.CalcLinFit(K, D, R2);
  // With (0,0), (1,1), (2,4) and (3,6) the means are 1.5 and 2.75. Sxy = 10.5 and Sxx = 5, so K =
  // 2.1.
  EXPECT_NEAR(K, 2.1, 1e-12);
  F.Init();
  EXPECT_EQ(F.NumData(), 0);
  // Init zeroes the stored values and the count, so fitting again throws.
  EXPECT_EQ(F.Data().GetVal(2, 4), 0.0);
  EXPECT_THROW(F.CalcLinFit(K, D, R2), EZYLMath2Error);
}

// Rows grow by 1000 when the 1001st pair arrives. GetVal takes the column first (1 for x, 2 for
// y), then the 1-based row.
TEST(CurveFit, StorageGrowsInStepsOfThousandRows) {
  TCurveFit F(nullptr);
  EXPECT_EQ(F.Data().NrOfColumns(), 2);
  EXPECT_EQ(F.Data().NrOfRows(), 1000);
  for (int I = 1; I <= 1000; ++I) F.EnterStatValue(I, -I);
  EXPECT_EQ(F.Data().NrOfRows(), 1000);
  F.EnterStatValue(1001, -1001);
  EXPECT_EQ(F.Data().NrOfRows(), 2000);
  EXPECT_EQ(F.NumData(), 1001);
  EXPECT_EQ(F.Data().GetVal(1, 1000), 1000.0);
  EXPECT_EQ(F.Data().GetVal(2, 1001), -1001.0);
  F.Init();
  EXPECT_EQ(F.Data().NrOfRows(), 2000);  // Init keeps the storage
}

// Extremes start at the 1.7e308 sentinels. For (2,1), (-1,4) and (0,0.5), XmY2 adds (x - y)^2 = 1
// + 25 + 0.25 and X2Y adds x^2 * y = 4 + 4 + 0.
TEST(CurveFit, ExtremesSumsAndFlags) {
  TCurveFit F(nullptr);
  EXPECT_EQ(F.MinX(), 1.7e308);
  EXPECT_EQ(F.MaxY(), -1.7e308);
  Enter(F, {{2, 1}, {-1, 4}, {0, 0.5}});
  EXPECT_EQ(F.MinX(), -1.0);
  EXPECT_EQ(F.MaxX(), 2.0);
  EXPECT_EQ(F.MinY(), 0.5);
  EXPECT_EQ(F.MaxY(), 4.0);
  const TCurveFitSums& S = F.Sums();
  EXPECT_EQ(S.X, 1);
  EXPECT_EQ(S.Y, 5.5);
  EXPECT_EQ(S.XmY2, 1 + 25 + 0.25);
  EXPECT_EQ(S.X2Y, 4 + 4 + 0);
  EXPECT_EQ(S.InvY, 1 + 0.25 + 2);
  // x = 0 gives 1.7e38 in the reciprocal sums and leaves the log sums of x.
  EXPECT_EQ(S.InvX, 0.5L - 1 + 1.7e38L);
  EXPECT_EQ(S.InvX2, 0.25L + 1 + 1.7e38L * 1.7e38L);
  EXPECT_NEAR(static_cast<double>(S.LnX), std::log(2.0), 1e-15);
  // Both x flags are raised by the x values 0 and -1; no y is near zero or negative.
  EXPECT_TRUE(F.Flags().XNearlyZero);
  EXPECT_TRUE(F.Flags().XNotPositive);
  EXPECT_FALSE(F.Flags().YNearlyZero);
  EXPECT_FALSE(F.Flags().YNotPositive);
  // Init also resets the flags, the sums and the extremes.
  F.Init();
  EXPECT_FALSE(F.Flags().XNearlyZero);
  EXPECT_EQ(F.Sums().InvX, 0);
  EXPECT_EQ(F.MinX(), 1.7e308);
}

// Spreads use n - 1: x values 0 and 2 have mean 1 and squared deviations summing to 2, so SdX =
// sqrt(2). MeanD and SdD describe x - y, and fewer than two pairs give zero spreads and zero R.
TEST(CurveFit, Statistics) {
  struct Case {
    const char* Name;
    Pairs Data;
    double MeanX, SdX, MeanY, SdY, MeanD, SdD, R;
  };
  const Case Cases[] = {
      {"none", {}, 0, 0, 0, 0, 0, 0, 0},
      {"one", {{3, 1}}, 3, 0, 1, 0, 2, 0, 0},
      {"line", {{1, 3}, {2, 5}, {3, 7}}, 2, 1, 5, 2, -3, 1, 1},
      {"constant difference", {{1, 0}, {5, 4}, {9, 8}}, 5, 4, 4, 4, 1, 0, 1},
      {"anticorrelated", {{0, 2}, {2, 0}}, 1, std::sqrt(2.0), 1, std::sqrt(2.0), 0,
       2 * std::sqrt(2.0), -1},
  };
  for (const Case& C : Cases) {
    TCurveFit F(nullptr);
    Enter(F, C.Data);
    int N = -1;
    double S[7];
    F.CalcStatistics(N, S[0], S[1], S[2], S[3], S[4], S[5], S[6]);
    EXPECT_EQ(N, static_cast<int>(C.Data.size())) << C.Name;
    const double E[7] = {C.MeanX, C.SdX, C.MeanY, C.SdY, C.MeanD, C.SdD, C.R};
    for (int I = 0; I < 7; ++I) EXPECT_NEAR(S[I], E[I], 1e-12) << C.Name << " s" << I + 1;
  }
}

// The owner finds the fit by the name set on it.
TEST(CurveFit, CreatedWithOwnerAndName) {
  TComponent Owner(nullptr);
  auto* F = new TCurveFit(&Owner);
  F->SetName("Fit");
  EXPECT_EQ(Owner.FindComponent("Fit"), F);
}

}  // namespace
}  // namespace zyl
