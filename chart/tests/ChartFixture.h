#pragma once
// A chart of the size the examples use, painting into its own bitmaps.

#include "chart/ZYL_rchart.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/TApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace zyl::testing_support {

inline THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Application().Backend()); }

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
