/*
 * Checks TScale as a control. It covers the values the scale is created with, how setters clamp
 * values or change other properties, and how ValueToPixel maps values. Through the ScaleOnBitmap
 * fixture it also checks what the scale paints onto an external canvas, the order of its render
 * events, and when a change repaints. The painting tests compare pixel colours at fixed places: on
 * a 400 x 60 sctXB scale with 20-pixel margins, the base line lies on row 39 from column 20 to the
 * long tick at column 379.
 */
#include "scales/tests/ScaleFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zyl {
namespace {

using namespace testing_support;

TEST(TScale, CreationValues) {
  TScale S(nullptr);
  EXPECT_EQ(S.Width(), 400);
  EXPECT_EQ(S.Height(), 400);
  EXPECT_EQ(S.Caption(), "");
  EXPECT_EQ(S.CaptionPosX(), 4);
  EXPECT_EQ(S.CaptionPosY(), 4);
  EXPECT_EQ(S.CaptionAlignment(), taCenter);
  EXPECT_EQ(S.CaptionAnchor(), uaSclTopLft);
  EXPECT_EQ(S.ColorBackGnd(), clBtnFace);
  EXPECT_EQ(S.ColorScale(), clBlack);
  EXPECT_EQ(S.ColorScheme(), csBWG);
  EXPECT_EQ(S.DecPlaces(), -2);
  EXPECT_EQ(S.FrameStyle(), fsLowered);
  EXPECT_EQ(S.LabelType(), ftNum);
  EXPECT_FALSE(S.Logarithmic());
  EXPECT_EQ(S.MarginTop(), 20);
  EXPECT_EQ(S.MarginBottom(), 20);
  EXPECT_EQ(S.MarginLeft(), 20);
  EXPECT_EQ(S.MarginRight(), 20);
  EXPECT_EQ(S.MinTicks(), 3);
  EXPECT_EQ(S.NumTicks(), 0);
  EXPECT_EQ(S.RangeLow(), 0);
  EXPECT_EQ(S.RangeHigh(), 100);
  EXPECT_TRUE(S.ShortTicks());
  EXPECT_TRUE(S.ShowBaseLine());
  EXPECT_EQ(S.ScaleType(), sctXB);
  EXPECT_FALSE(S.Transparent());
  EXPECT_TRUE(S.SuppressPaint());
  EXPECT_FALSE(S.EmbeddedMode());
  const TDTLabel& F = S.DateFormat();
  EXPECT_EQ(F.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(F.DateSeparator(), '-');
  EXPECT_EQ(F.TimeSeparator(), ':');
  EXPECT_EQ(F.YearLength(), ylYYYY);
  EXPECT_TRUE(F.MonthName());
  EXPECT_EQ(F.DateForTime(), dtOnePerDay);
  EXPECT_EQ(F.DateOrder(), doDDMMYY);
}

// MinTicks is kept at 0 or within 2..10, so 1 and -4 both become 2. DecPlaces is kept within
// -3..12, and negative margins become 0.
TEST(TScale, ClampingRules) {
  TScale S(nullptr);
  struct Case { int Set, MinTicks; };
  for (Case C : {Case{1, 2}, Case{15, 10}, Case{0, 0}, Case{-4, 2}, Case{7, 7}}) {
    S.SetMinTicks(C.Set);
    EXPECT_EQ(S.MinTicks(), C.MinTicks) << C.Set;
  }
  for (auto [Set, Dec] : {std::pair{-5, -3}, std::pair{20, 12}, std::pair{-1, -1}}) {
    S.SetDecPlaces(Set);
    EXPECT_EQ(S.DecPlaces(), Dec) << Set;
  }
  S.SetMarginLeft(-3);
  S.SetMarginTop(-1);
  EXPECT_EQ(S.MarginLeft(), 0);
  EXPECT_EQ(S.MarginTop(), 0);
}

// When one end is set equal to the other, the other end is moved to the new value + 1. High 0
// against low 0 makes low 1; then low 0 against high 0 makes high 1.
TEST(TScale, RangeIsNeverEmpty) {
  TScale S(nullptr);
  S.SetRangeHigh(0);
  EXPECT_EQ(S.RangeLow(), 1);
  EXPECT_EQ(S.RangeHigh(), 0);
  S.SetRangeLow(0);
  EXPECT_EQ(S.RangeLow(), 0);
  EXPECT_EQ(S.RangeHigh(), 1);
}

// BeginLoading and EndLoading make the scale behave as if read from a form. After that,
// Logarithmic is refused while RangeLow is 0, here the default, or while the labels are dates.
TEST(TScale, LogarithmicNeedsPositiveRangeOnceLoaded) {
  TScale S(nullptr);
  S.BeginLoading();
  S.EndLoading();  // a scale read from a form description
  S.SetLogarithmic(true);
  EXPECT_FALSE(S.Logarithmic());
  S.SetRangeLow(1);
  S.SetLogarithmic(true);
  EXPECT_TRUE(S.Logarithmic());
  S.SetLogarithmic(false);
  S.SetLabelType(ftDateTime);
  S.SetLogarithmic(true);
  EXPECT_FALSE(S.Logarithmic());
}

// Without the loading round trip the range is not checked, so the default 0..100 range still turns
// logarithmic.
TEST(TScale, ScalesMadeByProgramCodeMaySwitchToLogarithmicFreely) {
  TScale S(nullptr);
  S.SetLogarithmic(true);
  EXPECT_TRUE(S.Logarithmic());
}

TEST(TScale, LabelTypeSideEffects) {
  TScale S(nullptr);
  // A width of 400 minus two 20-pixel margins leaves columns 20..379, so the range spans 359
  // pixels.
  S.SetBounds(0, 0, 400, 60);
  S.SetRangeLow(1);
  S.SetRangeHigh(1000);
  S.SetLogarithmic(true);
  EXPECT_EQ(S.ValueToPixel(10), 20 + 120);  // a third of 359 pixels, rounded
  S.SetLabelType(ftDateTime);
  EXPECT_FALSE(S.Logarithmic());
  EXPECT_EQ(S.ValueToPixel(10), 20 + 3);  // linear again: 9/999 of 359 pixels
  S.SetLabelType(ftTime);
  EXPECT_EQ(S.DecPlaces(), 4);
}

TEST(TScale, MappingOfTinyControls) {
  TScale S(nullptr);
  S.SetBounds(0, 0, 30, 30);  // margins 20 + 20 leave nothing
  // With no room between the margins, every value maps to the middle column, 30 / 2 = 15.
  EXPECT_EQ(S.ValueToPixel(0), 15);
  EXPECT_EQ(S.ValueToPixel(100), 15);
}

TEST(TScale, ValueToPixelClampsAndRoundsHalfToEven) {
  TScale S(nullptr);
  S.SetBounds(0, 0, 121, 60);  // 80 pixels for 0..100: 0.8 per unit
  S.SetMarginLeft(0);
  S.SetMarginRight(40);
  // Results beyond the int range are clamped to ±2147483647, not wrapped.
  EXPECT_EQ(S.ValueToPixel(1e300), 2147483647);
  EXPECT_EQ(S.ValueToPixel(-1e300), -2147483647);
  EXPECT_EQ(S.ValueToPixel(3.125), 2);   // 2.5 -> 2
  EXPECT_EQ(S.ValueToPixel(4.375), 4);   // 3.5 -> 4
}

// Each test gets a scale in embedded mode, with SuppressPaint off, that paints straight onto
// Bitmap at offset 0, 0.
class ScaleControl : public ScaleOnBitmap {};

// A scale made outside the fixture keeps SuppressPaint on, so its setters do not draw. PaintNow
// draws anyway and leaves SuppressPaint on.
TEST_F(ScaleControl, SuppressPaintAndPaintNow) {
  auto Fresh = std::make_unique<TScale>(nullptr);
  Fresh->SetEmbeddedMode(true);
  Fresh->SetExternalCanvas(&Bitmap.Canvas(), 0, 0);
  Fresh->SetBounds(0, 0, 400, 60);
  Clear();
  Fresh->SetCaption("x");  // a new scale suppresses painting
  EXPECT_EQ(InkColumns(0, 60).first, -1);
  Fresh->PaintNow();
  EXPECT_NE(InkColumns(0, 60).first, -1);
  EXPECT_TRUE(Fresh->SuppressPaint());
}

TEST_F(ScaleControl, OpaqueScaleBaseLineAndFrame) {
  Size(400, 60);
  Scale->SetColorBackGnd(clYellow);
  Scale->SetLabelType(ftNoFigs);
  Scale->SetShortTicks(false);
  Paint();
  // Base line on row 39 from column 20 to column 378.
  EXPECT_EQ(Px(19, 39), clYellow);
  for (int X = 20; X <= 378; ++X) ASSERT_EQ(Px(X, 39), clBlack) << X;
  EXPECT_EQ(Px(379, 39), clBlack);  // the long tick at 100
  EXPECT_EQ(Px(380, 39), clYellow);
  // Lowered frame: outer ring grey above and left, white below and right; inner ring
  // black above and left, silver below and right.
  EXPECT_EQ(Px(0, 0), clGray);
  EXPECT_EQ(Px(200, 0), clGray);
  EXPECT_EQ(Px(0, 30), clGray);
  EXPECT_EQ(Px(399, 30), clWhite);
  EXPECT_EQ(Px(200, 59), clWhite);
  EXPECT_EQ(Px(200, 1), clBlack);
  EXPECT_EQ(Px(1, 30), clBlack);
  EXPECT_EQ(Px(398, 30), clSilver);
  EXPECT_EQ(Px(200, 58), clSilver);
  EXPECT_EQ(Px(2, 2), clYellow);
}

// With csSystem the outer frame ring uses the system button colours, compared through ColorToRGB.
TEST_F(ScaleControl, SystemColourSchemeFrame) {
  Size(400, 60);
  Scale->SetColorScheme(csSystem);
  Paint();
  EXPECT_EQ(Px(0, 30), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Px(399, 30), ColorToRGB(clBtnHighlight));
}

TEST_F(ScaleControl, TransparentScaleDrawsOnlyItsMarks) {
  Size(400, 60);
  Scale->SetTransparent(true);
  Scale->SetShowBaseLine(false);
  Scale->SetLabelType(ftNoFigs);
  Paint();
  // Only tick pixels: every inked pixel is black and lies in rows 33..39.
  for (int Y = 0; Y < 60; ++Y)
    for (int X = 0; X < 400; ++X)
      if (Ink(X, Y)) {
        ASSERT_EQ(Px(X, Y), clBlack);
        ASSERT_GE(Y, 33);
        ASSERT_LE(Y, 39);
      }
  EXPECT_EQ(Px(21, 39), clWhite);  // no base line
}

// On a transparent scale the offset moves the base line down by 30 rows, from 39 to 69. It does
// not move it right by 7: the line still starts at column 20.
TEST_F(ScaleControl, TransparentOffsetShiftsTheBaseLineOnly) {
  Bitmap.SetSize(400, 100);
  Scale->SetBounds(0, 0, 400, 60);
  Scale->SetTransparent(true);
  Scale->SetLabelType(ftNoFigs);
  Scale->SetExternalCanvas(&Bitmap.Canvas(), 7, 30);
  Paint();
  EXPECT_EQ(Px(20, 69), clBlack);
  EXPECT_EQ(Px(19, 69), clWhite);
  EXPECT_EQ(Px(20, 39), clWhite);
}

// On an opaque scale the offset moves the whole picture. The frame corner lands at 50, 20, and the
// base line start moves from 20, 39 to 70, 59.
TEST_F(ScaleControl, OpaqueOffsetMovesThePicture) {
  Bitmap.SetSize(500, 100);
  Scale->SetBounds(0, 0, 400, 60);
  Scale->SetExternalCanvas(&Bitmap.Canvas(), 50, 20);
  Paint();
  EXPECT_EQ(Px(49, 20), clWhite);
  EXPECT_EQ(Px(50, 20), clGray);   // frame corner
  EXPECT_EQ(Px(70, 59), clBlack);  // base line start
}

// The tick handler adds "tick" only once for a run of tick events, so the order compares as
// before, ticks, after however many ticks fire.
TEST_F(ScaleControl, RenderEventsInOrder) {
  Size(400, 60);
  std::vector<std::string> Order;
  Scale->OnBeforeScaleRendered = [&](TObject* S, TCanvas& C) {
    EXPECT_EQ(S, Scale.get());
    EXPECT_EQ(&C, &Bitmap.Canvas());
    Order.push_back("before");
  };
  Scale->OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int, int) {
    if (Order.back() != "tick") Order.push_back("tick");
  };
  Scale->OnAfterScaleRendered = [&](TObject*, TCanvas& C) {
    EXPECT_NE(&C, &Bitmap.Canvas());  // opaque: the scale's own picture
    Order.push_back("after");
  };
  Paint();
  EXPECT_THAT(Order, testing::ElementsAre("before", "tick", "after"));
}

// Outside embedded mode a change to a transparent scale draws nothing; it only marks the scale as
// needing a paint.
TEST_F(ScaleControl, TransparentScaleOutsideEmbeddedModeOnlyInvalidates) {
  Size(400, 60);
  Scale->SetEmbeddedMode(false);
  Scale->SetTransparent(true);
  Clear();
  Scale->SetCaption("later");
  EXPECT_EQ(InkColumns(0, 60).first, -1);
  EXPECT_TRUE(Scale->NeedsPaint());
}

TEST_F(ScaleControl, InvisibleEmbeddedScaleNeverPaints) {
  Size(400, 60);
  Scale->SetVisible(false);
  Paint();
  EXPECT_EQ(InkColumns(0, 60).first, -1);
}

// A change inside the nested date format repaints at once, giving one OnBeforeScaleRendered.
// SetDateFormat copies the whole of Other, so the date separator becomes Other's 0 instead of
// keeping '-'.
TEST_F(ScaleControl, DateFormatChangesRepaint) {
  Size(400, 60);
  int Paints = 0;
  Scale->OnBeforeScaleRendered = [&](TObject*, TCanvas&) { ++Paints; };
  Scale->DateFormat().SetTimeFormat(tfAMPM);
  EXPECT_EQ(Paints, 1);
  TDTLabel Other;
  Other.SetYearLength(ylYY);
  Scale->SetDateFormat(Other);
  EXPECT_EQ(Scale->DateFormat().YearLength(), ylYY);
  EXPECT_EQ(Scale->DateFormat().DateSeparator(), 0);
}

// Assign copies the settings, the event handlers, SuppressPaint and the null external canvas from
// Src, and it recomputes the mapping, so MarginLeft 30 puts RangeLow -5 at column 30.
TEST_F(ScaleControl, AssignCopiesTheSettings) {
  Size(400, 60);
  TScale Src(nullptr);
  Src.SetBounds(0, 0, 400, 60);
  Src.SetRangeLow(-5);
  Src.SetRangeHigh(5);
  Src.SetMinTicks(4);
  Src.SetDecPlaces(1);
  Src.SetLabelType(ftUserText);
  Src.SetUserTickText("a|b");
  Src.SetScaleInscript("$");
  Src.SetCaption("Volts");
  Src.SetCaptionAnchor(uaSclCenter);
  Src.SetMarginLeft(30);
  Src.SetScaleType(sctXT);
  Src.SetColorScheme(csSystem);
  Src.DateFormat().SetDateOrder(doYYMMDD);
  bool Called = false;
  Src.OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int, int) { Called = true; };
  int Paints = 0;
  Scale->OnBeforeScaleRendered = [&](TObject*, TCanvas&) { ++Paints; };
  Scale->Assign(&Src);
  EXPECT_EQ(Scale->RangeLow(), -5);
  EXPECT_EQ(Scale->RangeHigh(), 5);
  EXPECT_EQ(Scale->MinTicks(), 4);
  EXPECT_EQ(Scale->DecPlaces(), 1);
  EXPECT_EQ(Scale->LabelType(), ftUserText);
  EXPECT_EQ(Scale->UserTickText(), "a|b");
  EXPECT_EQ(Scale->ScaleInscript(), "$");
  EXPECT_EQ(Scale->Caption(), "Volts");
  EXPECT_EQ(Scale->CaptionAnchor(), uaSclCenter);
  EXPECT_EQ(Scale->MarginLeft(), 30);
  EXPECT_EQ(Scale->ScaleType(), sctXT);
  EXPECT_EQ(Scale->ColorScheme(), csSystem);
  EXPECT_EQ(Scale->DateFormat().DateOrder(), doYYMMDD);
  EXPECT_TRUE(Scale->SuppressPaint());  // copied from the source, as is its canvas
  EXPECT_EQ(Scale->ExternalCanvas(), nullptr);
  EXPECT_EQ(Scale->ValueToPixel(-5), 30);
  EXPECT_EQ(Paints, 0);  // the copied SuppressPaint holds the repaint back
  ASSERT_TRUE(Scale->OnScaleTickDrawn);
}

}  // namespace
}  // namespace zyl
