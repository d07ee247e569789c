// Exports of the map beyond the visible frame: a window of the map into a bitmap, the whole
// map on the clipboard, and printing onto the pages of the platform's printer.

#include "geo/ZYL_geomap_internal.h"
#include "platform/ui/TClipboard.h"
#include "platform/ui/TPrinter.h"
#include "platform/ui/TScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zyl {

using geomap::RoundPixel;

namespace {

// Printer dots per screen pixel.
double DotsPerScreenPixel() {
  // A printer at 600 dots per inch and a 96 ppi screen give 6.25. The max guards against a zero
  // screen resolution.
  return static_cast<double>(Printer().Resolution()) / std::max(Screen().PixelsPerInch(), 1);
}

}  // namespace

// The view and the canvas are borrowed for one rendering and given back even when a
// host's drawing event throws.
void TGeoMap::RenderWindow(TCanvas& C, TPoint MapTopLeft, double Mag, const TRect& Dest) {
  const int W = Dest.Right - Dest.Left, H = Dest.Bottom - Dest.Top;
  // The negated test also rejects a NaN magnification.
  if (W <= 0 || H <= 0 || !(Mag > 0)) return;
  // Declared before any field changes, so its destructor runs on return and on a throw alike. It
  // resets FExportW to -1, which DrawMapImage reads as "not an export", letting the screen's
  // reduced copy be rebuilt again.
  struct TRestore {
    TGeoMap& M;
    TCanvas& C;
    TPoint TopLeft;
    double Mag;
    TPoint Origin;
    TRect Clip;
    ~TRestore() {
      M.FTopLeft = TopLeft;
      M.FMagnify = Mag;
      M.FExportW = M.FExportH = -1;
      C.SetOrigin(Origin);
      C.SetClipRect(Clip);
    }
  } Restore{*this, C, FTopLeft, FMagnify, C.Origin(), C.ClipRect()};
  FTopLeft = MapTopLeft;
  FMagnify = Mag;
  // A non-negative FExportW stops DrawMapImage from replacing its cache during this rendering.
  FExportW = W;
  FExportH = H;
  // Shifting the origin lets DrawLayers draw from (0,0) to (W,H) while landing on Dest.
  C.SetOrigin(TPoint{Restore.Origin.X + Dest.Left, Restore.Origin.Y + Dest.Top});
  // The caller's clip still applies: only the part of the window inside it is drawn.
  const TRect Area{0, 0, W, H};
  const TRect Clip = Restore.Clip;
  // The caller's clip is translated into window coordinates and cut to the window: Dest.Left 100
  // and Clip.Left 150 give a window clip starting at 50.
  C.SetClipRect(TRect{std::max(0, Clip.Left - Dest.Left), std::max(0, Clip.Top - Dest.Top),
                      std::min(W, Clip.Right - Dest.Left), std::min(H, Clip.Bottom - Dest.Top)});
  C.SetCopyMode(cmSrcCopy);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Pen().SetWidth(1);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(FColorBakGnd);
  if (FMapImgName.empty())
    C.FillRect(Area);
  else
    DrawLayers(C, Area);
}

void TGeoMap::CopyToBMP(TBitmap& DestBmp, TPoint TopLeft, double MagFact, int PosHoriz,
                        int PosVert, int Width, int Height) {
  // MagFact == MagFact is false only for NaN.
  if (Width <= 0 || Height <= 0 || DestBmp.Empty() || !(MagFact == MagFact)) return;
  TCanvas& C = DestBmp.Canvas();
  // The sums are taken in 64 bits and capped at the int maximum, so a large position plus width
  // cannot overflow.
  const TRect Dest{PosHoriz, PosVert, static_cast<int>(std::min<long long>(2147483647LL, 0LL + PosHoriz + Width)),
                   static_cast<int>(std::min<long long>(2147483647LL, 0LL + PosVert + Height))};
  RenderWindow(C, TopLeft, std::clamp(MagFact, 0.1, 10.0), Dest);
}

void TGeoMap::CopyEntireMapToClipboard() {
  if (FMapImgName.empty() || FMapImgWidth <= 0 || FMapImgHeight <= 0) return;
  // Drawn at magnification 1 from the top left, so the bitmap holds one pixel for each image
  // pixel.
  TBitmap Bmp(FMapImgWidth, FMapImgHeight);
  CopyToBMP(Bmp, TPoint{}, 1.0, 0, 0, FMapImgWidth, FMapImgHeight);
  Clipboard().Assign(Bmp);
}

void TGeoMap::PrintView(TPoint MapTopLeft, double DotsPerMapPixel, int PosHoriz, int PosVert,
                        int Width, int Height) {
  TCanvas& C = Printer().Canvas();
  if (Width <= 0 || Height <= 0 || !(DotsPerMapPixel > 0)) return;
  RenderWindow(C, MapTopLeft, DotsPerMapPixel,
               TRect{PosHoriz, PosVert, PosHoriz + Width, PosVert + Height});
  C.Pen().SetColor(clBlack);
  C.Pen().SetMode(pmCopy);
  C.Pen().SetStyle(psSolid);
  C.Brush().SetStyle(bsClear);
  // The frame is drawn with a clear brush so only its outline covers the rendering; the brush is
  // set back to solid afterwards.
  C.Rectangle(PosHoriz, PosVert, PosHoriz + Width, PosVert + Height);
  C.Brush().SetStyle(bsSolid);
}

void TGeoMap::CopyToOpenPrinter(int& x, int& y, double ScaleF) {
  const double k = ScaleF * DotsPerScreenPixel();
  const int W = RoundPixel(Width() * k), H = RoundPixel(Height() * k);
  // Scaling the magnification by k prints the view at ScaleF times its screen size. x and y
  // advance to the printed area's bottom-right corner only when something was printed.
  PrintView(FTopLeft, FMagnify * k, x, y, W, H);
  if (W > 0 && H > 0 && k > 0) {
    x += W;
    y += H;
  }
}

void TGeoMap::CopyToOpenPrinter(const TRect& MapWindow, int Scale, int PosHoriz, int PosVert) {
  int W = 0, H = 0;
  CalcExtentsOfPrint(MapWindow, Scale, W, H);
  // Taking the minimum corner lets a reversed rectangle work, matching the absolute extents
  // computed above.
  const TPoint TL{std::min(MapWindow.Left, MapWindow.Right), std::min(MapWindow.Top, MapWindow.Bottom)};
  CopyToOpenPrinter(TL, Scale, PosHoriz, PosVert, W, H);
}

void TGeoMap::CopyToOpenPrinter(TPoint TopLeft, int Scale, int PosHoriz, int PosVert, int Width,
                                int Height) {
  // Scale is a percentage, where 100 means screen size: 50 at a ratio of 6.25 gives 3.125 dots per
  // map pixel.
  PrintView(TopLeft, Scale / 100.0 * DotsPerScreenPixel(), PosHoriz, PosVert, Width, Height);
}

void TGeoMap::CalcExtentsOfPrint(const TRect& MapWindow, int Scale, int& Width, int& Height) const {
  Width = Height = 0;
  if (Scale <= 0) return;
  const double k = Scale / 100.0 * DotsPerScreenPixel();
  // For example, a window 200 pixels wide at Scale 100 and a ratio of 6.25 prints 1250 dots wide.
  Width = RoundPixel(std::abs(static_cast<double>(MapWindow.Right) - MapWindow.Left) * k);
  Height = RoundPixel(std::abs(static_cast<double>(MapWindow.Bottom) - MapWindow.Top) * k);
}

void TGeoMap::PrintIt(double ScaleF) {
  TPrinter& P = Printer();
  P.SetTitle(Caption().empty() ? (Name().empty() ? std::string("Map") : Name()) : Caption());
  P.BeginDoc();
  try {
    const double k = ScaleF * DotsPerScreenPixel();
    // Half of Resolution dots, that is half an inch.
    const int Margin = P.Resolution() / 2;
    // Centred across the page, but never closer to the edge than the margin.
    int x = std::max(Margin, (P.PageWidth() - RoundPixel(Width() * k)) / 2);
    int y = Margin;
    CopyToOpenPrinter(x, y, ScaleF);
  } catch (...) {
    P.Abort();
    throw;
  }
  P.EndDoc();
}

}  // namespace zyl
