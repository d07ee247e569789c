/*
 * Tests for how the chart maps world coordinates to pixels and back, and for the rules that scale
 * properties, joint layers, range limits, the zoom history, data extents and isometric scaling
 * follow. Each test uses the fixture's Chart together with its Range and Px helpers. Range sets a
 * layer's X and Y window, and Px gives the pixel of a world point on layer 1. Several tests depend
 * on the order of calls, because a setter can refuse a value that conflicts with the current range
 * or with the logarithmic flag. The last test builds a chart without the fixture to check the
 * defaults and the standard layouts.
 */
#include "chart/tests/ChartFixture.h"

#include <cmath>
#include <limits>
#include <string>

namespace zyl {
namespace {

using testing_support::ChartTest;

TEST_F(ChartTest, WorldToPixelFollowsTheExamplesOfLinearLogAndReversedAxes) {
  // 489 is what the default 50-pixel left margin and 20-pixel right margin leave of the chart's
  // width, and every expected X below depends on it.
  EXPECT_EQ(Chart->PlotWidth(), 489);
  // Each case gives an X range, the axis type, a world X and the pixel it must land on. For
  // example, x = 10 on a logarithmic axis from 1 to 1000 lies one decade into three, so 50 + 489 /
  // 3 = 213. The extreme cases show that values out of reach are clamped to plus or minus
  // 2147483647 (NaN goes to the low end), and that non-positive values on a logarithmic axis give
  // 0.
  struct Case {
    double XLo, XHi;
    bool Log;
    double X;
    int Expected;
  } Cases[] = {
      {-10, 10, false, -10, 50}, {-10, 10, false, 10, 539}, {-10, 10, false, 0, 294},  // 294.5 to even
      {10, -10, false, -10, 539},                                                      // reversed
      {-10, 10, false, 1e300, 2147483647}, {-10, 10, false, -1e300, -2147483647},
      {-10, 10, false, std::numeric_limits<double>::quiet_NaN(), -2147483647},
      {1, 1000, true, 1, 50}, {1, 1000, true, 10, 213}, {1, 1000, true, 0, 0}, {1, 1000, true, -5, 0},
      {1000, 1, true, -5, 559},
  };
  for (const Case& K : Cases) {
    // The logarithmic flag is cleared before the range is set, so that a negative low bound from
    // the previous case is not refused. It is switched on again only after the new range is in
    // place.
    Chart->ScalePropsX(1).SetLogarithmic(false);
    Range(1, K.XLo, K.XHi, -10, 10);
    Chart->ScalePropsX(1).SetLogarithmic(K.Log);
    EXPECT_EQ(Px(K.X, 0).X, K.Expected) << K.XLo << ".." << K.XHi << " x=" << K.X;
  }
  Range(1, -10, 10, -10, 10);
  // Y grows upwards: the top of the range sits on the 20-pixel top margin, and the bottom sits 377
  // pixels lower, at 397.
  EXPECT_EQ(Px(0, 10).Y, 20);
  EXPECT_EQ(Px(0, -10).Y, 397);
}

TEST_F(ChartTest, PixelToWorldInvertsAndStaysDefinedWithoutAPlotArea) {
  double X, Y;
  // Pixel (539, 20) is the top-right corner of the plot, so it inverts to (10, 10).
  Chart->PixelToWorld(1, 539, 20, X, Y);
  EXPECT_NEAR(X, 10, 1e-12);
  EXPECT_NEAR(Y, 10, 1e-12);
  // A left margin wider than the chart leaves no plot area. The inverse mapping must then return
  // the range's low end instead of dividing by a zero or negative width.
  Chart->SetMarginLeft(600);  // no plot width left
  EXPECT_LE(Chart->PlotWidth(), 0);
  Chart->PixelToWorld(1, 100, 100, X, Y);
  EXPECT_EQ(X, -10);
  EXPECT_TRUE(std::isfinite(Y));
}

// Sixteen setter calls are made here, and each one raises OnChange once, including the calls whose
// value is refused or clamped.
TEST(ChartScaleProps, RangeRulesAndClamps) {
  TScalePropsHoriz P;
  int Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  P.SetRangeHigh(5);
  // When the low bound is made equal to the high bound, the high bound is pushed up by 1e-10, so
  // the range never has zero width.
  P.SetRangeLow(5);
  EXPECT_EQ(P.RangeHigh(), 5 + 1e-10);
  P.SetRangeLow(0.9);
  P.SetRangeHigh(1.0);
  // The range 0.9..1.0 is narrower than the new minimum of 2, so it widens about its centre 0.95
  // to -0.05..1.95.
  P.SetMinRange(2);
  EXPECT_NEAR(P.RangeLow(), -0.05, 1e-15);
  EXPECT_NEAR(P.RangeHigh(), 1.95, 1e-15);
  // A minimum range this small is refused, and the previous value 2 stays.
  P.SetMinRange(1e-200);
  EXPECT_EQ(P.MinRange(), 2);
  // Decimal places are clamped to the range -3..12.
  P.SetDecPlaces(20);
  EXPECT_EQ(P.DecPlaces(), 12);
  P.SetDecPlaces(-9);
  EXPECT_EQ(P.DecPlaces(), -3);
  // The logarithmic flag is refused while the low bound is -0.05.
  P.SetLogarithmic(true);
  EXPECT_FALSE(P.Logarithmic()) << "RangeLow below 1e-100";
  P.SetMinRange(1e-10);
  P.SetRangeLow(1);
  P.SetRangeHigh(1000);
  P.SetLogarithmic(true);
  EXPECT_TRUE(P.Logarithmic());
  P.SetRangeLow(-1);
  EXPECT_EQ(P.RangeLow(), 1) << "refused on a logarithmic axis";
  // A date-time label type turns the logarithmic axis off. The time type then sets four decimal
  // places.
  P.SetLabelType(ftDateTime);
  EXPECT_FALSE(P.Logarithmic());
  P.SetLabelType(ftTime);
  EXPECT_EQ(P.DecPlaces(), 4);
  EXPECT_EQ(Changes, 16) << "every setter notifies, refused values too";
}

TEST_F(ChartTest, JointLayersFollowTheirControllerAndRefuseChains) {
  Chart->SetName("RC");
  Range(2, 0, 1, 0, 1);
  // Coupling copies the controller's X window (-10..10) into layer 2 at once. The Y window of
  // layer 2 keeps its own range, 0..1.
  Chart->JointLayers().SetXControlledBy(2, 1);
  EXPECT_EQ(Chart->ScalePropsX(2).RangeLow(), -10);
  EXPECT_EQ(Chart->ScalePropsY(2).RangeHigh(), 1);
  // Each case must throw EZYLRChartError with the chart's name in its message: a layer that
  // already controls others cannot be coupled itself, an already controlled layer cannot be a
  // destination, and destinations outside 1..16 are refused.
  struct Case {
    int Layer, Dest;
    const char* Message;
  } Cases[] = {
      {1, 3, "Component \"RC\": Layer 1 is joined by other layers (2)"},
      {3, 2, "Component \"RC\": Destination layer 2 is already joined"},
      {5, 17, "Component \"RC\": Destination layer 17 is out of range"},
      {5, 0, "Component \"RC\": Destination layer 0 is out of range"},
  };
  for (const Case& K : Cases) {
    try {
      Chart->JointLayers().SetXControlledBy(K.Layer, K.Dest);
      ADD_FAILURE() << "no error for " << K.Layer << " -> " << K.Dest;
    } catch (const EZYLRChartError& E) {
      EXPECT_EQ(std::string(E.what()), K.Message);
    }
  }
  // The refused calls leave layer 1 as its own controller.
  EXPECT_EQ(Chart->JointLayers().XControlledBy(1), 1);
  Range(1, 3, 7, 0, 1);
  EXPECT_EQ(Chart->ScalePropsX(2).RangeLow(), 3) << "a zoom of layer 1 moves layer 2";
  EXPECT_EQ(Chart->ScalePropsX(2).RangeHigh(), 7);
  // A controlled layer ignores a new X window of its own but still accepts a new Y window.
  Range(2, 100, 200, 5, 6);
  EXPECT_EQ(Chart->ScalePropsX(2).RangeLow(), 3) << "a coupled axis cannot move by itself";
  EXPECT_EQ(Chart->ScalePropsY(2).RangeLow(), 5);
  // Naming a layer as its own controller releases the coupling.
  Chart->JointLayers().SetXControlledBy(2, 2);
  EXPECT_EQ(Chart->JointLayers().XControlledBy(2), 2);
}

TEST_F(ChartTest, RangeLimitsActOnlyWhenAskedAndPushWholeWindowsWhilePanning) {
  Chart->SetMouseAction(maPan);
  // While all four limits are 0, no limit is applied, so the window can sit entirely below 0.
  Chart->SetLayerRanges(1, false, true, -30, -10, -10, 10);
  EXPECT_EQ(Chart->ScalePropsX(1).RangeLow(), -30) << "no limits while all four are 0";
  Chart->SetRangeLimits({0, -50, 100, 50});
  // The requested window -5..15 crosses the low X limit of 0. It is moved as a whole to 0..20,
  // which keeps its width of 20.
  Chart->SetLayerRanges(1, false, true, -5, -10, 15, 10);
  EXPECT_EQ(Chart->ScalePropsX(1).RangeLow(), 0);
  EXPECT_EQ(Chart->ScalePropsX(1).RangeHigh(), 20);
  // Only X is meant to change here, but because one nonzero limit turns on all four, the Y limits
  // of 0..0 push the window 1..5 down to -4..0.
  Chart->SetRangeLimits({0, 0, 100, 0});
  Chart->SetLayerRanges(1, false, true, 10, 1, 30, 5);
  EXPECT_EQ(Chart->ScalePropsY(1).RangeLow(), -4);
  EXPECT_EQ(Chart->ScalePropsY(1).RangeHigh(), 0) << "the limits act as one set";
}

TEST_F(ChartTest, ZoomHistoryWrapsAndStepsBackAndForward) {
  // After a reset, slot 1 holds the current view and the position points at the next free slot, 2.
  Chart->ResetZoomHistory();
  EXPECT_EQ(Chart->ZoomHistoryPos(), 2);
  EXPECT_EQ(Chart->ZoomHistory(1, 1).XLow, -10);
  // Each call with the first flag set stores a new view with X high bounds of 1, 2 and 3. Three
  // steps back therefore reach the original view, -10..10.
  for (int I = 1; I <= 3; ++I) Chart->SetLayerRanges(1, true, false, 0, 0, I, I);
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->ScalePropsX(1).RangeHigh(), 2);
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->ScalePropsX(1).RangeLow(), -10);
  EXPECT_FALSE(Chart->ZoomBack()) << "the oldest view";
  EXPECT_TRUE(Chart->ZoomForward());
  EXPECT_EQ(Chart->ScalePropsX(1).RangeHigh(), 1);
  Chart->SetLayerRanges(1, true, false, 0, 0, 9, 9);
  EXPECT_FALSE(Chart->ZoomForward()) << "a new view ends the redo chain";
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->ScalePropsX(1).RangeHigh(), 1);
  // Seventeen stores make more than one full turn of the ring. Slot 1 then holds the view with X
  // high 1 again, and only 15 steps back remain possible.
  for (int I = 0; I < 17; ++I) Chart->StoreZoomState();
  EXPECT_EQ(Chart->ZoomHistory(1, 1).XHigh, 1) << "overwritten after a full turn";
  int Back = 0;
  while (Chart->ZoomBack()) ++Back;
  EXPECT_EQ(Back, 15) << "the ring keeps 15 older views";
}

TEST_F(ChartTest, DataExtentAndAutoRangeY) {
  // The line spans x 0..2 and y -0.5..1.5. With a 5 percent margin, 0.1 is added on each side of
  // Y, which gives -0.6..1.6, and X is left alone.
  Chart->MoveTo(0, -0.5);
  Chart->DrawTo(2, 1.5);
  Chart->AutoRangeY(1, 5);
  EXPECT_DOUBLE_EQ(Chart->ScalePropsY(1).RangeLow(), -0.6);
  EXPECT_DOUBLE_EQ(Chart->ScalePropsY(1).RangeHigh(), 1.6);
  EXPECT_EQ(Chart->ScalePropsX(1).RangeLow(), -10);
  // Layer 3 holds no items, so its Y range falls back to -1..1.
  Chart->AutoRangeY(3, 5);
  EXPECT_EQ(Chart->ScalePropsY(3).RangeLow(), -1);
  EXPECT_EQ(Chart->ScalePropsY(3).RangeHigh(), 1);
  Chart->SetActiveLayer(4);
  // Layer 4 receives only relative and pixel-sized items. Its extent is therefore the finite
  // default -1..1, not the huge box position.
  Chart->MoveToRel(100000, 5);
  Chart->BoxAt(1e308, 1e308, 3, 3);
  double X0, Y0, X1, Y1;
  Chart->DataExtent(4, X0, Y0, X1, Y1, 0, 10);
  EXPECT_EQ(X0, -1);
  EXPECT_EQ(Y1, 1) << "only pixel items: a finite default extent";
  Chart->SetActiveLayer(5);
  // The ellipse is centred at (10, 20) with radii 2 and 3, so its extent is x 8..12 and y 17..23.
  Chart->Ellipse(10, 20, 2, 3);
  Chart->DataExtent(5, X0, Y0, X1, Y1, 0, 0);
  EXPECT_EQ(X0, 8);
  EXPECT_EQ(Y1, 23);
  // A minimum relative width of 50 widens the X extent, and its low end moves from 8 to 3.
  Chart->DataExtent(5, X0, Y0, X1, Y1, 50, 0);
  EXPECT_EQ(X0, 8 - 5) << "minimum relative width";
}

TEST_F(ChartTest, IsometricMakesOneWorldUnitEqualInBothDirections) {
  // Isometric scaling adjusts only the Y range, so that one world unit takes the same number of
  // pixels in both directions, within a pixel of rounding. The test checks this again after the
  // chart changes shape.
  Chart->SetIsometric(true);
  const TPoint A = Px(0, 0), B = Px(1, 1);
  EXPECT_NEAR(B.X - A.X, A.Y - B.Y, 1);
  EXPECT_EQ(Chart->ScalePropsX(1).RangeLow(), -10) << "X never changes";
  Chart->SetBounds(0, 0, 300, 400);
  const TPoint C = Px(0, 0), D = Px(1, 1);
  EXPECT_NEAR(D.X - C.X, C.Y - D.Y, 1);
}

TEST(ChartLayout, NewChartsAndStandardLayouts) {
  // The chart is built without the fixture, so these values are the defaults of a new chart.
  TRChart C(nullptr);
  EXPECT_EQ(C.MarginLeft(), 50);
  EXPECT_EQ(C.MarginRight(), 20);
  EXPECT_EQ(C.MarginTop(), 20);
  EXPECT_EQ(C.MarginBottom(), 40);
  EXPECT_TRUE(C.ScalePropsX(1).Visible());
  EXPECT_TRUE(C.ScalePropsY(1).Visible());
  EXPECT_FALSE(C.ScalePropsY(2).Visible());
  EXPECT_EQ(C.ScalePropsX(1).RangeHigh(), 1);
  EXPECT_TRUE(C.MouseCursorFixed());
  EXPECT_EQ(C.ScalePropsX(3).ColorScale(), clGreen);
  EXPECT_EQ(C.ScalePropsY(6).ScaleLocation(), slRight);
  EXPECT_EQ(C.ScalePropsY(6).ScalePos(), 100);
  EXPECT_EQ(C.InternalScaleX(1).Name(), "RC_FScale_X_1");
  EXPECT_EQ(C.InternalScaleY(16).Name(), "RC_FScale_Y_16");
  EXPECT_EQ(C.CrossHair(3).Layer(), 3);
  EXPECT_EQ(C.CrossHair(3).Mode(), chOff);
  // There are 30 text labels: label 30 exists but is hidden, and label 31 gives null.
  ASSERT_NE(C.TextLabel(30), nullptr);
  EXPECT_FALSE(C.TextLabel(30)->Visible());
  EXPECT_EQ(C.TextLabel(31), nullptr);
  // This standard layout shows second scales on the top and right, and it widens the right margin
  // to 50 and the top margin to 48.
  C.SetStandardLayout(rcl_X2Both_Y2Both);
  EXPECT_EQ(C.MarginLeft(), 50);
  EXPECT_EQ(C.MarginRight(), 50);
  EXPECT_EQ(C.MarginTop(), 48);
  EXPECT_EQ(C.ScalePropsX(2).ScaleLocation(), slTop);
  EXPECT_EQ(C.ScalePropsY(2).ScaleLocation(), slRight);
  EXPECT_TRUE(C.ScalePropsX(2).Visible() && C.ScalePropsY(2).Visible());
  // Bounds of 10 × 10 are raised to a minimum size of 150 × 80.
  C.SetBounds(0, 0, 10, 10);
  C.SetStandardLayout(rcl_X1Bottom_Y1Left);
  C.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(C.Width(), 150);
  EXPECT_EQ(C.Height(), 80);
  // A shadow width of 40 is clamped to 32.
  C.SetShadowWidth(40);
  EXPECT_EQ(C.ShadowWidth(), 32);
  C.SetShadowWidth(5);
  C.SetMarginRight(20);
  EXPECT_EQ(C.InternalScaleX(7).MarginRight(), 24);
  C.SetShadowWidth(0);
  C.SetBounds(0, 0, 400, 400);
  // With a scale position of 30, the internal X scale of layer 1 gets a top margin of 390 on a
  // chart 400 pixels high.
  C.ScalePropsX(1).SetScalePos(30);
  EXPECT_EQ(C.InternalScaleX(1).MarginTop(), 390);
  C.ScalePropsY(2).SetCaption("volts");
  EXPECT_EQ(C.InternalScaleY(2).Caption(), "volts");
}

}  // namespace
}  // namespace zyl
