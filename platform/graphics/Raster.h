#pragma once
// Pixel-level helpers shared by the parts of the canvas: colour combination by pen mode,
// span filling and brush hatches.

#include "platform/graphics/PenBrush.h"

#include <algorithm>
#include <cstdint>

namespace zyl::detail {

constexpr std::uint32_t RgbMask = 0x00FFFFFF;

/// Combines pen colour P with pixel D by Mode (both 0x00RRGGBB).
constexpr std::uint32_t Combine(TPenMode Mode, std::uint32_t P, std::uint32_t D) {
  switch (Mode) {
    case pmBlack: return 0;
    case pmWhite: return RgbMask;
    case pmNop: return D;
    case pmNot: return ~D & RgbMask;
    case pmCopy: return P;
    case pmNotCopy: return ~P & RgbMask;
    case pmMergePenNot: return (P | ~D) & RgbMask;
    case pmMaskPenNot: return P & ~D & RgbMask;
    case pmMergeNotPen: return (~P | D) & RgbMask;
    case pmMaskNotPen: return ~P & D & RgbMask;
    case pmMerge: return P | D;
    case pmNotMerge: return ~(P | D) & RgbMask;
    case pmMask: return P & D;
    case pmNotMask: return ~(P & D) & RgbMask;
    case pmXor: return (P ^ D) & RgbMask;
    case pmNotXor: return ~(P ^ D) & RgbMask;
  }
  return D;
}

/// Writers of one pixel, specialised for the common modes so the inner loops stay tight.
struct CopyOp {
  std::uint32_t C;
  void operator()(std::uint32_t& D) const { D = C; }
};
struct XorOp {
  std::uint32_t C;
  void operator()(std::uint32_t& D) const { D = (D ^ C) & RgbMask; }
};
struct ModeOp {
  std::uint32_t C;
  TPenMode Mode;
  void operator()(std::uint32_t& D) const { D = Combine(Mode, C, D & RgbMask); }
};

/// Calls F with the writer for Mode and colour C.
template <class F>
void WithOp(TPenMode Mode, std::uint32_t C, F&& Fn) {
  if (Mode == pmCopy)
    Fn(CopyOp{C});
  else if (Mode == pmXor)
    Fn(XorOp{C});
  else
    Fn(ModeOp{C, Mode});
}

/// Fills N pixels from P with colour C by Mode.
inline void FillSpan(std::uint32_t* P, std::int64_t N, std::uint32_t C, TPenMode Mode) {
  if (N <= 0) return;
  if (Mode == pmCopy) {
    std::fill_n(P, N, C);
    return;
  }
  WithOp(Mode, C, [&](auto Op) {
    for (std::int64_t I = 0; I < N; ++I) Op(P[I]);
  });
}

/// True where an 8×8 hatch of Style has a line at pixel (X, Y) of the bitmap.
constexpr bool HatchBit(TBrushStyle Style, int X, int Y) {
  X &= 7;
  Y &= 7;
  switch (Style) {
    case bsHorizontal: return Y == 0;
    case bsVertical: return X == 0;
    case bsFDiagonal: return ((X - Y) & 7) == 0;
    case bsBDiagonal: return ((X + Y) & 7) == 0;
    case bsCross: return X == 0 || Y == 0;
    case bsDiagCross: return ((X - Y) & 7) == 0 || ((X + Y) & 7) == 0;
    default: return true;
  }
}

/// Fills the pixels X0..X0+N-1 of row Y (Row points at pixel 0 of the row) with brush
/// colour C in Style (not bsClear) by Mode.
inline void FillBrushSpan(std::uint32_t* Row, int Y, std::int64_t X0, std::int64_t N, std::uint32_t C,
                          TBrushStyle Style, TPenMode Mode) {
  if (Style == bsSolid) {
    FillSpan(Row + X0, N, C, Mode);
    return;
  }
  WithOp(Mode, C, [&](auto Op) {
    for (std::int64_t X = X0; X < X0 + N; ++X)
      if (HatchBit(Style, static_cast<int>(X), Y)) Op(Row[X]);
  });
}

}  // namespace zyl::detail
