/*
 * Checks number formatting and parsing: FloatToStr and FloatToStrF in their forms, with their
 * rounding and fallbacks, and the Format specifiers and argument indexes. It also covers the
 * integer and float parsers with their rejected inputs, separators taken from FormatSettings, and
 * the beep handler.
 */
#include "platform/rtl/Beep.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlErrors.h"
#include "platform/rtl/StrConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zyl {
namespace {

// Restores the global settings after a test that changes them.
class CommaSettings : public ::testing::Test {
protected:
  // Saved is initialized when the fixture is built, before SetUp changes the settings, and
  // TearDown puts them back.
  void SetUp() override { FormatSettings.DecimalSeparator = ','; FormatSettings.ThousandSeparator = '.'; }
  void TearDown() override { FormatSettings = Saved; }
  TFormatSettings Saved = FormatSettings;
};

TEST(FloatFormat, GeneralForm) {
  struct Case { double V; const char* Text; };
  // The general form uses 15 significant digits and switches to exponent notation from 1E15 upward
  // and below 0.0001; negative zero prints as 0.
  const Case Cases[] = {
      {0, "0"},          {-0.0, "0"},          {0.1, "0.1"},         {123.456, "123.456"},
      {-2.5, "-2.5"},    {1e15, "1E15"},       {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},  {1.5e-7, "1.5E-7"},  {0.0001, "0.0001"},
      {0.00001, "1E-5"}, {1.0 / 3, "0.333333333333333"},          {2.0 / 3, "0.666666666666667"},
      {1e300, "1E300"},  {-1.25e-300, "-1.25E-300"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FloatToStr(C.V), C.Text) << C.V;
  // Precision 3 cannot show 12345 in fixed notation, so the exponent form is used.
  EXPECT_EQ(FloatToStrF(12345, ffGeneral, 3, 0), "1.23E4");
  EXPECT_EQ(FloatToStrF(100, ffGeneral, 2, 0), "1E2");
  EXPECT_EQ(FloatToStrF(0.000012, ffGeneral, 3, 0), "1.2E-5");
}

TEST(FloatFormat, ExponentAndFixedForms) {
  // ffExponent shows Precision significant digits and a signed exponent of at least Digits digits:
  // 1234 with 5 and 3 gives 1.2340E+003.
  EXPECT_EQ(FloatToStrF(1234, ffExponent, 5, 3), "1.2340E+003");
  EXPECT_EQ(FloatToStrF(0.5, ffExponent, 2, 3), "5.0E-001");
  EXPECT_EQ(FloatToStrF(0, ffExponent, 2, 3), "0.0E+000");
  // Rounding -9.99e-5 to two digits carries into the exponent, giving -1.0E-04.
  EXPECT_EQ(FloatToStrF(-9.99e-5, ffExponent, 2, 2), "-1.0E-04");
  EXPECT_EQ(FloatToStrF(12.34, ffFixed, 15, 5), "12.34000");
  // A value that rounds to zero prints without a minus sign.
  EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2), "0.00");
  EXPECT_EQ(FloatToStrF(2.675, ffFixed, 15, 2), "2.67");  // 2.675 is stored below the half
  EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2), "1,234,567.89");
  // ffFixed falls back to the general form when the integer part has more digits than Precision;
  // FloatToFixed below does not.
  EXPECT_EQ(FloatToStrF(1e20, ffFixed, 15, 2), "1E20");
  // Only 15 significant digits are kept, and the remaining decimals are zeros.
  EXPECT_EQ(FloatToStrF(1.23456789012345678, ffFixed, 15, 18), "1.234567890123460000");
  EXPECT_EQ(FloatToFixed(1e20, 1), "100000000000000000000.0");
  // 0.125 is exact in binary, and this tie gives 0.12.
  EXPECT_EQ(FloatToFixed(0.125, 2), "0.12");
  EXPECT_EQ(FloatToFixed(-0.0049, 2), "0.00");
  // Digits holds the significant digits and Exponent places the point before them: 0.123 × 10^-2 =
  // 0.00123.
  const TFloatRec R = FloatToDecimal(-0.00123456, 3);
  EXPECT_EQ(R.Digits, "123");
  EXPECT_EQ(R.Exponent, -2);
  EXPECT_TRUE(R.Negative);
}

TEST_F(CommaSettings, SeparatorsFollowTheSettings) {
  EXPECT_EQ(FloatToStr(2.5), "2,5");
  EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 1), "1.234,5");
  // %e without a precision shows 15 significant digits and a three-digit exponent.
  EXPECT_EQ(Format("%.3f|%e", 1.5, 1.5), "1,500|1,50000000000000E+000");
  EXPECT_EQ(StrToFloat("2,25"), 2.25);
  double V = 7;
  // With ',' as DecimalSeparator, a point is rejected.
  EXPECT_FALSE(TryStrToFloat("2.25", V));
}

TEST(Format, Specifiers) {
  // A precision pads the digits with zeros after the sign, as in -00012; "*" takes the width 6 and
  // the precision 3 from the arguments.
  EXPECT_EQ(Format("%d|%5d|%-5d|%.5d|%*.*d", 42, 42, 42, -12, 6, 3, 7), "42|   42|42   |-00012|   007");
  // Hex is upper case; a negative int prints as 32 bits, and a negative int64 as 64 bits.
  EXPECT_EQ(Format("%x|%.4x|%x", 255, 10, -1), "FF|000A|FFFFFFFF");
  EXPECT_EQ(Format("%x", std::int64_t{-1}), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("%u", -1), "4294967295");
  // A precision truncates strings, and a char is accepted for %s.
  EXPECT_EQ(Format("%s|%.2s|%6s|%s", "abc", std::string("xyz"), "r", 'c'), "abc|xy|     r|c");
  EXPECT_EQ(Format("%f|%.0f|%.1f", 2.0, 2.5, -0.04), "2.00|2|0.0");
  EXPECT_EQ(Format("%g|%.3g|%e", 0.1, 12345.0, 12345.0), "0.1|1.23E4|1.23450000000000E+004");
  EXPECT_EQ(Format("%n", 1234567.0), "1,234,567.00");
  // An index picks the argument, and a following plain specifier takes the one after it: %1:s
  // gives "b", %0:s gives "a", then %s gives "b".
  EXPECT_EQ(Format("%1:s %0:s %s", "a", "b"), "b a b");
  EXPECT_EQ(Format("100%% of %d", 3), "100% of 3");
  EXPECT_EQ(Format("no args"), "no args");
  // Each of these fails: %d with a double, an unknown letter, a lone % and a width with no letter.
  for (const char* Bad : {"%d", "%q", "%", "%5"}) EXPECT_THROW(Format(Bad, 1.5), EConvertError) << Bad;
  EXPECT_THROW(Format("%s", 3), EConvertError);
  EXPECT_THROW(Format("%d %d", 3), EConvertError);
}

TEST(StrConv, Integers) {
  struct Case { const char* Text; bool Ok; std::int64_t Value; };
  // Leading blanks are allowed but trailing ones are not; "$" and "0x" need at least one digit;
  // values outside the int range fail.
  const Case Cases[] = {
      {"42", true, 42},          {"  -17", true, -17},     {"+5", true, 5},
      {"$ff", true, 255},        {"0x1A", true, 26},       {"2147483647", true, 2147483647},
      {"2147483648", false, 0},  {"-2147483648", true, -2147483648LL},
      {"", false, 0},            {"-", false, 0},          {"12 ", false, 0},
      {"1e3", false, 0},         {"0x", false, 0},         {"9999999999999999999999", false, 0},
  };
  for (const Case& C : Cases) {
    // Preset so the check shows that a failed parse leaves it unchanged.
    int V = -99;
    EXPECT_EQ(TryStrToInt(C.Text, V), C.Ok) << C.Text;
    EXPECT_EQ(V, C.Ok ? C.Value : -99) << C.Text;
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToIntDef("x", 3), 3);
  EXPECT_THROW(StrToInt("x1"), EConvertError);
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(IntToHex(431, 4), "01AF");
  // The digit count is only a minimum; -1 prints in 64 bits.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(StrConv, Floats) {
  struct Case { const char* Text; bool Ok; double Value; };
  // An underflow such as 1e-400 succeeds as 0, while 1e400 fails. A bare point, inf, nan and hex
  // are rejected. The 30-digit integer rounds to the nearest double.
  const Case Cases[] = {
      {"1.5", true, 1.5},       {" -2.5e3 ", true, -2500}, {"+.5", true, 0.5},
      {"7.", true, 7},          {"0.1", true, 0.1},        {"1e-400", true, 0},
      {"1e400", false, 0},      {"1e", false, 0},          {".", false, 0},
      {"", false, 0},           {"inf", false, 0},         {"nan", false, 0},
      {"1.2.3", false, 0},      {"1,5", false, 0},         {"0x10", false, 0},
      {"123456789012345678901234567890", true, 1.2345678901234568e29},
  };
  for (const Case& C : Cases) {
    double V = -99;
    EXPECT_EQ(TryStrToFloat(C.Text, V), C.Ok) << C.Text;
    EXPECT_EQ(V, C.Ok ? C.Value : -99) << C.Text;
  }
  EXPECT_THROW(StrToFloat("abc"), EConvertError);
  EXPECT_EQ(StrToFloatDef("abc", 1.25), 1.25);
}

TEST(Beep, GoesToTheInstalledHandler) {
  int Beeps = 0;
  // SetBeepHandler returns the previous handler, which is put back before Beeps goes out of scope,
  // so the third Beep is not counted.
  const TBeepHandler Old = SetBeepHandler([&] { ++Beeps; });
  Beep();
  Beep();
  SetBeepHandler(Old);
  Beep();
  EXPECT_EQ(Beeps, 2);
}

}  // namespace
}  // namespace zyl
