// World-to-pixel mapping of the 16 layers, range changes with coupling, limits and the
// zoom history, and fitting ranges to the data.

#include "chart/ZYL_rchart.h"

#include <algorithm>
#include <cmath>

namespace zyl {

namespace {
// Smallest value a log axis accepts. Lower values go to the chart edge when drawn and are refused
// as range ends.
constexpr double LogFloor = 1e-100;
// Pixels are clamped to int range before the cast, so huge coordinates cannot overflow.
constexpr double MaxPixel = 2147483647.0;
// Starting bounds for the min/max search in DataExtent.
constexpr double BigValue = 1.7e308;

// Rounds half to even after clamping; NaN goes to the low end.
int RoundPixel(double P) {
  if (!(P > -MaxPixel)) P = -MaxPixel;
  if (!(P < MaxPixel)) P = MaxPixel;
  return static_cast<int>(std::nearbyint(P));
}

// Log axes are mapped linearly in natural-log space.
double Ln(double V, bool Log) { return Log ? std::log(V) : V; }
}  // namespace

TScalePropsHoriz& TCustomRChart::ScalePropsX(int Layer) {
  // An out-of-range layer falls back to layer 1.
  return *FScalePropsX[static_cast<std::size_t>(Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0)];
}
TScalePropsVert& TCustomRChart::ScalePropsY(int Layer) {
  return *FScalePropsY[static_cast<std::size_t>(Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0)];
}
const TScalePropsHoriz& TCustomRChart::ScalePropsX(int Layer) const {
  return *FScalePropsX[static_cast<std::size_t>(Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0)];
}
const TScalePropsVert& TCustomRChart::ScalePropsY(int Layer) const {
  return *FScalePropsY[static_cast<std::size_t>(Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0)];
}

bool TCustomRChart::LayerMouseEnabled(int Layer) const {
  // Out-of-range layers read as disabled, and the setter ignores them.
  return Layer >= 1 && Layer <= MaxLayers && FMouseEnabled[static_cast<std::size_t>(Layer - 1)];
}

void TCustomRChart::SetLayerMouseEnabled(int Layer, bool Value) {
  if (Layer >= 1 && Layer <= MaxLayers) FMouseEnabled[static_cast<std::size_t>(Layer - 1)] = Value;
}

void TCustomRChart::UpdateScaling() {
  // Skipped while loading; Loaded calls it afterwards.
  if (HasState(csLoading)) return;
  const int PW = PlotWidth(), PH = PlotHeight();
  const double Right = ChartWidth() - FMarginRight - FShadowWidth;
  const double Bottom = ChartHeight() - FMarginBottom - FShadowWidth;
  for (int L = 0; L < MaxLayers; ++L) {
    const TScaleProps& X = *FScalePropsX[static_cast<std::size_t>(L)];
    const TScaleProps& Y = *FScalePropsY[static_cast<std::size_t>(L)];
    TLayerMap& M = FMap[static_cast<std::size_t>(L)];
    const double XL = Ln(X.FRangeLow, X.FLogarithmic), XH = Ln(X.FRangeHigh, X.FLogarithmic);
    const double YL = Ln(Y.FRangeLow, Y.FLogarithmic), YH = Ln(Y.FRangeHigh, Y.FLogarithmic);
    if (PW > 0 && XH != XL) {
      // The mapping is pixel = k*v + d, with v in log space on log axes. If PW is Right minus
      // FMarginLeft, XL lands on FMarginLeft and XH on Right. Example: FMarginLeft 50, PW 200 and
      // range 0..10 give kx 20 and dx 50, so 5 maps to 150.
      M.kx = PW / (XH - XL);
      M.dx = (FMarginLeft * XH - Right * XL) / (XH - XL);
    } else {
      // An empty plot or a zero-width range maps every value to the chart's middle.
      M.kx = 0;
      M.dx = ChartWidth() / 2.0;
    }
    if (PH > 0 && YH != YL) {
      // ky is negative so larger values go up; with PH as Bottom minus FMarginTop, YL lands on
      // Bottom and YH on FMarginTop.
      M.ky = -PH / (YH - YL);
      M.dy = (Bottom * YH - FMarginTop * YL) / (YH - YL);
    } else {
      M.ky = 0;
      M.dy = ChartHeight() / 2.0;
    }
  }
}

void TCustomRChart::WorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const {
  const std::size_t L = static_cast<std::size_t>(ClampLayer(Layer) - 1);
  const TScaleProps& SX = *FScalePropsX[L];
  const TScaleProps& SY = *FScalePropsY[L];
  const TLayerMap& M = FMap[L];
  double P;
  if (SX.FLogarithmic)
    P = X > LogFloor ? M.kx * std::log(X) + M.dx : (SX.FRangeHigh >= SX.FRangeLow ? 0.0 : ChartWidth());
  else
    P = M.kx * X + M.dx;
  PX = RoundPixel(P);
  if (SY.FLogarithmic)
    P = Y > LogFloor ? M.ky * std::log(Y) + M.dy : (SY.FRangeHigh >= SY.FRangeLow ? ChartHeight() : 0.0);
  else
    P = M.ky * Y + M.dy;
  PY = RoundPixel(P);
}

void TCustomRChart::PixelToWorld(int Layer, int PX, int PY, double& X, double& Y) const {
  const std::size_t L = static_cast<std::size_t>(ClampLayer(Layer) - 1);
  const TScaleProps& SX = *FScalePropsX[L];
  const TScaleProps& SY = *FScalePropsY[L];
  const TLayerMap& M = FMap[L];
  // A flat mapping cannot be inverted, so it returns the range's low end.
  if (M.kx == 0)
    X = SX.FRangeLow;
  else {
    X = (PX - M.dx) / M.kx;
    if (SX.FLogarithmic) X = std::exp(X);
  }
  if (M.ky == 0)
    Y = SY.FRangeLow;
  else {
    Y = (PY - M.dy) / M.ky;
    if (SY.FLogarithmic) Y = std::exp(Y);
  }
}

void TCustomRChart::SetLayerRanges(int Layer, bool StoreHistory, bool ApplyLimits, double XLow, double YLow,
                                   double XHigh, double YHigh) {
  Layer = ClampLayer(Layer);
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  const int XC = FJointLayers->XControlledBy(Layer), YC = FJointLayers->YControlledBy(Layer);
  // An axis controlled by another layer keeps its current range, whatever was requested.
  if (XC != Layer) {
    XLow = ScalePropsX(Layer).FRangeLow;
    XHigh = ScalePropsX(Layer).FRangeHigh;
  }
  if (YC != Layer) {
    YLow = ScalePropsY(Layer).FRangeLow;
    YHigh = ScalePropsY(Layer).FRangeHigh;
  }
  RangeStep(Layer, StoreHistory, ApplyLimits, XLow, YLow, XHigh, YHigh);
  // Each other layer whose X or Y follows this layer is stepped again from its controllers'
  // ranges. History is requested, limits are not.
  for (int I = 1; I <= MaxLayers; ++I) {
    if (I == Layer) continue;
    const int IX = FJointLayers->XControlledBy(I), IY = FJointLayers->YControlledBy(I);
    if (IX != Layer && IY != Layer) continue;
    const TScaleProps& X = ScalePropsX(IX);
    const TScaleProps& Y = ScalePropsY(IY);
    RangeStep(I, true, false, X.FRangeLow, Y.FRangeLow, X.FRangeHigh, Y.FRangeHigh);
  }
  // Restoring through SetSuppressPaint paints once if painting was on.
  SetSuppressPaint(Saved);
}

void TCustomRChart::RangeStep(int Layer, bool StoreHistory, bool ApplyLimits, double XLow, double YLow,
                              double XHigh, double YHigh) {
  if (ApplyLimits && FRangeLimits.Active()) {
    const TRangeLimits& R = FRangeLimits;
    // Example with Min 0, Max 100 and range -10..40: panning shifts it to 0..50, keeping its
    // width, while zooming clips it to 0..40.
    auto Fit = [](double& Lo, double& Hi, double Min, double Max, bool Panning) {
      const double W = Hi - Lo;
      if (Lo < Min) {
        if (Panning) Hi = Min + W;
        Lo = Min;
      }
      if (Lo > Max) {
        if (Panning) Hi = Max + W;
        Lo = Max;
      }
      if (Hi < Min) {
        if (Panning) {
          Hi = Min;
          Lo = Min - W;
        } else {
          Hi = Min;
        }
      }
      if (Hi > Max) {
        if (Panning) {
          Hi = Max;
          Lo = Max - W;
        } else {
          Hi = Max;
        }
      }
    };
    // maPan keeps the width on both axes; maPanHoriz and maPanVert keep it only on their own axis.
    Fit(XLow, XHigh, R.XMin, R.XMax, FMouseAction == maPan || FMouseAction == maPanHoriz);
    Fit(YLow, YHigh, R.YMin, R.YMax, FMouseAction == maPan || FMouseAction == maPanVert);
  }
  bool Changed = false;
  auto Apply = [&Changed](TScaleProps& S, double Lo, double Hi) {
    // NaN ends and ranges narrower than FMinRange are rejected whole; the negated test also
    // rejects a NaN difference.
    if (std::isnan(Lo) || std::isnan(Hi) || !(std::fabs(Lo - Hi) >= S.FMinRange)) return;
    if (S.FLogarithmic) {
      // On log axes each end is accepted alone, and only if it is at least LogFloor.
      if (Lo >= LogFloor && Lo != S.FRangeLow) S.FRangeLow = Lo, Changed = true;
      if (Hi >= LogFloor && Hi != S.FRangeHigh) S.FRangeHigh = Hi, Changed = true;
    } else {
      if (Lo != S.FRangeLow || Hi != S.FRangeHigh) Changed = true;
      S.FRangeLow = Lo;
      S.FRangeHigh = Hi;
    }
  };
  Apply(ScalePropsX(Layer), XLow, XHigh);
  Apply(ScalePropsY(Layer), YLow, YHigh);
  SyncScale(Layer, true);
  SyncScale(Layer, false);
  // A view is stored only when a range really changed, so repeating the same request does not fill
  // the ring.
  if (StoreHistory && Changed) StoreZoomState();
  UpdateScaling();
}

void TCustomRChart::StoreZoomState() {
  for (int L = 0; L < MaxLayers; ++L) {
    const TScaleProps& X = *FScalePropsX[static_cast<std::size_t>(L)];
    const TScaleProps& Y = *FScalePropsY[static_cast<std::size_t>(L)];
    // Every layer's ranges are written into slot FZoomPos, which then advances through 1 to 16
    // with wraparound: 16 goes to 1.
    FZoomHistory[static_cast<std::size_t>(L)][static_cast<std::size_t>(FZoomPos - 1)] = {
        X.FRangeLow, Y.FRangeHigh, X.FRangeHigh, Y.FRangeLow};
  }
  FZoomPos = FZoomPos % 16 + 1;
  // A new view ends any redo chain; the ring keeps at most 15 older views.
  FZoomBackSteps = std::min(FZoomBackSteps + 1, 15);
  FZoomForwardSteps = 0;
}

void TCustomRChart::ResetZoomHistory() {
  for (auto& Ring : FZoomHistory) Ring.fill({});
  FZoomPos = 1;
  // Starting at -1, the first stored view brings the back count to 0. The initial view sits in
  // slot 1 with nothing behind it, and FZoomPos becomes 2.
  FZoomBackSteps = -1;
  FZoomForwardSteps = 0;
  StoreZoomState();
}

TZoomHistoryEntry TCustomRChart::ZoomHistory(int Layer, int Index) const {
  // Index is a ring slot from 1 to 16; other values give an empty entry.
  if (Index < 1 || Index > 16) return {};
  return FZoomHistory[static_cast<std::size_t>(ClampLayer(Layer) - 1)][static_cast<std::size_t>(Index - 1)];
}

// The newest stored view sits just before the write position. Stepping moves the write
// position, so a view stored after stepping back overwrites the views ahead.
void TCustomRChart::ApplyZoomEntry(int Pos) {
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  for (int L = 1; L <= MaxLayers; ++L) {
    const TZoomHistoryEntry& E = FZoomHistory[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(Pos - 1)];
    // Views are applied without storing history or applying limits, followed by one repaint.
    RangeStep(L, false, false, E.XLow, E.YLow, E.XHigh, E.YHigh);
  }
  FSuppressPaint = Saved;
  RepaintIfAuto();
}

bool TCustomRChart::ZoomBack() {
  if (FZoomBackSteps <= 0) return false;
  // (Pos+14)%16+1 is one slot back with wraparound: 1 becomes 16. With views in slots 1 to 3 and
  // FZoomPos 4, ZoomBack moves to 3 and applies slot 2.
  FZoomPos = (FZoomPos + 14) % 16 + 1;  // one back: now the newest entry is one older
  --FZoomBackSteps;
  ++FZoomForwardSteps;
  ApplyZoomEntry((FZoomPos + 14) % 16 + 1);
  return true;
}

bool TCustomRChart::ZoomForward() {
  if (FZoomForwardSteps <= 0) return false;
  // Applies the view at the write position, the one just ahead. Continuing the example, forward
  // from 3 applies slot 3 and moves to 4.
  ApplyZoomEntry(FZoomPos);
  FZoomPos = FZoomPos % 16 + 1;
  ++FZoomBackSteps;
  --FZoomForwardSteps;
  return true;
}

void TCustomRChart::ApplyIsometric() {
  const int PW = PlotWidth(), PH = PlotHeight();
  for (int L = 0; L < MaxLayers; ++L) {
    TScaleProps& X = *FScalePropsX[static_cast<std::size_t>(L)];
    TScaleProps& Y = *FScalePropsY[static_cast<std::size_t>(L)];
    const double C = (Y.FRangeHigh + Y.FRangeLow) / 2;
    // Keeps the Y centre and gives one world unit the same pixel length on both axes. Example: X
    // range 0..100, PW 200 and PH 100 give H of about 25.12, so a Y centre of 10 becomes
    // -15.12..35.12.
    const double H = (X.FRangeHigh - X.FRangeLow) * (PH + 1.0) / (PW + 1.0) * FAspectY / FAspectX / 2;
    // A division by zero yields a non-finite H, so that layer is left as it is.
    if (PW + 1 == 0 || !std::isfinite(H)) continue;
    Y.SetRangeHigh(C + H);
    Y.SetRangeLow(C - H);
  }
}

void TCustomRChart::SetIsometric(bool Value) {
  FIsometric = Value;
  // Switching off only clears the flag; the current ranges stay.
  if (!Value) return;
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  ApplyIsometric();
  // The isometric ranges become a new zoom view.
  StoreZoomState();
  FSuppressPaint = Saved;
  RepaintIfAuto();
}

void TCustomRChart::DataExtent(int Layer, double& XMin, double& YMin, double& XMax, double& YMax,
                               double MinRelRange, double Margin) const {
  XMin = YMin = BigValue;
  XMax = YMax = -BigValue;
  bool Found = false, Widened = false;
  auto Widen = [&](double X, double Y) {
    if (!std::isfinite(X) || !std::isfinite(Y)) return;
    XMin = std::min(XMin, X);
    XMax = std::max(XMax, X);
    YMin = std::min(YMin, Y);
    YMax = std::max(YMax, Y);
    Widened = true;
  };
  for (int I = 0; I < FItemCount; ++I) {
    const TChartItemRest& R = FStore->Rest(I);
    if (R.Layer != Layer) continue;
    Found = true;
    // Pixel-relative items and boxes count as found but add no world point.
    if (R.Kind == tkMoveRelPix || R.Kind == tkLineRelPix || R.Kind == tkBoxAt) continue;
    const double X1 = FStore->X(I), Y1 = FStore->Y(I);
    Widen(X1, Y1);
    switch (R.Kind) {
      case tkLine: case tkRect: case tkRectFrame: case tkBar3D: case tkArrow:
        Widen(R.X2, R.Y2);
        break;
      case tkEllipse:
        // For ellipses, X2 and Y2 are radii around the first point.
        Widen(X1 - R.X2, Y1 - R.Y2);
        Widen(X1 + R.X2, Y1 + R.Y2);
        break;
      default:
        break;
    }
  }
  // Items that give no world point (pixel moves and boxes) leave the extent empty; it is
  // then treated as if nothing was found, so the results stay finite.
  if (!Found || !Widened) {
    XMin = YMin = XMax = YMax = 0;
  } else {
    auto AddMargin = [Margin](double& Lo, double& Hi, bool Log) {
      if (Log && Lo > 0 && Hi > 0) {
        const double R = std::log(Hi / Lo);
        // Log margin example: 1..100 with Margin 10 becomes about 0.631..158.5.
        Hi *= std::exp(Margin / 100 * R);
        Lo *= std::exp(-Margin / 100 * R);
      } else {
        // Linear example: 0..10 with Margin 5 becomes -0.5..10.5.
        const double E = Margin / 100 * (Hi - Lo);
        Lo -= E;
        Hi += E;
      }
    };
    AddMargin(XMin, XMax, ScalePropsX(Layer).FLogarithmic);
    AddMargin(YMin, YMax, ScalePropsY(Layer).FLogarithmic);
  }
  auto Finish = [MinRelRange](double& Lo, double& Hi) {
    // Example: 99..101 with MinRelRange 5 gives D 5, which exceeds the width 2, so the range
    // becomes 94..106. With a negative midpoint D is negative and never widens the range.
    const double D = MinRelRange / 100 * (Lo + Hi) / 2;
    if (D > std::fabs(Hi - Lo)) {
      Lo -= D;
      Hi += D;
    }
    if (Lo == Hi) {
      // Equal ends widen by 1 on each side, so 0..0 becomes -1..1.
      Lo -= 1;
      Hi += 1;
    }
  };
  Finish(XMin, XMax);
  Finish(YMin, YMax);
}

void TCustomRChart::AutoRangeY(int Layer, double Margin) {
  // Layer 0 fits every layer; any other value is clamped to one layer.
  const int First = Layer == 0 ? 1 : ClampLayer(Layer), Last = Layer == 0 ? MaxLayers : First;
  for (int L = First; L <= Last; ++L) {
    double X0, Y0, X1, Y1;
    DataExtent(L, X0, Y0, X1, Y1, 0, Margin);
    // Isometric mode is cleared so that later geometry changes do not recompute Y from X.
    FIsometric = false;
    const TScaleProps& X = ScalePropsX(L);
    // The X range is kept and the fitted Y range is stored in the zoom history; range limits are
    // not applied.
    SetLayerRanges(L, true, false, X.FRangeLow, Y0, X.FRangeHigh, Y1);
  }
  RepaintIfAuto();
}

}  // namespace zyl
