// Images: Draw, StretchDraw and CopyRect, unscaled, nearest-pixel or area-averaged.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// The smoothing loops get an AVX2 clone chosen at load time. Clang cannot clone templates;
// its builds (the fuzzers) use the portable loops only.
#if defined(__clang__)
#define ZYL_AVX2_CLONES
#else
#define ZYL_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

namespace zyl {

namespace {

using Wide = __int128;

std::uint32_t CopyCombine(TCopyMode Mode, std::uint32_t S, std::uint32_t D) {
  switch (Mode) {
    case cmSrcCopy: return S & detail::RgbMask;
    case cmSrcAnd: return S & D & detail::RgbMask;
    case cmSrcPaint: return (S | D) & detail::RgbMask;
    case cmSrcInvert: return (S ^ D) & detail::RgbMask;
    case cmNotSrcCopy: return ~S & detail::RgbMask;
    case cmDstInvert: return ~D & detail::RgbMask;
    case cmBlackness: return 0;
    case cmWhiteness: return detail::RgbMask;
  }
  return D;
}

// Writes N computed pixels to Dst (mirrored when Flip) by Mode.
void PutRow(std::uint32_t* Dst, const std::uint32_t* Src, std::int64_t N, bool Flip, TCopyMode Mode) {
  if (!Flip && Mode == cmSrcCopy) {
    std::memcpy(Dst, Src, static_cast<std::size_t>(N) * 4);
    return;
  }
  for (std::int64_t I = 0; I < N; ++I) {
    std::uint32_t& D = Dst[Flip ? N - 1 - I : I];
    D = CopyCombine(Mode, Src[I], D);
  }
}

// Area-averaging weights of one axis: destination pixel j of D covers the source interval
// [j·S/D, (j+1)·S/D); each source pixel it overlaps weighs in by the overlap, in 1/4096
// units that add up to exactly 4096 per destination pixel.
struct AxisTaps {
  std::vector<std::int32_t> First, Count;  // per destination pixel: first source index, tap count
  std::vector<std::int32_t> Start;         // per destination pixel: index of its first weight
  std::vector<std::uint16_t> Weight;
  std::int32_t Min = 0, Max = 0;           // source range touched (inclusive)

  AxisTaps(std::int64_t S, std::int64_t D, std::int64_t J0, std::int64_t J1) {
    Min = static_cast<std::int32_t>(S);
    for (std::int64_t J = J0; J < J1; ++J) {
      const Wide A = Wide{J} * S, B = Wide{J + 1} * S;
      const auto K0 = static_cast<std::int64_t>(A / D), K1 = static_cast<std::int64_t>((B + D - 1) / D);
      First.push_back(static_cast<std::int32_t>(K0));
      Start.push_back(static_cast<std::int32_t>(Weight.size()));
      Wide Cum = 0;
      std::int64_t Prev = 0;
      for (std::int64_t K = K0; K < K1; ++K) {
        Cum += std::min(B, Wide{K + 1} * D) - std::max(A, Wide{K} * D);
        const auto Upto = static_cast<std::int64_t>(Cum * 4096 / S);
        Weight.push_back(static_cast<std::uint16_t>(Upto - Prev));
        Prev = Upto;
      }
      Count.push_back(static_cast<std::int32_t>(K1 - K0));
      Min = std::min(Min, static_cast<std::int32_t>(K0));
      Max = std::max(Max, static_cast<std::int32_t>(K1 - 1));
    }
  }
};

// Adds Weight × each channel of the N pixels at S to the channel sums. Built for AVX2 too
// (chosen at run time), where it handles eight pixels per step.
ZYL_AVX2_CLONES void AccumulateRow(const std::uint32_t* __restrict S, std::size_t N,
                                                             std::uint32_t Weight, std::uint32_t* __restrict R,
                                                             std::uint32_t* __restrict G, std::uint32_t* __restrict B) {
  for (std::size_t K = 0; K < N; ++K) {
    const std::uint32_t P = S[K];
    R[K] += ((P >> 16) & 0xFF) * Weight;
    G[K] += ((P >> 8) & 0xFF) * Weight;
    B[K] += (P & 0xFF) * Weight;
  }
}

// Adds the N pixels at S to column sums kept as red|blue (16-bit fields) and green (bits
// 8 and up), so every step is a plain vertical add (eight pixels per AVX2 step).
ZYL_AVX2_CLONES void AddColumns(const std::uint32_t* __restrict S, std::size_t N,
                                                          std::uint32_t* __restrict RB, std::uint32_t* __restrict G) {
  for (std::size_t K = 0; K < N; ++K) {
    RB[K] += S[K] & 0xFF00FF;
    G[K] += S[K] & 0xFF00;
  }
}

// Turns the column sums of N boxes FX columns wide into pixels: each channel divided by the
// box size 1 << Shift, rounded. FX is a template argument for the common ratios so the loop
// vectorises.
template <int FX>
ZYL_AVX2_CLONES void FinishPowerOfTwoBoxes(const std::uint32_t* __restrict RB,
                                                                     const std::uint32_t* __restrict G,
                                                                     std::size_t N, unsigned Shift,
                                                                     std::uint32_t* __restrict Out) {
  const std::uint32_t Half = (1u << Shift) >> 1;
  for (std::size_t J = 0; J < N; ++J) {
    std::uint32_t SumRB = 0, SumG = 0;
    for (int K = 0; K < FX; ++K) {
      SumRB += RB[J * FX + K];
      SumG += G[J * FX + K];
    }
    const std::uint32_t B = ((SumRB & 0xFFFF) + Half) >> Shift, R = ((SumRB >> 16) + Half) >> Shift;
    const std::uint32_t Gr = ((SumG >> 8) + Half) >> Shift;
    Out[J] = R << 16 | Gr << 8 | B;
  }
}

}  // namespace

void TCanvas::Draw(int X, int Y, const TBitmap& Source) {
  const TRect Dest{X, Y, static_cast<int>(std::min<std::int64_t>(std::int64_t{X} + Source.Width(), INT32_MAX)),
                   static_cast<int>(std::min<std::int64_t>(std::int64_t{Y} + Source.Height(), INT32_MAX))};
  Stretch(Dest, Source, {0, 0, Dest.Right - X, Dest.Bottom - Y}, false);
}

void TCanvas::StretchDraw(const TRect& Dest, const TBitmap& Source, bool Smooth) {
  Stretch(Dest, Source, {0, 0, Source.Width(), Source.Height()}, Smooth);
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& Src) {
  const auto Shift = [](int V, int O) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{V} + O, INT32_MIN, INT32_MAX));
  };
  const TRect S{Shift(Src.Left, Source.FOrigin.X), Shift(Src.Top, Source.FOrigin.Y), Shift(Src.Right, Source.FOrigin.X),
                Shift(Src.Bottom, Source.FOrigin.Y)};
  if (Source.FTarget != FTarget) {
    Stretch(Dest, *Source.FTarget, S, false);
    return;
  }
  // Same bitmap: copy the source part first so overlapping areas read the old pixels.
  const int L = std::clamp(std::min(S.Left, S.Right), 0, FTarget->Width());
  const int R = std::clamp(std::max(S.Left, S.Right), 0, FTarget->Width());
  const int T = std::clamp(std::min(S.Top, S.Bottom), 0, FTarget->Height());
  const int B = std::clamp(std::max(S.Top, S.Bottom), 0, FTarget->Height());
  TBitmap Copy(R - L, B - T);
  for (int Y = T; Y < B; ++Y) std::copy_n(FTarget->ScanLine(Y) + L, R - L, Copy.ScanLine(Y - T));
  Stretch(Dest, Copy, {Shift(S.Left, -L), Shift(S.Top, -T), Shift(S.Right, -L), Shift(S.Bottom, -T)}, false);
}

// Scales the part Src of Source (which may reach beyond Source; such pixels are skipped)
// into Dest (canvas coordinates; reversed edges mirror).
void TCanvas::Stretch(const TRect& Dest, const TBitmap& Source, const TRect& Src, bool Smooth) {
  std::int64_t DL = std::int64_t{Dest.Left} + FOrigin.X, DR = std::int64_t{Dest.Right} + FOrigin.X;
  std::int64_t DT = std::int64_t{Dest.Top} + FOrigin.Y, DB = std::int64_t{Dest.Bottom} + FOrigin.Y;
  const bool FlipX = DR < DL, FlipY = DB < DT;
  if (FlipX) std::swap(DL, DR);
  if (FlipY) std::swap(DT, DB);
  std::int64_t SL = Src.Left, SR = Src.Right, ST = Src.Top, SB = Src.Bottom;
  const bool SFlipX = SR < SL, SFlipY = SB < ST;
  if (SFlipX) std::swap(SL, SR);
  if (SFlipY) std::swap(ST, SB);
  const bool MirrorX = FlipX != SFlipX, MirrorY = FlipY != SFlipY;
  const std::int64_t DW = DR - DL, DH = DB - DT, SW = SR - SL, SH = SB - ST;
  const Clip C = DeviceClip();
  if (DW == 0 || DH == 0 || SW == 0 || SH == 0 || Source.Empty()) return;
  // Visible destination pixels, as indexes 0..DW-1 / 0..DH-1 counted from Left / Top.
  const std::int64_t X0 = std::max<std::int64_t>(DL, C.Left), X1 = std::min<std::int64_t>(DR, C.Right);
  const std::int64_t Y0 = std::max<std::int64_t>(DT, C.Top), Y1 = std::min<std::int64_t>(DB, C.Bottom);
  if (X0 >= X1 || Y0 >= Y1) return;
  // Index j of the image column at device column x: mirrored images run backwards.
  const auto ColIndex = [&](std::int64_t X) { return MirrorX ? DR - 1 - X : X - DL; };
  const auto RowIndex = [&](std::int64_t Y) { return MirrorY ? DB - 1 - Y : Y - DT; };
  const std::int64_t J0 = std::min(ColIndex(X0), ColIndex(X1 - 1)), J1 = std::max(ColIndex(X0), ColIndex(X1 - 1)) + 1;
  const std::int64_t N = X1 - X0;
  std::vector<std::uint32_t> Line(static_cast<std::size_t>(N));
  const TCopyMode Mode = FCopyMode;

  if (Smooth && SL >= 0 && ST >= 0 && SR <= Source.Width() && SB <= Source.Height()) {
    const AxisTaps H(SW, DW, J0, J1);
    const std::int64_t I0 = std::min(RowIndex(Y0), RowIndex(Y1 - 1)), I1 = std::max(RowIndex(Y0), RowIndex(Y1 - 1)) + 1;
    const AxisTaps V(SH, DH, I0, I1);
    std::vector<std::uint32_t> Row(static_cast<std::size_t>(J1 - J0));
    const std::int64_t FX = SW / DW, FY = SH / DH;
    // Whole-number ratios with boxes of up to 257 pixels: add the box's rows column by
    // column (red and blue side by side in 16-bit fields), then the box's columns, and
    // divide exactly.
    const bool Boxes = SW % DW == 0 && SH % DH == 0 && FX * FY <= 257;
    const std::uint64_t Count = Boxes ? static_cast<std::uint64_t>(FX * FY) : 1;
    const std::uint64_t Reciprocal = ((std::uint64_t{1} << 32) + Count - 1) / Count;
    std::vector<std::uint32_t> SumRB, SumG;
    // General ratios: per destination row, accumulate the weighted source rows per
    // channel, then combine the columns.
    const std::int32_t KMin = Boxes ? 0 : H.Min, KMax = Boxes ? 0 : H.Max;
    const std::size_t Span = Boxes ? 0 : static_cast<std::size_t>(KMax - KMin + 1);
    std::vector<std::uint32_t> AccR(Span), AccG(Span), AccB(Span);
    if (Boxes) {
      SumRB.resize(static_cast<std::size_t>((J1 - J0) * FX));
      SumG.resize(SumRB.size());
    }
    for (std::int64_t I = I0; I < I1; ++I) {
      const std::size_t VI = static_cast<std::size_t>(I - I0);
      if (Boxes) {
        std::fill(SumRB.begin(), SumRB.end(), 0);
        std::fill(SumG.begin(), SumG.end(), 0);
        for (std::int64_t T = 0; T < FY; ++T)
          AddColumns(Source.ScanLine(static_cast<int>(ST + I * FY + T)) + SL + J0 * FX, SumRB.size(), SumRB.data(),
                     SumG.data());
        const bool PowerOfTwo = (Count & (Count - 1)) == 0;
        const auto Shift = static_cast<unsigned>(std::countr_zero(Count));
        if (PowerOfTwo && FX == 2) {
          FinishPowerOfTwoBoxes<2>(SumRB.data(), SumG.data(), Row.size(), Shift, Row.data());
        } else if (PowerOfTwo && FX == 4) {
          FinishPowerOfTwoBoxes<4>(SumRB.data(), SumG.data(), Row.size(), Shift, Row.data());
        } else {
          const std::uint64_t Half = Count / 2;
          for (std::size_t J = 0; J < Row.size(); ++J) {
          std::uint32_t RB = 0, G = 0;
          for (std::int64_t K = 0; K < FX; ++K) {
            RB += SumRB[J * static_cast<std::size_t>(FX) + static_cast<std::size_t>(K)];
            G += SumG[J * static_cast<std::size_t>(FX) + static_cast<std::size_t>(K)];
          }
          const std::uint64_t B = (((RB & 0xFFFF) + Half) * Reciprocal) >> 32;
          const std::uint64_t R = (((RB >> 16) + Half) * Reciprocal) >> 32;
          const std::uint64_t Gr = (((G >> 8) + Half) * Reciprocal) >> 32;
          Row[J] = static_cast<std::uint32_t>(R << 16 | Gr << 8 | B);
          }
        }
      } else {
        std::fill(AccR.begin(), AccR.end(), 0);
        std::fill(AccG.begin(), AccG.end(), 0);
        std::fill(AccB.begin(), AccB.end(), 0);
        for (std::int32_t T = 0; T < V.Count[VI]; ++T)
          AccumulateRow(Source.ScanLine(static_cast<int>(ST + V.First[VI] + T)) + SL + KMin, Span,
                        V.Weight[V.Start[VI] + T], AccR.data(), AccG.data(), AccB.data());
        for (std::int64_t J = J0; J < J1; ++J) {
          const std::size_t HJ = static_cast<std::size_t>(J - J0);
          std::uint32_t R = 0, G = 0, B = 0;
          for (std::int32_t T = 0; T < H.Count[HJ]; ++T) {
            const std::uint32_t W = H.Weight[H.Start[HJ] + T];
            const std::size_t K = static_cast<std::size_t>(H.First[HJ] + T - KMin);
            R += AccR[K] * W;
            G += AccG[K] * W;
            B += AccB[K] * W;
          }
          Row[HJ] = (((R + (1u << 23)) >> 24) << 16) | (((G + (1u << 23)) >> 24) << 8) | ((B + (1u << 23)) >> 24);
        }
      }
      const std::int64_t Y = MirrorY ? DB - 1 - I : DT + I;
      if (Y < Y0 || Y >= Y1) continue;
      // Row holds image columns J0..J1-1; device columns X0..X1-1 map onto them.
      for (std::int64_t X = X0; X < X1; ++X) Line[static_cast<std::size_t>(X - X0)] = Row[static_cast<std::size_t>(ColIndex(X) - J0)];
      PutRow(FTarget->ScanLine(static_cast<int>(Y)) + X0, Line.data(), N, false, Mode);
    }
    return;
  }

  // Nearest pixel: image column j samples source column SL + floor((j + ½)·SW/DW).
  std::vector<std::int64_t> Cols(static_cast<std::size_t>(N));
  for (std::int64_t X = X0; X < X1; ++X) {
    const std::int64_t J = ColIndex(X);
    const std::int64_t K = SW == DW ? J : static_cast<std::int64_t>((Wide{2 * J + 1} * SW) / (2 * Wide{DW}));
    Cols[static_cast<std::size_t>(X - X0)] = SFlipX ? SR - 1 - K : SL + K;
  }
  const bool Contiguous = !MirrorX && SW == DW && !SFlipX;
  for (std::int64_t Y = Y0; Y < Y1; ++Y) {
    const std::int64_t I = RowIndex(Y);
    const std::int64_t K = SH == DH ? I : static_cast<std::int64_t>((Wide{2 * I + 1} * SH) / (2 * Wide{DH}));
    const std::int64_t SY = SFlipY ? SB - 1 - K : ST + K;
    if (SY < 0 || SY >= Source.Height()) continue;
    const std::uint32_t* S = Source.ScanLine(static_cast<int>(SY));
    std::uint32_t* D = FTarget->ScanLine(static_cast<int>(Y)) + X0;
    if (Contiguous && Cols.front() >= 0 && Cols.back() < Source.Width()) {
      PutRow(D, S + Cols.front(), N, false, Mode);
      continue;
    }
    for (std::int64_t X = 0; X < N; ++X) {
      const std::int64_t SX = Cols[static_cast<std::size_t>(X)];
      if (SX >= 0 && SX < Source.Width()) D[X] = CopyCombine(Mode, S[SX], D[X]);
    }
  }
}

}  // namespace zyl
