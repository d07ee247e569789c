// Mouse interaction: pan, zoom window, zoom drag, rubber band, dragging cross-hairs and
// labels, the rectangle query, the cursor and the world position of the mouse.

#include "chart/ZYL_rchart.h"
#include "platform/ui/Backend.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_cursors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zyl {

namespace {
// Dragging a cross-hair or a text label. The first move of a drag takes the object nearest
// the mouse (Distance: squared pixels, infinite for one that cannot be taken; object 1 when
// none can, the earlier one of a tie); every move then places it with its change
// notification muted, so that the chart repaints once.
template <class TAt, class TDistance, class TPlace>
auto& DragNearest(bool Starting, int Count, int& Dragged, TAt At, TDistance Distance, TPlace Place) {
  if (Starting) {
    double Best = std::numeric_limits<double>::infinity();
    Dragged = 1;
    for (int K = 1; K <= Count; ++K) {
      const double D = Distance(At(K));
      if (D < Best) {
        Best = D;
        Dragged = K;
      }
    }
  }
  auto& Object = At(Dragged);
  const TNotifyEvent Hook = Object.OnChange;
  Object.OnChange = nullptr;
  Place(Object);
  Object.OnChange = Hook;
  return Object;
}
}  // namespace

bool TCustomRChart::InPlot(int X, int Y) const {
  return FMarginLeft <= X && X <= Width() - FMarginRight - FShadowWidth && FMarginTop <= Y &&
         Y <= Height() - FMarginBottom - FShadowWidth;
}

// Drawn on the control's surface only; drawing the same rectangle again removes it.
void TCustomRChart::XorRect(int X0, int Y0, int X1, int Y1) {
  TCanvas& C = Canvas();
  C.Pen().SetMode(pmXor);
  C.Pen().SetColor(clWhite);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetWidth(1);
  C.Brush().SetStyle(bsClear);
  C.Rectangle(X0, Y0, X1, Y1);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetStyle(bsSolid);
  if (Peer() != nullptr) Peer()->SurfaceChanged();
}

void TCustomRChart::StartMouseBox() { FMouseBoxState = msFirstCorner; }

bool TCustomRChart::MouseBoxResult(TPoint& Corner1, TPoint& Corner2) {
  if (FMouseBoxState != msFinished) return false;
  Corner1 = FBoxStart;
  Corner2 = FBoxEnd;
  FMouseBoxState = msNormal;
  return true;
}

void TCustomRChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // DblClick sets FDoubleClicked, so the first press after a double-click is dropped and only
  // clears the flag. MouseUp does the same if it sees the flag first.
  if (FDoubleClicked) {
    FDoubleClicked = false;
    return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // A box armed by StartMouseBox takes its first corner from the next press. A right press disarms
  // it instead.
  if (FMouseBoxState == msFirstCorner) {
    if (Button == mbRight) {
      FMouseBoxState = msNormal;
    } else {
      FBoxStart = {X, Y};
      FWinX0 = FWinX1 = X;
      FWinY0 = FWinY1 = Y;
      FMouseBoxState = msRectDraw;
    }
  }
  // A zoom or rubber-band window opens only on a left press inside the plot, and only when no
  // window is already being drawn.
  if ((FMouseAction == maRubberBand || FMouseAction == maZoomWind || FMouseAction == maZoomWindPos) &&
      Button == mbLeft && FZoomState == zsNormal && InPlot(X, Y)) {
    FZoomState = zsDrawWin;
    FWinX0 = FWinX1 = X;
    FWinY0 = FWinY1 = Y;
  }
}

void TCustomRChart::PanStep(int X, int Y) {
  // Clamped to 1 so that an empty plot area cannot cause a division by zero below.
  const int PW = std::max(1, PlotWidth()), PH = std::max(1, PlotHeight());
  // Each SetLayerRanges call is kept from repainting, so the chart is painted once after all
  // layers are moved.
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  for (int L = 1; L <= MaxLayers; ++L) {
    if (!LayerMouseEnabled(L)) continue;
    // Offsets are always applied to the ranges saved when the drag began, never to the current
    // ones, so small steps do not add up rounding.
    const auto& R0 = FDragRanges[static_cast<std::size_t>(L - 1)];
    const TScaleProps& SX = ScalePropsX(L);
    const TScaleProps& SY = ScalePropsY(L);
    double XLo = SX.FRangeLow, XHi = SX.FRangeHigh, YLo = SY.FRangeLow, YHi = SY.FRangeHigh;
    if (FMouseAction != maPanVert) {
      if (SX.FLogarithmic) {
        // The shift is a ratio taken in log space. With a range of 1..10 and a move of half the
        // plot width to the right, F = exp(ln 10 * -0.5) ≈ 0.316, so the range becomes
        // 0.316..3.16.
        const double F = std::exp(std::log(XHi / XLo) * (FDragX0 - X) / PW);
        XLo = R0[0] * F;
        XHi = R0[1] * F;
      } else {
        // With a range of 0..100, PW = 200 and a move of 50 pixels right, D = 25 and the range
        // becomes -25..75. The data follows the mouse.
        const double D = (XHi - XLo) * (X - FDragX0) / PW;
        XLo = R0[0] - D;
        XHi = R0[1] - D;
      }
    }
    if (FMouseAction != maPanHoriz) {
      if (SY.FLogarithmic) {
        const double G = std::exp(std::log(YHi / YLo) * (Y - FDragY0) / PH);
        YLo = R0[2] * G;
        YHi = R0[3] * G;
      } else {
        // Pixel Y grows downward, so moving the mouse down raises the range and the data moves
        // down with it.
        const double D = (YHi - YLo) * (Y - FDragY0) / PH;
        YLo = R0[2] + D;
        YHi = R0[3] + D;
      }
    }
    SetLayerRanges(L, false, true, XLo, YLo, XHi, YHi);
  }
  FSuppressPaint = Saved;
  Paint();
  if (OnZoomPan) OnZoomPan(this);
}

void TCustomRChart::ZoomDragStep(int X, int Y) {
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  // The scale factor comes from the horizontal travel over the whole control width. With a width
  // of 400 and a move of 100 pixels right, L = 0.75, so each range shrinks to 75% around its
  // centre. Moving left gives L > 1, which zooms out.
  const double L = 1 - static_cast<double>(X - FDragX0) / std::max(1, Width());
  // An isometric chart scales Y by the same factor as X. Otherwise, moving down widens the Y
  // range.
  const double G = FIsometric ? L : 1 + static_cast<double>(Y - FDragY0) / std::max(1, Height());
  for (int N = 1; N <= MaxLayers; ++N) {
    if (!LayerMouseEnabled(N)) continue;
    const auto& R0 = FDragRanges[static_cast<std::size_t>(N - 1)];
    // Centres and half-widths come from the ranges saved at drag start.
    const double CX = (R0[0] + R0[1]) / 2, CY = (R0[2] + R0[3]) / 2;
    const double HX = (R0[1] - R0[0]) * L / 2, HY = (R0[3] - R0[2]) * G / 2;
    SetLayerRanges(N, false, true, CX - HX, CY - HY, CX + HX, CY + HY);
  }
  FSuppressPaint = Saved;
  Paint();
  if (OnZoomPan) OnZoomPan(this);
}

void TCustomRChart::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int Right = Width() - FMarginRight - FShadowWidth, Bottom = Height() - FMarginBottom - FShadowWidth;
  const bool Left = (Shift & ssLeft) != 0;
  if (FMouseBoxState == msRectDraw) {
    // The std::max keeps the clamp bounds ordered when the margins leave no plot width.
    const int CX = std::clamp(X, FMarginLeft, std::max(FMarginLeft, Right));
    const int CY = std::clamp(Y, FMarginTop, std::max(FMarginTop, Bottom));
    // The previous rectangle is drawn again, which erases it, before the new one is drawn.
    XorRect(FBoxStart.X, FBoxStart.Y, FWinX1, FWinY1);
    XorRect(FBoxStart.X, FBoxStart.Y, CX, CY);
    FWinX1 = CX;
    FWinY1 = CY;
  }
  // This saves the pointer position and the ranges of every layer, including those not enabled for
  // the mouse. Later steps offset from these.
  auto StartDrag = [&]() {
    FDragX0 = X;
    FDragY0 = Y;
    for (int L = 1; L <= MaxLayers; ++L) {
      const TScaleProps& SX = ScalePropsX(L);
      const TScaleProps& SY = ScalePropsY(L);
      FDragRanges[static_cast<std::size_t>(L - 1)] = {SX.FRangeLow, SX.FRangeHigh, SY.FRangeLow, SY.FRangeHigh};
    }
    FDragStarted = true;
  };
  switch (FMouseAction) {
    case maPan: case maPanHoriz: case maPanVert: case maZoomDrag:
      // The first move with the left button down only records the start. Later moves step, but
      // only while the mouse is inside the plot. Releasing the button ends the drag.
      if (!Left)
        FDragStarted = false;
      else if (!FDragStarted)
        StartDrag();
      else if (InPlot(X, Y))
        FMouseAction == maZoomDrag ? ZoomDragStep(X, Y) : PanStep(X, Y);
      break;
    case maRubberBand: case maZoomWind: case maZoomWindPos:
      if (FZoomState == zsDrawWin) {
        int CX = std::clamp(X, FMarginLeft, std::max(FMarginLeft, Right));
        int CY = Y;
        if (FIsometric)
          CY = (CY - FWinY0) * (CX - FWinX0) < 1 ? FWinY0 + FWinX0 - CX : FWinY0 + CX - FWinX0;
        CY = std::clamp(CY, FMarginTop, std::max(FMarginTop, Bottom));
        XorRect(FWinX0, FWinY0, FWinX1, FWinY1);
        XorRect(FWinX0, FWinY0, CX, CY);
        FWinX1 = CX;
        FWinY1 = CY;
      }
      break;
    case maDragCrossH: case maDragLabel: {
      if (!Left) {
        FDragStarted = false;
        break;
      }
      // The nearest object is picked only on the first move of a drag. The same one is then moved
      // until the button is released.
      const bool Starting = !FDragStarted;
      if (Starting) StartDrag();
      if (FMouseAction == maDragCrossH) {
        // A cross-hair is taken by the distance to its line (or the nearer of its two).
        auto Distance = [this, X, Y](const TCrossHair& CH) {
          int PX, PY;
          WorldToPixel(CH.Layer(), CH.PosX(), CH.PosY(), PX, PY);
          double D = std::numeric_limits<double>::infinity();
          if (CH.Mode() == chVert || CH.Mode() == chBoth) D = std::min(D, std::pow(static_cast<double>(PX) - X, 2));
          if (CH.Mode() == chHoriz || CH.Mode() == chBoth) D = std::min(D, std::pow(static_cast<double>(PY) - Y, 2));
          return D;
        };
        auto Place = [this, X, Y](TCrossHair& CH) {
          double WX, WY;
          // Both coordinates are set whatever the mode, in the cross-hair's own layer.
          PixelToWorld(CH.Layer(), X, Y, WX, WY);
          CH.SetPosX(WX);
          CH.SetPosY(WY);
        };
        TCrossHair& CH = DragNearest(
            Starting, MaxCrossHairs, FDragCrossHair, [this](int K) -> TCrossHair& { return CrossHair(K); }, Distance,
            Place);
        Paint();
        if (OnCrossHairMove) OnCrossHairMove(this, &CH);
      } else {
        // A label attached to the data sits at its world position, else at its pixels.
        auto Distance = [this, X, Y](const TTextLabel& TL) {
          // Hidden or switched-off labels cannot be taken. If none can, label 1 is dragged, as
          // DragNearest chooses.
          if (TL.Mode() == tlOff || !TL.Visible()) return std::numeric_limits<double>::infinity();
          int WX = 0, WY = 0;
          WorldToPixel(TL.Layer(), TL.PosX(), TL.PosY(), WX, WY);
          const TTxtLblAttachMode A = TL.AttachToData();
          // A coordinate not attached to the data is already in pixels.
          const double PX = (A == tlamXOnly || A == tlamBoth) ? WX : TL.PosX();
          const double PY = (A == tlamYOnly || A == tlamBoth) ? WY : TL.PosY();
          return (PX - X) * (PX - X) + (PY - Y) * (PY - Y);
        };
        auto Place = [this, X, Y](TTextLabel& TL) {
          double WX, WY;
          PixelToWorld(TL.Layer(), X, Y, WX, WY);
          const TTxtLblAttachMode A = TL.AttachToData();
          // The mouse pixel is stored as is for a coordinate not attached to the data.
          TL.SetPosX(A == tlamXOnly || A == tlamBoth ? WX : X);
          TL.SetPosY(A == tlamYOnly || A == tlamBoth ? WY : Y);
        };
        TTextLabel& TL = DragNearest(
            Starting, MaxTextLabels, FDragLabel, [this](int K) -> TTextLabel& { return *TextLabel(K); }, Distance,
            Place);
        Paint();
        if (OnTextLabelMove) OnTextLabelMove(this, &TL);
      }
      break;
    }
    default:
      break;
  }
  // The world position of the active layer is computed everywhere, but FMousePosX/Y keep the last
  // position inside the plot.
  double WX, WY;
  PixelToWorld(FActiveLayer, X, Y, WX, WY);
  const bool Inside = InPlot(X, Y);
  if (Inside) {
    FMousePosX = WX;
    FMousePosY = WY;
  }
  SetChartCursor(X, Y);
  // The handler gets the world coordinates even when the mouse is outside the plot, with Inside
  // set to false.
  if (OnMouseMoveInChart) OnMouseMoveInChart(this, Inside, Shift, WX, WY);
}

void TCustomRChart::SetChartCursor(int X, int Y) {
  // Outside the plot, or when the cursor is fixed, the default cursor is shown.
  if (!InPlot(X, Y) || FMouseCursorFixed) {
    Screen().SetCursor(crDefault);
    return;
  }
  switch (FMouseAction) {
    case maNone: Screen().SetCursor(crCross); break;
    case maPan: case maPanHoriz: case maPanVert: Screen().SetCursor(crChartHand); break;
    case maRubberBand: case maDragCrossH: case maDragLabel: Screen().SetCursor(crDefault); break;
    case maZoomWind: Screen().SetCursor(crChartZoomWindow); break;
    case maZoomWindPos: Screen().SetCursor(crChartZoomPos); break;
    case maZoomDrag: Screen().SetCursor(crChartZoomDrag); break;
    default: break;
  }
}

void TCustomRChart::FinishZoomWindow(TMouseButton Button) {
  FZoomState = zsNormal;
  // Removed in every case: a zoom repaints over it, but a refused window or a suppressed
  // paint would leave it behind.
  XorRect(FWinX0, FWinY0, FWinX1, FWinY1);
  const bool ZoomMode = FMouseAction == maRubberBand || FMouseAction == maZoomWind || FMouseAction == maZoomWindPos;
  // A window made without the left button, with zero width or height, or after the mode left the
  // zoom modes is only erased.
  if (!ZoomMode || Button != mbLeft || FWinX0 == FWinX1 || FWinY0 == FWinY1) return;
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  // The plot size is needed for the isometric correction below.
  const int PW = PlotWidth(), PH = PlotHeight();
  for (int L = 1; L <= MaxLayers; ++L) {
    if (!LayerMouseEnabled(L)) continue;
    double X0, Y0, X1, Y1;
    // The corners are mapped into each layer's own world, so every layer zooms to the same pixel
    // rectangle.
    PixelToWorld(L, FWinX0, FWinY0, X0, Y0);
    PixelToWorld(L, FWinX1, FWinY1, X1, Y1);
    // maZoomWind passes the corners in the order they were dragged. The other two modes order them
    // to the axis's current direction, normal or reversed.
    if (FMouseAction != maZoomWind) {
      const TScaleProps& SX = ScalePropsX(L);
      const TScaleProps& SY = ScalePropsY(L);
      const bool RevX = SX.FRangeLow > SX.FRangeHigh, RevY = SY.FRangeLow > SY.FRangeHigh;
      if ((X1 < X0 && !RevX) || (X1 > X0 && RevX)) std::swap(X0, X1);
      if ((Y1 < Y0 && !RevY) || (Y1 > Y0 && RevY)) std::swap(Y0, Y1);
    }
    if (FIsometric) {
      const double C = (Y0 + Y1) / 2;
      // Half the Y extent comes from the X width times the plot's pixel aspect and
      // FAspectY/FAspectX. With a square plot and a width of 10, H = 5*FAspectY/FAspectX around
      // the window's Y centre.
      const double H = (X1 - X0) * (PH + 1.0) / (PW + 1.0) * FAspectY / FAspectX / 2;
      Y1 = C + H;
      Y0 = C - H;
    }
    // The rubber band changes no range. It only hands each enabled layer's rectangle to the host.
    if (FMouseAction == maRubberBand) {
      if (OnRubberBand) OnRubberBand(this, L, X0, Y0, X1, Y1);
    } else {
      SetLayerRanges(L, true, false, X0, Y0, X1, Y1);
    }
  }
  if (OnZoomPan) OnZoomPan(this);
  SetSuppressPaint(Saved);
}

void TCustomRChart::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FDoubleClicked) {
    FDoubleClicked = false;
    return;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FMouseBoxState == msRectDraw) {
    // A zoom window dragged at the same time shares the rectangle and removes it itself.
    if (FZoomState != zsDrawWin) XorRect(FBoxStart.X, FBoxStart.Y, FWinX1, FWinY1);
    if (Button == mbRight) {
      FMouseBoxState = msNormal;
    } else {
      FBoxEnd = {X, Y};
      // The box is kept until MouseBoxResult reads it, which also resets the state.
      FMouseBoxState = msFinished;
    }
  }
  // Closed even when the mode has changed since the window opened, so that its rectangle
  // goes and the next window can open.
  if (FZoomState == zsDrawWin) FinishZoomWindow(Button);
  switch (FMouseAction) {
    case maPan: case maPanHoriz: case maPanVert: case maZoomDrag:
      // The view reached by a pan or drag zoom is saved once, on release, rather than on every
      // step.
      StoreZoomState();
      break;
    default:
      break;
  }
}

// The mode cursors are the application's global cursor, so they would stay over the rest
// of the window when the mouse leaves straight from the plot area; one the program set
// itself stays.
void TCustomRChart::MouseLeave() {
  TCustomControl::MouseLeave();
  const TCursor C = Screen().Cursor();
  // Only the chart's own mode cursors are reset.
  if (C == crCross || C == crChartHand || C == crChartZoomWindow || C == crChartZoomPos || C == crChartZoomDrag)
    Screen().SetCursor(crDefault);
}

void TCustomRChart::DblClick() {
  FDoubleClicked = true;
  TCustomControl::DblClick();
}

// Opt-in wheel zoom around the mouse: one notch scales the mouse-enabled layers by 1.25
// with the world point under the mouse kept in place.
bool TCustomRChart::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // A wheel handler in the base class takes precedence.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FWheelZoom || WheelDelta == 0) return false;
  const TPoint P = FormToClient(MousePos);
  if (!InPlot(P.X, P.Y)) return false;
  // One notch is 120 units. A positive delta gives F = 0.8, which zooms in, and a negative one
  // gives 1.25, which zooms out.
  const double F = std::pow(1.25, -WheelDelta / 120.0);
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  for (int L = 1; L <= MaxLayers; ++L) {
    if (!LayerMouseEnabled(L)) continue;
    double WX, WY;
    PixelToWorld(L, P.X, P.Y, WX, WY);
    const TScaleProps& SX = ScalePropsX(L);
    const TScaleProps& SY = ScalePropsY(L);
    auto Scale = [F](double Lo, double Hi, double At, bool Log, double& NLo, double& NHi) {
      if (Log) {
        // In log space the mouse point stays fixed. With 1..1000 around 10 and F = 0.8, the range
        // becomes about 1.58..398.
        NLo = At * std::pow(Lo / At, F);
        NHi = At * std::pow(Hi / At, F);
      } else {
        // With 0..100 around 50 and F = 0.8, the range becomes 10..90.
        NLo = At + (Lo - At) * F;
        NHi = At + (Hi - At) * F;
      }
    };
    double X0, X1, Y0, Y1;
    Scale(SX.FRangeLow, SX.FRangeHigh, WX, SX.FLogarithmic, X0, X1);
    Scale(SY.FRangeLow, SY.FRangeHigh, WY, SY.FLogarithmic, Y0, Y1);
    SetLayerRanges(L, true, true, X0, Y0, X1, Y1);
  }
  // The previous suppression is restored before the single paint, so a suppression set by the
  // caller still holds.
  FSuppressPaint = Saved;
  Paint();
  if (OnZoomPan) OnZoomPan(this);
  return true;
}

}  // namespace zyl
