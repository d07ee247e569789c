#pragma once
// A scale that paints at once onto a bitmap of its own size, as the chart's scales do.

#include "platform/graphics/Bitmap.h"
#include "scales/ZYL_Scale.h"

#include <gtest/gtest.h>

#include <memory>

namespace zyl::testing_support {

class ScaleOnBitmap : public testing::Test {
protected:
  void SetUp() override {
    Scale = std::make_unique<TScale>(nullptr);
    Scale->SetEmbeddedMode(true);
    Scale->SetExternalCanvas(&Bitmap.Canvas(), 0, 0);
    Scale->SetSuppressPaint(false);
  }
  /// Sizes scale and bitmap (white) alike.
  void Size(int W, int H) {
    Scale->SetBounds(0, 0, W, H);
    Bitmap.SetSize(W, H);
    Clear();
  }
  void Clear() {
    Bitmap.Canvas().Brush().SetColor(clWhite);
    Bitmap.Canvas().Brush().SetStyle(bsSolid);
    Bitmap.Canvas().FillRect({0, 0, Bitmap.Width(), Bitmap.Height()});
  }
  void Paint() {
    Clear();
    Scale->PaintNow();
  }
  TColor Px(int X, int Y) { return Bitmap.Canvas().Pixel(X, Y); }
  bool Ink(int X, int Y) { return Px(X, Y) != clWhite; }
  /// Columns of the leftmost and rightmost non-white pixel in rows Top..Bottom-1, or
  /// (-1, -1) when there is none.
  std::pair<int, int> InkColumns(int Top, int Bottom, int Left = 0, int Right = -1) {
    if (Right < 0) Right = Bitmap.Width();
    int Lo = -1, Hi = -1;
    for (int Y = Top; Y < Bottom; ++Y)
      for (int X = Left; X < Right; ++X)
        if (Ink(X, Y)) {
          if (Lo < 0 || X < Lo) Lo = X;
          if (X > Hi) Hi = X;
        }
    return {Lo, Hi};
  }

  TBitmap Bitmap{400, 60};
  std::unique_ptr<TScale> Scale;
};

}  // namespace zyl::testing_support
