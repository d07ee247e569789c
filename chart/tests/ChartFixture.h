#pragma once
// A chart of the size the examples use, painting into its own bitmaps.

#include "chart/ZYL_rchart.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/TApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace zyl::testing_support {

inline THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Application().Backend()); }

/// Every field equal.
inline bool SameItem(const TChartItem& A, const TChartItem& B) {
  return A.X1 == B.X1 && A.Y1 == B.Y1 && A.X2 == B.X2 && A.Y2 == B.Y2 && A.Color == B.Color &&
         A.FillColor == B.FillColor && A.FrameColor1 == B.FrameColor1 && A.FrameColor2 == B.FrameColor2 &&
         A.PenStyle == B.PenStyle && A.Tag == B.Tag && A.LineWidth == B.LineWidth && A.ClassNo == B.ClassNo &&
         A.Kind == B.Kind && A.Layer == B.Layer && A.Transparent == B.Transparent && A.FrameStyle == B.FrameStyle &&
         A.Text == B.Text && A.Size == B.Size && A.Depth == B.Depth && A.Style == B.Style;
}

/// The item a point command (MoveTo, DrawTo, MoveToRel, DrawToRel) of C appends now.
inline TChartItem PointOf(const TCustomRChart& C, std::uint8_t Kind, double X, double Y) {
  TChartItem It;
  It.Kind = Kind;
  It.X1 = X;
  It.Y1 = Y;
  It.Layer = C.ActiveLayer();
  It.ClassNo = C.ClassDefault();
  It.Color = C.DataColor();
  It.PenStyle = C.PenStyle();
  It.LineWidth = C.LineWidth();
  It.Tag = C.ItemTag();
  if (Kind == tkLineTo || Kind == tkLineRelPix) It.FillColor = C.FillColor();
  return It;
}

/// 559 × 437, margins 50/20/20/40, no shadow, X and Y of layer 1 from −10 to 10.
class ChartTest : public ::testing::Test {
protected:
  void SetUp() override {
    Chart = std::make_unique<TRChart>(nullptr);
    Chart->SetBounds(0, 0, 559, 437);
    Range(1, -10, 10, -10, 10);
    Chart->SetSuppressPaint(false);
  }
  void Range(int Layer, double XLo, double XHi, double YLo, double YHi) {
    Chart->SetLayerRanges(Layer, false, false, XLo, YLo, XHi, YHi);
  }
  /// Pixel of the plot bitmap, RGB.
  TColor Plot(int X, int Y) { return PixelOf(Chart->PlotBitmap(), X, Y); }

public:
  static TColor PixelOf(const TBitmap& B, int X, int Y) {
    if (X < 0 || Y < 0 || X >= B.Width() || Y >= B.Height()) return clNone;
    const std::uint32_t P = B.ScanLine(Y)[X];
    return static_cast<TColor>(((P & 0xFF) << 16) | (P & 0xFF00) | ((P >> 16) & 0xFF));
  }

protected:
  TPoint Px(double X, double Y, int Layer = 1) {
    TPoint P;
    Chart->WorldToPixel(Layer, X, Y, P.X, P.Y);
    return P;
  }
  std::unique_ptr<TRChart> Chart;
};

}  // namespace zyl::testing_support
