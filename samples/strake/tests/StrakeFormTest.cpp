#include "samples/strake/StrakeForm.h"

#include "samples/common/tests/FormDriver.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace zyl::strake {
namespace {

using testing_support::PixelAt;

class Strake : public testing_support::ProgramForm<TForm1> {
protected:
  TRChart& Chart() { return *Form->RC1; }
  std::vector<TChartItem> Items() {
    std::vector<TChartItem> Out(static_cast<std::size_t>(Chart().ItemCount()));
    for (int I = 0; I < Chart().ItemCount(); ++I) Chart().GetItem(I, Out[static_cast<std::size_t>(I)]);
    return Out;
  }
  /// The texts drawn, in order.
  std::vector<std::string> Texts() {
    std::vector<std::string> Out;
    for (const TChartItem& I : Items())
      if (I.Kind == tkText) Out.push_back(I.Text);
    return Out;
  }
  TPoint Pixel(double X, double Y) {
    TPoint P;
    Chart().WorldToPixel(1, X, Y, P.X, P.Y);
    return P;
  }
  /// True when the plot shows Colour within Reach pixels of the world point (X, Y).
  bool ColourNear(double X, double Y, TColor Colour, int Reach = 1) {
    const TPoint P = Pixel(X, Y);
    for (int DY = -Reach; DY <= Reach; ++DY)
      for (int DX = -Reach; DX <= Reach; ++DX)
        if (PixelAt(Chart().PlotBitmap(), P.X - Chart().MarginLeft() + DX, P.Y - Chart().MarginTop() + DY) == Colour)
          return true;
    return false;
  }
};

TEST_F(Strake, StartPictureShowsThreeLinesTheirIntersectionsAndTheControlPoints) {
  EXPECT_EQ(Form->Width(), 873);
  EXPECT_EQ(Chart().Width(), 657);
  EXPECT_EQ(Form->Panel1->Left(), 657);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"  I1", "  I3", "  I2", "  P1", "  P2", "  P3", "  P4"}));

  double X = 0, Y = 0;
  ASSERT_TRUE(Form->L1->Intersection(*Form->L2, X, Y));
  EXPECT_EQ(Form->NLabX->Value(), X);
  EXPECT_EQ(Form->NLabY->Value(), Y);
  EXPECT_EQ(Form->NLabX->DisplayText(), "0.385");
  EXPECT_EQ(Form->NLabY->DisplayText(), "-0.323");
  EXPECT_NEAR(Form->NLabDist->Value(), 57.3, 1e-9);

  // Blue line through P1 and P2, blue perpendicular through P3, red line through the
  // origin at 1 radian, each checked at points between the control points.
  for (double T : {0.1, 0.3, 0.7, 0.9}) {
    EXPECT_TRUE(ColourNear(-0.5 + T, -0.5 + 0.2 * T, clBlue)) << T;
    EXPECT_TRUE(ColourNear(0.3 + 0.2 * T, 0.1 - T, clBlue)) << T;
    EXPECT_TRUE(ColourNear(0.8 * T * std::cos(1.0), 0.8 * T * std::sin(1.0), clRed)) << T;
  }
  for (const TChartItem& I : Items()) {
    if (I.Kind != tkMarker) continue;
    EXPECT_EQ(I.ClassNo, I.Tag == 0 ? 0 : 99);
    EXPECT_EQ(I.Color, I.Tag == 0 ? clGray : I.Tag == 4 ? clRed : clBlue);
    EXPECT_TRUE(ColourNear(I.X1, I.Y1, I.Color, 4)) << I.Tag;
  }
}

TEST_F(Strake, DraggingMovesOnlyTheNearestControlPoint) {
  // Starting between the intersection I1 and P3, P3 is the nearest control point.
  double IX = 0, IY = 0;
  Form->L1->Intersection(*Form->L2, IX, IY);
  const TPoint From = Pixel(0.33, 0), To = Pixel(0.6, 0.6);
  Drag(Chart(), From, To, 10);
  double X = 0, Y = 0;
  Chart().PixelToWorld(1, To.X, To.Y, X, Y);
  EXPECT_EQ(Form->P[2].x, X);
  EXPECT_EQ(Form->P[2].y, Y);
  EXPECT_EQ(Form->P[0].x, -0.5);
  EXPECT_EQ(Form->P[1].x, 0.5);
  EXPECT_EQ(Form->P[3].x, 0);
  EXPECT_TRUE(ColourNear(X, Y, clBlue));
  // L2 now runs through the new P3, and I1 moved with it.
  double NX = 0, NY = 0;
  ASSERT_TRUE(Form->L1->Intersection(*Form->L2, NX, NY));
  EXPECT_NE(NX, IX);
  EXPECT_EQ(Form->NLabX->Value(), NX);
  EXPECT_EQ(Texts().size(), 7u);

  // A drag starting right on the intersection I3 takes the nearest control point, P1,
  // never the intersection's marker.
  double X3 = 0, Y3 = 0;
  ASSERT_TRUE(Form->L1->Intersection(*Form->L3, X3, Y3));
  Drag(Chart(), Pixel(X3, Y3), Pixel(-0.7, -0.2), 10);
  EXPECT_NEAR(Form->P[0].x, -0.7, 0.01);
  EXPECT_NEAR(Form->P[0].y, -0.2, 0.01);
  EXPECT_EQ(Form->P[2].x, X);
  for (const TChartItem& I : Items()) EXPECT_TRUE(I.Kind != tkMarker || I.ClassNo != 0 || I.Color == clGray);

  // Without the left button the mouse moves nothing.
  const TPoint Away = Chart().ClientToForm(Pixel(-0.8, 0.8));
  Form->HandleMouseMove(0, Away.X, Away.Y);
  EXPECT_EQ(Form->P[2].x, X);
}

TEST_F(Strake, ScrollBarTurnsTheRedLineAndAParallelCaseLosesItsIntersection) {
  Form->SBarAngle->SetPosition(0);
  EXPECT_EQ(Form->NLabDist->Value(), 0);
  EXPECT_EQ(Form->NLabDist->DisplayText(), "0.00");
  for (double X : {-0.9, -0.4, 0.3, 0.9}) EXPECT_TRUE(ColourNear(X, 0, clRed)) << X;

  // P1 and P2 dragged onto one pixel row make the blue line L1 horizontal too.
  const TPoint Row1 = Pixel(-0.5, -0.5);
  Drag(Chart(), Pixel(-0.5, -0.5), {Row1.X, Row1.Y - 40}, 8);
  Drag(Chart(), Pixel(0.5, -0.3), {Pixel(0.5, 0).X, Row1.Y - 40}, 8);
  ASSERT_EQ(Form->P[0].y, Form->P[1].y);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"  I1", "  I2", "  P1", "  P2", "  P3", "  P4"}));
  double X = 0, Y = 0;
  EXPECT_FALSE(Form->L1->Intersection(*Form->L3, X, Y));
  EXPECT_EQ(Chart().ItemCount(), 6 + 2 * 6);

  // The scroll bar's arrow turns the red line away again: the intersection is back.
  Form->SBarAngle->SetPosition(Form->SBarAngle->Position() + 1);
  EXPECT_EQ(Texts().size(), 7u);
}

TEST_F(Strake, ALineOutsideTheVisibleRangesIsLeftOut) {
  // Dragging P4 down to the plot's edge and then turning the red line flat leaves it
  // outside the ranges once they shrink.
  Form->SBarAngle->SetPosition(0);
  Form->P[3] = {0, -5};
  Form->SBarAngle->SetPosition(1);
  Form->SBarAngle->SetPosition(0);
  int Lines = 0;
  for (const TChartItem& I : Items()) Lines += I.Kind == tkMoveTo;
  EXPECT_EQ(Lines, 2);
}

TEST_F(Strake, TheChartFillsTheWindowLeftOfThePanelWhenItIsResized) {
  Form->HandleResize(1000, 700);
  EXPECT_EQ(Form->Panel1->Left(), 784);
  EXPECT_EQ(Form->Panel1->Height(), 700);
  EXPECT_EQ(Chart().Width(), 784);
  EXPECT_EQ(Chart().Height(), 700);
  // Dragging still moves the nearest control point where the resized chart maps it.
  Drag(Chart(), Pixel(0.3, 0.1), Pixel(0.2, 0.3), 6);
  double X = 0, Y = 0;
  Chart().PixelToWorld(1, Pixel(0.2, 0.3).X, Pixel(0.2, 0.3).Y, X, Y);
  EXPECT_EQ(Form->P[2].x, X);
  EXPECT_EQ(Form->P[2].y, Y);
}

TEST_F(Strake, ExitButtonEndsTheProgram) {
  Click(*Form->BButExit);
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application().Terminated());
}

}  // namespace
}  // namespace zyl::strake
