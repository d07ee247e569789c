/*
 * Checks the wavescope form through the ProgramForm fixture: the first Haar picture, a redraw on
 * each scroll bar step, the order limit of 30, and Exit. StepRight clicks 4 pixels inside a bar's
 * right end. ExpectRangeFitted recomputes the minimum and maximum of the 1024 samples and expects
 * each end of the y range 5 % of their spread outside them, with the x range fixed at 0..1024.
 */
#include "samples/wavescope/WavescopeForm.h"

#include "samples/common/tests/FormDriver.h"

#include <algorithm>
#include <cmath>

namespace zyl::wavescope {
namespace {

using testing_support::PixelAt;

class Wavescope : public testing_support::ProgramForm<TForm1> {
protected:
  TRChart& Chart() { return *Form->RC1; }
  /// A click on the right arrow of Bar.
  void StepRight(TScrollBar& Bar) { Click(Bar, {Bar.Width() - 4, Bar.Height() / 2}); }
  /// The fitted range must hold the samples 5 % of their spread inside each end.
  void ExpectRangeFitted() {
    // Both extremes start from the first sample, so a signal that is negative everywhere still
    // gives the right maximum.
    double Lo = DWT().DataValue(1), Hi = Lo;
    for (int I = 1; I <= 1024; ++I) {
      Lo = std::min(Lo, DWT().DataValue(I));
      Hi = std::max(Hi, DWT().DataValue(I));
    }
    EXPECT_NEAR(Chart().ScalePropsY(1).RangeLow(), Lo - 0.05 * (Hi - Lo), 1e-12);
    EXPECT_NEAR(Chart().ScalePropsY(1).RangeHigh(), Hi + 0.05 * (Hi - Lo), 1e-12);
    EXPECT_EQ(Chart().ScalePropsX(1).RangeLow(), 0);
    EXPECT_EQ(Chart().ScalePropsX(1).RangeHigh(), 1024);
  }
  TWavelet1D& DWT() { return *Form->DWT1; }
};

TEST_F(Wavescope, StartShowsTheHaarShapeOfCoefficientTwo) {
  EXPECT_EQ(Form->Width(), 618);
  EXPECT_EQ(Form->Height(), 538);
  EXPECT_EQ(Chart().Height(), 473);
  EXPECT_EQ(Form->NLabOrder->DisplayText(), "1");
  EXPECT_EQ(Form->NLabCoeff->DisplayText(), "2");
  // 1025 items: one MoveTo and 1024 DrawTo.
  EXPECT_EQ(Chart().ItemCount(), 1025);
  // Order 1 is Haar's wavelet: one step up over the first half, one down over the second.
  const double H = DWT().DataValue(1);
  // Coefficient 2 at order 1 is one Haar step: ±1/32 over the first 512 samples and the opposite
  // sign over the rest.
  EXPECT_NEAR(std::abs(H), 1.0 / 32, 1e-12);
  for (int I = 1; I <= 1024; ++I) EXPECT_NEAR(DWT().DataValue(I), I <= 512 ? H : -H, 1e-12) << I;
  ExpectRangeFitted();
  // The two levels sit 5 % of the plot height inside its top and bottom, in the chart's
  // default black.
  const int Inset = static_cast<int>(std::lround(Chart().PlotHeight() * 0.05 / 1.1));
  TPoint Top, Bottom;
  // Columns 256 and 768 lie in the middle of the first and second halves, away from the step.
  Chart().WorldToPixel(1, 256, std::max(H, -H), Top.X, Top.Y);
  Chart().WorldToPixel(1, 768, std::min(H, -H), Bottom.X, Bottom.Y);
  EXPECT_NEAR(Top.Y - Chart().MarginTop(), Inset, 1);
  EXPECT_NEAR(Chart().MarginTop() + Chart().PlotHeight() - Bottom.Y, Inset, 1);
  const TBitmap& Plot = Chart().PlotBitmap();
  EXPECT_EQ(PixelAt(Plot, Top.X - Chart().MarginLeft(), Top.Y - Chart().MarginTop()), clBlack);
  EXPECT_EQ(PixelAt(Plot, Bottom.X - Chart().MarginLeft(), Bottom.Y - Chart().MarginTop()), clBlack);
}

TEST_F(Wavescope, EveryScrollBarChangeRedrawsAtOnce) {
  // The snapshot is a copy, so later redraws cannot change the reference picture.
  const auto HaarCopy = testing_support::Snapshot(Chart().PlotBitmap());
  const TBitmap& Haar = *HaarCopy;
  StepRight(*Form->SBarOrder);
  EXPECT_EQ(Form->SBarOrder->Position(), 2);
  EXPECT_EQ(DWT().Order(), 2);
  EXPECT_EQ(Form->NLabOrder->DisplayText(), "2");
  EXPECT_EQ(Chart().ItemCount(), 1025);
  EXPECT_FALSE(testing_support::SamePicture(Chart().PlotBitmap(), Haar));
  ExpectRangeFitted();

  const auto Order2Copy = testing_support::Snapshot(Chart().PlotBitmap());
  const TBitmap& Order2 = *Order2Copy;
  StepRight(*Form->SBarCoeff);
  EXPECT_EQ(Form->NLabCoeff->DisplayText(), "3");
  EXPECT_EQ(Chart().ItemCount(), 1025);
  EXPECT_FALSE(testing_support::SamePicture(Chart().PlotBitmap(), Order2));
  ExpectRangeFitted();

  // Setting the position directly also fires the change handler, so the label and the range
  // follow.
  Form->SBarCoeff->SetPosition(700);
  EXPECT_EQ(Form->NLabCoeff->DisplayText(), "700");
  ExpectRangeFitted();
}

TEST_F(Wavescope, OrderThirtyIsTheLastChoice) {
  Form->SBarOrder->SetPosition(30);
  EXPECT_EQ(DWT().Order(), 30);
  EXPECT_EQ(Form->NLabOrder->DisplayText(), "30");
  ExpectRangeFitted();
  // At the maximum a further step keeps 30. Position 0 lies below the minimum 1, and the order
  // ends up at 1.
  StepRight(*Form->SBarOrder);
  EXPECT_EQ(Form->SBarOrder->Position(), 30);
  Form->SBarOrder->SetPosition(0);
  EXPECT_EQ(DWT().Order(), 1);
}

TEST_F(Wavescope, ExitButtonEndsTheProgram) {
  // Exit hides the form and ends the application.
  Click(*Form->BButExit);
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application().Terminated());
}

}  // namespace
}  // namespace zyl::wavescope
