// Lines: Bresenham segments with exact clipping, pen patterns and wide pens.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zyl {

namespace {

using Wide = __int128;

// Pen patterns as bit masks over one period: bit i set = pixel i of the period is drawn.
struct Pattern {
  std::uint32_t On;
  int Length;
};

Pattern PatternOf(TPenStyle Style) {
  switch (Style) {
    case psDash: return {(1u << 18) - 1, 24};
    case psDot: return {0b111, 6};
    case psDashDot: return {((1u << 9) - 1) | (0b111u << 15), 24};
    case psDashDotDot: return {((1u << 9) - 1) | (0b111u << 12) | (0b111u << 18), 24};
    default: return {1, 1};
  }
}

Wide CeilDiv(Wide A, Wide B) {  // B > 0
  const Wide Q = A / B;
  return (A % B != 0 && A > 0) ? Q + 1 : Q;
}

// The pixels of a segment, clipped: steps I in [First, Last) of the N = max(|dx|, |dy|)
// steps from the start point, with the minor coordinate of step I being
// floor((2·I·dMinor + dMajor) / (2·dMajor)) (Bresenham, halves rounded away from the start).
struct SegmentWalk {
  std::int64_t N = 0, First = 0, Last = 0;
  std::int64_t Offset = 0;           // index of the first pixel in the bitmap buffer
  std::int64_t StepMajor = 0, StepMinor = 0;
  std::int64_t Error = 0, ErrorStep = 0, ErrorLimit = 0;

  SegmentWalk(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, int L, int T, int R, int B,
              std::int64_t Stride) {
    const std::int64_t DX = std::abs(X1 - X0), DY = std::abs(Y1 - Y0);
    const std::int64_t SX = X1 >= X0 ? 1 : -1, SY = Y1 >= Y0 ? 1 : -1;
    N = std::max(DX, DY);
    if (N == 0 || L >= R || T >= B) return;
    const bool XMajor = DX >= DY;
    const std::int64_t DMaj = XMajor ? DX : DY, DMin = XMajor ? DY : DX;
    const std::int64_t U0 = XMajor ? X0 : Y0, V0 = XMajor ? Y0 : X0;
    const std::int64_t SU = XMajor ? SX : SY, SV = XMajor ? SY : SX;
    First = 0;
    Last = N;
    const bool Inside = X0 >= L && X0 < R && Y0 >= T && Y0 < B && X1 >= L && X1 < R && Y1 >= T && Y1 < B;
    if (!Inside) {
      const std::int64_t UL = XMajor ? L : T, UR = XMajor ? R : B, VL = XMajor ? T : L, VR = XMajor ? B : R;
      // Major axis: the steps whose major coordinate lies in [UL, UR).
      Wide A = SU > 0 ? Wide{UL} - U0 : Wide{U0} - UR + 1;
      Wide Z = SU > 0 ? Wide{UR} - U0 : Wide{U0} - UL + 1;
      // Minor axis: the offsets in [Lo, Hi] keep the minor coordinate in [VL, VR).
      const Wide Lo = SV > 0 ? Wide{VL} - V0 : Wide{V0} - VR + 1;
      const Wide Hi = SV > 0 ? Wide{VR} - V0 - 1 : Wide{V0} - VL;
      if (DMin == 0) {
        if (Lo > 0 || Hi < 0) A = Z;
      } else {
        A = std::max(A, CeilDiv(2 * Lo * DMaj - DMaj, 2 * Wide{DMin}));
        Z = std::min(Z, CeilDiv(2 * (Hi + 1) * DMaj - DMaj, 2 * Wide{DMin}));
      }
      A = std::max<Wide>(A, 0);
      Z = std::min<Wide>(Z, N);
      if (A >= Z) {
        First = Last = 0;
        return;
      }
      First = static_cast<std::int64_t>(A);
      Last = static_cast<std::int64_t>(Z);
    }
    std::int64_t Off = 0;
    Error = DMaj;  // the start pixel: (2·0·dMinor + dMajor) / (2·dMajor) is 0, remainder dMajor
    if (First > 0) {
      const Wide Num = 2 * Wide{First} * DMin + DMaj;
      Off = static_cast<std::int64_t>(Num / (2 * Wide{DMaj}));
      Error = static_cast<std::int64_t>(Num % (2 * Wide{DMaj}));
    }
    ErrorStep = 2 * DMin;
    ErrorLimit = 2 * DMaj;
    const std::int64_t U = U0 + SU * First, V = V0 + SV * Off;
    const std::int64_t X = XMajor ? U : V, Y = XMajor ? V : U;
    Offset = Y * Stride + X;
    StepMajor = XMajor ? SX : SY * Stride;
    StepMinor = XMajor ? SY * Stride : SX;
  }

  template <class Fn>
  void Walk(Fn&& Visit) const {
    std::int64_t Off = Offset, E = Error;
    for (std::int64_t I = First; I < Last; ++I) {
      Visit(Off, I);
      Off += StepMajor;
      E += ErrorStep;
      if (E >= ErrorLimit) {
        E -= ErrorLimit;
        Off += StepMinor;
      }
    }
  }
};

}  // namespace

void TCanvas::MoveTo(int X, int Y) {
  FPenPos = {X, Y};
  FPatternPhase = 0;
}

void TCanvas::LineTo(int X, int Y) {
  LineSegment(FPenPos, {X, Y});
  FPenPos = {X, Y};
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  FPatternPhase = 0;
  for (std::size_t I = 1; I < Points.size(); ++I) LineSegment(Points[I - 1], Points[I]);
}

void TCanvas::LineSegment(TPoint From, TPoint To) {
  if (FPen.Style() == psClear) return;
  const std::int64_t X0 = std::int64_t{From.X} + FOrigin.X, Y0 = std::int64_t{From.Y} + FOrigin.Y;
  const std::int64_t X1 = std::int64_t{To.X} + FOrigin.X, Y1 = std::int64_t{To.Y} + FOrigin.Y;
  if (FPen.Width() > 1)
    WideLine(X0, Y0, X1, Y1, FPen.Width());
  else
    StyledLine(X0, Y0, X1, Y1);
}

void TCanvas::StyledLine(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1) {
  const Clip C = DeviceClip();
  std::uint32_t* Bits = FTarget->Bits();
  const SegmentWalk S(X0, Y0, X1, Y1, C.Left, C.Top, C.Right, C.Bottom, FTarget->Width());
  const std::uint32_t PenColor = ColorToPixel(FPen.Color());
  const TPenStyle Style = FPen.Style();
  if (Style == psSolid || Style == psInsideFrame) {
    if (!Bits) return;
    const std::int64_t Count = S.Last - S.First;
    if (S.ErrorStep == 0 && Count > 0) {
      // Along a row or a column (crosses, boxes, frames): no minor steps to track.
      if (S.StepMajor == 1 || S.StepMajor == -1) {
        detail::FillSpan(Bits + (S.StepMajor == 1 ? S.Offset : S.Offset - (Count - 1)), Count, PenColor, FPen.Mode());
      } else {
        detail::WithOp(FPen.Mode(), PenColor, [&](auto Op) {
          for (std::int64_t I = 0, Off = S.Offset; I < Count; ++I, Off += S.StepMajor) Op(Bits[Off]);
        });
      }
      return;
    }
    detail::WithOp(FPen.Mode(), PenColor, [&](auto Op) { S.Walk([&](std::int64_t Off, std::int64_t) { Op(Bits[Off]); }); });
    return;
  }
  const Pattern P = PatternOf(Style);
  const int Phase0 = FPatternPhase;
  FPatternPhase = static_cast<int>((Phase0 + S.N) % P.Length);
  if (!Bits) return;
  const bool FillGaps = FBrush.Style() == bsSolid;
  const std::uint32_t GapColor = ColorToPixel(FBrush.Color());
  detail::WithOp(FPen.Mode(), PenColor, [&](auto On) {
    detail::WithOp(FPen.Mode(), GapColor, [&](auto Gap) {
      int Phase = static_cast<int>((Phase0 + S.First) % P.Length);
      S.Walk([&](std::int64_t Off, std::int64_t) {
        if ((P.On >> Phase) & 1)
          On(Bits[Off]);
        else if (FillGaps)
          Gap(Bits[Off]);
        if (++Phase == P.Length) Phase = 0;
      });
    });
  });
}

// A wide pen covers the pixels whose centres lie within Width/2 of the segment (a band
// with round caps, so consecutive segments join smoothly). For even widths the segment is
// moved half a pixel right and down, so that a horizontal line of width w covers exactly
// w rows.
void TCanvas::WideLine(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, int Width) {
  const Clip C = DeviceClip();
  if (C.Left >= C.Right || C.Top >= C.Bottom) return;
  const double R = Width / 2.0, Shift = Width % 2 == 0 ? 0.5 : 0.0;
  double AX = static_cast<double>(X0) + Shift, AY = static_cast<double>(Y0) + Shift;
  double BX = static_cast<double>(X1) + Shift, BY = static_cast<double>(Y1) + Shift;
  // Clip the segment to the clip rectangle grown by the radius (Liang-Barsky), so that
  // far-away end points cost nothing and keep the arithmetic small.
  {
    const double L = C.Left - R - 1, T = C.Top - R - 1, Rt = C.Right + R + 1, B = C.Bottom + R + 1;
    double T0 = 0, T1 = 1;
    const double DX = BX - AX, DY = BY - AY;
    const double P[4] = {-DX, DX, -DY, DY}, Q[4] = {AX - L, Rt - AX, AY - T, B - AY};
    for (int I = 0; I < 4; ++I) {
      if (P[I] == 0) {
        if (Q[I] < 0) return;
      } else {
        const double Ratio = Q[I] / P[I];
        if (P[I] < 0) T0 = std::max(T0, Ratio);
        else T1 = std::min(T1, Ratio);
      }
    }
    if (T0 > T1) return;
    BX = AX + T1 * DX;
    BY = AY + T1 * DY;
    AX = AX + T0 * DX;
    AY = AY + T0 * DY;
  }
  const double DX = BX - AX, DY = BY - AY, Len = std::hypot(DX, DY);
  const double UX = Len > 0 ? DX / Len : 1, UY = Len > 0 ? DY / Len : 0;
  const double Eps = 1e-9;
  const double R2 = R * R + Eps;
  const long Top = std::max<long>(C.Top, static_cast<long>(std::floor(std::min(AY, BY) - R)));
  const long Bottom = std::min<long>(C.Bottom - 1, static_cast<long>(std::ceil(std::max(AY, BY) + R)));
  const std::uint32_t Color = ColorToPixel(FPen.Color());
  for (long Y = Top; Y <= Bottom; ++Y) {
    double Lo = 1e300, Hi = -1e300;
    const auto Disc = [&](double CX, double CY) {
      const double H2 = R2 - (Y - CY) * (Y - CY);
      if (H2 < 0) return;
      const double H = std::sqrt(H2);
      Lo = std::min(Lo, CX - H);
      Hi = std::max(Hi, CX + H);
    };
    Disc(AX, AY);
    Disc(BX, BY);
    if (Len > 0) {
      // Band: |cross(Q - A, u)| <= R and 0 <= dot(Q - A, u) <= Len, linear in x.
      double BLo = -1e300, BHi = 1e300;
      const auto Limit = [&](double Coef, double Const, double Min, double Max) {
        // Min <= Coef*x + Const <= Max
        if (std::abs(Coef) < 1e-12) {
          if (Const < Min - Eps || Const > Max + Eps) BLo = 1e300;
          return;
        }
        double A = (Min - Const) / Coef, B = (Max - Const) / Coef;
        if (A > B) std::swap(A, B);
        BLo = std::max(BLo, A);
        BHi = std::min(BHi, B);
      };
      const double RY = Y - AY;
      Limit(UY, -AX * UY - RY * UX, -R - Eps, R + Eps);
      Limit(UX, -AX * UX + RY * UY, -Eps, Len + Eps);
      if (BLo <= BHi) {
        Lo = std::min(Lo, BLo);
        Hi = std::max(Hi, BHi);
      }
    }
    if (Lo > Hi) continue;
    const double XL = std::max<double>(std::ceil(Lo - Eps), C.Left);
    const double XR = std::min<double>(std::floor(Hi + Eps), C.Right - 1);
    if (XL > XR) continue;
    detail::FillSpan(FTarget->ScanLine(static_cast<int>(Y)) + static_cast<std::int64_t>(XL),
                     static_cast<std::int64_t>(XR - XL + 1), Color, FPen.Mode());
  }
}

}  // namespace zyl
