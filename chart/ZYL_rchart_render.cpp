// The rendering pipeline: surroundings, plot background, grid, cross-hairs, and the
// paths that bring the result to the screen, a bitmap, a file, the clipboard or paper.

#include "chart/ZYL_rchart.h"
#include "platform/ui/Backend.h"
#include "base/ZYL_stringl_ascii.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngCodec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/TClipboard.h"

#include <algorithm>
#include <cmath>

namespace zyl {

namespace {
constexpr int MaxGridLines = 1000;

int ClampArea(int V) { return std::clamp(V, -30000, 30000); }

// log10 snapped to the nearest integer when it is within 1e-14 of it.
double SnappedLog10(double V) {
  const double L = std::log10(V);
  const double R = std::nearbyint(L);
  return std::fabs(L - R) < 1e-14 ? R : L;
}

// The grid values of one axis from Lo up to (not including) Hi.
std::vector<double> GridValues(double Lo, double Hi, double Step, bool Log, const TScale& Scale) {
  std::vector<double> V;
  if (!std::isfinite(Lo) || !std::isfinite(Hi)) return V;
  if (Step == 0) {
    // The tick list of a reversed axis runs from the high end down, and a vertical scale
    // lists its long ticks a second time; so every distinct tick below the upper end gets
    // a line, rather than only those before the first tick at or above it.
    if (Scale.NumTicks() == 0) {
      if (Lo < Hi) V.push_back(Lo);
      return V;
    }
    for (int K = 1; K <= Scale.NumTicks(); ++K)
      if (Scale.TickPos(K) < Hi) V.push_back(Scale.TickPos(K));
    std::sort(V.begin(), V.end());
    V.erase(std::unique(V.begin(), V.end()), V.end());
    if (static_cast<int>(V.size()) > MaxGridLines) V.resize(MaxGridLines);
    return V;
  }
  const bool Plain = !Log || Step > 0 || (Step != -1 && Step != -2 && Step != -3);
  double G;
  if (!Log || Step > 0)
    G = std::ceil(Lo / Step) * Step;
  else if (Lo <= 0)
    return V;
  else if (Step == -1)
    G = std::pow(10.0, std::ceil(SnappedLog10(Lo)));
  else if (Step == -2 || Step == -3) {
    const double L = SnappedLog10(Lo);
    const double N = std::floor(L);
    const double M = std::nearbyint(std::pow(10.0, L - N));
    G = std::pow(10.0, N) * (Step == -3 ? M : (M <= 2 ? 2 : M <= 5 ? 5 : 10));
  } else
    G = Lo;
  while (G < Hi && static_cast<int>(V.size()) < MaxGridLines) {
    V.push_back(G);
    double Next;
    if (Plain)
      Next = G + std::fabs(Step);
    else if (Step == -1)
      Next = 10 * G;
    else {
      const double L = SnappedLog10(G);
      const double N = std::floor(L);
      const double M = std::nearbyint(std::pow(10.0, L - N));
      const double P = std::pow(10.0, N);
      if (Step == -3)
        Next = P * (M + 1);
      else
        Next = M == 1 ? P * 2 : M == 2 ? P * 5 : P * 10;
    }
    if (!(Next > G)) break;  // no progress (a step below the resolution of G)
    G = Next;
  }
  return V;
}
}  // namespace

bool TCustomRChart::CanPaint() const {
  if (FSuppressPaint || HasState(csLoading)) return false;
  return Visible() || Designing();
}

// One pixel more than the plot area on screen, for the frame's right and bottom edges;
// nothing at all when the plot area is empty.
void TCustomRChart::SizePlotBitmap(bool ForPrinter) {
  const int Extra = ForPrinter ? 0 : 1;
  const int PW = PlotWidth(), PH = PlotHeight();
  if (PW <= 0 || PH <= 0)
    FPlotBmp.SetSize(0, 0);
  else
    FPlotBmp.SetSize(PW + Extra, PH + Extra);
}

void TCustomRChart::Paint() {
  if (!CanPaint()) return;
  DrawSurroundings(FCtrlBmp.Canvas());
  RenderPlot(false);
  FCtrlBmp.Canvas().SetCopyMode(cmSrcCopy);
  FCtrlBmp.Canvas().Draw(FMarginLeft, FMarginTop, FPlotBmp);
  DrawCrossHairs(0, 0, FCtrlBmp);
}

void TCustomRChart::RenderPlot(bool ForPrinter) {
  SizePlotBitmap(ForPrinter);
  DrawBackground(FPlotBmp.Canvas(), 0, 0);
  DrawData(FPlotBmp.Canvas(), 0, 0, false, false);
}

// The plot area alone: new data or a mouse step, scales and caption untouched.
void TCustomRChart::PartialPaint() {
  if (!CanPaint()) return;
  RenderPlot(false);
  DrawCrossHairs(FMarginLeft, FMarginTop, FPlotBmp);
}

void TCustomRChart::PresentAt(int Left, int Top, const TBitmap& B) {
  if (&B != &FCtrlBmp) {
    FCtrlBmp.Canvas().SetCopyMode(cmSrcCopy);
    FCtrlBmp.Canvas().Draw(Left, Top, B);
  }
  TCanvas& C = Canvas();
  C.SetCopyMode(cmSrcCopy);
  C.Draw(Left, Top, B);
  // A rectangle being dragged has just been painted over where the copy went: draw that
  // part again, so that removing the rectangle later leaves no trace.
  if (FZoomState == zsDrawWin || FMouseBoxState == msRectDraw) {
    C.SetClipRect({Left, Top, Left + B.Width(), Top + B.Height()});
    if (FZoomState == zsDrawWin)
      XorRect(FWinX0, FWinY0, FWinX1, FWinY1);
    else
      XorRect(FBoxStart.X, FBoxStart.Y, FWinX1, FWinY1);
    C.ResetClipRect();
  }
  if (Peer() != nullptr) Peer()->SurfaceChanged();
}

void TCustomRChart::DrawSurroundings(TCanvas& C) {
  TBitmap& B = C.Target();
  if (&B == &FCtrlBmp) FCtrlBmp.SetSize(ChartWidth(), ChartHeight());
  const int W = B.Width(), H = B.Height();
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Pen().SetWidth(1);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(FWindColor);
  C.Pen().SetColor(FWindColor);
  C.FillRect({0, 0, ChartWidth(), ChartHeight()});
  const int S = FShadowWidth;
  if (S > 0) {
    C.Brush().SetColor(FShadowBakColor);
    C.Pen().SetColor(FShadowBakColor);
    C.FillRect({W - S, 0, W, S});
    C.FillRect({0, H - S, S, H});
    C.Brush().SetColor(FShadowColor);
    int E = 0;
    if (FShadowStyle == ssFlying) {
      C.Pen().SetColor(FShadowColor);
      E = S - 1;
    } else {
      C.Pen().SetColor(clBlack);
    }
    const TPoint Bottom[] = {{E, H - S}, {S - 1, H - 1}, {W - 1, H - 1}, {W - S, H - S}};
    C.Polygon(Bottom);
    const TPoint Side[] = {{W - S, H - S}, {W - 1, H - 1}, {W - 1, S - 1}, {W - S, E}};
    C.Polygon(Side);
    C.Pen().SetColor(clBlack);
    C.MoveTo(0, 0);
    C.LineTo(W - S, 0);
    C.LineTo(W - S, H - S);
    C.LineTo(0, H - S);
    C.LineTo(0, 0);
  }
  C.Pen().SetColor(FChartFrameColor);
  C.Brush().SetStyle(bsClear);
  C.Font().Assign(&Font());
  // The caption keeps its point size on paper.
  if (C.IsPrinter()) C.Font().SetPixelsPerInch(C.PixelsPerInch());
  const std::string& Text = Caption();
  if (!Text.empty()) {
    const int TW = C.TextWidth(Text);
    const int PW = PlotWidth(), PH = PlotHeight();
    const int AX[] = {0, FMarginLeft, FMarginLeft + PW / 2, ChartWidth() - FMarginRight - FShadowWidth, ChartWidth()};
    const int AY[] = {0, FMarginTop, FMarginTop + PH / 2, ChartHeight() - FMarginBottom - FShadowWidth, ChartHeight()};
    const int X = FCaptionPosX + AX[FCaptionAnchorHoriz];
    const int Y = FCaptionPosY + AY[FCaptionAnchorVert];
    C.TextOut(FCaptionAlignment == taLeftJustify ? X : FCaptionAlignment == taRightJustify ? X - TW : X - TW / 2, Y,
              Text);
  }
  UpdateScaling();
  for (auto& S2 : FScalesX) S2->PaintNow();
  for (auto& S2 : FScalesY) S2->PaintNow();
  if (OnScalesRendered) {
    TCanvas* P = &C;
    OnScalesRendered(this, P, 0, 0);
  }
}

void TCustomRChart::DrawBackground(TCanvas& C, int Left, int Top) {
  SizePlotBitmap(C.IsPrinter());
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Pen().SetWidth(1);
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(FChartColor);
  C.Pen().SetColor(FChartFrameColor);
  const int BW = FPlotBmp.Width(), BH = FPlotBmp.Height();
  TBakGndImg& Img = *FBackGroundImg;
  if (!Img.FName.empty()) {
    bool Loaded = false;
    try {
      FWorkBmp.LoadFromFile(Img.FName);
      Loaded = !FWorkBmp.Empty();
    } catch (const Exception&) {
      Loaded = false;
    }
    if (!Loaded) {
      C.FillRect({Left, Top, Left + BW, Top + BH});
      Img.FName.clear();
      FWorkBmp.SetSize(10, 10);
      return;
    }
    const int IW = FWorkBmp.Width(), IH = FWorkBmp.Height();
    switch (Img.FFillMode) {
      case bfSimple:
        C.FillRect({Left, Top, Left + BW, Top + BH});
        C.Draw(Left, Top, FWorkBmp);
        break;
      case bfStretch:
        C.StretchDraw({Left, Top, Left + BW, Top + BH}, FWorkBmp);
        break;
      case bfTile:
        for (int I = 0; I <= (BW - 1) / IW; ++I)
          for (int J = 0; J <= (BH - 1) / IH; ++J) C.Draw(Left + IW * I, Top + IH * J, FWorkBmp);
        break;
    }
    return;
  }
  C.Rectangle(Left, Top, Left + BW, Top + BH);
  C.Brush().SetColor(Img.FAreaColor);
  C.Pen().SetColor(Img.FAreaColor);
  int X1, Y1, X2, Y2;
  WorldToPixel(1, Img.FAreaLeft, Img.FAreaTop, X1, Y1);
  WorldToPixel(1, Img.FAreaRight, Img.FAreaBottom, X2, Y2);
  X1 = ClampArea(X1) - FMarginLeft;
  X2 = ClampArea(X2) - FMarginLeft;
  Y1 = ClampArea(Y1) - FMarginTop;
  Y2 = ClampArea(Y2) - FMarginTop;
  const int L = Left, T = Top;
  switch (Img.FAreaMode) {
    case bamLeft: C.FillRect({L, T, L + X1, T + BH}); break;
    case bamRight: C.FillRect({L + X2, T, L + BW, T + BH}); break;
    case bamTop: C.FillRect({L, T, L + BW, T + Y1}); break;
    case bamBottom: C.FillRect({L, T + Y2, L + BW, T + BH}); break;
    case bamVStripe: C.FillRect({L + X1, T, L + X2, T + BH}); break;
    case bamHStripe: C.FillRect({L, T + Y1, L + BW, T + Y2}); break;
    case bamRect: C.FillRect({L + X1, T + Y1, L + X2, T + Y2}); break;
    case bamNone: break;
  }
}

void TCustomRChart::DrawGrid(TCanvas& C, int Left, int Top) {
  const int A = FActiveLayer;
  const TScaleProps& SX = ScalePropsX(A);
  const TScaleProps& SY = ScalePropsY(A);
  C.Brush().SetColor(FChartColor);
  C.Pen().SetColor(FGridColor);
  const double XA = std::min(SX.FRangeLow, SX.FRangeHigh), XB = std::max(SX.FRangeLow, SX.FRangeHigh);
  const double YA = std::min(SY.FRangeLow, SY.FRangeHigh), YB = std::max(SY.FRangeLow, SY.FRangeHigh);
  const std::vector<double> GX = GridValues(XA, XB, FGridDx, SX.FLogarithmic, InternalScaleX(A));
  const std::vector<double> GY = GridValues(YA, YB, FGridDy, SY.FLogarithmic, InternalScaleY(A));
  const int OX = Left - FMarginLeft, OY = Top - FMarginTop;
  if (FGridStyle == gsPoints) {
    int Count = 0;
    for (double X : GX)
      for (double Y : GY) {
        if (Count++ >= MaxGridLines) return;
        int PX, PY;
        WorldToPixel(A, X, Y, PX, PY);
        C.SetPixel(PX + OX, PY + OY, FGridColor);
      }
    return;
  }
  const bool Dotted = FGridStyle == gsHorizDotLines || FGridStyle == gsVertDotLines || FGridStyle == gsDotLines;
  const bool Vert = FGridStyle == gsVertLines || FGridStyle == gsVertDotLines || FGridStyle == gsLines ||
                    FGridStyle == gsDotLines;
  const bool Horiz = FGridStyle == gsHorizLines || FGridStyle == gsHorizDotLines || FGridStyle == gsLines ||
                     FGridStyle == gsDotLines;
  C.Pen().SetStyle(Dotted ? psDot : psSolid);
  int X1, Y1, X2, Y2;
  if (Vert)
    for (double G : GX) {
      WorldToPixel(A, G, SY.FRangeLow, X1, Y1);
      WorldToPixel(A, G, SY.FRangeHigh, X2, Y2);
      C.MoveTo(X1 + OX, Y1 + OY);
      C.LineTo(X2 + OX, Y2 + OY);
    }
  if (Horiz)
    for (double G : GY) {
      WorldToPixel(A, SX.FRangeLow, G, X1, Y1);
      WorldToPixel(A, SX.FRangeHigh, G, X2, Y2);
      C.MoveTo(X1 + OX, Y1 + OY);
      C.LineTo(X2 + OX, Y2 + OY);
    }
  C.Pen().SetStyle(psSolid);
}

void TCustomRChart::DrawCrossHairLines(TCanvas& C, int Left, int Top) {
  const bool Any = std::any_of(FCrossHairs.begin(), FCrossHairs.end(),
                               [](const auto& CH) { return CH->Mode() != chOff; });
  if (!Any) return;
  const TColor PenColor = C.Pen().Color();
  const int PenWidth = C.Pen().Width();
  const TPenStyle PenStyle = C.Pen().Style();
  const int Right = ChartWidth() - FMarginRight - FShadowWidth, Bottom = ChartHeight() - FMarginBottom - FShadowWidth;
  for (const auto& CH : FCrossHairs) {
    if (CH->Mode() == chOff) continue;
    int PX, PY;
    WorldToPixel(CH->Layer(), CH->PosX(), CH->PosY(), PX, PY);
    C.Pen().SetColor(CH->Color());
    C.Pen().SetWidth(CH->LineWid() * FLineScale);
    C.Pen().SetStyle(CH->LineType());
    C.Brush().SetColor(FChartColor);
    const int Half = CH->LineWid() * FLineScale / 2;
    // A plot area without width or height has no room for a line across it: drawn from
    // one edge to the other, it would run backwards over the scales.
    const bool Wide = FMarginLeft + Half + 1 < Right - Half, Tall = FMarginTop + Half + 1 < Bottom - Half;
    if ((CH->Mode() == chHoriz || CH->Mode() == chBoth) && Wide && FMarginTop + Half < PY && PY < Bottom - Half) {
      C.MoveTo(FMarginLeft + Half + 1 - Left, PY - Top);
      C.LineTo(Right - Half - Left, PY - Top);
    }
    if ((CH->Mode() == chVert || CH->Mode() == chBoth) && Tall && FMarginLeft + Half < PX && PX < Right - Half) {
      C.MoveTo(PX - Left, FMarginTop + Half + 1 - Top);
      C.LineTo(PX - Left, Bottom - Half - Top);
    }
  }
  C.Pen().SetColor(PenColor);
  C.Pen().SetWidth(PenWidth);
  C.Pen().SetStyle(PenStyle);
}

void TCustomRChart::DrawCrossHairs(int Left, int Top, TBitmap& B) {
  DrawCrossHairLines(B.Canvas(), Left, Top);
  PresentAt(Left, Top, B);
}

// ---- Other targets ----

// The scales draw only into the control bitmap, so the surroundings come from there; the
// plot area is drawn straight onto the target at its offset.
void TCustomRChart::RenderTo(TBitmap& Target, bool Monochrome) {
  // The control bitmap keeps the picture on screen; the scales can draw only into it.
  TBitmap OnScreen;
  OnScreen.Assign(&FCtrlBmp);
  try {
    DrawSurroundings(FCtrlBmp.Canvas());
    Target.SetSize(ChartWidth(), ChartHeight());
    TCanvas& C = Target.Canvas();
    C.SetCopyMode(cmSrcCopy);
    C.Draw(0, 0, FCtrlBmp);
    C.SetClipRect({FMarginLeft, FMarginTop, FMarginLeft + std::max(0, PlotWidth()) + 1,
                   FMarginTop + std::max(0, PlotHeight()) + 1});
    DrawBackground(C, FMarginLeft, FMarginTop);
    DrawData(C, FMarginLeft, FMarginTop, Monochrome, false);
    DrawCrossHairLines(C, 0, 0);
    C.ResetClipRect();
  } catch (...) {
    // A host's render event may throw; the screen's bitmap stays as it was all the same.
    FCtrlBmp.Assign(&OnScreen);
    throw;
  }
  FCtrlBmp.Assign(&OnScreen);
}

void TCustomRChart::CopyToBitmap(TBitmap& Target) { RenderTo(Target, false); }

void TCustomRChart::CopyToClipboard() {
  TBitmap B;
  RenderTo(B, false);
  Clipboard().Assign(B);
}

void TCustomRChart::SaveAs(const std::string& FileName) {
  TBitmap B;
  RenderTo(B, false);
  std::string Ext = ExtractFileExt(FileName);
  for (char& Ch : Ext) Ch = detail::AsciiLower(Ch);
  if (Ext == ".png")
    SavePngToFile(B, FileName);
  else if (Ext == ".bmp")
    B.SaveToFile(FileName);
  else if (Ext == ".jpg" || Ext == ".jpeg") {
    TJPEGImage J;
    J.Assign(&B);
    J.SaveToFile(FileName);
  } else
    throw EZYLRChartError(ComponentErrorText(*this, "cannot write image files of type \"" + Ext + "\""));
}

}  // namespace zyl
