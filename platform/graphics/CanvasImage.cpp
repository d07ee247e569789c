// Images: Draw, StretchDraw and CopyRect, unscaled, nearest-pixel or area-averaged.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/SmoothScale.h"

#include <algorithm>
#include <cstring>
#include <vector>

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
  const TCopyMode Mode = FCopyMode;

  if (Smooth && SL >= 0 && ST >= 0 && SR <= Source.Width() && SB <= Source.Height()) {
    const std::int64_t I0 = std::min(RowIndex(Y0), RowIndex(Y1 - 1)), I1 = std::max(RowIndex(Y0), RowIndex(Y1 - 1)) + 1;
    // Row holds image columns J0..J1-1, which are device columns X0..X1-1, backwards when
    // mirrored. Rows may arrive from several threads at once; each writes its own line.
    detail::SmoothScale({&Source, SL, ST, SW, SH, DW, DH, J0, J1, I0, I1}, [&](std::int64_t I, const std::uint32_t* Row) {
      const std::int64_t Y = MirrorY ? DB - 1 - I : DT + I;
      PutRow(FTarget->ScanLine(static_cast<int>(Y)) + X0, Row, N, MirrorX, Mode);
    });
    return;
  }

  // Unscaled and facing the same way: each visible row is one run of source pixels, the
  // common case of a view onto a large image, so it goes without per-pixel bookkeeping.
  if (SW == DW && SH == DH && !MirrorX && !MirrorY) {
    // Device (X, Y) shows source (X + DX, Y + DY); pixels beyond the source are skipped.
    const std::int64_t DX = SL - DL, DY = ST - DT;
    const std::int64_t XA = std::max(X0, -DX), XB = std::min(X1, Source.Width() - DX);
    const std::int64_t YA = std::max(Y0, -DY), YB = std::min(Y1, Source.Height() - DY);
    const std::uint32_t* Pixels = Source.Bits();
    for (std::int64_t Y = YA; XA < XB && Y < YB; ++Y)
      PutRow(FTarget->Row(Y) + XA, Pixels + (Y + DY) * Source.Width() + XA + DX, XB - XA, false, Mode);
    return;
  }

  // Nearest pixel: image column j samples source column SL + floor((j + ½)·SW/DW).
  std::vector<std::int64_t> Cols(static_cast<std::size_t>(N));
  for (std::int64_t X = X0; X < X1; ++X) {
    const std::int64_t J = ColIndex(X);
    const std::int64_t K = SW == DW ? J : static_cast<std::int64_t>((Wide{2 * J + 1} * SW) / (2 * Wide{DW}));
    Cols[static_cast<std::size_t>(X - X0)] = SL + K;
  }
  const bool Contiguous = !MirrorX && SW == DW;
  for (std::int64_t Y = Y0; Y < Y1; ++Y) {
    const std::int64_t I = RowIndex(Y);
    const std::int64_t K = SH == DH ? I : static_cast<std::int64_t>((Wide{2 * I + 1} * SH) / (2 * Wide{DH}));
    const std::int64_t SY = ST + K;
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
