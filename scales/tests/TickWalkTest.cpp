/*
 * Checks how a scale lays out its ticks by building a TTickSettings, passing it to WalkOf and
 * reading the returned TickRecorder. The tests cover the walk kind chosen, the long and short tick
 * values in the order they were visited, and the label texts. They cover linear, logarithmic and
 * duration walks, including reversed, degenerate and very dense ranges. The last tests call the
 * label helpers FormatTickNumber, AutoDecPlaces, UserTickItem and ApplyInscript directly.
 */
#include "scales/tests/TickRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zyl {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pointwise;
using testing::DoubleNear;
using namespace testing_support;

// Pointwise passes each actual and expected pair as a tuple, and the pair matches when it differs
// by at most Tol; the tolerance allows for step sums such as 3 × 0.2 that are not exact in binary.
MATCHER_P(NearTo, Tol, "") { return std::abs(std::get<0>(arg) - std::get<1>(arg)) <= Tol; }

// Sets only the range, MinTicks and ShortTicks; every other field keeps the TTickSettings default,
// so the cases below change just the field they test.
TTickSettings Numeric(double L, double H, int MinTicks = 3, bool Short = false) {
  TTickSettings S;
  S.RangeLow = L;
  S.RangeHigh = H;
  S.MinTicks = MinTicks;
  S.ShortTicks = Short;
  return S;
}

// ---- Linear walk ----

struct LinearCase {
  // Becomes the test-name suffix through the generator at the end of INSTANTIATE_TEST_SUITE_P, so
  // it must be unique and made only of letters, digits and underscores.
  const char* Name;
  TTickSettings S;
  std::vector<double> Long;
  std::vector<std::string> Labels;
};

class LinearWalkTable : public testing::TestWithParam<LinearCase> {};

// Each table row must produce a linear walk, its long ticks within 1e-9 of the listed values, and
// exactly the listed labels in order.
TEST_P(LinearWalkTable, LongTicksAndLabels) {
  const LinearCase& C = GetParam();
  const TickRecorder R = WalkOf(C.S);
  EXPECT_EQ(R.Kind, twLinear);
  EXPECT_THAT(R.Values(true), Pointwise(NearTo(1e-9), C.Long));
  EXPECT_THAT(R.Labels(), ElementsAreArray(C.Labels));
}

// Takes S by value, so each case gets its own changed copy of the Numeric settings while the
// lambda sets only the field under test.
TTickSettings With(TTickSettings S, auto Change) {
  Change(S);
  return S;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LinearWalkTable,
    testing::Values(
        LinearCase{"SixUnitsGiveUnitSteps", Numeric(0, 6), {0, 1, 2, 3, 4, 5, 6},
                   {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0"}},
        LinearCase{"SymmetricAroundZero", Numeric(-1, 1), {-1, -0.5, 0, 0.5, 1},
                   {"-1.00", "-0.50", "0.00", "0.50", "1.00"}},
        LinearCase{"Reversed", Numeric(10, 0), {10, 8, 6, 4, 2, 0},
                   {"10.0", "8.0", "6.0", "4.0", "2.0", "0.0"}},
        LinearCase{"WideRangeIsScientificWithPlainZero", Numeric(0, 2000000),
                   {0, 500000, 1000000, 1500000, 2000000},
                   {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
        LinearCase{"HundredsHaveNoDecimals", Numeric(0, 300), {0, 100, 200, 300},
                   {"0", "100", "200", "300"}},
        LinearCase{"FixedDecimals", With(Numeric(0, 1), [](auto& S) { S.DecPlaces = 3; }),
                   {0, 0.2, 0.4, 0.6, 0.8, 1}, {"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"}},
        LinearCase{"NoDecimalsDropsFractionalLabels",
                   With(Numeric(0, 1), [](auto& S) { S.DecPlaces = 0; }),
                   {0, 0.2, 0.4, 0.6, 0.8, 1}, {"0", "", "", "", "", "1"}},
        LinearCase{"IntegerTicks", Numeric(0.5, 7.5, 0), {1, 2, 3, 4, 5, 6, 7},
                   {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0"}},
        LinearCase{"NoFigures", With(Numeric(0, 10), [](auto& S) { S.LabelType = ftNoFigs; }),
                   {0, 2, 4, 6, 8, 10}, {"", "", "", "", "", ""}},
        LinearCase{"UserTextRepeatsTheLastItem",
                   With(Numeric(0, 6), [](auto& S) { S.LabelType = ftUserText; S.UserTickText = "Mon|Tue|Wed"; }),
                   {0, 1, 2, 3, 4, 5, 6}, {"Mon", "Tue", "Wed", "Wed", "Wed", "Wed", "Wed"}},
        LinearCase{"InscriptAroundTheNumber",
                   With(Numeric(0, 300), [](auto& S) { S.ScaleInscript = "ca. &m"; }),
                   {0, 100, 200, 300}, {"ca. 0m", "ca. 100m", "ca. 200m", "ca. 300m"}},
        LinearCase{"InscriptBeforeTheNumber",
                   With(Numeric(0, 300), [](auto& S) { S.ScaleInscript = "$"; }),
                   {0, 100, 200, 300}, {"$0", "$100", "$200", "$300"}},
        LinearCase{"LongLabelsAreCutTo14Characters",
                   With(Numeric(1e9, 1e9 + 3), [](auto& S) { S.DecPlaces = 6; }),
                   {1e9, 1e9 + 1, 1e9 + 2, 1e9 + 3},
                   {"1000000000.000", "1000000001.000", "1000000002.000", "1000000003.000"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(LinearWalk, ShortTicksCoverTheRangeAndLongPositionsRepeat) {
  const TickRecorder R = WalkOf(Numeric(0, 10, 3, true));
  std::vector<double> Short;
  // The expected values are computed as I × 0.5 rather than summed step by step, so they carry no
  // accumulated error; 0..10 gives 21 values.
  for (int I = 0; I <= 20; ++I) Short.push_back(I * 0.5);
  EXPECT_THAT(R.Values(false), Pointwise(NearTo(1e-12), Short));
  EXPECT_THAT(R.Values(true), Pointwise(NearTo(1e-12), std::vector<double>{0, 2, 4, 6, 8, 10}));
  // Short pass first, then the long pass.
  EXPECT_FALSE(R.Ticks.front().Long);
  EXPECT_TRUE(R.Ticks.back().Long);
}

// A range of 2 with short ticks must give 21 short positions, 0.1 apart from -1 to 1.
TEST(LinearWalk, ShortTicksOfSymmetricRangeEveryTenth) {
  const TickRecorder R = WalkOf(Numeric(-1, 1, 3, true));
  const auto Short = R.Values(false);
  ASSERT_EQ(Short.size(), 21u);
  EXPECT_NEAR(Short.front(), -1, 1e-12);
  EXPECT_NEAR(Short[1], -0.9, 1e-12);
  EXPECT_NEAR(Short.back(), 1, 1e-12);
}

// Equal ends give an empty range, and the walk must record no tick at all.
TEST(LinearWalk, ZeroRangeDrawsNothing) {
  const TickRecorder R = WalkOf(Numeric(5, 5));
  EXPECT_TRUE(R.Ticks.empty());
}

TEST(LinearWalk, NonFiniteRangesDrawNothing) {
  // NaN and an infinite end are tried on both ends, with short ticks on, so neither pass may
  // record anything.
  for (double Bad : {std::nan(""), HUGE_VAL}) {
    EXPECT_TRUE(WalkOf(Numeric(0, Bad, 3, true)).Ticks.empty());
    EXPECT_TRUE(WalkOf(Numeric(Bad, 1, 3, true)).Ticks.empty());
  }
}

// One tick per integer over far more integers than the line has pixels: the walk takes
// every n-th position, evenly over the whole line, and its work stays bounded by the
// pixels whatever the range.
TEST(LinearWalk, PositionsDenserThanPixelsAreThinnedOverTheWholeRange) {
  struct Case {
    double High;
    bool Short;
    int Pixels;
  };
  for (const Case C : {Case{200000, false, 500}, Case{200000, true, 500}, Case{1e15, true, 800},
                       Case{1e9, false, MaxControlSize}}) {
    TTickSettings S = Numeric(0, C.High, 0, C.Short);
    S.LinePixels = C.Pixels;
    const TickRecorder R = WalkOf(S);
    for (const bool Long : {true, false}) {
      const std::vector<double> V = R.Values(Long);
      // Without ShortTicks the short pass must record nothing at all, even when the long pass is
      // thinned.
      if (!Long && !C.Short) {
        EXPECT_TRUE(V.empty());
        continue;
      }
      ASSERT_GT(V.size(), 2u);
      // The thinning bound: at most one position per pixel plus the two ends, e.g. 502 for 500
      // pixels over 200000 integers.
      EXPECT_LE(V.size(), static_cast<std::size_t>(C.Pixels) + 2) << C.High;
      EXPECT_EQ(V.front(), 0) << C.High;
      // The last position lies within one pixel of the end.
      EXPECT_GE(V.back(), C.High * (1 - 1.0 / C.Pixels)) << C.High;
      EXPECT_LE(V.back(), C.High) << C.High;
    }
  }
}

// 501 integer positions on 500 pixels must all be visited, so thinning does not start at this
// count.
TEST(LinearWalk, PositionsThatFitThePixelsAreAllVisited) {
  TTickSettings S = Numeric(0, 500, 0, false);
  S.LinePixels = 500;
  EXPECT_EQ(WalkOf(S).Ticks.size(), 501u);
}

// With MinTicks 0 a reversed range still gets whole-number ticks, walked from the high start down
// to 0.
TEST(LinearWalk, IntegerTicksOnAReversedRangeEnd) {
  const TickRecorder R = WalkOf(Numeric(3, 0, 0, false));
  EXPECT_THAT(R.Values(true), ElementsAre(3, 2, 1, 0));
}

// ---- Logarithmic walk ----

TTickSettings Log(double L, double H, int MinTicks, int DecPlaces = -2, bool Short = true) {
  // Unlike Numeric, Log turns short ticks on by default and sets DecPlaces, whose value -3 selects
  // exponent labels in ExponentLabels.
  TTickSettings S = Numeric(L, H, MinTicks, Short);
  S.Logarithmic = true;
  S.DecPlaces = DecPlaces;
  return S;
}

// With MinTicks 3 only the decades are ticked, and no short tick appears even though Log enables
// short ticks.
TEST(LogarithmicWalk, DecadesOnly) {
  const TickRecorder R = WalkOf(Log(1, 1000, 3));
  EXPECT_EQ(R.Kind, twLogarithmic);
  EXPECT_THAT(R.Values(true), Pointwise(NearTo(1e-9), std::vector<double>{1, 10, 100, 1000}));
  EXPECT_TRUE(R.Values(false).empty());
  EXPECT_THAT(R.Labels(), ElementsAre("1", "10", "100", "1000"));
}

// With MinTicks 5 each decade gains long ticks at 2 and 5, and the other whole multiples 3, 4, 6
// to 9 become short ticks.
TEST(LogarithmicWalk, IntermediatesLongAtTwoAndFive) {
  const TickRecorder R = WalkOf(Log(1, 1000, 5));
  EXPECT_THAT(R.Values(true),
              Pointwise(NearTo(1e-9), std::vector<double>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}));
  EXPECT_THAT(R.Values(false), Pointwise(NearTo(1e-9), std::vector<double>{
                                             3, 4, 6, 7, 8, 9, 30, 40, 60, 70, 80, 90, 300, 400,
                                             600, 700, 800, 900}));
  EXPECT_THAT(R.Labels(), ElementsAre("1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"));
}

TEST(LogarithmicWalk, IntermediatesWithoutShortTicks) {
  const TickRecorder R = WalkOf(Log(1, 1000, 5, -2, false));
  EXPECT_TRUE(R.Values(false).empty());
  EXPECT_EQ(R.Values(true).size(), 10u);
}

// Only the decades carry a label, and that label is the exponent (10^0 .. 10^3 gives 0 to 3); the
// 2 and 5 ticks get empty labels.
TEST(LogarithmicWalk, ExponentLabels) {
  const TickRecorder R = WalkOf(Log(1, 1000, 5, -3));
  EXPECT_THAT(R.Labels(), ElementsAre("0", "", "", "1", "", "", "2", "", "", "3"));
}

TEST(LogarithmicWalk, SmallValuesLoseTrailingZeros) {
  const TickRecorder R = WalkOf(Log(0.01, 100, 3));
  EXPECT_THAT(R.Labels(), ElementsAre("0.01", "0.1", "1", "10", "100"));
}

TEST(LogarithmicWalk, WideRangeIsScientific) {
  const TickRecorder R = WalkOf(Log(1, 1e7, 3));
  EXPECT_THAT(R.Labels(), ElementsAre(" 1.0E+00", " 1.0E+01", " 1.0E+02", " 1.0E+03", " 1.0E+04",
                                      " 1.0E+05", " 1.0E+06", " 1.0E+07"));
}

// Unlike the linear walk, a reversed logarithmic range is visited from the low end up.
TEST(LogarithmicWalk, ReversedRangeWalksUpwards) {
  const TickRecorder R = WalkOf(Log(1000, 1, 3));
  EXPECT_THAT(R.Values(true), Pointwise(NearTo(1e-9), std::vector<double>{1, 10, 100, 1000}));
}

// A range spanning less than one decade switches to a linear walk, with unit steps for 1..5.
TEST(LogarithmicWalk, LessThanADecadeIsLinear) {
  const TickRecorder R = WalkOf(Log(1, 5, 3));
  EXPECT_EQ(R.Kind, twLinear);
  EXPECT_THAT(R.Values(true), Pointwise(NearTo(1e-9), std::vector<double>{1, 2, 3, 4, 5}));
}

TEST(LogarithmicWalk, InfiniteEndDrawsNothing) {
  for (const auto& [L, H] : {std::pair{1.0, HUGE_VAL}, std::pair{HUGE_VAL, 1.0}, std::pair{HUGE_VAL, HUGE_VAL}})
    EXPECT_TRUE(WalkOf(Log(L, H, 3)).Ticks.empty()) << L << ".." << H;
}

// ---- Duration walk ----

TTickSettings Duration(double L, double H, int MinTicks = 3, bool Short = true) {
  // Sets ftTime labels with four decimals; the fallback test below shows those decimals on numeric
  // labels.
  TTickSettings S = Numeric(L, H, MinTicks, Short);
  S.LabelType = ftTime;
  S.DecPlaces = 4;
  return S;
}

// 7200 s gives 1800 s long steps and 300 s short steps, so the short pass has 7200 / 300 + 1 = 25
// positions.
TEST(DurationWalk, HalfHourSteps) {
  const TickRecorder R = WalkOf(Duration(0, 7200));
  EXPECT_EQ(R.Kind, twDuration);
  EXPECT_THAT(R.Values(true), ElementsAre(0, 1800, 3600, 5400, 7200));
  EXPECT_THAT(R.Labels(), ElementsAre(" 00:00:00", " 00:30:00", " 01:00:00", " 01:30:00", " 02:00:00"));
  const auto Short = R.Values(false);
  ASSERT_EQ(Short.size(), 25u);
  EXPECT_EQ(Short[1], 300);
}

TEST(DurationWalk, ReversedScaleKeepsItsEnds) {
  const TickRecorder R = WalkOf(Duration(7200, 0));
  EXPECT_EQ(R.Kind, twDuration);
  EXPECT_THAT(R.Values(true), ElementsAre(7200, 5400, 3600, 1800, 0));
  const std::vector<double> Short = R.Values(false);
  ASSERT_FALSE(Short.empty());
  EXPECT_EQ(Short.front(), 7200);
  EXPECT_EQ(Short.back(), 0);
  // A wholly negative, descending range keeps its own start and end as the first and last long
  // ticks.
  EXPECT_THAT(WalkOf(Duration(-1800, -9000)).Values(true), ElementsAre(-1800, -3600, -5400, -7200, -9000));
}

TEST(DurationWalk, MillisecondsBelowOneSecondSteps) {
  // 5399 to 5401.5 in 0.5 s steps gives the six positions labelled below, with milliseconds shown
  // once the step drops under a second.
  const TickRecorder R = WalkOf(Duration(5399, 5401.5, 3));
  // 2.5 s / 3 gives the 0.5 s step.
  EXPECT_THAT(R.Labels(), ElementsAre(" 01:29:59.000", " 01:29:59.500", " 01:30:00.000",
                                      " 01:30:00.500", " 01:30:01.000", " 01:30:01.500"));
}

// A 0.2 s range steps by 0.05 s, so a tick falls on 5400.25 and its label shows three millisecond
// digits.
TEST(DurationWalk, MillisecondsOfAFractionalTick) {
  const TickRecorder R = WalkOf(Duration(5400.2, 5400.4));  // 0.05 s steps
  EXPECT_THAT(R.Labels(), testing::Contains(" 01:30:00.250"));
}

// 120 s over at least 3 ticks gives 30 s steps; negative labels start with a minus and the others
// with a blank in its place.
TEST(DurationWalk, NegativeValuesCarryAMinus) {
  const TickRecorder R = WalkOf(Duration(-60, 60, 3, false));
  EXPECT_THAT(R.Labels(), ElementsAre("-00:01:00", "-00:00:30", " 00:00:00", " 00:00:30", " 00:01:00"));
}

TEST(DurationWalk, StepsSummingBelowAWholeValueAreLabelledByTheirRoundedValue) {
  // 0.1 s steps land on sums such as 0.30000000000000004 or 2.9999999999999996.
  const TickRecorder R = WalkOf(Duration(2.6, 3.0, 3, false));
  EXPECT_THAT(R.Labels(), ElementsAre(" 00:00:02.600", " 00:00:02.700", " 00:00:02.800",
                                      " 00:00:02.900", " 00:00:03.000"));
}

TEST(DurationWalk, OutsideTheTableFallsBackToNumbers) {
  EXPECT_EQ(WalkOf(Duration(0, 3 * 86400)).Kind, twLinear);   // a day per tick
  EXPECT_EQ(WalkOf(Duration(0, 0.002)).Kind, twLinear);      // below 1 ms per tick
  EXPECT_EQ(WalkOf(Duration(0, 100, 0)).Kind, twLinear);     // no range per tick
  // ... with numeric labels (of the four decimals a duration scale has).
  const TickRecorder R = WalkOf(Duration(0, 3 * 86400, 3, false));
  // The zero label keeps one decimal, while the other labels show the four decimals set by
  // Duration.
  EXPECT_THAT(R.Labels(), ElementsAre("0.0", "50000.0000", "100000.0000", "150000.0000",
                                      "200000.0000", "250000.0000"));
}

// ---- Label texts ----

TEST(FormatTickNumber, FixedAndScientific) {
  // K ≥ 0 gives fixed decimals, and K = -1 gives scientific notation with a blank for a positive
  // sign; values whose exponent does not fit become asterisks.
  struct Case { long double V; int K; const char* Text; };
  for (const Case& C : {Case{12.345L, 2, "12.35"}, Case{-3, 1, "-3.0"}, Case{7, 0, "7"},
                        Case{500000, -1, " 5.0E+05"}, Case{-0.00012, -1, "-1.2E-04"},
                        Case{0, -1, " 0.0E+00"}, Case{1e100L, -1, "*********"},
                        Case{-1e-120L, -1, "*********"}})
    EXPECT_EQ(FormatTickNumber(C.V, C.K), C.Text) << static_cast<double>(C.V) << " " << C.K;
}

// -2 picks the decimals from the range width (0..1 → 2, 0..50 → 0, 0..1e6 → scientific -1); an
// explicit count such as 5 is returned unchanged.
TEST(AutoDecPlaces, ByRangeWidth) {
  struct Case { int Dec; double L, H; int K; };
  for (const Case& C : {Case{-2, 0, 1, 2}, Case{-2, 0, 10, 1}, Case{-2, 0, 0.1, 3},
                        Case{-2, 0, 50, 0}, Case{-3, 0, 100, 0}, Case{-2, 0, 1e6, -1},
                        Case{-2, 0, 5e-5, -1}, Case{5, 0, 1e6, 5}, Case{-1, 0, 1, -1}})
    EXPECT_EQ(AutoDecPlaces(C.Dec, C.L, C.H), C.K) << C.Dec << " " << C.L << ".." << C.H;
}

// Items are counted from 1 and split at '|'; an index past the end returns the last item, and an
// empty piece or empty text returns "".
TEST(UserTickItem, Pieces) {
  EXPECT_EQ(UserTickItem("a|b|c", 1), "a");
  EXPECT_EQ(UserTickItem("a|b|c", 3), "c");
  EXPECT_EQ(UserTickItem("a|b|c", 9), "c");
  EXPECT_EQ(UserTickItem("a||c", 2), "");
  EXPECT_EQ(UserTickItem("a|b|", 3), "");
  EXPECT_EQ(UserTickItem("", 2), "");
}

// '&' marks where the number goes; without one the inscript comes before the number; "&&" replaces
// only the first '&', and an empty label stays empty.
TEST(ApplyInscript, AroundBeforeAndEmpty) {
  EXPECT_EQ(ApplyInscript("12", "ca. &m"), "ca. 12m");
  EXPECT_EQ(ApplyInscript("12", "$"), "$12");
  EXPECT_EQ(ApplyInscript("12", "&&"), "12&");
  EXPECT_EQ(ApplyInscript("", "$"), "");
}

}  // namespace
}  // namespace zyl
