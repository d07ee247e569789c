#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/ui/TClipboard.h"

#include <cmath>

namespace zyl {
namespace {

// Colour of image pixel (x, y) of the test map: distinct for every 2 x 2 block.
TColor BlockColor(int x, int y) { return RGB(8 * (x / 2), 8 * (y / 2), 200); }

TColor At(const TBitmap& B, int x, int y) { return const_cast<TBitmap&>(B).Canvas().Pixel(x, y); }

// A 64 x 48 map of 2 x 2 blocks in a 24 x 20 control without a border.
class GeoMapPaint : public ::testing::Test {
protected:
  GeoMapPaint() {
    Map.SetBounds(0, 0, 24, 20);
    Map.SetFrameStyle(fsNone);
    TBitmap Bmp(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) Bmp.Canvas().SetPixel(x, y, BlockColor(x, y));
    Map.SetMapBitmap(Bmp);
  }
  const TBitmap& Frame() { return Map.Surface(); }
  int CountColor(TColor C) {
    int N = 0;
    for (int y = 0; y < Frame().Height(); ++y)
      for (int x = 0; x < Frame().Width(); ++x) N += At(Frame(), x, y) == C;
    return N;
  }
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapPaint, ImagePixelsAtEachMagnification) {
  struct Case {
    double Mag;
    bool AntiAlias;
    TPoint TopLeft;
  };
  const Case Cases[] = {
      {1.0, true, {6, 4}},    // unscaled
      {0.5, true, {10, 6}},   // from the reduced copy: each pixel one whole block
      {0.5, false, {10, 6}},
      {2.0, true, {3, 5}},    // smooth enlargement
      {2.0, false, {3, 5}},
  };
  for (const Case& C : Cases) {
    Map.SetAntiAlias(C.AntiAlias);
    Map.SetTopLeft(C.TopLeft);
    Map.SetMagnification(C.Mag);
    // Probe control pixels whose image pixel lies well inside a block: there smooth and
    // dropping scaling must both give the block's colour.
    for (int cy = 0; cy < 20; ++cy)
      for (int cx = 0; cx < 24; ++cx) {
        const double ix = C.TopLeft.X + (cx + 0.5) / C.Mag, iy = C.TopLeft.Y + (cy + 0.5) / C.Mag;
        const double fx = ix - 2 * std::floor(ix / 2), fy = iy - 2 * std::floor(iy / 2);
        const bool Inside = std::fabs(fx - 1) < 0.6 && std::fabs(fy - 1) < 0.6;
        if (C.Mag <= 1.0 || Inside) {
          ASSERT_EQ(At(Frame(), cx, cy), BlockColor(static_cast<int>(ix), static_cast<int>(iy)))
              << "mag " << C.Mag << " aa " << C.AntiAlias << " at " << cx << "," << cy;
        }
      }
  }
}

// Where the image covers only part of the control, every pixel is either the image pixel
// that belongs there or the background, at the edges of the image too.
TEST_F(GeoMapPaint, ImagePartlyInViewLeavesBackgroundAround) {
  struct Case {
    double Mag;  // 1: the image itself; 0.5: the reduced copy, one pixel per block
    bool AntiAlias;
    TPoint TopLeft;
  };
  const Case Cases[] = {
      {1.0, true, {50, 40}},  {1.0, false, {50, 40}}, {1.0, true, {-5, -3}},
      {1.0, false, {-5, -3}}, {1.0, true, {-30, 2}},  {0.5, true, {50, 40}},
      {0.5, true, {-5, -3}},  {0.5, false, {-5, -3}},
  };
  Map.SetColorBackGnd(clLime);
  for (const Case& C : Cases) {
    Map.SetAntiAlias(C.AntiAlias);
    Map.SetMagnification(C.Mag);
    Map.SetTopLeft(C.TopLeft);
    const int W = static_cast<int>(std::nearbyint(64 * C.Mag)), H = static_cast<int>(std::nearbyint(48 * C.Mag));
    for (int cy = 0; cy < 20; ++cy)
      for (int cx = 0; cx < 24; ++cx) {
        const int j = cx + static_cast<int>(std::nearbyint(C.Mag * C.TopLeft.X));
        const int i = cy + static_cast<int>(std::nearbyint(C.Mag * C.TopLeft.Y));
        const bool OnImage = j >= 0 && j < W && i >= 0 && i < H;
        const TColor Want = OnImage ? BlockColor(static_cast<int>(j / C.Mag), static_cast<int>(i / C.Mag)) : clLime;
        ASSERT_EQ(At(Frame(), cx, cy), Want) << "mag " << C.Mag << " aa " << C.AntiAlias << " top left "
                                             << C.TopLeft.X << "," << C.TopLeft.Y << " at " << cx << "," << cy;
      }
  }
}

TEST_F(GeoMapPaint, CacheFollowsMagnificationAndSmoothing) {
  Map.SetMagnification(0.5);
  Map.SetTopLeft(TPoint{0, 0});
  const TColor Before = At(Frame(), 3, 3);
  // A new image of one colour must not be drawn from the old reduced copy.
  TBitmap Red(64, 48);
  Red.Canvas().Brush().SetColor(clRed);
  Red.Canvas().FillRect(TRect{0, 0, 64, 48});
  Map.SetMapBitmap(Red);
  Map.SetMagnification(0.5);
  EXPECT_NE(Before, clRed);
  EXPECT_EQ(At(Frame(), 3, 3), clRed);
}

TEST_F(GeoMapPaint, EmptyMessageBorderAndSuppressPaint) {
  TGeoMap Empty(nullptr);
  Empty.SetBounds(0, 0, 120, 40);
  Empty.Repaint();
  const TBitmap& F = Empty.Surface();
  EXPECT_EQ(At(F, 0, 0), clBlack);       // simple border
  EXPECT_EQ(At(F, 119, 39), clBlack);
  EXPECT_EQ(At(F, 5, 30), clSilver);     // background
  bool Text = false;                     // the message in the frame colour
  for (int y = 10; y < 25; ++y)
    for (int x = 10; x < 60; ++x) Text |= At(F, x, y) == clBlack;
  EXPECT_TRUE(Text);

  int Rendered = 0;
  Map.OnDataRendered = [&](TObject*, TCanvas&) { ++Rendered; };
  Map.SetSuppressPaint(true);
  const TColor Shown = At(Frame(), 5, 5);
  Map.SetMagnification(2);
  Map.SetTopLeft(TPoint{1, 1});
  Map.Repaint();  // the platform repainting meanwhile shows the last frame, not a blank one
  EXPECT_EQ(Rendered, 0);
  EXPECT_EQ(At(Frame(), 5, 5), Shown);
  Map.SetSuppressPaint(false);
  EXPECT_EQ(Rendered, 1);
  Map.SetShowGraticule(sgNone);  // unchanged: no repaint
  EXPECT_EQ(Rendered, 1);
}

TEST_F(GeoMapPaint, MissingImageFileShowsTheEmptyMessage) {
  Map.SetColorBackGnd(clLime);
  Map.SetMapImgFile("/nonexistent/map.jpg");
  EXPECT_EQ(Map.MapImgFile(), "");
  EXPECT_EQ(At(Frame(), 2, 18), clLime);
}

TEST_F(GeoMapPaint, GraticuleLinesAndMarkersByModel) {
  Map.SetBounds(0, 0, 64, 48);
  Map.SetColorGraticule(clBlue);
  Map.SetColorCalibPoints(clRed);
  // Three biquadratic quads: markers but no lines.
  Map.SetCalibModel(cmBiquadraticPn);
  for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {30, 40}})
    Map.AddCalibPoint(48.0 - 0.01 * y, 11.0 + 0.01 * x, x, y);
  Map.SetShowGraticule(sgPoints);
  EXPECT_EQ(At(Frame(), 10 + 8, 10), clRed);  // end of the marker's cross
  EXPECT_EQ(At(Frame(), 10, 10 - 9), clWhite);  // white diamond
  Map.SetShowGraticule(sgLines);
  EXPECT_EQ(CountColor(clRed), 0);
  EXPECT_EQ(CountColor(clBlue), 0);

  // Equirectangular over 0.64 x 0.48 degrees with lines every 0.1 degree.
  Map.SetCalibModel(cmEquiRect);
  Map.SetGratLineDist(0.1);
  EXPECT_GT(CountColor(clBlue), 0);
  // The parallel of 47.7 lies on row 30 (48 - 0.01 * 30); the meridian of 11.2 on column 20.
  EXPECT_EQ(At(Frame(), 5, 30), clBlue);
  EXPECT_EQ(At(Frame(), 20, 5), clBlue);
  EXPECT_NE(At(Frame(), 5, 31), clBlue);

  // Interpolating model: a parabola through three points of a parallel.
  Map.SetCalibModel(cmParabolicIp);
  Map.AddCalibPoint(gtlParallel, 47.8, 5, 20);
  Map.AddCalibPoint(gtlParallel, 47.8, 30, 20);
  Map.AddCalibPoint(gtlParallel, 47.8, 60, 20);
  Map.SetShowGraticule(sgLines);
  for (int x = 0; x < 64; x += 9) EXPECT_EQ(At(Frame(), x, 20), clBlue) << x;
}

TEST_F(GeoMapPaint, UTMGridFollowsNorthingsAndEastings) {
  Map.SetBounds(0, 0, 64, 48);
  TCalibData D;
  D.UTMZone = 33;
  Map.SetCalibData(D);
  Map.SetCalibModel(cmUTM);
  // 1 pixel = 10 m, north up.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}})
    Map.AddCalibPoint(5300000.0 - 10.0 * y, 400000.0 + 10.0 * x, x, y);
  Map.SetUTMGridDist(100);  // every 10 pixels
  Map.SetShowGraticule(sgUTMGrid);
  EXPECT_EQ(At(Frame(), 3, 20), clBlue);  // northing 5 299 800
  EXPECT_EQ(At(Frame(), 40, 7), clBlue);  // easting 400 400
  EXPECT_NE(At(Frame(), 3, 25), clBlue);
  EXPECT_EQ(CountColor(clRed), 0);
  Map.SetShowGraticule(sgPointsAndUTMGrid);
  EXPECT_GT(CountColor(clRed), 0);
}

TEST_F(GeoMapPaint, CopyToClipboardOutlinesTheFrame) {
  Map.SetTopLeft(TPoint{6, 4});
  Map.CopyToClipboard();
  TBitmap Out;
  ASSERT_TRUE(Clipboard().GetBitmap(Out));
  ASSERT_EQ(Out.Width(), 24);
  EXPECT_EQ(At(Out, 1, 1), clBlack);
  EXPECT_EQ(At(Out, 22, 18), clBlack);
  EXPECT_EQ(At(Out, 5, 5), At(Frame(), 5, 5));
  EXPECT_EQ(At(Out, 0, 0), clWhite);
}

}  // namespace
}  // namespace zyl
