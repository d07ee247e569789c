// Painting one frame of the map: background, image (from the reduced copy at small
// magnifications), graticule, landmarks, the host's drawing, the highlighted landmark and
// the border, composed off screen.

#include "geo/ZYL_geomap_internal.h"
#include "platform/ui/TClipboard.h"

#include <algorithm>

namespace zyl {

using geomap::RoundPixel;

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
  C.FillRect(Area);
  DrawMapImage(C);
  if (FShowGrat != sgNone) DrawGraticule(C);
  DrawLandMarks(C);
  if (OnDataRendered) OnDataRendered(this, C);
  DrawHighLightedLandMark(C);
}

void TGeoMap::DrawMapImage(TCanvas& C) {
  if (GrafBmp.Empty()) return;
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
    C.Draw(-RoundPixel(FMagnify * FTopLeft.X), -RoundPixel(FMagnify * FTopLeft.Y), FImgCache);
    return;
  }
  // The whole image placed at the magnification and clipped to the control: the canvas
  // scales only the visible part, and image pixels land exactly where MapImageToControl
  // puts them, so the graticule drawn over it lines up.
  const TPoint TL = MapImageToControl(TPoint{});
  const TPoint BR = MapImageToControl(TPoint{GrafBmp.Width(), GrafBmp.Height()});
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
