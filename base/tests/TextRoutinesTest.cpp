/*
 * Table tests for string helpers: PosNth's search for the n-th match, StringInList, TrimBlanks,
 * BoolToText's modes, FloatToStrWD's width and decimal rules, and the 8.3 file name reducer.
 */
#include "base/ZYL_stringl.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zyl {
namespace {

// Positions are 1-based and 0 means not found. In id="abc" x the second quote counted from 1 is at
// 8. A start below 1 acts as 1. An N of 0, an empty Sub, or a start past the end each give 0.
TEST(PosNth, Table) {
  struct Case { const char* Sub; const char* S; int Start; bool IgnoreCase; int N; int Result; };
  const Case Cases[] = {
      {"\"", R"(id="abc" x)", 1, false, 2, 8},
      {"\"", R"(id="abc" x)", 5, false, 1, 8},
      {"a", "aAa", 1, false, 2, 3},
      {"a", "aAa", 1, true, 2, 2},
      {"aa", "aaaa", 1, false, 3, 3},   // overlapping occurrences count
      {"a", "abc", -5, false, 1, 1},
      {"a", "abc", 1, false, 0, 0},
      {"a", "abc", 1, false, 2, 0},
      {"", "abc", 1, false, 1, 0},
      {"c", "abc", 4, false, 1, 0},
      {"c", "abc", 99, false, 1, 0},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(PosNth(C.Sub, C.S, C.Start, C.IgnoreCase, C.N), C.Result) << C.Sub << " in " << C.S;
}

// StringInList is 1-based and case-sensitive here: "beta" matches the third entry, not "Beta", and
// 0 means absent. TrimBlanks strips only spaces at the ends, so the tab stays. Mode 6 and mode -1
// both give TRUE and FALSE.
TEST(TextRoutines, ListTrimAndBool) {
  const std::vector<std::string> List{"alpha", "Beta", "beta"};
  EXPECT_EQ(StringInList("beta", List), 3);
  EXPECT_EQ(StringInList("gamma", List), 0);
  EXPECT_EQ(TrimBlanks("  a b \t "), "a b \t");
  EXPECT_EQ(TrimBlanks("   "), "");
  const char* Expected[][2] = {{"TRUE", "FALSE"}, {"T", "F"}, {".T.", ".F."}, {"1", "0"},
                               {"-1", "0"},       {"FF", "00"}, {"TRUE", "FALSE"}};
  for (int Mode = 0; Mode <= 6; ++Mode) {
    EXPECT_EQ(BoolToText(true, Mode), Expected[Mode][0]);
    EXPECT_EQ(BoolToText(false, Mode), Expected[Mode][1]);
  }
  EXPECT_EQ(BoolToText(true, -1), "TRUE");
}

// A positive Width pads with blanks; a negative one pads with zeros after the sign and is a
// minimum. Decimals -1 acts like 0. Decimals -2 selects exponent form whose mantissa fills Width
// (12 gives five decimals, 8 gives one, and 8 is the least), and 1e100 and 1e-120 come out as
// twelve stars.
TEST(FloatToStrWD, Table) {
  struct Case { int Width; int Decimals; double Value; const char* Text; };
  const Case Cases[] = {
      {1, 5, 12.34, "12.34000"},
      {8, 2, -3.14159, "   -3.14"},
      {-8, 2, -3.14159, "-0003.14"},
      {-8, 2, 3.14159, "00003.14"},
      {-2, 2, -3.14159, "-3.14"},
      {1, 0, 2.5, "2"},                  // the binary value's nearest, ties to even
      {1, 3, -0.0001, "0.000"},
      {1, -1, 7.6, "8"},
      {12, -2, 1234.5, " 1.23450E+03"},
      {10, -2, -0.0001220703125, "-1.221E-04"},
      {8, -2, 1, " 1.0E+00"},
      {1, -2, 1, " 1.0E+00"},
      {10, -2, 1e100, "************"},
      {10, -2, 1e-120, "************"},
      {1, 2, 1e20, "100000000000000000000.00"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FloatToStrWD(C.Width, C.Decimals, C.Value), C.Text)
        << C.Width << ":" << C.Decimals << " " << C.Value;
  // NaN becomes "NAN", right-aligned in a width of 4.
  EXPECT_EQ(FloatToStrWD(4, 1, std::numeric_limits<double>::quiet_NaN()), " NAN");
}

// Slashes, backslashes, drive colons, control bytes and non-ASCII letters are dropped, and blanks
// become underscores. Runs of dots shrink so that neither ".." nor a leading dot survives.
TEST(ReduceStringToFN83CompliantChars, NeverLetsAPathThrough) {
  struct Case { const char* In; const char* Out; };
  const Case Cases[] = {
      {"Map 1.jpg", "Map_1.jpg"},
      {"../../etc/passwd", "etcpasswd"},
      {"..", ""},
      {"...x", "x"},
      {"a..b", "a.b"},
      {"C:\\maps\\x.bmp", "Cmapsx.bmp"},
      {"/abs/name", "absname"},
      {"a\tb\nc\x01", "abc"},
      {"Wien-Süd_2", "Wien-Sd_2"},
      {"", ""},
  };
  for (const Case& C : Cases) EXPECT_EQ(ReduceStringToFN83CompliantChars(C.In), C.Out) << C.In;
}

}  // namespace
}  // namespace zyl
