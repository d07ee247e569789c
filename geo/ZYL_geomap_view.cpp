// The visible window onto the map image: magnification, top-left pixel, centring,
// resampling the image, the view history and the appearance properties.

#include "geo/ZYL_geomap_internal.h"
#include "platform/ui/ColorNames.h"

#include <algorithm>
#include <cmath>

namespace zyl {

using geomap::RoundPixel;

void TGeoMap::SetMagnification(double Value) {
  // Clamping would let a value that is not a number through; such a value is ignored.
  if (std::isnan(Value)) return;
  // A request of 25 becomes 10 and one of 0.05 becomes 0.1. The top-left pixel is kept, so the map
  // pixel at the window's top-left corner stays there while the scale changes.
  FMagnify = std::clamp(Value, 0.1, 10.0);
  RefreshPaint();
}

void TGeoMap::SetTopLeft(TPoint Value) {
  FTopLeft = Value;
  RefreshPaint();
}

void TGeoMap::ZoomFitPage() {
  if (FMapImgWidth <= 0 || FMapImgHeight <= 0) return;
  // The smaller of the two ratios lets the whole image fit: a 500 by 400 window on a 1000 by 2000
  // image gives min(0.2, 0.5) = 0.2.
  FMagnify = std::min(static_cast<double>(Height()) / FMapImgHeight,
                      static_cast<double>(Width()) / FMapImgWidth);
  FTopLeft = TPoint{};
  RefreshPaint();
}

// Moves the top-left pixel so that the window stays on the image where it can. It does not
// repaint, so its callers do.
void TGeoMap::PanMapToFillWindow() {
  // This is the largest left pixel at which the window still ends on the image's right edge. A
  // 1000 pixel wide image in a 500 pixel window at magnification 2 shows 250 image pixels, so MaxX
  // is 750.
  const double MaxX = FMapImgWidth - Width() / FMagnify;
  const double MaxY = FMapImgHeight - Height() / FMagnify;
  if (FTopLeft.X > MaxX) FTopLeft.X = RoundPixel(MaxX);
  if (FTopLeft.Y > MaxY) FTopLeft.Y = RoundPixel(MaxY);
  // The lower bound comes last, so it wins when the image is narrower than the window (MaxX below
  // 0) and puts the image at the left edge.
  FTopLeft.X = std::max(FTopLeft.X, 0);
  FTopLeft.Y = std::max(FTopLeft.Y, 0);
}

void TGeoMap::BringMapPixelToCenter(TPoint APoint) {
  // Half the window in image pixels is taken off. A 500 pixel window at magnification 2 spans 250
  // image pixels, so pixel 400 gives a left of 275; the pan is then confined whatever
  // ConfinePanToMapImage says.
  FTopLeft = TPoint{APoint.X - RoundPixel(Width() / FMagnify / 2),
                    APoint.Y - RoundPixel(Height() / FMagnify / 2)};
  PanMapToFillWindow();
  RefreshPaint();
}

void TGeoMap::BringLocationToCenter(double Latitude, double Longitude) {
  int x = 0, y = 0;
  if (!CalcPixelCoords(Latitude, Longitude, x, y)) return;
  const int a = RoundPixel(Width() / FMagnify / 2);
  const int b = RoundPixel(Height() / FMagnify / 2);
  // The same confinement as PanMapToFillWindow, but checked against the bitmap's size and twice
  // the rounded half-window. For an 800 pixel bitmap in a 250 pixel window at magnification 1, a =
  // 125 and the left is capped at 550, so x = 780 yields 550.
  const int c = std::min(x - a, GrafBmp.Width() - 2 * a);
  const int d = std::min(y - b, GrafBmp.Height() - 2 * b);
  FTopLeft = TPoint{std::max(c, 0), std::max(d, 0)};
  RefreshPaint();
}

void TGeoMap::ResizeMap(double Factor) {
  // Written as !(Factor > 0) so that a NaN factor is refused along with zero and negative ones.
  if (GrafBmp.Empty() || !(Factor > 0)) return;
  const int W = RoundPixel(GrafBmp.Width() * Factor);
  const int H = RoundPixel(GrafBmp.Height() * Factor);
  // The product is formed in 64 bits so that a large factor cannot overflow int before the pixel
  // limit is checked.
  if (W <= 0 || H <= 0 || static_cast<std::int64_t>(W) * H > MaxMapImagePixels) return;
  FCacheMag = 0;
  TBitmap Scaled(W, H);
  Scaled.Canvas().StretchDraw(TRect{0, 0, W, H}, GrafBmp, FAntiAlias);
  GrafBmp.Swap(Scaled);
  // Calibration pixels are scaled by the same factor, so they keep marking the same image content:
  // with factor 0.5, (100, 40) becomes (50, 20).
  for (int i = 0; i < FCalibData.NumCalLines; ++i) {
    TCalibLine& L = FCalibData.CalLines[i];
    for (int k = 0; k < L.NumPoints; ++k)
      L.CalPoints[k] = TPoint{RoundPixel(L.CalPoints[k].X * Factor),
                              RoundPixel(L.CalPoints[k].Y * Factor)};
  }
  for (int i = 0; i < FCalibData.NumCalQuads; ++i) {
    TCalQuad& Q = FCalibData.CalQuads[i];
    Q.MapX = RoundPixel(Q.MapX * Factor);
    Q.MapY = RoundPixel(Q.MapY * Factor);
  }
  FMapImgWidth = W;
  FMapImgHeight = H;
  FTopLeft = TPoint{};
  // RecalcCalibration repaints, so the new size must be in place first.
  RecalcCalibration();
}

void TGeoMap::ResizeMap(int LongerEdgeLength) {
  // A 1000 by 600 image asked for 500 gets factor 0.5 and becomes 500 by 300. A length of 0 or
  // less gives a factor that the other overload refuses.
  const int Longer = std::max(FMapImgWidth, FMapImgHeight);
  if (Longer <= 0) return;
  ResizeMap(static_cast<double>(LongerEdgeLength) / Longer);
}

// ---- View history ----

int TGeoMap::ZoomSlot(int Index) const {
  // FZStackPoi is the 1-based slot the next push writes, so Index 0 is the entry pushed last and
  // each step below it is one older. Since Index is at least 1 - ZoomStackSize, one wrap suffices:
  // with FZStackPoi 1, Index 0 gives slot ZoomStackSize.
  int Slot = FZStackPoi + Index - 1;
  if (Slot < 1) Slot += ZoomStackSize;
  return Slot;
}

void TGeoMap::ZoomStateOnStack() {
  if (ComponentState() & csLoading) return;
  FZoomStack[FZStackPoi - 1] = TgmZoomStackEntry{FTopLeft.X, FTopLeft.Y, FMagnify};
  // The pointer advances in a ring, from ZoomStackSize back to 1, so once the ring is full the
  // oldest entry is overwritten.
  FZStackPoi = FZStackPoi % ZoomStackSize + 1;
}

void TGeoMap::ZoomHistory(int Index) {
  if (Index < 1 - ZoomStackSize || Index > 0) return;
  const TgmZoomStackEntry& E = FZoomStack[ZoomSlot(Index) - 1];
  // An entry equal to a default one is a slot not written since ClearZoomHistory, and it is
  // skipped.
  if (E == TgmZoomStackEntry{}) return;
  FTopLeft = TPoint{E.Left, E.Top};
  FMagnify = E.MagF;
  RefreshPaint();
}

TgmZoomStackEntry TGeoMap::GetZoomStackEntry(int Index) const {
  if (Index < 1 - ZoomStackSize || Index > 0) return {};
  return FZoomStack[ZoomSlot(Index) - 1];
}

void TGeoMap::ClearZoomHistory() {
  // Afterwards the current view is pushed, so index 0 holds it unless the component is loading.
  FZoomStack.fill(TgmZoomStackEntry{});
  FZStackPoi = 1;
  ZoomStateOnStack();
}

void TGeoMap::DoZoomPanEvent() {
  if (OnZoomPan) OnZoomPan(this);
}

// ---- Appearance ----

void TGeoMap::SetCacheMagLimit(double Value) {
  if (std::isnan(Value)) return;
  FCacheMagLimit = std::clamp(Value, 0.0, 2.0 / 3.0);
  // A repaint follows only at a magnification below 2/3, the upper end of the limit's range.
  if (FMagnify < 2.0 / 3.0) RefreshPaint();
}

void TGeoMap::SetConfinePanToMapImage(bool Value) {
  FConfinePan = Value;
  if (Value) PanMapToFillWindow();
}

void TGeoMap::SetAntiAlias(bool Value) {
  FAntiAlias = Value;
  RefreshPaint();
}

void TGeoMap::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) RefreshPaint();
}

void TGeoMap::SetShowGraticule(TShowGrat Value) {
  if (Value == FShowGrat) return;
  FShowGrat = Value;
  RefreshPaint();
}

void TGeoMap::SetGratLineDist(double Value) {
  if (std::isnan(Value)) return;
  FGratLineDist = std::clamp(Value, 0.0, 60.0);
  RefreshPaint();
}

void TGeoMap::SetUTMGridDist(int Value) {
  FUTMGridDist = std::max(Value, 0);
  RefreshPaint();
}

void TGeoMap::SetColorBackGnd(TColor Value) {
  FColorBakGnd = Value;
  RefreshPaint();
}

void TGeoMap::SetColorGraticule(TColor Value) {
  FColorGratLine = Value;
  RefreshPaint();
}

void TGeoMap::SetColorCalibPoints(TColor Value) {
  FColorGratPoints = Value;
  RefreshPaint();
}

void TGeoMap::SetColorFrame(TColor Value) {
  FFrameColor = Value;
  RefreshPaint();
}

void TGeoMap::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle) return;
  FFrameStyle = Value;
  RefreshPaint();
}

void TGeoMap::SetEmptyMsg(const std::string& Value) {
  FEmptyMsg = Value;
  RefreshPaint();
}

namespace geomap {

void RegisterViewProperties(TClassRegistrar<TGeoMap> R) {
  // Each entry gives the stored name, the getter and the setter, then a default value, such as 2/3
  // for CacheMagLimit, the top of the range its setter allows.
  R.Double("CacheMagLimit", &TGeoMap::CacheMagLimit, &TGeoMap::SetCacheMagLimit, 2.0 / 3.0)
      .Boolean("ConfinePanToMapImage", &TGeoMap::ConfinePanToMapImage,
               &TGeoMap::SetConfinePanToMapImage, true)
      .Boolean("AntiAlias", &TGeoMap::AntiAlias, &TGeoMap::SetAntiAlias, true)
      .Enum("ShowGraticule", ShowGratNames, &TGeoMap::ShowGraticule, &TGeoMap::SetShowGraticule,
            sgNone)
      .Double("GratLineDist", &TGeoMap::GratLineDist, &TGeoMap::SetGratLineDist, 0.0)
      .Integer("UTMGridDist", &TGeoMap::UTMGridDist, &TGeoMap::SetUTMGridDist, 0)
      .Integer("ColorBackGnd", &TGeoMap::ColorBackGnd, &TGeoMap::SetColorBackGnd, clSilver,
               ColorIdents())
      .Integer("ColorGraticule", &TGeoMap::ColorGraticule, &TGeoMap::SetColorGraticule, clBlue,
               ColorIdents())
      .Integer("ColorCalibPoints", &TGeoMap::ColorCalibPoints, &TGeoMap::SetColorCalibPoints,
               clRed, ColorIdents())
      .Integer("ColorFrame", &TGeoMap::ColorFrame, &TGeoMap::SetColorFrame, clBlack,
               ColorIdents())
      .Enum("FrameStyle", FrameStyleNames, &TGeoMap::FrameStyle, &TGeoMap::SetFrameStyle,
            fsSimple)
      .String("EmptyMsg", &TGeoMap::EmptyMsg, &TGeoMap::SetEmptyMsg,
              std::string("GeoMap: empty"))
      .Enum("MouseAction", MouseActModeNames, &TGeoMap::MouseAction, &TGeoMap::SetMouseAction,
            maPan)
      // A view of MouseAction; storing it too would overwrite MouseAction when read back.
      .Boolean("AllowPan", &TGeoMap::AllowPan, &TGeoMap::SetAllowPan)
      .NotStored();
}

}  // namespace geomap
}  // namespace zyl
