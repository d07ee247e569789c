// Painting one frame of the map: background, image (from the reduced copy at small
// magnifications), graticule, landmarks, the host's drawing, the highlighted landmark and
// the border, composed off screen.

#include "geo/ZYL_geomap_internal.h"
#include "platform/ui/TClipboard.h"

#include <algorithm>
#include <cstdint>

namespace zyl {

using geomap::RoundPixel;

namespace {

// Fills what of Area lies outside the image's rectangle (Left, Top)..(Right, Bottom) with
// the brush. The image is opaque: background under it would only be painted over, a
// whole extra pass over the frame.
void FillAround(TCanvas& C, const TRect& Area, std::int64_t Left, std::int64_t Top, std::int64_t Right,
                std::int64_t Bottom) {
  if (Area.Right <= Area.Left || Area.Bottom <= Area.Top) return;
  const auto Within = [](std::int64_t V, int Lo, int Hi) { return static_cast<int>(std::clamp<std::int64_t>(V, Lo, Hi)); };
  const int L = Within(Left, Area.Left, Area.Right), R = Within(Right, L, Area.Right);
  const int T = Within(Top, Area.Top, Area.Bottom), B = Within(Bottom, T, Area.Bottom);
  const TRect Parts[] = {{Area.Left, Area.Top, Area.Right, T},
                         {Area.Left, B, Area.Right, Area.Bottom},
                         {Area.Left, T, L, B},
                         {R, T, Area.Right, B}};
  for (const TRect& P : Parts)
    if (P.Left < P.Right && P.Top < P.Bottom) C.FillRect(P);
}

}  // namespace

void TGeoMap::Paint() {
  // The platform clears the surface before Paint, so while painting is suppressed the last
  // frame is shown again rather than a blank control.
  if (!FSuppressPaint) ConstructInternalMapImg();
  // One copy of a finished frame, so the screen never shows a half-drawn one.
  TCanvas& C = Canvas();
  C.SetCopyMode(cmSrcCopy);
  C.Draw(0, 0, AuxBmp);
  DrawFeedback();
}

void TGeoMap::ConstructInternalMapImg() {
  const int W = Width(), H = Height();
  // Never shrinks: resizing a window back and forth should not reallocate every time.
  if (AuxBmp.Width() < W || AuxBmp.Height() < H)
    AuxBmp.SetSize(std::max(AuxBmp.Width(), W), std::max(AuxBmp.Height(), H));
  if (AuxBmp.Empty()) return;
  TCanvas& C = AuxBmp.Canvas();
  const TRect Area{0, 0, W, H};
  C.SetOrigin(TPoint{});
  C.SetClipRect(Area);
  C.SetCopyMode(cmSrcCopy);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Pen().SetWidth(1);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(FColorBakGnd);
  if ((ComponentState() & csDesigning) || FMapImgName.empty()) {
    C.Pen().SetColor(FColorBakGnd);
    C.Rectangle(Area);
    C.Font().Assign(&Font());
    C.Font().SetColor(FFrameColor);
    C.TextOut(10, 10, FEmptyMsg);
  } else if (Visible()) {
    DrawLayers(C, Area);
  }
  C.SetClipRect(Area);
  DrawFrame(C, FFrameStyle, 0, 0, W - 1, H - 1, FColWhiteLine, clSilver, FColGrayLine,
            FColBlackLine, clBlack);
}

// Everything of a frame but the border: what the screen and the exports share.
void TGeoMap::DrawLayers(TCanvas& C, const TRect& Area) {
  // DrawMapImage fills the background around the image itself.
  if (GrafBmp.Empty())
    C.FillRect(Area);
  else
    DrawMapImage(C);
  if (FShowGrat != sgNone) DrawGraticule(C);
  DrawLandMarks(C);
  if (OnDataRendered) OnDataRendered(this, C);
  DrawHighLightedLandMark(C);
}

void TGeoMap::DrawMapImage(TCanvas& C) {
  // The frame being drawn: the control's, or an export's (DrawLayers' Area).
  const TRect Area{0, 0, ViewWidth(), ViewHeight()};
  const bool CacheStale = FMagnify != FCacheMag || FAntiAlias != FCacheAA;
  // An export at another magnification must not replace the screen's reduced image.
  if (CacheStale && FMagnify < FCacheMagLimit && FExportW < 0) {
    const int CW = std::max(RoundPixel(GrafBmp.Width() * FMagnify), 1);
    const int CH = std::max(RoundPixel(GrafBmp.Height() * FMagnify), 1);
    TBitmap Cache(CW, CH);
    Cache.Canvas().StretchDraw(TRect{0, 0, CW, CH}, GrafBmp, FAntiAlias);
    FImgCache.Swap(Cache);
    FCacheMag = FMagnify;
    FCacheAA = FAntiAlias;
  }
  if (FCacheMag == FMagnify && FCacheAA == FAntiAlias) {
    const int X = -RoundPixel(FMagnify * FTopLeft.X), Y = -RoundPixel(FMagnify * FTopLeft.Y);
    FillAround(C, Area, X, Y, std::int64_t{X} + FImgCache.Width(), std::int64_t{Y} + FImgCache.Height());
    C.Draw(X, Y, FImgCache);
    return;
  }
  // The whole image placed at the magnification and clipped to the control: the canvas
  // scales only the visible part, and image pixels land exactly where MapImageToControl
  // puts them, so the graticule drawn over it lines up.
  const TPoint TL = MapImageToControl(TPoint{});
  const TPoint BR = MapImageToControl(TPoint{GrafBmp.Width(), GrafBmp.Height()});
  FillAround(C, Area, TL.X, TL.Y, BR.X, BR.Y);
  // Unscaled (magnification 1) the visible rows are copied as they are: averaging boxes of
  // one pixel gives each pixel back, so smoothing would change nothing but the time.
  if (std::int64_t{BR.X} - TL.X == GrafBmp.Width() && std::int64_t{BR.Y} - TL.Y == GrafBmp.Height())
    C.Draw(TL.X, TL.Y, GrafBmp);
  else
    C.StretchDraw(TRect{TL.X, TL.Y, BR.X, BR.Y}, GrafBmp, FAntiAlias);
}

void TGeoMap::CopyToClipboard() {
  const int W = Width(), H = Height();
  if (W <= 0 || H <= 0) return;
  TBitmap Bmp(W, H);
  TCanvas& C = Bmp.Canvas();
  C.CopyRect(TRect{2, 2, W - 2, H - 2}, AuxBmp.Canvas(), TRect{2, 2, W - 2, H - 2});
  C.Pen().SetColor(clBlack);
  const TPoint Outline[] = {{1, 1}, {W - 2, 1}, {W - 2, H - 2}, {1, H - 2}, {1, 1}};
  C.Polyline(Outline);
  Clipboard().Assign(Bmp);
}

}  // namespace zyl
