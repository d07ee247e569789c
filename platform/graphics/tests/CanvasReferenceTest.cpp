// The canvas's figures against their pixel rules evaluated pixel by pixel: lines by their
// steps, ellipses by the exact integer inequality, polygons by counting crossings, image
// copies by combining every pixel on its own; and the clip following every change of
// origin, clip rectangle and bitmap size.
#include "platform/graphics/tests/CanvasTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

namespace zyl {
namespace {

using Wide = __int128;

constexpr std::uint32_t White = 0xFFFFFF, Red = 0xFF0000, Blue = 0x0000FF;

// Pixel (X, Y) (device coordinates) lies inside the ellipse inscribed in the box
// [L, R) x [T, B): its centre satisfies u²·H² + v²·W² <= W²·H².
bool InEllipse(std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B, std::int64_t X, std::int64_t Y) {
  if (X < L || X >= R || Y < T || Y >= B) return false;
  const Wide W = R - L, H = B - T, U = 2 * X + 1 - (L + R), V = 2 * Y + 1 - (T + B);
  return U * U * H * H + V * V * W * W <= W * W * H * H;
}

struct EllipseCase {
  int L, T, R, B;
};

// Boxes from one pixel to wide and flat, inside the bitmap, across its edges, and boxes
// wider than 2^15 of which a few rows and columns show.
const EllipseCase EllipseCases[] = {
    {3, 3, 4, 4},       {3, 3, 5, 4},        {3, 3, 6, 6},        {2, 4, 9, 13},       {0, 0, 40, 30},
    {-7, -5, 12, 9},    {25, 20, 53, 47},    {10, 2, 11, 35},     {-3, 14, 60, 17},    {5, 5, 22, 22},
    {1, 1, 38, 29},     {-20, -20, 70, 70},  {-40000, 2, 40005, 27}, {3, -50000, 30, 50020},
    {-70001, -3, 37, 33}, {12, 9, 12, 20},
};

TEST(CanvasReference, EllipseFillAndOutlineFollowTheExactInequality) {
  TBitmap Bmp(40, 30);
  TCanvas& C = Bmp.Canvas();
  std::vector<EllipseCase> Cases(std::begin(EllipseCases), std::end(EllipseCases));
  for (int W = 1; W <= 26; ++W)
    for (int H = 1; H <= 26; ++H) Cases.push_back({7, 2, 7 + W, 2 + H});
  for (const EllipseCase& K : Cases)
    for (int Pen = 0; Pen < 2; ++Pen) {
      C.Brush().SetColor(clWhite);
      C.FillRect({0, 0, 40, 30});
      C.Pen().SetStyle(Pen ? psSolid : psClear);
      C.Pen().SetColor(clBlue);
      C.Brush().SetColor(clRed);
      C.Ellipse(K.L, K.T, K.R, K.B);
      for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 40; ++X) {
          const auto In = [&](int PX, int PY) { return InEllipse(K.L, K.T, K.R, K.B, PX, PY); };
          std::uint32_t Want = White;
          if (In(X, Y)) {
            // A one-pixel outline: the pixels inside with a neighbour outside.
            const bool Interior = In(X - 1, Y) && In(X + 1, Y) && In(X, Y - 1) && In(X, Y + 1);
            Want = Pen && !Interior ? Blue : Red;
          }
          ASSERT_EQ(Bmp.ScanLine(Y)[X] & 0xFFFFFF, Want)
              << "box (" << K.L << "," << K.T << ")-(" << K.R << "," << K.B << ") pen " << Pen << " at " << X << ","
              << Y;
        }
    }
}

// Step I of the N = max(|dx|, |dy|) steps of a line from (X0, Y0): one pixel along the
// major axis, and floor((2·I·dMinor + dMajor) / (2·dMajor)) along the minor one.
std::vector<TPoint> LinePixels(int X0, int Y0, int X1, int Y1) {
  const int DX = std::abs(X1 - X0), DY = std::abs(Y1 - Y0), SX = X1 >= X0 ? 1 : -1, SY = Y1 >= Y0 ? 1 : -1;
  const int N = std::max(DX, DY), DMaj = N, DMin = std::min(DX, DY);
  std::vector<TPoint> P;
  for (int I = 0; I < N; ++I) {
    const int Minor = (2 * I * DMin + DMaj) / (2 * DMaj);
    P.push_back(DX >= DY ? TPoint{X0 + SX * I, Y0 + SY * Minor} : TPoint{X0 + SX * Minor, Y0 + SY * I});
  }
  return P;
}

TEST(CanvasReference, SolidLinesStepLikeBresenham) {
  std::mt19937 Rng(5);
  std::uniform_int_distribution<int> Coord(-12, 40), Kind(0, 3), Edge(0, 20);
  TBitmap Before(30, 24), Bmp(30, 24);
  test::Noise(Before, 3);
  for (int N = 0; N < 800; ++N) {
    // Rows and columns (the straight fast case) as often as slanted lines.
    int X0 = Coord(Rng), Y0 = Coord(Rng), X1 = Coord(Rng), Y1 = Coord(Rng);
    const int K = Kind(Rng);
    if (K == 0) Y1 = Y0;
    if (K == 1) X1 = X0;
    const TPenMode Mode = N % 2 ? pmXor : pmCopy;
    const TRect Clip = N % 4 < 2 ? TRect{0, 0, 30, 24} : TRect{Edge(Rng), Edge(Rng), 26, 22};
    Bmp.Assign(&Before);
    TCanvas& C = Bmp.Canvas();
    C.SetClipRect(Clip);
    C.Pen().SetMode(Mode);
    C.Pen().SetColor(clBlue);
    C.MoveTo(X0, Y0);
    C.LineTo(X1, Y1);
    TBitmap Want(30, 24);
    Want.Assign(&Before);
    for (const TPoint& P : LinePixels(X0, Y0, X1, Y1))
      if (P.X >= Clip.Left && P.X < Clip.Right && P.Y >= Clip.Top && P.Y < Clip.Bottom) {
        std::uint32_t& D = Want.ScanLine(P.Y)[P.X];
        D = Mode == pmXor ? (D ^ Blue) & White : Blue;
      }
    for (int Y = 0; Y < 24; ++Y)
      for (int X = 0; X < 30; ++X)
        ASSERT_EQ(Bmp.ScanLine(Y)[X] & White, Want.ScanLine(Y)[X] & White)
            << "line (" << X0 << "," << Y0 << ")-(" << X1 << "," << Y1 << ") mode " << Mode << " at " << X << "," << Y;
  }
}

// Pixel x of row y is filled when an odd number of the edges crossing the row (lower end
// included, upper end not) cross at or left of it, rounded up.
bool InPolygon(const std::vector<TPoint>& P, int X, int Y) {
  int Count = 0;
  for (std::size_t I = 0; I < P.size(); ++I) {
    TPoint A = P[I], B = P[(I + 1) % P.size()];
    if (A.Y == B.Y) continue;
    if (A.Y > B.Y) std::swap(A, B);
    if (Y < A.Y || Y >= B.Y) continue;
    const double YC = Y;
    const double Cross = A.X + (YC - A.Y) * (static_cast<double>(B.X) - A.X) / (static_cast<double>(B.Y) - A.Y);
    Count += std::ceil(Cross) <= X;
  }
  return Count % 2 == 1;
}

TEST(CanvasReference, PolygonFillsCountCrossings) {
  std::mt19937 Rng(11);
  std::uniform_int_distribution<int> Coord(-8, 30), Corners(3, 24), Edge(0, 22);
  TBitmap Bmp(24, 24);
  TCanvas& C = Bmp.Canvas();
  C.Pen().SetStyle(psClear);
  for (int N = 0; N < 600; ++N) {
    // Triangles and convex quads as symbols use them, then any figure with crossing edges,
    // of few corners or many.
    std::vector<TPoint> P(static_cast<std::size_t>(N < 300 ? 3 + N % 2 : Corners(Rng)));
    for (TPoint& Q : P) Q = {Coord(Rng), Coord(Rng)};
    TRect Clip{0, 0, 24, 24};
    if (N % 3 == 0) Clip = {Edge(Rng), Edge(Rng), 24, 24};
    C.ResetClipRect();
    C.Brush().SetColor(clWhite);
    C.FillRect(Clip);
    C.SetClipRect(Clip);
    C.Brush().SetColor(clRed);
    C.Polygon(P);
    for (int Y = Clip.Top; Y < 24; ++Y)
      for (int X = Clip.Left; X < 24; ++X)
        ASSERT_EQ(Bmp.ScanLine(Y)[X] & 0xFFFFFF, InPolygon(P, X, Y) ? Red : White)
            << "figure " << N << " with " << P.size() << " corners at " << X << "," << Y;
  }
}

std::uint32_t Combined(TCopyMode Mode, std::uint32_t S, std::uint32_t D) {
  switch (Mode) {
    case cmSrcCopy: return S;
    case cmSrcAnd: return S & D;
    case cmSrcPaint: return S | D;
    case cmSrcInvert: return S ^ D;
    case cmNotSrcCopy: return ~S & White;
    case cmDstInvert: return ~D & White;
    case cmBlackness: return 0;
    case cmWhiteness: return White;
  }
  return D;
}

// Large copies give every pixel exactly what a copy of that pixel alone gives, in every
// copy mode and wherever the image lands.
TEST(CanvasReference, LargeCopiesCombineEveryPixelOnce) {
  const int W = 700, H = 520;
  TBitmap Src(W, H), Before(W + 40, H + 30), Bmp(W + 40, H + 30);
  test::Noise(Src, 1);
  test::Noise(Before, 2);
  struct Place {
    int X, Y;
  };
  const Place Places[] = {{0, 0}, {25, 17}, {-30, -12}, {60, 45}};
  for (int M = cmSrcCopy; M <= cmWhiteness; ++M)
    for (const Place& At : Places) {
      Bmp.Assign(&Before);
      Bmp.Canvas().SetCopyMode(static_cast<TCopyMode>(M));
      Bmp.Canvas().Draw(At.X, At.Y, Src);
      for (int Y = 0; Y < Bmp.Height(); ++Y)
        for (int X = 0; X < Bmp.Width(); ++X) {
          const std::uint32_t D = Before.ScanLine(Y)[X] & White;
          const int SX = X - At.X, SY = Y - At.Y;
          const bool Covered = SX >= 0 && SY >= 0 && SX < W && SY < H;
          const std::uint32_t Want =
              Covered ? Combined(static_cast<TCopyMode>(M), Src.ScanLine(SY)[SX] & White, D) : D;
          ASSERT_EQ(Bmp.ScanLine(Y)[X] & White, Want) << "mode " << M << " at " << X << "," << Y;
        }
    }
}

// An unscaled window of an image lands pixel for pixel: device pixel x of the destination
// (edges in order L < R) shows source column SL + (x - L), or SL + (R - 1 - x) when exactly
// one of the two rectangles is given reversed; source pixels outside the image and device
// pixels outside the clip are left alone.
TEST(CanvasReference, UnscaledWindowsCopyEachPixelWhereItBelongs) {
  struct Case {
    const char* Name;
    TPoint Origin;
    TRect Clip, Dest, Src;
    TCopyMode Mode;
  };
  const Case Cases[] = {
      {"inside", {0, 0}, {0, 0, 40, 30}, {3, 4, 23, 20}, {5, 6, 25, 22}, cmSrcCopy},
      {"source reaching beyond every edge", {0, 0}, {0, 0, 40, 30}, {0, 0, 40, 30}, {-8, -5, 32, 25}, cmSrcCopy},
      {"source wholly outside", {0, 0}, {0, 0, 40, 30}, {0, 0, 10, 10}, {30, 2, 40, 12}, cmSrcCopy},
      {"origin and clip", {-7, 5}, {4, 3, 31, 22}, {2, -4, 38, 26}, {-3, 1, 33, 31}, cmSrcInvert},
      {"destination reversed", {0, 0}, {0, 0, 40, 30}, {30, 25, 4, 2}, {-2, 0, 24, 23}, cmSrcCopy},
      {"source reversed", {3, 2}, {0, 0, 40, 30}, {4, 2, 30, 25}, {24, 23, -2, 0}, cmSrcPaint},
      {"both reversed", {0, 0}, {2, 2, 38, 27}, {30, 25, 4, 2}, {24, 23, -2, 0}, cmSrcAnd},
      {"rows reversed only", {0, 0}, {0, 0, 40, 30}, {4, 25, 30, 2}, {0, 1, 26, 24}, cmNotSrcCopy},
  };
  TBitmap Src(26, 24), Before(40, 30);
  test::Noise(Src, 3);
  test::Noise(Before, 4);
  for (const Case& K : Cases) {
    TBitmap Bmp;
    Bmp.Assign(&Before);
    TCanvas& C = Bmp.Canvas();
    C.SetOrigin(K.Origin);
    C.SetClipRect(K.Clip);
    C.SetCopyMode(K.Mode);
    C.CopyRect(K.Dest, Src.Canvas(), K.Src);
    const int DL = std::min(K.Dest.Left, K.Dest.Right) + K.Origin.X, DR = std::max(K.Dest.Left, K.Dest.Right) + K.Origin.X;
    const int DT = std::min(K.Dest.Top, K.Dest.Bottom) + K.Origin.Y, DB = std::max(K.Dest.Top, K.Dest.Bottom) + K.Origin.Y;
    const int SL = std::min(K.Src.Left, K.Src.Right), ST = std::min(K.Src.Top, K.Src.Bottom);
    const bool MirrorX = (K.Dest.Right < K.Dest.Left) != (K.Src.Right < K.Src.Left);
    const bool MirrorY = (K.Dest.Bottom < K.Dest.Top) != (K.Src.Bottom < K.Src.Top);
    const TRect Clip = C.ClipRect();
    for (int Y = 0; Y < Bmp.Height(); ++Y)
      for (int X = 0; X < Bmp.Width(); ++X) {
        const std::uint32_t D = Before.ScanLine(Y)[X] & White;
        std::uint32_t Want = D;
        const bool Visible = X - K.Origin.X >= Clip.Left && X - K.Origin.X < Clip.Right &&
                             Y - K.Origin.Y >= Clip.Top && Y - K.Origin.Y < Clip.Bottom;
        if (Visible && X >= DL && X < DR && Y >= DT && Y < DB) {
          const int SX = SL + (MirrorX ? DR - 1 - X : X - DL), SY = ST + (MirrorY ? DB - 1 - Y : Y - DT);
          if (SX >= 0 && SY >= 0 && SX < Src.Width() && SY < Src.Height())
            Want = Combined(K.Mode, Src.ScanLine(SY)[SX] & White, D);
        }
        ASSERT_EQ(Bmp.ScanLine(Y)[X] & White, Want) << K.Name << " at " << X << "," << Y;
      }
  }
}

// Drawing after a change of origin, clip rectangle or bitmap size reaches exactly the
// pixels the new state allows, however the canvas drew before.
TEST(CanvasReference, ClipFollowsOriginClipAndSize) {
  struct Case {
    const char* Name;
    void (*Change)(TBitmap&);
    TRect Fill;
    std::vector<std::string> Expected;
  };
  const Case Cases[] = {
      {"bitmap grown", [](TBitmap& B) { B.SetSize(6, 4); }, {0, 0, 6, 4}, {"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}},
      {"bitmap shrunk", [](TBitmap& B) { B.SetSize(3, 2); }, {0, 0, 6, 4}, {"rrr", "rrr"}},
      {"clip set", [](TBitmap& B) { B.Canvas().SetClipRect({1, 1, 3, 3}); }, {0, 0, 6, 4},
       {"....", ".rr.", ".rr.", "...."}},
      {"origin moved under a clip",
       [](TBitmap& B) {
         B.Canvas().SetClipRect({0, 0, 2, 2});
         B.Canvas().FillRect({0, 0, 1, 1});
         B.Canvas().SetOrigin({2, 1});
       },
       {0, 0, 6, 4}, {"r...", "..rr", "..rr", "...."}},
      {"clip removed",
       [](TBitmap& B) {
         B.Canvas().SetClipRect({0, 0, 1, 1});
         B.Canvas().FillRect({0, 0, 1, 1});
         B.Canvas().ResetClipRect();
       },
       {0, 0, 6, 4}, {"rrrr", "rrrr", "rrrr", "rrrr"}},
  };
  for (const Case& K : Cases) {
    TBitmap Bmp(4, 4);
    TCanvas& C = Bmp.Canvas();
    C.Brush().SetColor(clWhite);
    C.FillRect({0, 0, 4, 4});  // the canvas has worked out its clip for the old state
    C.Brush().SetColor(clRed);
    K.Change(Bmp);
    C.FillRect(K.Fill);
    EXPECT_EQ(test::Picture(Bmp), K.Expected) << K.Name;
  }
}

}  // namespace
}  // namespace zyl
