/*
 * Drives the example chart through the form's mouse, double-click and wheel entry points and
 * checks the resulting axis ranges, events, cursors and XOR rubber-band pixels for each mouse
 * action mode. A fixture gives every test a 559 by 437 chart on a shown form, with layer 1
 * spanning -10..10 on both axes and an empty zoom history, so the expected ranges can be worked
 * out by hand. The last test round-trips a configured chart through the form description text and
 * checks that the text matches and the properties survive.
 */
#include "chart/tests/ChartFixture.h"
#include "platform/core/FormDescription.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_cursors.h"

#include <cstring>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testing_support::ChartTest;

// The example chart on a shown form; the form's input entry points drive the mouse.
class ChartMouse : public ::testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 600, 480);
    Chart.SetParent(&Form);
    Chart.SetBounds(0, 0, 559, 437);
    // Layer 1 gets -10..10 on both axes; the history reset makes this the state that ZoomBack
    // returns to.
    Chart.SetLayerRanges(1, false, false, -10, -10, 10, 10);
    Chart.ResetZoomHistory();
    Form.Show();
  }
  // Unparents the chart before the members are destroyed.
  void TearDown() override { Chart.SetParent(nullptr); }
  // Replays a full drag: press, a move on the press point, a move to the end point, a release with
  // no buttons held, and a hover at the end point.
  void Drag(TMouseButton B, int X0, int Y0, int X1, int Y1) {
    const TShiftState S = B == mbLeft ? ssLeft : ssRight;
    Form.HandleMouseDown(B, S, X0, Y0);
    Form.HandleMouseMove(S, X0, Y0);
    Form.HandleMouseMove(S, X1, Y1);
    Form.HandleMouseUp(B, 0, X1, Y1);
    Form.HandleMouseMove(0, X1, Y1);
  }
  double XLo() { return Chart.ScalePropsX(1).RangeLow(); }
  double XHi() { return Chart.ScalePropsX(1).RangeHigh(); }
  TForm Form{nullptr};
  TRChart Chart{nullptr};
};

TEST_F(ChartMouse, PanAndZoomDragFollowTheMouse) {
  // Painting is enabled here only because the form was shown in SetUp.
  EXPECT_FALSE(Chart.SuppressPaint()) << "the window exists";
  int Events = 0;
  Chart.OnZoomPan = [&](TObject*) { ++Events; };
  Chart.SetMouseAction(maPan);
  // Panning moves the range against the mouse: 49 pixels right over the 489 pixels the expected
  // value implies for the plot width lowers both ends by 20*49/489, about 2.004.
  Drag(mbLeft, 100, 100, 149, 100);
  EXPECT_NEAR(XLo(), -10 - 20.0 * 49 / 489, 1e-12);
  EXPECT_NEAR(XHi(), 10 - 20.0 * 49 / 489, 1e-12);
  EXPECT_EQ(Chart.ScalePropsY(1).RangeLow(), -10);
  EXPECT_EQ(Events, 1);
  // ZoomBack returning true shows that the pan was recorded in the history, and one step back
  // restores -10.
  EXPECT_TRUE(Chart.ZoomBack()) << "the whole drag is one history entry";
  EXPECT_EQ(XLo(), -10);
  Chart.SetMouseAction(maPanVert);
  // Vertical panning ignores the 49-pixel X move; 37 pixels down raises Y by 20*37/377, about
  // 1.963.
  Drag(mbLeft, 100, 100, 149, 137);
  EXPECT_EQ(XLo(), -10);
  EXPECT_NEAR(Chart.ScalePropsY(1).RangeLow(), -10 + 20.0 * 37 / 377, 1e-12);
  // Each mode below is checked from the same -10..10 start.
  Chart.SetLayerRanges(1, false, false, -10, -10, 10, 10);
  Chart.SetMouseAction(maZoomDrag);
  // Zoom-drag scales about the centre by the share of the 559-pixel chart width dragged: 56 pixels
  // gives -10*(1-56/559), about -8.998.
  Drag(mbLeft, 100, 100, 156, 100);
  EXPECT_NEAR(XLo(), -10 * (1 - 56.0 / 559), 1e-12);
  EXPECT_NEAR(XHi(), 10 * (1 - 56.0 / 559), 1e-12);
  Chart.SetLayerRanges(1, false, false, -10, -10, 10, 10);
  Chart.SetMouseAction(maPan);
  // The end point at y=500 lies below the 437-pixel chart.
  Drag(mbLeft, 100, 100, 100, 500);  // outside the plot: no step
  EXPECT_EQ(Chart.ScalePropsY(1).RangeLow(), -10);
}

TEST_F(ChartMouse, ZoomWindowsReverseOnlyInTheirOwnMode) {
  Chart.SetMouseAction(maZoomWindPos);
  // Dragged from the lower right to the upper left; this mode still orders each range low to high.
  Drag(mbLeft, 400, 300, 200, 100);
  EXPECT_LT(XLo(), XHi());
  EXPECT_LT(Chart.ScalePropsY(1).RangeLow(), Chart.ScalePropsY(1).RangeHigh());
  double X;
  double Y;
  Chart.PixelToWorld(1, 200, 100, X, Y);
  // Pixel 200 lies 150 pixels into the plot area, so the left edge moves to -10+20*150/489, about
  // -3.87.
  EXPECT_NEAR(XLo(), -10 + 20.0 * 150 / 489, 0.05);
  Chart.SetLayerRanges(1, false, false, -10, -10, 10, 10);
  Chart.SetMouseAction(maZoomWind);
  // Plain window zoom keeps the drag direction, so a right-to-left drag flips X.
  Drag(mbLeft, 400, 100, 200, 300);
  EXPECT_GT(XLo(), XHi()) << "dragged from right to left";
  Chart.SetLayerRanges(1, false, false, -10, -10, 10, 10);
  // A window with no width is ignored, even though it has height.
  Drag(mbLeft, 300, 100, 300, 300);  // no width
  EXPECT_EQ(XLo(), -10);
}

TEST_F(ChartMouse, RubberBandReportsAndLeavesRangesAndPixelsAlone) {
  Chart.SetMouseAction(maRubberBand);
  // Surfaces are brought up to date first, so the snapshot is the picture the XOR rectangle is
  // drawn over.
  Form.UpdateSurfaces();
  TBitmap Before;
  Before.Assign(&Chart.Surface());
  std::vector<double> Got;
  int ZoomPans = 0;
  Chart.OnRubberBand = [&](TObject*, int Layer, double LoX, double LoY, double HiX, double HiY) {
    Got = {static_cast<double>(Layer), LoX, LoY, HiX, HiY};
  };
  Chart.OnZoomPan = [&](TObject*) { ++ZoomPans; };
  Form.HandleMouseDown(mbLeft, ssLeft, 300, 300);
  Form.HandleMouseMove(ssLeft, 200, 100);
  // While the button is held, the rectangle is visible in the surface bytes.
  EXPECT_NE(std::memcmp(Before.Bits(), Chart.Surface().Bits(), static_cast<std::size_t>(Before.Width()) * Before.Height() * 4), 0) << "rectangle shown";
  Form.HandleMouseMove(ssLeft, 250, 150);
  Form.HandleMouseUp(mbLeft, 0, 250, 150);
  // One report carrying the layer and both corners, each ordered low to high, although the drag
  // ran from lower right to upper left.
  ASSERT_EQ(Got.size(), 5u);
  EXPECT_EQ(Got[0], 1);
  EXPECT_LT(Got[1], Got[3]);
  EXPECT_LT(Got[2], Got[4]);
  // OnZoomPan fires once even though the ranges stay at -10..10.
  EXPECT_EQ(ZoomPans, 1);
  EXPECT_EQ(XLo(), -10);
  bool Same = true;
  // The alpha byte is masked off; drawing the XOR rectangle a second time must restore every
  // colour exactly.
  for (int Y = 0; Y < Before.Height(); ++Y)
    for (int X = 0; X < Before.Width(); ++X) Same &= (Before.ScanLine(Y)[X] & 0xFFFFFF) == (Chart.Surface().ScanLine(Y)[X] & 0xFFFFFF);
  EXPECT_TRUE(Same) << "the XOR rectangle is removed exactly";
}

TEST_F(ChartMouse, IsometricWindowsAreSquare) {
  Chart.SetIsometric(true);
  Chart.SetMouseAction(maZoomWind);
  Form.UpdateSurfaces();
  TBitmap Before;
  Before.Assign(&Chart.Surface());
  Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form.HandleMouseMove(ssLeft, 160, 130);
  int Right = 0, Bottom = 0;
  // Finds the right-most and lowest pixels that the rectangle changed.
  for (int Y = 0; Y < Before.Height(); ++Y)
    for (int X = 0; X < Before.Width(); ++X)
      if ((Before.ScanLine(Y)[X] ^ Chart.Surface().ScanLine(Y)[X]) & 0xFFFFFF) Right = std::max(Right, X), Bottom = std::max(Bottom, Y);
  // The drag was 60 by 30 pixels, but in isometric mode the drawn window is square.
  EXPECT_EQ(Right - 100, Bottom - 100);
  Form.HandleMouseUp(mbRight, 0, 160, 130);
}

TEST_F(ChartMouse, DoubleClicksAreSwallowedAndCursorsFollowTheMode) {
  Chart.SetMouseAction(maZoomWind);
  // A click, a double click, and a release follow one another; the next press must still start a
  // new window.
  Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form.HandleMouseUp(mbLeft, 0, 100, 100);
  Form.HandleDoubleClick(mbLeft, ssLeft | ssDouble, 100, 100);
  Form.HandleMouseUp(mbLeft, 0, 100, 100);
  Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
  // zsDrawWin shows that the double click left no state behind that blocks the next drag.
  EXPECT_EQ(Chart.ZoomState(), zsDrawWin);
  Form.HandleMouseUp(mbRight, 0, 100, 100);
  // Each case sets whether the cursor is fixed, the mode, and the X of a hover at y=100. A fixed
  // cursor stays crDefault, and X=10 lies left of the plot area, where the default cursor shows in
  // any mode.
  struct Case {
    bool Fixed;
    TMouseActMode Mode;
    int X;
    TCursor Cursor;
  } Cases[] = {
      {true, maPan, 100, crDefault},  {false, maPan, 100, crChartHand}, {false, maZoomWind, 100, crChartZoomWindow},
      {false, maZoomDrag, 100, crChartZoomDrag}, {false, maZoomWindPos, 100, crChartZoomPos},
      {false, maNone, 100, crCross}, {false, maPan, 10, crDefault},
  };
  for (const Case& K : Cases) {
    Chart.SetMouseCursorFixed(K.Fixed);
    Chart.SetMouseAction(K.Mode);
    Form.HandleMouseMove(0, K.X, 100);
    EXPECT_EQ(Screen().Cursor(), K.Cursor) << K.Mode;
  }
  // The chart's own cursors are registered with the screen.
  ASSERT_NE(Screen().Cursors(crChartZoomDrag), nullptr);
  // The screen cursor is global, so it is reset for the tests that follow.
  Screen().SetCursor(crDefault);
}

TEST_F(ChartMouse, MousePositionIsReportedOverTheMarginsToo) {
  std::vector<bool> InChart;
  Chart.OnMouseMoveInChart = [&](TObject*, bool In, TShiftState, double, double) { InChart.push_back(In); };
  // Pixel 294 is close to the plot centre of 50+489/2=294.5, which is world X 0.
  Form.HandleMouseMove(0, 294, 200);
  EXPECT_NEAR(Chart.MousePosX(), 0, 0.05);
  // A point in the margins reports In=false to the callback, but MousePosX does not change.
  Form.HandleMouseMove(0, 10, 10);
  EXPECT_NEAR(Chart.MousePosX(), 0, 0.05) << "kept from the last position inside";
  EXPECT_EQ(InChart, (std::vector<bool>{true, false}));
}

TEST_F(ChartMouse, CrossHairsAndTheRectangleQueryFollowDrags) {
  // Cross-hair 2 is vertical on layer 1 at X=0, near pixel 294, so a press at 290 grabs it.
  Chart.CrossHair(2).SetMode(chVert);
  Chart.CrossHair(2).SetLayer(1);
  Chart.SetMouseAction(maDragCrossH);
  Form.HandleMouseDown(mbLeft, ssLeft, 290, 100);
  Form.HandleMouseMove(ssLeft, 290, 100);
  Form.HandleMouseMove(ssLeft, 417, 120);
  Form.HandleMouseUp(mbLeft, 0, 417, 120);
  // Pixel 417 maps to -10+20*(417-50)/489, about 5.01.
  EXPECT_NEAR(Chart.CrossHair(2).PosX(), 5, 0.05);
  // Only the grabbed cross-hair moves.
  EXPECT_EQ(Chart.CrossHair(1).PosX(), 0);
  Chart.SetMouseAction(maNone);
  Chart.StartMouseBox();
  TPoint A, B;
  // Before any drag, MouseBoxResult gives no box.
  EXPECT_FALSE(Chart.MouseBoxResult(A, B));
  Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form.HandleMouseMove(ssLeft, 150, 120);
  Form.HandleMouseUp(mbLeft, 0, 150, 120);
  ASSERT_TRUE(Chart.MouseBoxResult(A, B));
  EXPECT_EQ(A.X, 100);
  EXPECT_EQ(B.Y, 120);
  // After the box is reported, the query goes back to normal mouse handling.
  EXPECT_EQ(Chart.MouseBoxState(), msNormal);
}

TEST_F(ChartMouse, OptInWheelZoomKeepsThePointUnderTheMouse) {
  // Wheel zoom stays off until SetWheelZoom is called.
  Form.HandleMouseWheel(0, 120, 294, 200);
  EXPECT_EQ(XLo(), -10) << "off by default";
  Chart.SetWheelZoom(true);
  double X0, Y0;
  Chart.PixelToWorld(1, 417, 200, X0, Y0);
  // One 120-unit notch at pixel 417 narrows the range while keeping world X under the mouse within
  // 0.05.
  Form.HandleMouseWheel(0, 120, 417, 200);
  EXPECT_LT(XHi() - XLo(), 20);
  double X1, Y1;
  Chart.PixelToWorld(1, 417, 200, X1, Y1);
  EXPECT_NEAR(X1, X0, 0.05);
}

TEST(ChartForm, AConfiguredChartSurvivesAFormDescription) {
  // Registration lets ReadComponentText create and resolve the chart's classes by name.
  RegisterRChartClasses();
  TRChart Src(nullptr);
  Src.SetName("RC");
  Src.SetStandardLayout(rcl_X2Both_Y2Both);
  Src.SetMarginLeft(70);
  Src.SetGridStyle(gsDotLines);
  Src.SetGridDx(-2);
  Src.SetChartColor(clYellow);
  Src.SetCaption("Spectrum");
  Src.SetShadowWidth(6);
  Src.SetMouseAction(maZoomWindPos);
  Src.SetTextFontStyle(TFontStyles{fsBold});
  Src.ScalePropsX(1).SetRangeLow(1);
  Src.ScalePropsX(1).SetRangeHigh(1000);
  Src.ScalePropsX(1).SetLogarithmic(true);
  Src.ScalePropsY(2).SetCaption("dB");
  Src.JointLayers().SetYControlledBy(3, 1);
  Src.CrossHair(2).SetMode(chBoth);
  Src.BackGroundImg().SetAreaMode(bamRect);
  const std::string Text = WriteComponentText(Src);
  // Only the effects of the layout are written, not the layout's name.
  EXPECT_EQ(Text.find("StandardLayout"), std::string::npos);
  EXPECT_EQ(Text.find("DataColor"), std::string::npos) << "defaults are not written";
  TRChart Dst(nullptr);
  ReadComponentText(Text, Dst);
  // A second write equal to the first shows that nothing was lost or added when reading the text
  // back.
  EXPECT_EQ(WriteComponentText(Dst), Text);
  EXPECT_EQ(Dst.MarginLeft(), 70);
  // MarginTop was never set directly; 48 is the value the chart held after the layout call.
  EXPECT_EQ(Dst.MarginTop(), 48);
  EXPECT_EQ(Dst.GridDx(), -2);
  EXPECT_TRUE(Dst.ScalePropsX(1).Logarithmic());
  EXPECT_EQ(Dst.ScalePropsX(1).RangeHigh(), 1000);
  // The internal scales are rebuilt from the loaded scale properties.
  EXPECT_EQ(Dst.InternalScaleX(1).RangeHigh(), 1000) << "scales follow after loading";
  EXPECT_EQ(Dst.JointLayers().YControlledBy(3), 1);
  EXPECT_EQ(Dst.CrossHair(2).Mode(), chBoth);
  EXPECT_EQ(Dst.Caption(), "Spectrum");
  EXPECT_TRUE(Dst.TextFontStyle().Contains(fsBold));
}

}  // namespace
}  // namespace zyl
