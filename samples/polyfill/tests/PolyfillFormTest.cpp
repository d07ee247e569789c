/*
 * Drives the polyfill window through a fixture and checks the plot bitmap pixel by pixel after the
 * first render, a z-position switch, panning, level zoom-dragging, a window resize, and both ways
 * of closing. Colours tell the layers apart: yellow is the polygon's fill, black its outline, blue
 * the curve and silver the grid dots. A test either compares snapshots taken before and after an
 * action, or counts and averages the pixels of one colour with CountOf to see how far the polygon
 * moved or how much it grew.
 */
#include "samples/polyfill/PolyfillForm.h"

#include "samples/common/tests/FormDriver.h"

#include <cmath>


namespace zyl::polyfill {
namespace {

using testing_support::PixelAt;

// Where the colours of the plot bitmap lie: the polygon's fill, the curve, the grid dots.
struct TColourCount {
  long Count = 0;
  double SumX = 0, SumY = 0;
  // Mean column of the counted pixels; with Count 0 the result is NaN, so it means something only
  // for a colour that is present.
  double CentreX() const { return SumX / Count; }
  double CentreY() const { return SumY / Count; }
};

// Scans every pixel, counts exact colour matches and sums their coordinates for the centre.
TColourCount CountOf(const TBitmap& B, TColor Colour) {
  TColourCount C;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (PixelAt(B, X, Y) == Colour) {
        ++C.Count;
        C.SumX += X;
        C.SumY += Y;
      }
  return C;
}

class Polyfill : public testing_support::ProgramForm<TForm1> {
protected:
  // A reference to the live bitmap, which every render changes; tests that compare pictures take
  // Snapshot copies first.
  const TBitmap& Plot() { return Form->RChart1->PlotBitmap(); }
};

TEST_F(Polyfill, FirstPictureShowsTheCurveOverTheGridAndThePolygonBeneath) {
  TRChart& C = *Form->RChart1;
  EXPECT_EQ(C.Width(), 559);
  EXPECT_EQ(C.Height(), 437);
  EXPECT_EQ(C.ItemCount(), 1000);
  EXPECT_EQ(C.PlotWidth(), 489);
  // The vertex (6, 2): control column 50 + 489 · 16/20 = 441.2, plot bitmap column 391,
  // where the polygon's black outline turns.
  int PX = 0, PY = 0;
  C.WorldToPixel(1, 6, 2, PX, PY);
  EXPECT_EQ(PX - C.MarginLeft(), 391);
  // Vertex (6, 2) has the largest x of the polygon, so its row shows the outline at column 391 and
  // white background just right of it.
  EXPECT_EQ(PixelAt(Plot(), 391, PY - C.MarginTop()), clBlack);
  EXPECT_EQ(PixelAt(Plot(), 392, PY - C.MarginTop()), clWhite);

  // Inside the polygon the curve and the grid dots lie over the yellow fill.
  const auto BelowCopy = testing_support::Snapshot(Plot());
  const TBitmap& Below = *BelowCopy;
  // From here on, each yellow pixel of the on-top picture is looked up in the first picture. Blue
  // or silver there means the curve or grid had been drawn over the fill.
  Form->RGzPos->SetItemIndex(1);
  const auto OnTopCopy = testing_support::Snapshot(Plot());
  const TBitmap& OnTop = *OnTopCopy;
  long Yellow = 0, CurveOver = 0, GridOver = 0;
  for (int Y = 0; Y < OnTop.Height(); ++Y)
    for (int X = 0; X < OnTop.Width(); ++X) {
      if (PixelAt(OnTop, X, Y) != clYellow) continue;
      ++Yellow;
      const TColor Under = PixelAt(Below, X, Y);
      CurveOver += Under == clBlue;
      GridOver += Under == clSilver;
    }
  EXPECT_GT(Yellow, 5000);
  EXPECT_GT(CurveOver, 100);
  EXPECT_GT(GridOver, 10);
}

TEST_F(Polyfill, ZPositionSwitchRedrawsAtOnce) {
  const auto BelowCopy = testing_support::Snapshot(Plot());
  const TBitmap& Below = *BelowCopy;
  const long BlueBelow = CountOf(Below, clBlue).Count;
  Choose(*Form->RGzPos, 1);
  EXPECT_EQ(Form->RGzPos->ItemIndex(), 1);
  // On top, the polygon hides part of the curve, so fewer blue pixels remain; switching back must
  // give the first picture exactly.
  EXPECT_LT(CountOf(Plot(), clBlue).Count, BlueBelow);
  Choose(*Form->RGzPos, 0);
  EXPECT_EQ(Form->RGzPos->ItemIndex(), 0);
  EXPECT_TRUE(testing_support::SamePicture(Plot(), Below));
}

TEST_F(Polyfill, PanningMovesCurveAndPolygonTogether) {
  TRChart& C = *Form->RChart1;
  const auto BeforeCopy = testing_support::Snapshot(Plot());
  const TBitmap& Before = *BeforeCopy;
  const TColourCount Polygon = CountOf(Before, clYellow);
  Drag(C, {250, 200}, {310, 230});
  // A 60-pixel drag to the right shifts the X range left by 60 · 20/PlotWidth world units, about
  // 2.45 for a width of 489. The 30-pixel drag down raises Y in the same way.
  EXPECT_NEAR(C.ScalePropsX(1).RangeLow(), -10 - 60 * 20.0 / C.PlotWidth(), 1e-9);
  EXPECT_NEAR(C.ScalePropsY(1).RangeHigh(), 10 + 30 * 20.0 / C.PlotHeight(), 1e-9);
  const TBitmap& After = Plot();
  const TColourCount Moved = CountOf(After, clYellow);
  // The polygon's mean pixel must move by the drag's 60 and 30 pixels, to within half a pixel.
  EXPECT_NEAR(Moved.CentreX() - Polygon.CentreX(), 60, 0.5);
  EXPECT_NEAR(Moved.CentreY() - Polygon.CentreY(), 30, 0.5);
  // The curve's pixels are found again 60 pixels right and 30 down.
  long Curve = 0, Found = 0;
  // The loop bounds keep X + 60 and Y + 30 inside the bitmap.
  for (int Y = 0; Y + 30 < Before.Height(); ++Y)
    for (int X = 0; X + 60 < Before.Width(); ++X)
      if (PixelAt(Before, X, Y) == clBlue) {
        ++Curve;
        Found += PixelAt(After, X + 60, Y + 30) == clBlue;
      }
  EXPECT_GT(Curve, 1000);
  EXPECT_GT(Found, Curve * 95 / 100);
}

TEST_F(Polyfill, ZoomDraggingToTheRightEnlargesCurveAndPolygon) {
  TRChart& C = *Form->RChart1;
  Choose(*Form->RadioGroup1, 1);
  EXPECT_EQ(C.MouseAction(), maZoomDrag);
  const TColourCount Polygon = CountOf(Plot(), clYellow);
  // Span starts at 20, the -10..10 range set by the form.
  const double Span = C.ScalePropsX(1).RangeHigh() - C.ScalePropsX(1).RangeLow();
  Drag(C, {250, 200}, {330, 200});
  // A level drag to the right narrows the X range, which stretches the polygon horizontally by
  // Span over the new range.
  EXPECT_LT(C.ScalePropsX(1).RangeHigh() - C.ScalePropsX(1).RangeLow(), Span);
  // Only X is zoomed (the drag is level): the polygon widens by the range's ratio.
  EXPECT_NEAR(static_cast<double>(CountOf(Plot(), clYellow).Count) / Polygon.Count,
              Span / (C.ScalePropsX(1).RangeHigh() - C.ScalePropsX(1).RangeLow()), 0.03);
  // The vertex (6, 2) follows: it is drawn where the chart now maps it.
  int PX = 0, PY = 0;
  C.WorldToPixel(1, 6, 2, PX, PY);
  EXPECT_EQ(PixelAt(Plot(), PX - C.MarginLeft(), PY - C.MarginTop()), clBlack);

  Choose(*Form->RadioGroup1, 0);
  EXPECT_EQ(C.MouseAction(), maPan);
}

TEST_F(Polyfill, ThePolygonFollowsAResizeOfTheWindow) {
  // The 57-pixel panel stays on top, and the chart takes the remaining 600 - 57 = 543 pixels.
  Form->HandleResize(700, 600);
  TRChart& C = *Form->RChart1;
  EXPECT_EQ(Form->Panel1->Width(), 700);
  EXPECT_EQ(C.Top(), 57);
  EXPECT_EQ(C.Width(), 700);
  EXPECT_EQ(C.Height(), 543);
  // Queued messages are processed before the plot bitmap is read.
  Application().ProcessMessages();
  int PX = 0, PY = 0;
  C.WorldToPixel(1, 6, 2, PX, PY);
  EXPECT_EQ(PX - C.MarginLeft(), 504);  // 630 · 16/20
  EXPECT_EQ(PixelAt(Plot(), PX - C.MarginLeft(), PY - C.MarginTop()), clBlack);
}

TEST_F(Polyfill, ExitButtonAndWindowCloseEndTheProgram) {
  Click(*Form->BButExit);
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application().Terminated());
  // After the button's close, a fresh form is created so that the window-close request is checked
  // on its own.
  Application().Finish();
  Form = Application().CreateForm<TForm1>();
  Form->Show();
  Form->HandleCloseRequest();
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application().Terminated());
}

}  // namespace
}  // namespace zyl::polyfill
