// Canvas state, clipping, pixels and rectangle fills.
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Raster.h"

#include <algorithm>

namespace zyl {

TCanvas::TCanvas(TBitmap* Target) : FTarget(Target) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetPixelsPerInch(int Value) {
  // Values below 1 become 1 (0 or -96 both give 1), and the font receives the same clamped value
  // so text scales with the device.
  FPixelsPerInch = std::max(Value, 1);
  FFont.SetPixelsPerInch(FPixelsPerInch);
}

TCanvas::Clip TCanvas::DeviceClip() const {
  // The cached clip is rebuilt when the origin or clip was marked stale, or when the bitmap's size
  // differs from the size recorded last time, so resizing the bitmap needs no notification.
  if (FClipStale || FDeviceClipW != FTarget->Width() || FDeviceClipH != FTarget->Height()) {
    FDeviceClip = ComputeDeviceClip();
    FDeviceClipW = FTarget->Width();
    FDeviceClipH = FTarget->Height();
    FClipStale = false;
  }
  return FDeviceClip;
}

TCanvas::Clip TCanvas::ComputeDeviceClip() const {
  Clip C{0, 0, FTarget->Width(), FTarget->Height()};
  if (FHasClip) {
    // In 64 bits: a clip rectangle near the int limits shifted by the origin must not wrap.
    const auto Shift = [](int V, int O) {
      // The sum is clamped to [-1, INT32_MAX] so the narrowing cast is exact; a clip edge near
      // INT_MIN with a negative origin gives -1, which the max with 0 then discards.
      return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{V} + O, -1, 0x7FFFFFFF));
    };
    C.Left = std::max(C.Left, Shift(FClip.Left, FOrigin.X));
    C.Top = std::max(C.Top, Shift(FClip.Top, FOrigin.Y));
    C.Right = std::min(C.Right, Shift(FClip.Right, FOrigin.X));
    C.Bottom = std::min(C.Bottom, Shift(FClip.Bottom, FOrigin.Y));
  }
  // A clip lying wholly off the bitmap, e.g. Left 200 on a 100-wide bitmap, gives Right 100;
  // raising Right to Left makes the width zero rather than negative, so callers' loops do nothing.
  if (C.Right < C.Left) C.Right = C.Left;
  if (C.Bottom < C.Top) C.Bottom = C.Top;
  return C;
}

TRect TCanvas::ClipRect() const {
  const Clip C = DeviceClip();
  // Subtracting the origin maps back to canvas coordinates: origin (10, 5) and device clip (10, 5,
  // 110, 105) give (0, 0, 100, 100).
  return {C.Left - FOrigin.X, C.Top - FOrigin.Y, C.Right - FOrigin.X, C.Bottom - FOrigin.Y};
}

void TCanvas::SetClipRect(const TRect& R) {
  FHasClip = true;
  FClip = R;
  // The new rectangle replaces any earlier clip instead of intersecting with it.
  FClipStale = true;
}

TColor TCanvas::Pixel(int X, int Y) const {
  const std::int64_t DX = std::int64_t{X} + FOrigin.X, DY = std::int64_t{Y} + FOrigin.Y;
  // Only the bitmap bounds are tested, so pixels outside ClipRect can still be read.
  if (DX < 0 || DY < 0 || DX >= FTarget->Width() || DY >= FTarget->Height()) return clNone;
  return PixelToColor(FTarget->ScanLine(static_cast<int>(DY))[DX]);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  const Clip C = DeviceClip();
  const std::int64_t DX = std::int64_t{X} + FOrigin.X, DY = std::int64_t{Y} + FOrigin.Y;
  // The device clip already lies within the bitmap, so passing this test keeps the index in range.
  if (DX < C.Left || DY < C.Top || DX >= C.Right || DY >= C.Bottom) return;
  FTarget->ScanLine(static_cast<int>(DY))[DX] = ColorToPixel(Color);
}

void TCanvas::FillRect(const TRect& R) {
  if (FBrush.Style() == bsClear) return;
  const Clip C = DeviceClip();
  std::int64_t L = std::int64_t{R.Left} + FOrigin.X, T = std::int64_t{R.Top} + FOrigin.Y;
  std::int64_t Rt = std::int64_t{R.Right} + FOrigin.X, B = std::int64_t{R.Bottom} + FOrigin.Y;
  L = std::max<std::int64_t>(L, C.Left);
  T = std::max<std::int64_t>(T, C.Top);
  Rt = std::min<std::int64_t>(Rt, C.Right);
  B = std::min<std::int64_t>(B, C.Bottom);
  const std::uint32_t Color = ColorToPixel(FBrush.Color());
  for (std::int64_t Y = T; Y < B; ++Y)
    detail::FillBrushSpan(FTarget->Row(Y), static_cast<int>(Y), L, Rt - L, Color,
                          FBrush.Style(), pmCopy);
}

void TCanvas::FrameRect(const TRect& R) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  const TBrushStyle Style = FBrush.Style();
  if (Style == bsClear) return;
  // Four one-pixel strips along the inside of R; FillRect clips them.
  FillRect({R.Left, R.Top, R.Right, R.Top + 1});
  // A one-row R skips the bottom strip, which would repeat the top; the 64-bit difference cannot
  // overflow.
  if (std::int64_t{R.Bottom} - R.Top > 1) FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom});
  // The side strips leave out the top and bottom rows, so no corner pixel is filled twice.
  FillRect({R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1});
  if (std::int64_t{R.Right} - R.Left > 1) FillRect({R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1});
}

}  // namespace zyl
