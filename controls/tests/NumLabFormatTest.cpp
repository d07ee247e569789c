/*
 * Checks FormatNumLabValue for every display type. Each parameterised case gives a type, a
 * precision and a value, with the expected text or nullptr when no text may result; the label
 * shows its overflow indicator in that case. A separate test writes a date by its format. Another
 * runs every type over extreme values, each with several precisions, and checks that nothing traps
 * and each text stays below 400 characters.
 */
#include "controls/ZYL_NumLab.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zyl {
namespace {

struct TCase {
  TDisplay Type;
  int Precision;
  double Value;
  const char* Text;  ///< nullptr: the overflow indicator
};

void PrintTo(const TCase& C, std::ostream* Os) {
  *Os << DisplayNames[C.Type] << " P=" << C.Precision << " V=" << C.Value;
}

class DisplayTypes : public ::testing::TestWithParam<TCase> {};

TEST_P(DisplayTypes, WriteTheNumberAsTheTypeSays) {
  const TCase& C = GetParam();
  const auto Text = FormatNumLabValue(C.Value, C.Type, C.Precision, "yyyy-mm-dd hh:nn", "idle");
  if (C.Text == nullptr) {
    // gtest evaluates the streamed message only when the expectation fails, so *Text is read only
    // when a value exists.
    EXPECT_FALSE(Text.has_value()) << *Text;
  } else {
    ASSERT_TRUE(Text.has_value());
    EXPECT_EQ(*Text, C.Text);
  }
}

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Fixed, DisplayTypes, ::testing::Values(
    TCase{dtFixP, 2, 3.14159, "3.14"}, TCase{dtFixP, 2, -3.14159, "-3.14"},
    TCase{dtFixP, 0, 2.5, "2"}, TCase{dtFixP, 0, 3.5, "4"}, TCase{dtFixP, 2, -0.001, "0.00"},
    TCase{dtFixP, 15, 0.1, "0.100000000000000"},
    TCase{dtFixP, 2, 123456789012345678.0, "123456789012345680.00"},
    TCase{dtFixP, 2, 1e18, "1E18"}, TCase{dtFixP, 2, -2.5e20, "-2.5E20"},
    TCase{dtFixP, 2, 1e300, "1.00000000000000005E300"}));

INSTANTIATE_TEST_SUITE_P(General, DisplayTypes, ::testing::Values(
    TCase{dtFloat, 3, 12345, "1.23E4"}, TCase{dtFloat, 3, 123.4, "123"}, TCase{dtFloat, 3, 100, "100"},
    TCase{dtFloat, 3, 0.00012, "0.00012"}, TCase{dtFloat, 3, 0.000012, "1.2E-5"},
    TCase{dtFloat, 2, 100, "1E2"}, TCase{dtFloat, 0, 100, "1E2"}, TCase{dtFloat, 3, 0, "0"},
    TCase{dtFloat, 3, -0.5, "-0.5"}, TCase{dtFloat, 4, 1.5, "1.5"}, TCase{dtFloat, 3, 999.6, "1E3"},
    TCase{dtFloat, 15, 1.7e308, "1.7E308"}, TCase{dtFloat, 3, 5e-324, "4.94E-324"}));

INSTANTIATE_TEST_SUITE_P(Scientific, DisplayTypes, ::testing::Values(
    TCase{dtExp, 3, 12345, "1.23E+004"}, TCase{dtExp, 2, 0.5, "5.0E-001"}, TCase{dtExp, 2, 0, "0.0E+000"},
    TCase{dtExp, 2, -0.0, "0.0E+000"}, TCase{dtExp, 1, -12345, "-1.2E+004"},
    TCase{dtExp, 4, 1.5e300, "1.500E+300"}, TCase{dtExp, 2, 1e-310, "1.0E-310"}));

INSTANTIATE_TEST_SUITE_P(Words, DisplayTypes, ::testing::Values(
    TCase{dtHex, 4, 65535, "FFFF"}, TCase{dtHex, 4, 65536, "0000"}, TCase{dtHex, 4, -1, "FFFF"},
    TCase{dtHex, 4, 5e9, nullptr}, TCase{dtHex, 0, 255, ""}, TCase{dtHex, 15, 255, "000000FF"},
    TCase{dtHex, 8, 4294967295.0, "FFFFFFFF"}, TCase{dtHex, 8, -2147483648.0, "80000000"},
    TCase{dtHex, 8, -2147483649.0, nullptr}, TCase{dtHex, 8, 4294967295.5, nullptr},
    TCase{dtHex, 2, 2.5, "02"}, TCase{dtHex, 2, 3.5, "04"},
    TCase{dtBin, 8, 5, "00000101"}, TCase{dtBin, 3, 13, "101"}, TCase{dtBin, 0, 5, ""},
    TCase{dtBin, 15, -1, "111111111111111"}, TCase{dtBin, 40, -1, "11111111111111111111111111111111"},
    TCase{dtBin, 8, 5e9, nullptr},
    TCase{dtOct, 3, 8, "010"}, TCase{dtOct, 15, 4294967295.0, "37777777777"}, TCase{dtOct, 2, 8 * 8 + 7, "07"},
    TCase{dtOct, 3, -1e10, nullptr}));

INSTANTIATE_TEST_SUITE_P(Integers, DisplayTypes, ::testing::Values(
    TCase{dtZeroInt, 5, 42, "00042"}, TCase{dtZeroInt, 5, -42, "-00042"}, TCase{dtZeroInt, 0, 0, "0"},
    TCase{dtZeroInt, 5, 3e9, nullptr}, TCase{dtZeroInt, 2, 2147483647.0, "2147483647"},
    TCase{dtZeroInt, 2, -2147483648.0, "-2147483648"}, TCase{dtZeroInt, 2, 0.5, "00"},
    TCase{dtInt, 2, 3e9, "3000000000"}, TCase{dtInt, 2, -2.5, "-2"},
    TCase{dtInt, 2, -9223372036854775808.0, "-9223372036854775808"},
    TCase{dtInt, 2, 9223372036854774784.0, "9223372036854774784"}, TCase{dtInt, 2, 9223372036854775808.0, nullptr},
    TCase{dtInt, 2, -1e19, nullptr}));

INSTANTIATE_TEST_SUITE_P(Degrees, DisplayTypes, ::testing::Values(
    TCase{dtDeg, 2, 12.5, "12.50\xC2\xB0"}, TCase{dtDeg, 12, 1, "1.00000000\xC2\xB0"},
    TCase{dtDegMin, 2, 12.5, "12\xC2\xB0 30.00'"}, TCase{dtDegMin, 0, 12.0 - 1e-13, "12\xC2\xB0   0'"},
    TCase{dtDegMinSec, 1, 12.5125, "12\xC2\xB0 30' 45.0\""}, TCase{dtDegMin, 1, -0.5, "-0\xC2\xB0 30.0'"}));

INSTANTIATE_TEST_SUITE_P(Engineering, DisplayTypes, ::testing::Values(
    TCase{dtEEng, 3, 12345, "12.3k"}, TCase{dtEEngNoDP, 3, 12345, "12k3"}, TCase{dtEEng, 3, 0.00123, "1.23m"},
    TCase{dtEEng, 3, 1234567, "1.23M"}, TCase{dtEEng, 3, 0, "0.00"}, TCase{dtEEng, 3, -12345, "-12.3k"},
    TCase{dtEEng, 1, 12345, "12k"}, TCase{dtEEngNoDP, 1, 12345, "12k"}, TCase{dtEEng, 3, 123, "123"},
    TCase{dtEEng, 15, 1.5e-18, "1.50000000a"}, TCase{dtEEng, 3, 2.5e15, "2500T"},
    TCase{dtEEngNoDP, 4, 4.7e-9, "4n700"}, TCase{dtEEngNoDP, 3, 470, "470"}));

// Values no type can write show the indicator (or a defined text); none may trap.
INSTANTIATE_TEST_SUITE_P(NotFinite, DisplayTypes, ::testing::Values(
    TCase{dtFloat, 3, NaN, nullptr}, TCase{dtFixP, 2, Inf, nullptr}, TCase{dtExp, 2, -Inf, nullptr},
    TCase{dtHex, 4, NaN, nullptr}, TCase{dtZeroInt, 4, NaN, nullptr}, TCase{dtInt, 4, Inf, nullptr},
    TCase{dtDateTime, 4, NaN, nullptr}, TCase{dtDateTime, 4, 1e300, nullptr}, TCase{dtState, 4, NaN, "idle"},
    TCase{dtBin, 4, -Inf, nullptr}, TCase{dtOct, 4, NaN, nullptr}, TCase{dtDeg, 4, NaN, nullptr},
    TCase{dtDegMin, 4, Inf, nullptr}, TCase{dtDegMinSec, 4, -Inf, nullptr}, TCase{dtEEng, 4, NaN, nullptr},
    TCase{dtEEngNoDP, 4, Inf, nullptr}));

TEST(DisplayTypesDateTime, WritesTheValueByTheFormat) {
  // The date value is the sum of the encoded date and the encoded time of day.
  const double When = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0);
  EXPECT_EQ(FormatNumLabValue(When, dtDateTime, 2, "yyyy-mm-dd hh:nn", ""), "2024-03-05 14:07");
}

// Every type with extreme and odd values: nothing traps (the sanitizer tree checks the
// conversions) and every text is short enough for a field or is the indicator.
TEST(DisplayTypesExtremes, NeverTrapAndStayBounded) {
  const double Values[] = {NaN, Inf, -Inf, 1.7976931348623157e308, -1.7976931348623157e308, 5e-324, -5e-324,
                           0x1p63, -0x1p63, 0x1p64, 4294967295.5, -2147483648.5, 1e18, 999.9999999, -0.0};
  // The loop assumes the display types run without gaps from dtFloat to dtEEngNoDP.
  for (int Type = dtFloat; Type <= dtEEngNoDP; ++Type)
    for (int P : {0, 1, 2, 8, 15})
      for (double V : Values) {
        const auto Text = FormatNumLabValue(V, static_cast<TDisplay>(Type), P, "yyyy-mm-dd", "s");
        if (Text) {
          // Without a text the indicator shows, so only texts are measured.
          EXPECT_LT(Text->size(), 400u) << DisplayNames[static_cast<std::size_t>(Type)] << " " << V;
        }
      }
}

}  // namespace
}  // namespace zyl
