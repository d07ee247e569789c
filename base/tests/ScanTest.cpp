/*
 * Tests the text scanners ScanFloat, ScanInteger and ScanHex. Each takes a string and a 1-based
 * position passed by reference. The tables check both the value returned and where the position is
 * left, covering success, failure, saturation at the type's limits, and start positions outside
 * the text. ScanFloat is also compared with strtod on random texts for correct rounding, and tried
 * on very long exponent and digit strings.
 */
#include "base/ZYL_math1.h"
#include "base/ZYL_stringl.h"
#include "base/ZYL_univconst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace zyl {
namespace {

// One ScanFloat call: the text, the exponent switch, the mode, the start Pos, the expected value
// and the expected Pos after the call.
struct FloatCase {
  const char* Text;
  bool AllowExponent;
  int Mode;
  int Pos;
  double Value;
  int EndPos;
};

TEST(ScanFloat, StateMachine) {
  // Mode 1 takes a point and mode 3 a comma as the separator. Failures return 0 and leave Pos
  // where scanning stopped: at 1 for "x1", at the second sign for "+-1", at the second point for
  // "1.2.3". Overflow gives plus or minus uc_MaxDouble, and underflow gives 0.
  const FloatCase Cases[] = {
      {"  -12.5e3x", true, 1, 1, -12500, 10},
      {"  -12.5e3x", true, 2, 1, -12, 6},    // the point is not a separator: ends there
      {"  -12.5e3x", false, 1, 1, -12.5, 8},  // E ends the number
      {"3,25", false, 3, 1, 3.25, 5},
      {"7.", true, 1, 1, 7, 3},
      {"-", true, 1, 1, 0, 2},                // lone sign fails at the end
      {"+", true, 1, 1, 0, 2},
      {"", true, 1, 1, 0, 1},
      {"   ", true, 1, 1, 0, 4},
      {"x1", true, 1, 1, 0, 1},
      {"+-1", true, 1, 1, 0, 2},
      {"1.2.3", true, 1, 1, 0, 4},            // second separator after digits fails
      {".5", true, 1, 1, 0.5, 3},
      {"-.", true, 1, 1, 0, 3},
      {"1e", true, 1, 1, 1, 3},               // incomplete exponent is ignored
      {"1e+", true, 1, 1, 1, 4},
      {"1e 5", true, 1, 1, 0, 3},             // blank after E fails
      {"1e5.5", true, 1, 1, 1e5, 4},          // separator ends the exponent
      {"2E-3;", true, 1, 1, 0.002, 5},
      {"1e400", true, 1, 1, uc_MaxDouble, 6},
      {"-1e400", true, 1, 1, -uc_MaxDouble, 7},
      {"1.75e308", true, 1, 1, uc_MaxDouble, 9},
      {"1e-400", true, 1, 1, 0, 7},
      {"0.0001e-330", true, 1, 1, 0, 12},
      {"12x", true, 1, 2, 2, 3},              // starts at Pos
      {"5", true, 1, 9, 0, 9},                // Pos beyond the end fails
      {"12,5", true, 7, 1, 12, 3},            // unknown mode: no separator
      {"123456789012345678901234567890", false, 1, 1, 1.2345678901234568e29, 31},
  };
  for (const FloatCase& C : Cases) {
    int Pos = C.Pos;
    const double V = ScanFloat(C.Text, C.AllowExponent, C.Mode, Pos);
    EXPECT_EQ(V, C.Value) << '"' << C.Text << "\" mode " << C.Mode;
    EXPECT_EQ(Pos, C.EndPos) << '"' << C.Text << "\" mode " << C.Mode;
  }
}

TEST(ScanFloat, HugeExponentTextStaysBounded) {
  // A hundred thousand exponent digits must still saturate and consume the whole text.
  std::string S = "1e" + std::string(100000, '9');
  int Pos = 1;
  EXPECT_EQ(ScanFloat(S, true, 1, Pos), uc_MaxDouble);
  EXPECT_EQ(Pos, static_cast<int>(S.size()) + 1);
  // The 1 sits 5001 places after the point, which is 1e-5001, and e4990 brings it back to 1e-11.
  S = "0." + std::string(5000, '0') + "1e4990";
  Pos = 1;
  EXPECT_DOUBLE_EQ(ScanFloat(S, true, 1, Pos), 1e-11);
}

// Every number text, short or long, with or without exponent, converts to the double
// nearest to it, as the C library's strtod does.
TEST(ScanFloat, RoundsCorrectly) {
  // The fixed seed gives the same 20000 texts on every run.
  std::mt19937_64 Rng(3);
  std::uniform_int_distribution<int> Kind(0, 5), Digits(1, 25), Exp(-330, 310), SmallExp(-40, 40);
  std::vector<std::string> Texts = {
      "9007199254740993",        "9007199254740992.5",     "0.1",  "1e23", "8.98846567431158e307",
      "2.2250738585072011e-308", "4.9406564584124654e-324", "123456789012345678", "1234567890123456789",
      "0.000000000000000000000000000001", "179.999999", "-0", "-0.0e5"};
  for (int I = 0; I < 20000; ++I) {
    // Each text is an optional minus, then 1 to 25 digits with a point before digit Point when 0 <
    // Point < N, then an exponent in one of three forms, or none for Kind 3 to 5.
    std::string T(Rng() % 2, '-');
    const int N = Digits(Rng);
    const int Point = static_cast<int>(Rng() % static_cast<unsigned>(N + 1));
    for (int D = 0; D < N; ++D) {
      if (D == Point && D > 0) T += '.';
      T += static_cast<char>('0' + Rng() % 10);
    }
    switch (Kind(Rng)) {
      case 0: T.append("e").append(std::to_string(Exp(Rng))); break;
      case 1: T.append("E").append(std::to_string(SmallExp(Rng))); break;
      case 2: T.append("e+").append(std::to_string(Rng() % 23)); break;
      default: break;
    }
    Texts.push_back(T);
  }
  for (const std::string& T : Texts) {
    int Pos = 1;
    // strtod gives infinity on overflow; clamping matches ScanFloat's saturation at uc_MaxDouble.
    const double Expected = std::clamp(std::strtod(T.c_str(), nullptr), -uc_MaxDouble, uc_MaxDouble);
    const double V = ScanFloat(T, true, 1, Pos);
    // The sign is checked apart because ASSERT_EQ holds -0 and 0 equal, which would hide a lost
    // sign.
    ASSERT_EQ(std::signbit(V), std::signbit(Expected)) << T;
    ASSERT_EQ(V, Expected) << T;
    ASSERT_EQ(Pos, static_cast<int>(T.size()) + 1) << T;
  }
}

TEST(ScanInteger, Table) {
  struct Case { const char* Text; int Pos; int Value; int EndPos; };
  // Values out of range clamp to the int limits while Pos still moves past every digit. Pos 0 acts
  // as 1, a Pos past the text is left as it is, and an all-blank text leaves Pos on the last
  // blank.
  const Case Cases[] = {
      {" +42,", 1, 42, 5},     {"-17", 1, -17, 4},    {"", 1, 0, 1},
      {"   ", 1, 0, 3},        {"  7", 1, 7, 4},      {"x", 1, 0, 1},
      {"-", 1, 0, 2},          {"12", 3, 0, 3},       {"99", 0, 99, 3},
      {"2147483647", 1, 2147483647, 11},
      {"99999999999999999999", 1, 2147483647, 21},
      {"-2147483648", 1, -2147483647 - 1, 12},
      {"-99999999999", 1, -2147483647 - 1, 13},
  };
  for (const Case& C : Cases) {
    int Pos = C.Pos;
    EXPECT_EQ(ScanInteger(C.Text, Pos), C.Value) << '"' << C.Text << '"';
    EXPECT_EQ(Pos, C.EndPos) << '"' << C.Text << '"';
  }
}

TEST(ScanHex, Table) {
  struct Case { const char* Text; int Pos; int Value; int EndPos; };
  // Case is ignored; more than eight digits keep the low 32 bits, so FFFFFFFF reads as -1.
  const Case Cases[] = {
      {"$1aF", 1, 431, 5},      {"ff00ff;", 1, 0xff00ff, 7}, {"  1A", 1, 26, 5},
      {" $1A", 1, 0, 2},        // "$" is skipped only as the first character of S
      {"x$1A", 2, 0, 2},        {"FFFFFFFF", 1, -1, 9},      {"123456789", 1, 0x23456789, 10},
      {"", 1, 0, 1},            {"g", 1, 0, 1},
  };
  for (const Case& C : Cases) {
    int Pos = C.Pos;
    EXPECT_EQ(ScanHex(C.Text, Pos), C.Value) << '"' << C.Text << '"';
    EXPECT_EQ(Pos, C.EndPos) << '"' << C.Text << '"';
  }
}

}  // namespace
}  // namespace zyl
