#pragma once
// Area-averaging scaling of a picture, the smooth mode of the canvas's StretchDraw and
// CopyRect. Destination pixel (j, i) of a DW×DH result averages the source rectangle
// [j·SW/DW, (j+1)·SW/DW) × [i·SH/DH, (i+1)·SH/DH), every source pixel weighted by the area
// it shares with it:
//  - whole-number ratios with boxes of up to 257 pixels: the exact mean of the box per
//    channel, rounded half up;
//  - any other ratio: weights in 1/4096 units per axis (cumulative, so each axis sums to
//    exactly 4096), the product of both axes' weights summed per channel in 32 bits and
//    rounded to 8 bits.
// Large pictures are split by rows over several threads; every row is computed the same
// way whichever thread computes it, so the result does not depend on the thread count.

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <functional>

namespace zyl::detail {

/// What to scale: the source rectangle (inside Source), the size of the whole result and
/// the part of the result wanted (columns J0..J1-1, rows I0..I1-1 of the DW×DH result).
struct SmoothScaleArea {
  const TBitmap* Source = nullptr;
  std::int64_t SL = 0, ST = 0, SW = 0, SH = 0;
  std::int64_t DW = 0, DH = 0;
  std::int64_t J0 = 0, J1 = 0, I0 = 0, I1 = 0;
};

/// Receives result row I (pixels 0x00RRGGBB for columns J0..J1-1). Called once per row,
/// from several threads at once for different rows when the work is split.
using SmoothRowSink = std::function<void(std::int64_t I, const std::uint32_t* Row)>;

/// Source pixels below which scaling stays on the calling thread: starting a thread costs
/// more than it saves there.
inline constexpr std::int64_t SmoothScaleThreadingMin = 1 << 18;

/// Scales Area and hands every result row to Sink. Threads 0 chooses the number of
/// threads from the machine and the work (one for fewer than SmoothScaleThreadingMin
/// source pixels); any other value is used as given, at most one thread per row and at
/// most the calling thread plus MaxRowHelpers (RowWorkers.h).
void SmoothScale(const SmoothScaleArea& Area, const SmoothRowSink& Sink, unsigned Threads = 0);

}  // namespace zyl::detail
