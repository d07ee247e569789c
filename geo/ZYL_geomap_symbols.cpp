// The landmark symbols: crosses, squares, triangles, circles, arrows, boxed crosses and
// diamonds, outlined in the foreground colour and filled in the background colour.

#include "geo/ZYL_geomap_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zyl {

using geomap::RoundPixel;

namespace {

// Sizes and positions come from landmark files and hosts unchecked. Held within these
// bounds every corner X +- Size +- 1 fits an int; figures that large or that far away lie
// beyond any canvas either way.
constexpr int PositionLimit = 1 << 29;
constexpr int ExtentLimit = 1 << 28;

constexpr double Deg20 = 0.3490658503988659154;
constexpr double Third = 2.0943951023931954923;  // 2 pi / 3

// Sines and cosines of a direction and of the directions 120 degrees (triangle corners) and
// 20 degrees (arrow heads) either side of it.
struct TDirectionTrig {
  double Sin, Cos, SinPlusThird, CosPlusThird, SinMinusThird, CosMinusThird;
  double SinPlus20, CosPlus20, SinMinus20, CosMinus20;
};

TDirectionTrig ComputeTrig(int Direction) {
  const double a = Direction * 3.14159265358979323846 / 180;
  return {std::sin(a),         std::cos(a),         std::sin(a + Third), std::cos(a + Third),
          std::sin(a - Third), std::cos(a - Third), std::sin(a + Deg20), std::cos(a + Deg20),
          std::sin(a - Deg20), std::cos(a - Deg20)};
}

// Maps draw symbols by the ten thousand, nearly all at whole directions of one turn: their
// sines come from a table computed once, the very values the functions give.
TDirectionTrig Trig(int Direction) {
  static const std::vector<TDirectionTrig> Table = [] {
    std::vector<TDirectionTrig> T;
    for (int d = 0; d < 360; ++d) T.push_back(ComputeTrig(d));
    return T;
  }();
  return Direction >= 0 && Direction < 360 ? Table[static_cast<std::size_t>(Direction)] : ComputeTrig(Direction);
}

void Line(TCanvas& C, int X1, int Y1, int X2, int Y2) {
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

void Cross(TCanvas& C, int X, int Y, int s) {
  Line(C, X, Y - s, X, Y + s + 1);
  Line(C, X - s, Y, X + s + 1, Y);
}

void SquareOutline(TCanvas& C, int X, int Y, int s) {
  const TPoint P[] = {{X - s, Y - s}, {X - s, Y + s}, {X + s, Y + s}, {X + s, Y - s}, {X - s, Y - s}};
  C.Polyline(P);
}

// The outline in the fill colour, then a filled square inside it.
void OpaqueSquare(TCanvas& C, int X, int Y, int s, TColor FG, TColor BG) {
  C.Pen().SetColor(BG);
  SquareOutline(C, X, Y, s);
  C.Pen().SetColor(FG);
  C.Brush().SetColor(BG);
  C.Rectangle(X - s + 1, Y - s + 1, X + s, Y + s);
}

// A closed figure: outline only, or filled.
void Figure(TCanvas& C, std::span<const TPoint> P, bool Transparent) {
  if (Transparent) {
    C.Polyline(P);
    C.Polyline(std::array{P.back(), P.front()});
  } else {
    C.Polygon(P);
  }
}

}  // namespace

void DrawLandMarkSymbolOnCanvas(TCanvas& Canvas, int X, int Y, TLandMarkElement Element,
                                TColor ColorFG, TColor ColorBG, int Size, int Direction,
                                int Length, bool Transparent) {
  TCanvas& C = Canvas;
  X = std::clamp(X, -PositionLimit, PositionLimit);
  Y = std::clamp(Y, -PositionLimit, PositionLimit);
  const int s = std::clamp(Size, -ExtentLimit, ExtentLimit);
  Length = std::clamp(Length, -ExtentLimit, ExtentLimit);
  const TBrushStyle OldBrush = C.Brush().Style();
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Pen().SetColor(ColorFG);
  C.Brush().SetColor(ColorBG);
  C.Brush().SetStyle(Transparent ? bsClear : bsSolid);
  switch (Element) {
    case lmCross:
      if (!Transparent) {
        // A halo in the background colour keeps the cross readable on any map: the cross
        // drawn once at every neighbour position.
        if (s >= 0 && C.Pen().Width() == 1) {
          // Those nine crosses of one-pixel lines cover two three-pixel bars.
          C.FillRect({X - 1, Y - s - 1, X + 2, Y + s + 2});
          C.FillRect({X - s - 1, Y - 1, X + s + 2, Y + 2});
        } else {
          C.Pen().SetColor(ColorBG);
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) Cross(C, X + dx, Y + dy, s);
          C.Pen().SetColor(ColorFG);
        }
      }
      Cross(C, X, Y, s);
      break;
    case lmSquare:
      if (Transparent)
        SquareOutline(C, X, Y, s);
      else
        OpaqueSquare(C, X, Y, s, ColorFG, ColorBG);
      break;
    case lmTriangle: {
      const TDirectionTrig T = Trig(Direction);
      const TPoint P[] = {{RoundPixel(X + s * T.Sin), RoundPixel(Y - s * T.Cos)},
                          {RoundPixel(X + s * T.SinPlusThird), RoundPixel(Y - s * T.CosPlusThird)},
                          {RoundPixel(X + s * T.SinMinusThird), RoundPixel(Y - s * T.CosMinusThird)}};
      Figure(C, P, Transparent);
      break;
    }
    case lmCircle:
      C.Ellipse(X - s, Y - s, X + s, Y + s);
      break;
    case lmArrowFrom: {
      const TDirectionTrig R = Trig(Direction);
      const TPoint T{RoundPixel(X + Length * R.Sin), RoundPixel(Y - Length * R.Cos)};
      Line(C, X, Y, T.X, T.Y);
      const TPoint H1{T.X - RoundPixel(s * R.SinPlus20), T.Y + RoundPixel(s * R.CosPlus20)};
      const TPoint H2{T.X - RoundPixel(s * R.SinMinus20), T.Y + RoundPixel(s * R.CosMinus20)};
      if (Transparent) {
        Line(C, T.X, T.Y, H1.X, H1.Y);
        Line(C, T.X, T.Y, H2.X, H2.Y);
      } else {
        const TPoint P[] = {T, H1, H2};
        C.Polygon(P);
      }
      break;
    }
    case lmArrowTo: {
      const TDirectionTrig R = Trig(Direction);
      const TPoint T{RoundPixel(X + Length * R.Sin), RoundPixel(Y - Length * R.Cos)};
      Line(C, T.X, T.Y, X, Y);
      const TPoint H1{X + RoundPixel(s * R.SinPlus20), Y - RoundPixel(s * R.CosPlus20)};
      const TPoint H2{X + RoundPixel(s * R.SinMinus20), Y - RoundPixel(s * R.CosMinus20)};
      if (Transparent) {
        Line(C, X, Y, H1.X, H1.Y);
        Line(C, X, Y, H2.X, H2.Y);
      } else {
        const TPoint P[] = {TPoint{X, Y}, H1, H2};
        C.Polygon(P);
      }
      break;
    }
    case lmCrossBox:
      if (Transparent) {
        SquareOutline(C, X, Y, s);
        Line(C, X - s, Y - s, X + s, Y + s);
        Line(C, X - s, Y + s, X + s, Y - s);
      } else {
        OpaqueSquare(C, X, Y, s, ColorFG, ColorBG);
        C.Pen().SetColor(ColorFG);
        Line(C, X - s + 1, Y + s - 1, X + s, Y - s);
        Line(C, X + s - 1, Y + s - 1, X - s, Y - s);
      }
      break;
    case lmSpade:
      if (Transparent) {
        const TPoint P[] = {{X, Y - s}, {X + s, Y}, {X, Y + s}, {X - s, Y}, {X, Y - s}};
        C.Polyline(P);
      } else {
        const TPoint P[] = {{X + s, Y}, {X, Y + s}, {X - s, Y}, {X, Y - s}};
        C.Polygon(P);
      }
      break;
    case lmUserDef:
      break;
    default:
      Line(C, X - 4, Y, X + 5, Y);
      Line(C, X, Y - 4, X, Y + 5);
  }
  C.Brush().SetStyle(OldBrush);
}

}  // namespace zyl
