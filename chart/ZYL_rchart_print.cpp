// Printing: the chart laid out again at the size of the target, with the fonts at the
// printer's resolution, and drawn onto the printer's canvas at an offset.

#include "chart/ZYL_rchart.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zyl {

// Lays the chart out for a print target while it lives and puts every value back when it
// goes, also when drawing throws. Pixel geometry (margins, shadow, caption and axis
// offsets, labels placed in pixels, the pixel offsets and sizes of items) is stretched by
// the target's size over the control's; pen widths grow by the whole part of that
// stretch; the control bitmap, on which the scales draw, takes the printer's resolution so
// that their fonts keep their point sizes.
class TPrintLayout {
public:
  TPrintLayout(TCustomRChart& Chart, int Width, int Height, int PixelsPerInch)
      : Ch(Chart), FSuppress(Chart.FSuppressPaint) {
    // Copied first: nothing has changed yet if the copies cannot be made.
    FCtrlBmp.Assign(&Ch.FCtrlBmp);
    FPlotBmp.Assign(&Ch.FPlotBmp);
    Ch.FSuppressPaint = true;
    const double FX = static_cast<double>(Width) / std::max(1, Ch.Width());
    const double FY = static_cast<double>(Height) / std::max(1, Ch.Height());
    auto Stretch = [](int& Value, double F) { Value = static_cast<int>(std::lround(Value * F)); };
    FGeometry = {Ch.FMarginLeft, Ch.FMarginRight, Ch.FMarginTop, Ch.FMarginBottom, Ch.FShadowWidth, Ch.FCaptionPosX,
                 Ch.FCaptionPosY};
    Stretch(Ch.FMarginLeft, FX);
    Stretch(Ch.FMarginRight, FX);
    Stretch(Ch.FMarginTop, FY);
    Stretch(Ch.FMarginBottom, FY);
    Stretch(Ch.FShadowWidth, std::min(FX, FY));
    Stretch(Ch.FCaptionPosX, FX);
    Stretch(Ch.FCaptionPosY, FY);
    for (int L = 1; L <= TCustomRChart::MaxLayers; ++L) {
      // An X axis sits below or above the plot, a Y axis beside it.
      TScaleProps* Axes[] = {&Ch.ScalePropsX(L), &Ch.ScalePropsY(L)};
      for (int A = 0; A < 2; ++A) {
        TScaleProps& P = *Axes[A];
        FAxes[static_cast<std::size_t>(2 * (L - 1) + A)] = {P.FScalePos, P.FCaptionPosX, P.FCaptionPosY};
        Stretch(P.FScalePos, A == 0 ? FY : FX);
        Stretch(P.FCaptionPosX, FX);
        Stretch(P.FCaptionPosY, FY);
      }
    }
    for (int K = 1; K <= TCustomRChart::MaxTextLabels; ++K) {
      TTextLabel& TL = *Ch.TextLabel(K);
      FLabels[static_cast<std::size_t>(K - 1)] = {TL.PosX(), TL.PosY()};
      const TTxtLblAttachMode A = TL.AttachToData();
      PlaceLabel(TL, A == tlamXOnly || A == tlamBoth ? TL.PosX() : TL.PosX() * FX,
                 A == tlamYOnly || A == tlamBoth ? TL.PosY() : TL.PosY() * FY);
    }
    Ch.FLineScale = std::max(1, static_cast<int>(std::min(FX, FY)));
    Ch.FPrintFX = FX;
    Ch.FPrintFY = FY;
    Ch.FPrintWidth = Width;
    Ch.FPrintHeight = Height;
    TCanvas& C = Ch.FCtrlBmp.Canvas();
    FCtrlPrinter = C.IsPrinter();
    FCtrlPixelsPerInch = C.PixelsPerInch();
    C.SetIsPrinter(true);
    C.SetPixelsPerInch(PixelsPerInch);
    try {
      Ch.PlaceScales();
      Ch.UpdateScaling();
    } catch (...) {
      Restore();
      throw;
    }
  }

  ~TPrintLayout() { Restore(); }

  TPrintLayout(const TPrintLayout&) = delete;
  TPrintLayout& operator=(const TPrintLayout&) = delete;

private:
  void Restore() {
    Ch.FPrintWidth = Ch.FPrintHeight = 0;
    Ch.FLineScale = 1;
    Ch.FPrintFX = Ch.FPrintFY = 1;
    Ch.FMarginLeft = FGeometry[0];
    Ch.FMarginRight = FGeometry[1];
    Ch.FMarginTop = FGeometry[2];
    Ch.FMarginBottom = FGeometry[3];
    Ch.FShadowWidth = FGeometry[4];
    Ch.FCaptionPosX = FGeometry[5];
    Ch.FCaptionPosY = FGeometry[6];
    for (int L = 1; L <= TCustomRChart::MaxLayers; ++L) {
      TScaleProps* Axes[] = {&Ch.ScalePropsX(L), &Ch.ScalePropsY(L)};
      for (int A = 0; A < 2; ++A) {
        const auto& Saved = FAxes[static_cast<std::size_t>(2 * (L - 1) + A)];
        Axes[A]->FScalePos = Saved[0];
        Axes[A]->FCaptionPosX = Saved[1];
        Axes[A]->FCaptionPosY = Saved[2];
      }
    }
    for (int K = 1; K <= TCustomRChart::MaxTextLabels; ++K) {
      const auto& Saved = FLabels[static_cast<std::size_t>(K - 1)];
      PlaceLabel(*Ch.TextLabel(K), Saved[0], Saved[1]);
    }
    TCanvas& C = Ch.FCtrlBmp.Canvas();
    C.SetIsPrinter(FCtrlPrinter);
    C.SetPixelsPerInch(FCtrlPixelsPerInch);
    Ch.FCtrlBmp.Assign(&FCtrlBmp);
    Ch.FPlotBmp.Assign(&FPlotBmp);
    Ch.PlaceScales();
    Ch.UpdateScaling();
    Ch.FSuppressPaint = FSuppress;
  }

  // Moving a label for the print is no change the host hears of.
  static void PlaceLabel(TTextLabel& TL, double X, double Y) {
    const TNotifyEvent Hook = TL.OnChange;
    TL.OnChange = nullptr;
    TL.SetPosX(X);
    TL.SetPosY(Y);
    TL.OnChange = Hook;
  }

  TCustomRChart& Ch;
  bool FSuppress;
  std::array<int, 7> FGeometry{};
  std::array<std::array<int, 3>, 2 * TCustomRChart::MaxLayers> FAxes{};
  std::array<std::array<double, 2>, TCustomRChart::MaxTextLabels> FLabels{};
  TBitmap FCtrlBmp, FPlotBmp;
  bool FCtrlPrinter = false;
  int FCtrlPixelsPerInch = 96;
};

void TCustomRChart::PrintOn(TCanvas& Printer, const TRect& Dest, bool Monochrome) {
  const int W = Dest.Right - Dest.Left, H = Dest.Bottom - Dest.Top;
  if (W <= 0 || H <= 0) return;
  TPrintLayout Layout(*this, W, H, Printer.PixelsPerInch());
  DrawSurroundings(FCtrlBmp.Canvas());
  Printer.SetCopyMode(cmSrcCopy);
  Printer.Draw(Dest.Left, Dest.Top, FCtrlBmp);
  const int L = Dest.Left + FMarginLeft, T = Dest.Top + FMarginTop;
  Printer.SetClipRect({L, T, L + std::max(0, PlotWidth()), T + std::max(0, PlotHeight())});
  try {
    DrawBackground(Printer, L, T);
    DrawData(Printer, L, T, Monochrome, false);
    DrawCrossHairLines(Printer, -Dest.Left, -Dest.Top);
  } catch (...) {
    // The host may go on drawing on the page after a render event threw.
    Printer.ResetClipRect();
    throw;
  }
  Printer.ResetClipRect();
}

}  // namespace zyl
