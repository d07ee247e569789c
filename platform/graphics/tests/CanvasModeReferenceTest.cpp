// The canvas's figures in every pen mode, pen style and brush style, under origins and clip
// rectangles and with coordinates out to the int limits, against their pixel rules evaluated
// pixel by pixel; the device clip after every way the bitmap under a canvas can change; and
// figures drawn by two canvases on two threads.
#include "platform/graphics/Raster.h"
#include "platform/graphics/tests/CanvasTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zyl {
namespace {

using Wide = __int128;
constexpr std::uint32_t White = 0xFFFFFF;

// A small bitmap of noise with a random origin and, half of the time, a clip rectangle
// reaching past its edges; Device* is the resulting device clip.
struct Scene {
  int W, H;
  TBitmap Before, Bmp;
  TPoint Origin{0, 0};
  std::int64_t DeviceL, DeviceT, DeviceR, DeviceB;
  std::string Name;

  Scene(std::mt19937_64& Rng, int MaxW, int MaxH, std::uint32_t Seed)
      : W(1 + static_cast<int>(Rng() % MaxW)), H(1 + static_cast<int>(Rng() % MaxH)), Before(W, H), Bmp(W, H) {
    test::Noise(Before, Seed);
    Bmp.Assign(&Before);
    if (Rng() % 3 == 0) Origin = {static_cast<int>(Rng() % 11) - 5, static_cast<int>(Rng() % 11) - 5};
    Canvas().SetOrigin(Origin);
    DeviceL = 0, DeviceT = 0, DeviceR = W, DeviceB = H;
    std::ostringstream S;
    S << "bitmap " << W << "x" << H << " origin " << Origin.X << "," << Origin.Y;
    if (Rng() % 2) {
      const auto Edge = [&](int Lo) { return static_cast<int>(Rng() % 30) - Lo; };
      const TRect Clip{Edge(8), Edge(8), Edge(3), Edge(3)};
      Canvas().SetClipRect(Clip);
      DeviceL = std::max<std::int64_t>(DeviceL, std::int64_t{Clip.Left} + Origin.X);
      DeviceT = std::max<std::int64_t>(DeviceT, std::int64_t{Clip.Top} + Origin.Y);
      DeviceR = std::min<std::int64_t>(DeviceR, std::int64_t{Clip.Right} + Origin.X);
      DeviceB = std::min<std::int64_t>(DeviceB, std::int64_t{Clip.Bottom} + Origin.Y);
      S << " clip " << Clip.Left << "," << Clip.Top << "," << Clip.Right << "," << Clip.Bottom;
    }
    Name = S.str();
  }
  TCanvas& Canvas() { return Bmp.Canvas(); }
  bool Visible(int X, int Y) const { return X >= DeviceL && X < DeviceR && Y >= DeviceT && Y < DeviceB; }
  // Compares every pixel with Want(X, Y, pixel before).
  template <class Fn>
  ::testing::AssertionResult Matches(Fn&& Want, const std::string& Figure) const {
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const std::uint32_t Expected = Want(X, Y, Before.ScanLine(Y)[X] & White), Got = Bmp.ScanLine(Y)[X] & White;
        if (Got != Expected)
          return ::testing::AssertionFailure() << Figure << " on " << Name << ": pixel " << X << "," << Y << " is "
                                               << std::hex << Got << ", want " << Expected;
      }
    return ::testing::AssertionSuccess();
  }
};

struct Pattern {
  std::uint32_t On;
  int Length;
};

// The dash patterns as the pen's documentation gives them: runs of pixels on and off.
Pattern PatternOf(TPenStyle Style) {
  std::vector<int> Runs;  // on, off, on, off, ...
  switch (Style) {
    case psDash: Runs = {18, 6}; break;
    case psDot: Runs = {3, 3}; break;
    case psDashDot: Runs = {9, 6, 3, 6}; break;
    case psDashDotDot: Runs = {9, 3, 3, 3, 3, 3}; break;
    default: Runs = {1}; break;
  }
  Pattern P{0, 0};
  for (std::size_t I = 0; I < Runs.size(); ++I)
    for (int K = 0; K < Runs[I]; ++K, ++P.Length)
      if (I % 2 == 0) P.On |= 1u << P.Length;
  return P;
}

bool Patterned(TPenStyle Style) { return Style != psSolid && Style != psClear && Style != psInsideFrame; }

// The step of a line from (X0, Y0) to (X1, Y1) that lands on pixel (PX, PY), or -1: step I
// moves I pixels along the major axis and floor((2·I·dMinor + dMajor) / (2·dMajor)) along
// the minor one, for 0 <= I < max(|dx|, |dy|).
std::int64_t StepAt(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, std::int64_t PX,
                    std::int64_t PY) {
  const std::int64_t DX = std::llabs(X1 - X0), DY = std::llabs(Y1 - Y0);
  const std::int64_t SX = X1 >= X0 ? 1 : -1, SY = Y1 >= Y0 ? 1 : -1, N = std::max(DX, DY);
  if (N == 0) return -1;
  const bool XMajor = DX >= DY;
  const std::int64_t I = XMajor ? (PX - X0) * SX : (PY - Y0) * SY;
  if (I < 0 || I >= N) return -1;
  const std::int64_t Minor = static_cast<std::int64_t>((2 * Wide{I} * (XMajor ? DY : DX) + N) / (2 * Wide{N}));
  return Minor == (XMajor ? (PY - Y0) * SY : (PX - X0) * SX) ? I : -1;
}

// A one-pixel segment drawn with Phase pixels of the pattern already used: the pen colour
// where the pattern is on, the gap colour (when gaps are filled) where it is off.
struct StyledSegment {
  std::int64_t X0, Y0, X1, Y1;
  int Phase;
};
std::uint32_t ApplySegments(const std::vector<StyledSegment>& Segments, TPenStyle Style, TPenMode Mode,
                            std::uint32_t Pen, bool FillGaps, std::uint32_t Gap, int X, int Y, std::uint32_t D) {
  const Pattern P = PatternOf(Style);
  for (const StyledSegment& S : Segments) {
    const std::int64_t I = StepAt(S.X0, S.Y0, S.X1, S.Y1, X, Y);
    if (I < 0) continue;
    if ((P.On >> ((S.Phase + I) % P.Length)) & 1)
      D = detail::Combine(Mode, Pen, D);
    else if (FillGaps)
      D = detail::Combine(Mode, Gap, D);
  }
  return D;
}

int Advance(int Phase, std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, TPenStyle Style) {
  return static_cast<int>((Phase + std::max(std::llabs(X1 - X0), std::llabs(Y1 - Y0))) % PatternOf(Style).Length);
}

std::uint32_t Brushed(TBrushStyle Style, TPenMode Mode, std::uint32_t Color, int X, int Y, std::uint32_t D) {
  if (Style == bsClear || !detail::HatchBit(Style, X, Y)) return D;
  return detail::Combine(Mode, Color, D);
}

// Pixel (X, Y) lies in the ellipse inscribed in [L, R) x [T, B): its centre satisfies
// v²·W² <= H²·(W² − u²), evaluated without overflow for boxes up to 2^32 wide and high.
bool InEllipse(std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B, std::int64_t X, std::int64_t Y) {
  using U128 = unsigned __int128;
  if (L >= R || T >= B || X < L || X >= R || Y < T || Y >= B) return false;
  const U128 W = static_cast<U128>(R - L), H = static_cast<U128>(B - T);
  const U128 U = static_cast<U128>(std::llabs(2 * X + 1 - (L + R))), V = static_cast<U128>(std::llabs(2 * Y + 1 - (T + B)));
  return U <= W && V * V * W * W <= H * H * (W * W - U * U);
}

// A coordinate near one of the places where the arithmetic changes: inside a small bitmap,
// around ±2^15 and ±2^30, and at the int limits.
int CoordNear(std::mt19937_64& Rng, int Size) {
  static const std::int64_t Bases[] = {1 << 15, (1 << 15) - 1, 1 << 30, INT32_MAX};
  if (Rng() % 2) return static_cast<int>(Rng() % (Size + 12)) - 6;
  const std::int64_t V = (Rng() % 2 ? 1 : -1) * Bases[Rng() % std::size(Bases)] + static_cast<int>(Rng() % 7) - 3;
  return static_cast<int>(std::clamp<std::int64_t>(V, INT32_MIN, INT32_MAX));
}

TColor AnyColor(std::mt19937_64& Rng) { return static_cast<TColor>(Rng() & 0xFFFFFF); }

// The pixel as drawn, for places a rule leaves open.
std::uint32_t Bmp(const Scene& S, int X, int Y) { return S.Bmp.ScanLine(Y)[X] & White; }

// A rectangle or ellipse about to be drawn on a scene: random pen and brush set on the
// canvas, and the box in device coordinates with the ring the pen covers.
struct Shape {
  TPenMode Mode;
  TPenStyle Style;
  int PenWidth;
  TBrushStyle BrushStyle;
  std::uint32_t Pen, Brush;
  int Width;          // of the outline: 0 for a clear pen
  std::int64_t Grow;  // how far a wide pen reaches outside the box
  std::int64_t L, T, R, B;
  std::string Name;

  Shape(std::mt19937_64& Rng, Scene& S, const char* Kind, std::span<const TPenStyle> Styles, int X1, int Y1, int X2,
        int Y2)
      : Mode(static_cast<TPenMode>(Rng() % 16)), Style(Styles[Rng() % Styles.size()]),
        PenWidth(Rng() % 3 == 0 ? 2 + static_cast<int>(Rng() % 4) : 1), BrushStyle(static_cast<TBrushStyle>(Rng() % 8)) {
    TCanvas& C = S.Canvas();
    C.Pen().SetMode(Mode);
    C.Pen().SetStyle(Style);
    C.Pen().SetWidth(PenWidth);
    C.Pen().SetColor(AnyColor(Rng));
    C.Brush().SetColor(AnyColor(Rng));
    C.Brush().SetStyle(BrushStyle);
    Pen = ColorToPixel(C.Pen().Color());
    Brush = ColorToPixel(C.Brush().Color());
    Width = Style == psClear ? 0 : PenWidth;
    Grow = Width > 1 && Style != psInsideFrame ? (Width - 1) / 2 : 0;
    L = std::int64_t{std::min(X1, X2)} + S.Origin.X, R = std::int64_t{std::max(X1, X2)} + S.Origin.X;
    T = std::int64_t{std::min(Y1, Y2)} + S.Origin.Y, B = std::int64_t{std::max(Y1, Y2)} + S.Origin.Y;
    std::ostringstream N;
    N << Kind << " (" << X1 << "," << Y1 << ")-(" << X2 << "," << Y2 << ") mode " << int(Mode) << " style "
      << int(Style) << " width " << PenWidth << " brush " << int(BrushStyle);
    Name = N.str();
  }
};

// Lines: rows, columns, diagonals and slants, on clip edges and from far away, as the second
// segment of a path (so patterns continue), in every mode and style, gaps filled or not.
TEST(CanvasModeReference, LinesStepLikeBresenhamInEveryModeAndStyle) {
  std::mt19937_64 Rng(7);
  const TPenStyle Styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame};
  for (int N = 0; N < 30000; ++N) {
    Scene S(Rng, 24, 20, static_cast<std::uint32_t>(N));
    TCanvas& C = S.Canvas();
    int X0 = CoordNear(Rng, S.W), Y0 = CoordNear(Rng, S.H), X1 = CoordNear(Rng, S.W), Y1 = CoordNear(Rng, S.H);
    switch (Rng() % 5) {
      case 0: Y1 = Y0; break;
      case 1: X1 = X0; break;
      case 2:  // along the left clip edge
        X0 = X1 = static_cast<int>(S.DeviceL - S.Origin.X);
        Y0 = static_cast<int>(Rng() % (S.H + 2)) - 1 - S.Origin.Y;
        break;
      case 3: {  // a diagonal of a few pixels, anywhere
        const int D = static_cast<int>(Rng() % 40) - 20;
        X1 = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{X0} + D, INT32_MIN, INT32_MAX));
        Y1 = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{Y0} + (Rng() % 2 ? D : -D), INT32_MIN, INT32_MAX));
        break;
      }
      default: break;
    }
    const int X2 = static_cast<int>(Rng() % (S.W + 10)) - 5, Y2 = static_cast<int>(Rng() % (S.H + 10)) - 5;
    const bool TwoSegments = Rng() % 2;
    const auto Mode = static_cast<TPenMode>(Rng() % 16);
    const TPenStyle Style = Styles[Rng() % std::size(Styles)];
    const bool FillGaps = Rng() % 2;
    C.Pen().SetMode(Mode);
    C.Pen().SetStyle(Style);
    C.Pen().SetColor(AnyColor(Rng));
    C.Brush().SetColor(AnyColor(Rng));
    C.Brush().SetStyle(FillGaps ? bsSolid : bsClear);
    C.MoveTo(X0, Y0);
    C.LineTo(X1, Y1);
    if (TwoSegments) C.LineTo(X2, Y2);

    const std::int64_t OX = S.Origin.X, OY = S.Origin.Y;
    std::vector<StyledSegment> Segments{{X0 + OX, Y0 + OY, X1 + OX, Y1 + OY, 0}};
    if (TwoSegments)
      Segments.push_back({X1 + OX, Y1 + OY, X2 + OX, Y2 + OY, Advance(0, X0, Y0, X1, Y1, Style)});
    const std::uint32_t Pen = ColorToPixel(C.Pen().Color()), Gap = ColorToPixel(C.Brush().Color());
    std::ostringstream Figure;
    Figure << "line (" << X0 << "," << Y0 << ")-(" << X1 << "," << Y1 << ")" << (TwoSegments ? "-(" : "") << X2 << ","
           << Y2 << " mode " << int(Mode) << " style " << int(Style) << " gaps " << FillGaps;
    ASSERT_TRUE(S.Matches(
        [&](int X, int Y, std::uint32_t D) {
          return S.Visible(X, Y) ? ApplySegments(Segments, Style, Mode, Pen, FillGaps, Gap, X, Y, D) : D;
        },
        Figure.str()));
  }
}

// Wide pens: the pixels whose point lies within half the width of the segment (moved half a
// pixel right and down for even widths), in every mode, from near and from far away. Pixels
// within a few millionths of a pixel of the band's edge are left to rounding.
TEST(CanvasModeReference, WideLinesCoverTheRoundCappedBand) {
  std::mt19937_64 Rng(23);
  for (int N = 0; N < 12000; ++N) {
    Scene S(Rng, 30, 26, static_cast<std::uint32_t>(N));
    TCanvas& C = S.Canvas();
    int X0 = CoordNear(Rng, S.W), Y0 = CoordNear(Rng, S.H), X1 = CoordNear(Rng, S.W), Y1 = CoordNear(Rng, S.H);
    if (Rng() % 4 == 0) X1 = X0;
    if (Rng() % 4 == 0) Y1 = Y0;
    const int Width = 2 + static_cast<int>(Rng() % 7);
    const auto Mode = static_cast<TPenMode>(Rng() % 16);
    C.Pen().SetWidth(Width);
    C.Pen().SetMode(Mode);
    C.Pen().SetStyle(static_cast<TPenStyle>(Rng() % 5));  // patterns apply to one-pixel pens only
    C.Pen().SetColor(AnyColor(Rng));
    C.MoveTo(X0, Y0);
    C.LineTo(X1, Y1);
    const std::uint32_t Pen = ColorToPixel(C.Pen().Color());
    const long double Shift = Width % 2 == 0 ? 0.5L : 0, Radius = Width / 2.0L;
    const long double AX = static_cast<long double>(X0) + S.Origin.X + Shift, AY = static_cast<long double>(Y0) + S.Origin.Y + Shift;
    const long double DX = X1 - static_cast<long double>(X0), DY = Y1 - static_cast<long double>(Y0);
    const long double Length2 = DX * DX + DY * DY;
    std::ostringstream Figure;
    Figure << "line (" << X0 << "," << Y0 << ")-(" << X1 << "," << Y1 << ") width " << Width << " mode " << int(Mode);
    ASSERT_TRUE(S.Matches(
        [&](int X, int Y, std::uint32_t D) {
          const long double T = Length2 > 0 ? std::clamp<long double>(((X - AX) * DX + (Y - AY) * DY) / Length2, 0, 1) : 0;
          const long double PX = AX + T * DX - X, PY = AY + T * DY - Y, Distance2 = PX * PX + PY * PY;
          if (std::fabs(Distance2 - Radius * Radius) < 1e-5L) return Bmp(S, X, Y);
          return S.Visible(X, Y) && Distance2 < Radius * Radius ? detail::Combine(Mode, Pen, D) : D;
        },
        Figure.str()));
  }
}

// Rectangles: ring of the pen width (grown outwards by (width − 1) / 2 unless inside-frame),
// a patterned one-pixel outline running once round the box, the brush inside.
TEST(CanvasModeReference, RectanglesInEveryModeStyleAndBrush) {
  std::mt19937_64 Rng(19);
  for (int N = 0; N < 20000; ++N) {
    Scene S(Rng, 30, 26, static_cast<std::uint32_t>(N));
    TCanvas& C = S.Canvas();
    int X1 = static_cast<int>(Rng() % (S.W + 10)) - 5, Y1 = static_cast<int>(Rng() % (S.H + 10)) - 5;
    const int X2 = X1 + static_cast<int>(Rng() % 30) - 15;
    int Y2 = Y1 + static_cast<int>(Rng() % 30) - 15;
    if (Rng() % 5 == 0) X1 = INT32_MIN + static_cast<int>(Rng() % 3);
    if (Rng() % 5 == 0) Y2 = INT32_MAX - static_cast<int>(Rng() % 3);
    static const TPenStyle Styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame};
    const Shape F(Rng, S, "rectangle", Styles, X1, Y1, X2, Y2);
    C.Rectangle(X1, Y1, X2, Y2);

    const std::int64_t L = F.L, T = F.T, R = F.R, B = F.B, Grow = F.Grow;
    const TPenStyle Style = F.Style;
    const TPenMode Mode = F.Mode;
    const bool Styled = Patterned(Style) && F.PenWidth == 1;
    const int Ring = Styled ? 1 : F.Width;
    std::vector<StyledSegment> Outline;
    if (Styled) {
      const std::int64_t P[5][2] = {{L, T}, {R - 1, T}, {R - 1, B - 1}, {L, B - 1}, {L, T}};
      int Phase = 0;
      for (int K = 0; K < 4; ++K) {
        Outline.push_back({P[K][0], P[K][1], P[K + 1][0], P[K + 1][1], Phase});
        Phase = Advance(Phase, P[K][0], P[K][1], P[K + 1][0], P[K + 1][1], Style);
      }
    }
    ASSERT_TRUE(S.Matches(
        [&](int X, int Y, std::uint32_t D) {
          if (!S.Visible(X, Y) || L >= R || T >= B) return D;
          if (X >= L - Grow && X < R + Grow && Y >= T - Grow && Y < B + Grow) {
            if (X >= L - Grow + Ring && X < R + Grow - Ring && Y >= T - Grow + Ring && Y < B + Grow - Ring)
              D = Brushed(F.BrushStyle, Mode, F.Brush, X, Y, D);
            else if (!Styled)
              D = detail::Combine(Mode, F.Pen, D);
          }
          return ApplySegments(Outline, Style, Mode, F.Pen, F.BrushStyle == bsSolid, F.Brush, X, Y, D);
        },
        F.Name));
  }
}

// Ellipses: a one-pixel outline is the pixels inside with a neighbour outside, a wider one
// the pixels between the box grown by (width − 1) / 2 and that box shrunk by the width; the
// brush fills the rest. Boxes of 0, 1 and 2 pixels, reversed corners, boxes around the 2^15
// border of the fast row computation, and boxes wider or higher than any int.
TEST(CanvasModeReference, EllipsesInEveryModePenAndBrush) {
  std::mt19937_64 Rng(9);
  const std::int64_t Large[] = {1 << 15, (1 << 15) + 1, (1 << 15) - 1, 1 << 16, 1 << 20, (1ll << 31) - 2};
  for (int N = 0; N < 24000; ++N) {
    Scene S(Rng, 30, 26, static_cast<std::uint32_t>(N));
    TCanvas& C = S.Canvas();
    int X1, Y1, X2, Y2;
    const int Kind = static_cast<int>(Rng() % 5);
    if (Kind < 2) {  // tiny or small boxes near the bitmap
      X1 = static_cast<int>(Rng() % (S.W + 10)) - 5;
      Y1 = static_cast<int>(Rng() % (S.H + 10)) - 5;
      const int Spread = Kind == 0 ? 3 : 18;
      X2 = X1 + static_cast<int>(Rng() % (2 * Spread + 1)) - Spread;
      Y2 = Y1 + static_cast<int>(Rng() % (2 * Spread + 1)) - Spread;
    } else if (Kind < 4) {  // a large box of which a corner, an edge or a tip shows
      const std::int64_t A = Kind == 2 ? Large[Rng() % 6] : 1 + static_cast<std::int64_t>(Rng() % 40);
      const std::int64_t B = Large[Rng() % 6];
      const bool Tall = Rng() % 2;
      const std::int64_t BW = Tall ? A : B, BH = Tall ? B : A;
      const std::int64_t L = -static_cast<std::int64_t>(Rng() % BW) + static_cast<int>(Rng() % S.W);
      const std::int64_t T = -static_cast<std::int64_t>(Rng() % BH) + static_cast<int>(Rng() % S.H);
      const auto Int = [](std::int64_t V) { return static_cast<int>(std::clamp<std::int64_t>(V, INT32_MIN, INT32_MAX)); };
      X1 = Int(L), Y1 = Int(T), X2 = Int(L + BW), Y2 = Int(T + BH);
      if (Rng() % 2) std::swap(X1, X2);
    } else {  // from one int limit to the other on one axis, a thin or a huge box on the other
      const std::int64_t Thin = Rng() % 2 ? 1 + static_cast<std::int64_t>(Rng() % 2000) : INT32_MAX - 1500;
      const std::int64_t At = static_cast<std::int64_t>(Rng() % (S.W + 4)) - 2 - (Rng() % 2 ? Thin : 0);
      const int Lo = INT32_MIN + static_cast<int>(Rng() % 3), Hi = INT32_MAX - static_cast<int>(Rng() % 3);
      const int Near = static_cast<int>(std::clamp<std::int64_t>(At, INT32_MIN, INT32_MAX));
      const int Far = static_cast<int>(std::clamp<std::int64_t>(At + Thin, INT32_MIN, INT32_MAX));
      if (Rng() % 2)
        X1 = Lo, X2 = Hi, Y1 = Near, Y2 = Far;
      else
        Y1 = Lo, Y2 = Hi, X1 = Near, X2 = Far;
    }
    static const TPenStyle Styles[] = {psSolid, psDash, psClear, psInsideFrame};
    const Shape F(Rng, S, "ellipse", Styles, X1, Y1, X2, Y2);
    C.Ellipse(X1, Y1, X2, Y2);

    const std::int64_t L = F.L, T = F.T, R = F.R, B = F.B, Grow = F.Grow;
    const int Width = F.Width;
    const std::int64_t OL = L - Grow, OT = T - Grow, OR = R + Grow, OB = B + Grow;
    if (OR - OL > (1ll << 32) - 1 || OB - OT > (1ll << 32) - 1) continue;  // beyond the reference's range
    const auto In = [&](std::int64_t X, std::int64_t Y) { return L < R && T < B && InEllipse(OL, OT, OR, OB, X, Y); };
    ASSERT_TRUE(S.Matches(
        [&](int X, int Y, std::uint32_t D) {
          if (!S.Visible(X, Y) || !In(X, Y)) return D;
          bool Fill = true;
          if (Width == 1)
            Fill = In(X - 1, Y) && In(X + 1, Y) && In(X, Y - 1) && In(X, Y + 1);
          else if (Width > 1)
            Fill = InEllipse(OL + Width, OT + Width, OR - Width, OB - Width, X, Y);
          return Fill ? Brushed(F.BrushStyle, F.Mode, F.Brush, X, Y, D) : detail::Combine(F.Mode, F.Pen, D);
        },
        F.Name));
  }
}

// Pixel x of row y is filled when an odd number of the edges crossing the row (lower end
// included, upper end not) cross at or left of it, rounded up; in exact integers.
bool InPolygon(const std::vector<TPoint>& P, TPoint Origin, int X, int Y) {
  int Count = 0;
  for (std::size_t I = 0; I < P.size(); ++I) {
    const TPoint& Q0 = P[I];
    const TPoint& Q1 = P[(I + 1) % P.size()];
    std::int64_t AX = std::int64_t{Q0.X} + Origin.X, AY = std::int64_t{Q0.Y} + Origin.Y;
    std::int64_t BX = std::int64_t{Q1.X} + Origin.X, BY = std::int64_t{Q1.Y} + Origin.Y;
    if (AY == BY) continue;
    if (AY > BY) std::swap(AX, BX), std::swap(AY, BY);
    if (Y < AY || Y >= BY) continue;
    // ceil(AX + (Y − AY)·(BX − AX) / (BY − AY)) <= X  <=>  (Y − AY)·(BX − AX) <= (X − AX)·(BY − AY)
    Count += Wide{Y - AY} * (BX - AX) <= Wide{X - AX} * (BY - AY);
  }
  return Count % 2 == 1;
}

// The coordinate as far beyond B as A lies before it, kept to the int range.
int Beyond(int A, int B) {
  return static_cast<int>(std::clamp<std::int64_t>(2 * std::int64_t{B} - A, INT32_MIN, INT32_MAX));
}

// One polygon fill on a fresh scene; an empty string when every pixel follows the rule.
std::string PolygonFillMismatch(std::mt19937_64& Rng, std::uint32_t Seed) {
  Scene S(Rng, 30, 26, Seed);
  TCanvas& C = S.Canvas();
  // Around the border of the figures kept on the stack (eight corners), and fewer than three.
  const std::size_t Sizes[] = {1, 2, 3, 4, 7, 8, 9, 10, 16, 40};
  std::vector<TPoint> P(Sizes[Rng() % std::size(Sizes)]);
  for (std::size_t I = 0; I < P.size(); ++I) {
    const int Kind = static_cast<int>(Rng() % 8);
    if (I > 0 && Kind == 0)
      P[I] = P[I - 1];  // a repeated corner
    else if (I > 1 && Kind == 1)
      P[I] = {Beyond(P[I - 2].X, P[I - 1].X), Beyond(P[I - 2].Y, P[I - 1].Y)};  // collinear with the last two
    else if (Kind == 2)
      P[I] = {(Rng() % 2 ? 1 : -1) * (1 << 15) + static_cast<int>(Rng() % 5), static_cast<int>(Rng() % (S.H + 8)) - 4};
    else if (Kind == 3)
      P[I] = {CoordNear(Rng, S.W), CoordNear(Rng, S.H)};
    else
      P[I] = {static_cast<int>(Rng() % (S.W + 10)) - 5, static_cast<int>(Rng() % (S.H + 10)) - 5};
  }
  const auto Mode = static_cast<TPenMode>(Rng() % 16);
  const auto BrushStyle = static_cast<TBrushStyle>(Rng() % 8);
  C.Pen().SetStyle(psClear);
  C.Pen().SetMode(Mode);
  C.Brush().SetColor(AnyColor(Rng));
  C.Brush().SetStyle(BrushStyle);
  C.Polygon(P);
  const std::uint32_t Brush = ColorToPixel(C.Brush().Color());
  std::ostringstream Figure;
  Figure << "polygon of " << P.size() << " corners";
  for (const TPoint& Q : P) Figure << " " << Q.X << "," << Q.Y;
  Figure << " mode " << int(Mode) << " brush " << int(BrushStyle);
  const ::testing::AssertionResult R = S.Matches(
      [&](int X, int Y, std::uint32_t D) {
        return S.Visible(X, Y) && P.size() >= 3 && InPolygon(P, S.Origin, X, Y) ? Brushed(BrushStyle, Mode, Brush, X, Y, D)
                                                                              : D;
      },
      Figure.str());
  return R ? std::string() : R.message();
}

TEST(CanvasModeReference, PolygonFillsInEveryModeAndBrush) {
  std::mt19937_64 Rng(13);
  for (std::uint32_t N = 0; N < 20000; ++N) {
    const std::string Mismatch = PolygonFillMismatch(Rng, N);
    ASSERT_TRUE(Mismatch.empty()) << Mismatch;
  }
}

// Edges from corners far off the bitmap that cross rows exactly at whole pixels: the fill
// starts at that pixel, not one early or late, whatever the distance to the corners.
TEST(CanvasModeReference, FarCornersCrossRowsAtExactPixels) {
  for (std::int64_t Reach = 1000; Reach < 700000000; Reach = Reach * 3 + 7)
    for (int Slope = 1; Slope <= 5; ++Slope)
      for (int Through = -3; Through <= 3; ++Through) {
        // The left edge runs through (Slope·(y − Through), y) for every row y.
        const std::int64_t Low = -Reach, High = Reach + 1;
        if (Slope * (High - Through) > INT32_MAX || Slope * (Low - Through) - 5 < INT32_MIN) continue;
        const std::vector<TPoint> P = {{static_cast<int>(Slope * (Low - Through)), static_cast<int>(Low)},
                                       {static_cast<int>(Slope * (High - Through)), static_cast<int>(High)},
                                       {static_cast<int>(Slope * (Low - Through)) - 5, static_cast<int>(High)}};
        TBitmap Bmp(48, 24);
        TCanvas& C = Bmp.Canvas();
        C.Pen().SetStyle(psClear);
        C.Brush().SetColor(clRed);
        C.Polygon(P);
        for (int Y = 0; Y < 24; ++Y)
          for (int X = 0; X < 48; ++X)
            ASSERT_EQ((Bmp.ScanLine(Y)[X] & White) == 0xFF0000, InPolygon(P, {0, 0}, X, Y))
                << "reach " << Reach << ", slope " << Slope << " through row " << Through << ": pixel " << X << "," << Y;
      }
}

// Large polygons keep their edges in buffers of the drawing thread: two threads filling at
// once each get their own figures right.
TEST(CanvasModeReference, PolygonFillsOnTwoThreadsAtOnce) {
  std::string Mismatch[2];
  const auto Run = [&](int K) {
    std::mt19937_64 Rng(21 + K);
    for (std::uint32_t N = 0; N < 6000 && Mismatch[K].empty(); ++N) Mismatch[K] = PolygonFillMismatch(Rng, N);
  };
  std::thread A(Run, 0), B(Run, 1);
  A.join();
  B.join();
  EXPECT_TRUE(Mismatch[0].empty()) << Mismatch[0];
  EXPECT_TRUE(Mismatch[1].empty()) << Mismatch[1];
}

// Figures, fills and image copies on the left and the right half of one bitmap through two
// canvases, drawn on two threads at once, leave what the same canvases leave one after the
// other.
void DrawHalf(TCanvas& C, std::uint64_t Seed, const TBitmap& Image) {
  std::mt19937_64 Rng(Seed);
  for (int N = 0; N < 120; ++N) {
    std::vector<TPoint> P(3 + Rng() % 14);
    for (TPoint& Q : P) Q = {static_cast<int>(Rng() % 300) - 30, static_cast<int>(Rng() % 300) - 30};
    C.Brush().SetColor(AnyColor(Rng));
    C.Pen().SetColor(AnyColor(Rng));
    C.Pen().SetMode(static_cast<TPenMode>(Rng() % 16));
    C.Polygon(P);
    C.Ellipse(P[0].X, P[0].Y, P[1].X, P[1].Y);
    C.Rectangle(P[1].X, P[1].Y, P[2].X, P[2].Y);
    C.MoveTo(P[2].X, P[2].Y);
    C.LineTo(P[0].X, P[0].Y);
    if (N % 40 == 0) C.StretchDraw({P[0].X, P[0].Y, P[0].X + 200, P[0].Y + 190}, Image, true);
  }
}

TEST(CanvasModeReference, TwoCanvasesOnTwoThreadsDrawAsOneAfterTheOther) {
  TBitmap Image(600, 500);
  test::Noise(Image, 4);
  TBitmap OneByOne(240, 240), AtOnce(240, 240);
  const auto Halves = [](TCanvas& Left, TCanvas& Right) {
    Left.SetClipRect({0, 0, 120, 240});
    Right.SetClipRect({120, 0, 240, 240});
  };
  {
    TCanvas Right(&OneByOne);
    Halves(OneByOne.Canvas(), Right);
    DrawHalf(OneByOne.Canvas(), 1, Image);
    DrawHalf(Right, 2, Image);
  }
  {
    TCanvas Right(&AtOnce);
    Halves(AtOnce.Canvas(), Right);
    std::thread A([&] { DrawHalf(AtOnce.Canvas(), 1, Image); });
    std::thread B([&] { DrawHalf(Right, 2, Image); });
    A.join();
    B.join();
  }
  for (int Y = 0; Y < 240; ++Y)
    ASSERT_TRUE(std::equal(OneByOne.ScanLine(Y), OneByOne.ScanLine(Y) + 240, AtOnce.ScanLine(Y))) << "row " << Y;
}

// The canvas keeps its device clip between figures: after each way the bitmap under it can
// change, a figure reaches exactly the pixels a canvas made afresh on that bitmap reaches.
TEST(CanvasModeReference, ClipFollowsEveryChangeOfTheBitmap) {
  struct Change {
    const char* Name;
    std::function<void(TBitmap&, TBitmap& Other)> Apply;
  };
  const auto Bmp16x10 = [] {
    TBitmap B(16, 10);
    return B.SaveToMemory();
  };
  const Change Changes[] = {
      {"assigned a smaller bitmap", [](TBitmap& B, TBitmap&) { TBitmap S(5, 3); B.Assign(&S); }},
      {"assigned a larger bitmap", [](TBitmap& B, TBitmap&) { TBitmap S(14, 11); B.Assign(&S); }},
      {"swapped with another", [](TBitmap& B, TBitmap& O) { B.Swap(O); }},
      {"swapped back", [](TBitmap& B, TBitmap& O) { B.Swap(O); B.Swap(O); }},
      {"loaded from memory", [&](TBitmap& B, TBitmap&) { B.LoadFromMemory(Bmp16x10()); }},
      {"width set", [](TBitmap& B, TBitmap&) { B.SetWidth(3); }},
      {"height set", [](TBitmap& B, TBitmap&) { B.SetHeight(13); }},
      {"emptied and grown again", [](TBitmap& B, TBitmap&) { B.SetSize(0, 0); B.Canvas().FillRect({0, 0, 9, 9}); B.SetSize(11, 7); }},
      {"resized to the same size", [](TBitmap& B, TBitmap&) { B.SetSize(8, 6); }},
      {"zero width, some height", [](TBitmap& B, TBitmap&) { B.SetSize(0, 5); }},
  };
  struct State {
    const char* Name;
    TPoint Origin;
    bool HasClip;
    TRect Clip;
  };
  const State States[] = {
      {"plain", {0, 0}, false, {}},
      {"clip inside", {0, 0}, true, {1, 1, 6, 5}},
      {"clip beyond", {0, 0}, true, {-3, 2, 40, 40}},
      {"origin and clip", {3, -2}, true, {-1, 0, 9, 9}},
  };
  const auto Draw = [](TCanvas& C) {
    C.Brush().SetColor(clRed);
    C.FillRect({-20, -20, 40, 40});
    C.Pen().SetColor(clBlue);
    C.MoveTo(-20, 3);
    C.LineTo(40, 5);
    const TPoint P[] = {{-5, -5}, {20, 2}, {3, 20}};
    C.Brush().SetColor(clLime);
    C.Polygon(P);
    C.Ellipse(-3, -2, 9, 11);
    C.Rectangle(2, 1, 30, 4);
  };
  for (const Change& K : Changes)
    for (const State& St : States) {
      TBitmap Bmp(8, 6), Other(12, 9);
      TCanvas& C = Bmp.Canvas();
      C.SetOrigin(St.Origin);
      if (St.HasClip) C.SetClipRect(St.Clip);
      Draw(C);  // the canvas has worked out its clip for the old bitmap
      K.Apply(Bmp, Other);
      TBitmap Before;
      Before.Assign(&Bmp);
      Draw(C);
      TBitmap Got;
      Got.Assign(&Bmp);
      Bmp.Assign(&Before);
      TCanvas Fresh(&Bmp);
      Fresh.SetOrigin(St.Origin);
      if (St.HasClip) Fresh.SetClipRect(St.Clip);
      Draw(Fresh);
      EXPECT_EQ(C.ClipRect(), Fresh.ClipRect()) << K.Name << ", " << St.Name;
      EXPECT_EQ(test::Picture(Got), test::Picture(Bmp)) << K.Name << ", " << St.Name;
    }
}

// A second canvas on a bitmap that is resized through the bitmap's own canvas owner keeps
// to the new size.
TEST(CanvasModeReference, SecondCanvasFollowsAResizeThroughTheBitmap) {
  TBitmap Bmp(10, 10);
  TCanvas Second(&Bmp);
  Second.Brush().SetColor(clRed);
  Second.FillRect({0, 0, 10, 10});
  Bmp.SetSize(3, 2);
  Second.FillRect({-5, -5, 50, 50});
  Second.Pen().SetColor(clBlue);
  Second.MoveTo(0, 1);
  Second.LineTo(100, 1);
  EXPECT_EQ(Second.ClipRect(), (TRect{0, 0, 3, 2}));
  EXPECT_EQ(test::Picture(Bmp), (std::vector<std::string>{"rrr", "bbb"}));
}

}  // namespace
}  // namespace zyl
