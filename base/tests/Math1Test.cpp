/*
 * Table tests of Hex and DegreeToStr, then ExChange and BRandom. The Hex rows show zero padding,
 * truncation to the low digits and a cap of eight digits. The DegreeToStr rows cover each format,
 * fixed-width minute and second fields, carries when rounding reaches 60, the sign of values
 * between -1 and 0, tiny negatives printed unsigned, and clamped decimal counts.
 */
#include "base/ZYL_math1.h"

#include <gtest/gtest.h>

#include <string>

namespace zyl {
namespace {

TEST(Hex, Table) {
  struct Case { int Value; int Digits; const char* Text; };
  // A width of 0 still prints one digit for zero.
  const Case Cases[] = {
      {431, 2, "AF"}, {431, 4, "01AF"}, {0, 0, "0"}, {-1, 8, "FFFFFFFF"},
      {-1, 12, "FFFFFFFF"}, {0x12345678, 3, "678"}, {255, 1, "F"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Hex(C.Value, static_cast<unsigned char>(C.Digits)), C.Text) << C.Value << "/" << C.Digits;
}

TEST(DegreeToStr, Table) {
  struct Case { double Value; TDegreeFormat Format; int Decimals; const char* Text; };
  const Case Cases[] = {
      {47.5, dfDegMin, 1, "47° 30.0'"},
      {47.5, dfDeg, 2, "47.50°"},
      {47.5, dfDecimal, 3, "47.500"},
      {-12.25, dfDecimal, 0, "-12"},
      {47.5, dfDegMin, 0, "47°  30'"},
      {47.0 + 5.0 / 60 + 30.0 / 3600, dfDegMinSec, 1, "47°  5' 30.0\""},
      {47.99999999999999, dfDegMin, 0, "48°   0'"},     // snapped to the whole degree
      {47.9999, dfDegMin, 0, "48°   0'"},               // 59.994' rounds to 60: carry
      {10.0 + 59.0 / 60 + 59.99 / 3600, dfDegMinSec, 0, "11°  0'   0\""},
      {-0.5, dfDegMin, 1, "-0° 30.0'"},
      {-47.5, dfDegMin, 1, "-47° 30.0'"},
      {-1e-13, dfDegMin, 0, "0°   0'"},
      {12.5, dfDegMin, 12, "12° 30.00000000'"},        // decimals clamped to 8
      {12.5, dfDegMin, -3, "12°  30'"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(DegreeToStr(C.Value, C.Format, C.Decimals), C.Text) << C.Value << " " << C.Format;
}

TEST(Math1, ExChangeAndBRandom) {
  int A = 1, B = 2;
  ExChange(A, B);
  // The result is 21 only if the two values really swapped.
  EXPECT_EQ(A * 10 + B, 21);
  double X = 1.5, Y = -2;
  ExChange(X, Y);
  EXPECT_EQ(X, -2);
  EXPECT_EQ(Y, 1.5);
  int Hits = 0;
  for (int I = 0; I < 2000; ++I) {
    // Arguments 1 and 7 must always give true, and 0 and -1 always false; only BRandom(0.5) adds
    // to the tally below.
    EXPECT_TRUE(BRandom(1));
    EXPECT_TRUE(BRandom(7));
    EXPECT_FALSE(BRandom(0));
    EXPECT_FALSE(BRandom(-1));
    Hits += BRandom(0.5);
  }
  // 2000 fair draws stay within 1000 +- 200 except with negligible probability.
  EXPECT_GT(Hits, 800);
  EXPECT_LT(Hits, 1200);
}

}  // namespace
}  // namespace zyl
