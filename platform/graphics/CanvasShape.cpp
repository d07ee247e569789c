// Shapes: rectangles, ellipses and polygons, outlined with the pen and filled with the brush.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zyl {

namespace {

using Wide = __int128;

struct Box {
  std::int64_t L, T, R, B;  // right and bottom exclusive
  bool Empty() const { return L >= R || T >= B; }
};

std::int64_t FloorDiv2(std::int64_t A) { return A >= 0 ? A / 2 : -((-A + 1) / 2); }
std::int64_t CeilDiv2(std::int64_t A) { return -FloorDiv2(-A); }

// Pixels of row Y inside the ellipse inscribed in box E: pixel centres (x + ½, y + ½) with
// ((x + ½ − cx)/a)² + ((y + ½ − cy)/b)² ≤ 1, where the box edges are the ellipse's
// tangents. In exact integers: u = 2x + 1 − (L + R), v = 2y + 1 − (T + B),
// u²·H² + v²·W² ≤ W²·H².
bool EllipseSpan(const Box& E, std::int64_t Y, std::int64_t& XL, std::int64_t& XR) {
  if (E.Empty() || Y < E.T || Y >= E.B) return false;
  const std::int64_t W = E.R - E.L, H = E.B - E.T, V = 2 * Y + 1 - (E.T + E.B);
  std::int64_t UMax;
  if (W <= (std::int64_t{1} << 15) && H <= (std::int64_t{1} << 15)) {
    // The largest u with u²·H² <= W²·(H² − v²), found without an integer division; every
    // product stays below 2^62.
    const std::int64_t H2 = H * H, N = W * W * (H2 - V * V);
    auto S = static_cast<std::int64_t>(static_cast<double>(W) * std::sqrt(static_cast<double>(H2 - V * V)) / H);
    while (S > 0 && S * S * H2 > N) --S;
    while ((S + 1) * (S + 1) * H2 <= N) ++S;
    UMax = S;
  } else if (W < (std::int64_t{1} << 31) && H < (std::int64_t{1} << 31)) {
    const Wide Q = Wide{W} * W * (Wide{H} * H - Wide{V} * V) / (Wide{H} * H);
    auto S = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(Q)));
    while (S > 0 && Wide{S} * S > Q) --S;
    while (Wide{S + 1} * (S + 1) <= Q) ++S;
    UMax = S;
  } else {  // boxes this large are far off the bitmap; long double is plenty there
    const long double Ratio = static_cast<long double>(V) / H;
    UMax = static_cast<std::int64_t>(std::floor(W * std::sqrt(std::max<long double>(0, 1 - Ratio * Ratio))));
  }
  const std::int64_t SX = E.L + E.R;
  XL = CeilDiv2(SX - 1 - UMax);
  XR = FloorDiv2(SX - 1 + UMax);
  return XL <= XR;
}

Box Normalized(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

}  // namespace

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  const Box Outline = Normalized(std::int64_t{X1} + FOrigin.X, std::int64_t{Y1} + FOrigin.Y,
                                 std::int64_t{X2} + FOrigin.X, std::int64_t{Y2} + FOrigin.Y);
  if (Outline.Empty()) return;
  const Clip C = DeviceClip();
  const TPenStyle PenStyle = FPen.Style();
  const bool PenOn = PenStyle != psClear;
  const bool Styled = PenOn && PenStyle != psSolid && PenStyle != psInsideFrame && FPen.Width() == 1;
  const int Width = PenOn ? FPen.Width() : 0;
  Box Outer = Outline;
  if (Width > 1 && PenStyle != psInsideFrame) {
    const std::int64_t D = (Width - 1) / 2;
    Outer = {Outline.L - D, Outline.T - D, Outline.R + D, Outline.B + D};
  }
  const int Ring = Styled ? 1 : Width;
  const Box Inner{Outer.L + Ring, Outer.T + Ring, Outer.R - Ring, Outer.B - Ring};
  const std::uint32_t PenColor = ColorToPixel(FPen.Color()), BrushColor = ColorToPixel(FBrush.Color());
  const TPenMode Mode = FPen.Mode();
  const TBrushStyle BrushStyle = FBrush.Style();
  const std::int64_t Top = std::max<std::int64_t>(Outer.T, C.Top), Bottom = std::min<std::int64_t>(Outer.B, C.Bottom);
  const auto Span = [&](std::uint32_t* Row, std::int64_t Y, std::int64_t A, std::int64_t B, bool Pen) {
    A = std::max<std::int64_t>(A, C.Left);
    B = std::min<std::int64_t>(B, C.Right);
    if (A >= B) return;
    if (Pen) {
      if (!Styled) detail::FillSpan(Row + A, B - A, PenColor, Mode);
    } else if (BrushStyle != bsClear) {
      detail::FillBrushSpan(Row, static_cast<int>(Y), A, B - A, BrushColor, BrushStyle, Mode);
    }
  };
  for (std::int64_t Y = Top; Y < Bottom; ++Y) {
    std::uint32_t* Row = FTarget->Row(Y);  // Y lies within the clip
    if (Y < Inner.T || Y >= Inner.B || Inner.L >= Inner.R) {
      Span(Row, Y, Outer.L, Outer.R, Ring > 0);
    } else {
      Span(Row, Y, Outer.L, Inner.L, true);
      Span(Row, Y, Inner.L, Inner.R, false);
      Span(Row, Y, Inner.R, Outer.R, true);
    }
  }
  if (Styled) {
    // A patterned outline runs once around the box, so the pattern flows round corners.
    FPatternPhase = 0;
    const std::int64_t L = Outline.L, T = Outline.T, R = Outline.R - 1, B = Outline.B - 1;
    StyledLine(L, T, R, T);
    StyledLine(R, T, R, B);
    StyledLine(R, B, L, B);
    StyledLine(L, B, L, T);
  }
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  const Box Outline = Normalized(std::int64_t{X1} + FOrigin.X, std::int64_t{Y1} + FOrigin.Y,
                                 std::int64_t{X2} + FOrigin.X, std::int64_t{Y2} + FOrigin.Y);
  if (Outline.Empty()) return;
  const Clip C = DeviceClip();
  const bool PenOn = FPen.Style() != psClear;
  const int Width = PenOn ? FPen.Width() : 0;
  Box Outer = Outline;
  if (Width > 1 && FPen.Style() != psInsideFrame) {
    const std::int64_t D = (Width - 1) / 2;
    Outer = {Outline.L - D, Outline.T - D, Outline.R + D, Outline.B + D};
  }
  const Box Inner{Outer.L + Width, Outer.T + Width, Outer.R - Width, Outer.B - Width};
  const std::uint32_t PenColor = ColorToPixel(FPen.Color()), BrushColor = ColorToPixel(FBrush.Color());
  const TPenMode Mode = FPen.Mode();
  const TBrushStyle BrushStyle = FBrush.Style();
  const std::int64_t Top = std::max<std::int64_t>(Outer.T, C.Top), Bottom = std::min<std::int64_t>(Outer.B, C.Bottom);
  const auto Span = [&](std::uint32_t* Row, std::int64_t Y, std::int64_t A, std::int64_t B, bool Pen) {
    // [A, B] inclusive
    A = std::max<std::int64_t>(A, C.Left);
    B = std::min<std::int64_t>(B, C.Right - 1);
    if (A > B) return;
    if (Pen)
      detail::FillSpan(Row + A, B - A + 1, PenColor, Mode);
    else if (BrushStyle != bsClear)
      detail::FillBrushSpan(Row, static_cast<int>(Y), A, B - A + 1, BrushColor, BrushStyle, Mode);
  };
  // Each row needs its neighbours' spans too (for a one-pixel outline): computed once and
  // passed along, an empty span (A > B) for a row outside the ellipse.
  const auto SpanOf = [&](std::int64_t Y, std::int64_t& L, std::int64_t& R) {
    if (!EllipseSpan(Outer, Y, L, R)) {
      L = 0;
      R = -1;
    }
  };
  std::int64_t UpA, UpB, A, B, DownA, DownB;
  SpanOf(Top - 1, UpA, UpB);
  SpanOf(Top, A, B);
  for (std::int64_t Y = Top; Y < Bottom; ++Y, UpA = A, UpB = B, A = DownA, B = DownB) {
    SpanOf(Y + 1, DownA, DownB);
    if (A > B) continue;
    std::uint32_t* Row = FTarget->Row(Y);  // Y lies within the clip
    // The fill: for a one-pixel outline the pixels whose four neighbours are inside too,
    // which leaves a closed, one-pixel ring; for a wide pen the inner ellipse.
    std::int64_t FA = 0, FB = -1;
    if (Width == 0) {
      FA = A;
      FB = B;
    } else if (Width == 1) {
      if (UpA <= UpB && DownA <= DownB) {
        FA = std::max({A + 1, UpA, DownA});
        FB = std::min({B - 1, UpB, DownB});
      }
    } else if (!EllipseSpan(Inner, Y, FA, FB)) {
      FA = 0;
      FB = -1;
    }
    if (FA > FB) {
      if (Width > 0) Span(Row, Y, A, B, true);
      continue;
    }
    if (Width > 0) Span(Row, Y, A, FA - 1, true);
    Span(Row, Y, FA, FB, false);
    if (Width > 0) Span(Row, Y, FB + 1, B, true);
  }
}

namespace {

// An edge of a polygon walked row by row in integers: the crossing of row y is
// X0 + ceil((y − Y0)·(X1 − X0) / (Y1 − Y0)), exactly, however far away the corners lie.
struct PolygonEdge {
  std::int64_t X0, Y0, Y1;    // upper end (X0, Y0); the edge crosses rows Y0..Y1-1
  std::int64_t DX, DY;        // X1 − X0, Y1 − Y0 > 0
  std::int64_t StepQ, StepR;  // once started: DX = StepQ·DY + StepR, 0 <= StepR < DY
  std::int64_t Q, R;          // at the current row y: (y − Y0)·DX = Q·DY − R, 0 <= R < DY

  PolygonEdge() = default;
  PolygonEdge(std::int64_t XA, std::int64_t YA, std::int64_t XB, std::int64_t YB) {  // YA != YB
    if (YA > YB) {
      std::swap(XA, XB);
      std::swap(YA, YB);
    }
    X0 = XA, Y0 = YA, Y1 = YB, DX = XB - XA, DY = YB - YA;
  }
  // Places the edge at row Y (Y0 <= Y < Y1). The divisions happen here, once per edge and
  // only for edges that reach the rows drawn; most start at their own upper end.
  void Start(std::int64_t Y) {
    if (DX >= -DY && DX < DY) {  // steep edges step by at most one column
      StepQ = DX < 0 ? -1 : 0;
      StepR = DX < 0 ? DX + DY : DX;
    } else {
      StepQ = DX / DY;
      StepR = DX % DY;
      if (StepR < 0) {
        StepR += DY;
        --StepQ;
      }
    }
    Q = R = 0;
    if (Y == Y0) return;
    const Wide Num = Wide{Y - Y0} * DX;
    Wide Quot = Num / DY;
    if (Num % DY != 0 && Num > 0) ++Quot;
    Q = static_cast<std::int64_t>(Quot);
    R = static_cast<std::int64_t>(Quot * DY - Num);
  }
  std::int64_t Crossing() const { return X0 + Q; }
  void NextRow() {
    Q += StepQ;
    R -= StepR;
    if (R < 0) {
      R += DY;
      ++Q;
    }
  }
};

}  // namespace

void TCanvas::FillSpans(std::span<const TPoint> Points) {
  const Clip C = DeviceClip();
  if (Points.size() < 3 || C.Left >= C.Right || C.Top >= C.Bottom) return;
  // Figures of a few corners (symbols, drawn by the ten thousand) keep their edges on the
  // stack and try each on every row; larger ones keep the list of edges crossing the row,
  // in buffers this thread reuses.
  constexpr std::size_t FewCorners = 8;
  const bool Few = Points.size() <= FewCorners;
  PolygonEdge FewEdges[FewCorners];
  std::size_t NumFew = 0;
  thread_local std::vector<PolygonEdge> ManyEdges;
  ManyEdges.clear();
  std::int64_t MinY = INT64_MAX, MaxY = INT64_MIN;
  for (std::size_t I = 0; I < Points.size(); ++I) {
    const TPoint& P = Points[I];
    const TPoint& Q = Points[(I + 1) % Points.size()];
    const std::int64_t X0 = std::int64_t{P.X} + FOrigin.X, Y0 = std::int64_t{P.Y} + FOrigin.Y;
    const std::int64_t X1 = std::int64_t{Q.X} + FOrigin.X, Y1 = std::int64_t{Q.Y} + FOrigin.Y;
    MinY = std::min(MinY, Y0);
    MaxY = std::max(MaxY, Y0);
    if (Y0 == Y1) continue;
    if (Few)
      FewEdges[NumFew++] = PolygonEdge(X0, Y0, X1, Y1);
    else
      ManyEdges.emplace_back(X0, Y0, X1, Y1);
  }
  // Vertices name pixels as line end points do, so the fill meets the outline exactly:
  // row y holds the pixels x with Left <= x < Right between crossings, for MinY <= y < MaxY.
  const std::int64_t Top = std::max<std::int64_t>(C.Top, MinY), Bottom = std::min<std::int64_t>(C.Bottom, MaxY);
  const std::uint32_t Color = ColorToPixel(FBrush.Color());
  const TBrushStyle Style = FBrush.Style();
  const TPenMode Mode = FPen.Mode();
  // Fills between the crossings Xs[0..N-1], given in increasing order.
  const auto FillRow = [&](std::int64_t Y, const std::int64_t* Xs, std::size_t N) {
    std::uint32_t* Row = FTarget->Row(Y);  // Y lies within the clip
    for (std::size_t I = 0; I + 1 < N; I += 2) {
      const std::int64_t A = std::max<std::int64_t>(Xs[I], C.Left), B = std::min<std::int64_t>(Xs[I + 1], C.Right);
      if (A < B) detail::FillBrushSpan(Row, static_cast<int>(Y), A, B - A, Color, Style, Mode);
    }
  };
  // The edges crossing row y are those with Y0 <= y < Y1.
  if (Few) {
    for (std::size_t I = 0; I < NumFew; ++I)
      if (FewEdges[I].Y1 > Top) FewEdges[I].Start(std::max(FewEdges[I].Y0, Top));
    std::int64_t Xs[FewCorners];
    for (std::int64_t Y = Top; Y < Bottom; ++Y) {
      std::size_t N = 0;
      for (std::size_t I = 0; I < NumFew; ++I) {
        PolygonEdge& E = FewEdges[I];
        if (E.Y0 <= Y && Y < E.Y1) {
          Xs[N++] = E.Crossing();
          E.NextRow();
        }
      }
      for (std::size_t I = 1; I < N; ++I)  // mostly two
        for (std::size_t K = I; K > 0 && Xs[K] < Xs[K - 1]; --K) std::swap(Xs[K], Xs[K - 1]);
      FillRow(Y, Xs, N);
    }
    return;
  }
  thread_local std::vector<PolygonEdge*> Active;
  thread_local std::vector<std::int64_t> Xs;
  Active.clear();
  std::sort(ManyEdges.begin(), ManyEdges.end(), [](const PolygonEdge& A, const PolygonEdge& B) { return A.Y0 < B.Y0; });
  std::size_t Next = 0;
  for (std::int64_t Y = Top; Y < Bottom; ++Y) {
    for (; Next < ManyEdges.size() && ManyEdges[Next].Y0 <= Y; ++Next) {
      PolygonEdge& E = ManyEdges[Next];
      if (E.Y1 <= Y) continue;
      E.Start(Y);
      Active.push_back(&E);
    }
    std::erase_if(Active, [&](const PolygonEdge* E) { return E->Y1 <= Y; });
    Xs.clear();
    for (PolygonEdge* E : Active) {
      Xs.push_back(E->Crossing());
      E->NextRow();
    }
    std::sort(Xs.begin(), Xs.end());
    FillRow(Y, Xs.data(), Xs.size());
  }
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  if (FBrush.Style() != bsClear) FillSpans(Points);
  FPatternPhase = 0;
  for (std::size_t I = 0; I < Points.size(); ++I) LineSegment(Points[I], Points[(I + 1) % Points.size()]);
}

}  // namespace zyl
