/*
 * Tests the line component, whose parameters A, B and C describe the line A·x + B·y + C = 0. The
 * tests cover its default, the rule that A and B are never both zero, and evaluation of x from y
 * and y from x. They also cover building a line from points, from an angle and as a perpendicular,
 * intersecting two lines and clipping to a box. Errors are checked by their exact message.
 */
#include "mathcomp/ZYL_strake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zyl {
namespace {

// Compares the three coefficients within a few units in the last place, not exactly.
void ExpectLine(const TStrake& S, double A, double B, double C) {
  EXPECT_DOUBLE_EQ(S.ParA(), A);
  EXPECT_DOUBLE_EQ(S.ParB(), B);
  EXPECT_DOUBLE_EQ(S.ParC(), C);
}

// Passes only if F throws EZYLStrakeError with exactly this text; returning normally is a failure,
// and any other exception type escapes the test.
void ExpectMessage(const std::function<void()>& F, const char* Message) {
  try {
    F();
    ADD_FAILURE() << "no exception, expected " << Message;
  } catch (const EZYLStrakeError& E) {
    EXPECT_STREQ(E.what(), Message);
  }
}

// The default 0·x + 1·y + 0 = 0 is y = 0, so x cannot be solved for; with SubstituteInf set, y = 0
// gives 0 and y = 1 gives a value beyond 1e99 in magnitude.
TEST(Strake, NewLineIsTheXAxis) {
  TStrake S(nullptr);
  ExpectLine(S, 0, 1, 0);
  EXPECT_FALSE(S.SubstituteInf());
  EXPECT_EQ(S.CalcY(5), 0.0);
  ExpectMessage([&] { S.CalcX(0); }, "cannot calculate x");
  S.SetSubstituteInf(true);
  EXPECT_EQ(S.CalcX(0), 0.0);
  EXPECT_GT(std::fabs(S.CalcX(1)), 1e99);
}

// A rejected setter leaves the old value, so B stays 1; with A = 2, B = 0 and C = -4 the line is
// 2x - 4 = 0, so x is 2 for any y.
TEST(Strake, ParametersNeverBothZero) {
  TStrake S(nullptr);
  ExpectMessage([&] { S.SetParB(0); }, "parameter A and B must not both be zero");
  EXPECT_EQ(S.ParB(), 1.0);
  S.SetParA(2);
  S.SetParB(0);
  ExpectMessage([&] { S.SetParA(0); }, "parameter A and B must not both be zero");
  EXPECT_EQ(S.ParA(), 2.0);
  ExpectMessage([&] { S.CalcY(1); }, "cannot calculate y");
  S.SetParC(-4);
  EXPECT_EQ(S.CalcX(123), 2.0);
}

TEST(Strake, Constructions) {
  TStrake S(nullptr), T(nullptr);
  // Points (0,0) and (1,1) give -x + y = 0; two equal points return false and leave the line
  // unchanged.
  EXPECT_TRUE(S.LineFrom2Points(0, 0, 1, 1));
  ExpectLine(S, -1, 1, 0);
  EXPECT_EQ(S.CalcY(3), 3.0);
  EXPECT_FALSE(S.LineFrom2Points(2, 2, 2, 2));
  ExpectLine(S, -1, 1, 0);

  S.LineFromPointAndAngle(0, 0, 0);
  ExpectLine(S, 0, 1, 0);
  // An angle of zero yields A as negative zero, which compares equal to 0 but keeps its sign bit.
  EXPECT_TRUE(std::signbit(S.ParA()));
  S.LineFromPointAndAngle(1, 2, std::numbers::pi / 4);  // y = x + 1
  EXPECT_NEAR(S.CalcY(5), 6, 1e-15);

  S.LineFrom2Points(0, 0, 1, 1);
  T.Perpendicular(S, 1, 0);
  // The perpendicular to y = x through (1,0) is -x - y + 1 = 0, that is x + y = 1.
  ExpectLine(T, -1, -1, 1);
}

TEST(Strake, Intersection) {
  TStrake S(nullptr), T(nullptr);
  S.LineFrom2Points(0, 0, 1, 1);
  T.Perpendicular(S, 1, 0);
  double X = 9, Y = 9;
  // y = x and x + y = 1 meet at (0.5, 0.5); for parallel or identical lines the call returns false
  // and leaves X and Y as they were.
  EXPECT_TRUE(S.Intersection(T, X, Y));
  EXPECT_DOUBLE_EQ(X, 0.5);
  EXPECT_DOUBLE_EQ(Y, 0.5);
  T.LineFrom2Points(0, 1, 2, 3);  // parallel
  X = Y = 9;
  EXPECT_FALSE(S.Intersection(T, X, Y));
  EXPECT_EQ(X, 9.0);
  EXPECT_EQ(Y, 9.0);
  EXPECT_FALSE(S.Intersection(S, X, Y));  // identical
}

TEST(Strake, ClipBox) {
  struct Case {
    const char* Name;
    double A, B, C;
    bool Hit;
    double X1, Y1, X2, Y2;
  };
  const Case Cases[] = {
      {"diagonal through corners", -1, 1, 0, true, -1, -1, 1, 1},
      {"horizontal outside", 0, 1, -2, false, 0, 0, 0, 0},
      {"horizontal inside", 0, 1, -0.5, true, -1, 0.5, 1, 0.5},
      {"vertical inside", 1, 0, -0.25, true, 0.25, -1, 0.25, 1},
      {"vertical on the left edge", 1, 0, 1, true, -1, -1, -1, 1},
      {"steep line", -4, 1, 0, true, -0.25, -1, 0.25, 1},
      {"touching a corner", 1, 1, -2, true, 1, 1, 1, 1},
      // A corner found on its two edges before the other end (on the top edge) is hit.
      {"from the lower left corner to the top", -2, 1, -1, true, -1, -1, 0, 1},
      {"from the lower right corner to the top", 2, 1, -1, true, 1, -1, 0, 1},
      {"from the top left corner to the bottom", 2, 1, 1, true, -1, 1, 0, -1},
      {"missing", 1, 1, -5, false, 0, 0, 0, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TStrake S(nullptr);
    S.SetParA(K.A);
    S.SetParB(K.B);
    S.SetParC(K.C);
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // The box is [-1,1] × [-1,1]; for example -4x + y = 0 meets y = ±1 at x = ±0.25, and x + y - 2
    // = 0 touches only (1,1), so both ends are that corner.
    ASSERT_EQ(S.ClipBox(-1, -1, 1, 1, X1, Y1, X2, Y2), K.Hit);
    EXPECT_FALSE(S.SubstituteInf());
    if (!K.Hit) continue;
    EXPECT_DOUBLE_EQ(X1, K.X1);
    EXPECT_DOUBLE_EQ(Y1, K.Y1);
    EXPECT_DOUBLE_EQ(X2, K.X2);
    EXPECT_DOUBLE_EQ(Y2, K.Y2);
  }
}

}  // namespace
}  // namespace zyl
