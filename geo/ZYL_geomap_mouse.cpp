// Mouse interaction of the map: panning, zoom window and zoom drag, rubber-band polylines,
// wheel zoom, and the XOR feedback figures drawn straight into the surface.

#include "geo/ZYL_geomap_internal.h"
#include "platform/ui/Backend.h"
#include "platform/ui/TApplication.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace zyl {

using geomap::RoundPixel;

namespace {

// The three pan modes share the drag handling; the horizontal and vertical ones each freeze one
// axis of the top-left.
bool IsPanMode(TMouseActMode M) { return M == maPan || M == maPanHoriz || M == maPanVert; }
// The bounds are inclusive, so X == W and Y == H count as inside.
bool Inside(int X, int Y, int W, int H) { return X >= 0 && X <= W && Y >= 0 && Y <= H; }

}  // namespace

// XOR twice restores the pixels, so the same call removes the figure again.
void TGeoMap::XorRect(int X1, int Y1, int X2, int Y2) {
  // The clear brush leaves the interior untouched. Pen mode and brush style are reset afterwards
  // so that ordinary painting is not XORed.
  TCanvas& C = Canvas();
  C.Pen().SetMode(pmXor);
  C.Pen().SetColor(clWhite);
  C.Brush().SetStyle(bsClear);
  C.Rectangle(X1, Y1, X2, Y2);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetStyle(bsSolid);
  if (Peer() != nullptr) Peer()->SurfaceChanged();
}

void TGeoMap::XorLine(int X1, int Y1, int X2, int Y2) {
  TCanvas& C = Canvas();
  C.Pen().SetMode(pmXor);
  C.Pen().SetColor(clWhite);
  C.Brush().SetStyle(bsClear);
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetStyle(bsSolid);
  if (Peer() != nullptr) Peer()->SurfaceChanged();
}

// A repaint while a figure is shown rebuilds the surface without it; drawing it again
// keeps the next XOR a removal instead of leaving a copy behind.
void TGeoMap::DrawFeedback() {
  // The box and the zoom window share the FWindOldCorner fields. MouseBox sets the action to
  // maNone, so only one of them is drawn at a time.
  if (FMouseBoxState == msRectDraw) XorRect(FMouseBoxX1, FMouseBoxY1, FWindOldCornerX, FWindOldCornerY);
  if (FZoomState == zsDrawWin) XorRect(FWindAnchorX, FWindAnchorY, FWindOldCornerX, FWindOldCornerY);
  if (FRubberBandOn) XorLine(FRubberBAnchorX, FRubberBAnchorY, FRubberBandOldX, FRubberBandOldY);
}

// This is the press side of the state machines for the mouse box, the zoom window and the rubber
// band. The base handler runs last.
void TGeoMap::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The host's handler asks for LastClickLatitude, so the pixel is recorded first.
  const TPoint P = ControlToMapImage(TPoint{X, Y});
  FLastMClickPosX = P.X;
  FLastMClickPosY = P.Y;
  if (FMouseBoxState == msFirstCorner) {
    // A right click before the first corner cancels the box.
    if (Button == mbRight) {
      FMouseBoxState = msNormal;
    } else {
      // Both corners start at the pressed pixel, in control coordinates rather than map
      // coordinates.
      FMouseBoxX1 = FMouseBoxX2 = FWindOldCornerX = X;
      FMouseBoxY1 = FMouseBoxY2 = FWindOldCornerY = Y;
      FMouseBoxState = msRectDraw;
    }
  }
  if (FMouseAction == maZoomWind && FZoomState == zsNormal && Button == mbLeft &&
      Inside(X, Y, Width(), Height())) {
    FZoomState = zsDrawWin;
    FWindAnchorX = FWindOldCornerX = X;
    FWindAnchorY = FWindOldCornerY = Y;
  }
  if (FMouseAction == maRubberBand && Button == mbLeft) {
    // Ctrl+click continues the polyline. Nothing is XORed, so the previous segment stays drawn.
    if ((Shift & ssCtrl) && FRubberBandOn) {
      if (OnContinueRubberBand) OnContinueRubberBand(this, P);
      // The finished segment stays on screen; the new one starts here.
      FRubberBAnchorX = FRubberBandOldX = X;
      FRubberBAnchorY = FRubberBandOldY = Y;
    } else if (FRubberBandOn) {
      // The live segment is erased before the band ends.
      XorLine(FRubberBAnchorX, FRubberBAnchorY, FRubberBandOldX, FRubberBandOldY);
      FRubberBandOn = false;
      if (OnEndRubberBand) OnEndRubberBand(this, P);
    } else {
      FRubberBandOn = true;
      FRubberBAnchorX = FRubberBandOldX = X;
      FRubberBAnchorY = FRubberBandOldY = Y;
      if (OnBeginRubberBand) OnBeginRubberBand(this, P);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TGeoMap::MouseMove(TShiftState Shift, int X, int Y) {
  const int W = Width(), H = Height();
  const bool LeftDown = (Shift & ssLeft) != 0;
  if (FMouseBoxState == msRectDraw) {
    // The upper bound max(W, 1) keeps the clamp valid when the control has zero width or height.
    const int CX = std::clamp(X, 1, std::max(W, 1)), CY = std::clamp(Y, 1, std::max(H, 1));
    // The old rectangle is erased before the new one is drawn.
    XorRect(FMouseBoxX1, FMouseBoxY1, FWindOldCornerX, FWindOldCornerY);
    XorRect(FMouseBoxX1, FMouseBoxY1, CX, CY);
    FWindOldCornerX = CX;
    FWindOldCornerY = CY;
  }
  if (IsPanMode(FMouseAction) || FMouseAction == maZoomDrag) {
    // The drag anchor is taken at the first move with the left button held, not at MouseDown.
    if (!LeftDown) {
      FLButtonWasDown = false;
    } else if (!FLButtonWasDown) {
      FLButtonWasDown = true;
      MouseAnchorX = X;
      MouseAnchorY = Y;
      FTopLeftXAnchor = FTopLeft.X;
      FTopLeftYAnchor = FTopLeft.Y;
    } else if (Inside(X, Y, W, H) && IsPanMode(FMouseAction)) {
      // With FMagnify = 2 and the mouse 10 pixels right of the anchor, (anchor − X)/2 = −5. The
      // top-left moves 5 map pixels left, so the map follows the mouse.
      TPoint TL{FTopLeftXAnchor + RoundPixel((MouseAnchorX - X) / FMagnify),
                FTopLeftYAnchor + RoundPixel((MouseAnchorY - Y) / FMagnify)};
      if (FMouseAction == maPanHoriz) TL.Y = FTopLeft.Y;
      if (FMouseAction == maPanVert) TL.X = FTopLeft.X;
      FTopLeft = TL;
      if (FConfinePan) PanMapToFillWindow();
      RefreshPaint();
      DoZoomPanEvent();
    } else if (Inside(X, Y, W, H) && W > 0 && H > 0) {
      // maZoomDrag. The factor applies at every move: above the anchor keeps enlarging,
      // below keeps reducing.
      const int a = RoundPixel(W / FMagnify / 2), b = RoundPixel(H / FMagnify / 2);
      const double M = std::clamp(
          FMagnify * (1 - 0.05 * (MouseAnchorX - X) / W + static_cast<double>(MouseAnchorY - Y) / H),
          0.1, 10.0);
      FMagnify = M;
      FTopLeft = TPoint{FTopLeft.X + a - RoundPixel(W / M / 2), FTopLeft.Y + b - RoundPixel(H / M / 2)};
      RefreshPaint();
      DoZoomPanEvent();
    }
  }
  if (FMouseAction == maZoomWind && FZoomState == zsDrawWin) {
    // Unlike the mouse box, the zoom window clamps to 0..W.
    const int CX = std::clamp(X, 0, W), CY = std::clamp(Y, 0, H);
    XorRect(FWindAnchorX, FWindAnchorY, FWindOldCornerX, FWindOldCornerY);
    XorRect(FWindAnchorX, FWindAnchorY, CX, CY);
    FWindOldCornerX = CX;
    FWindOldCornerY = CY;
  }
  if (FMouseAction == maRubberBand && FRubberBandOn) {
    XorLine(FRubberBAnchorX, FRubberBAnchorY, FRubberBandOldX, FRubberBandOldY);
    XorLine(FRubberBAnchorX, FRubberBAnchorY, X, Y);
    FRubberBandOldX = X;
    FRubberBandOldY = Y;
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

// Turns the dragged rectangle into map pixels. If it is wider than tall, the width fills the
// control. For example, DX = 200, DY = 100 and Width = 800 give M = 4. The top-left is then set so
// the rectangle is centred.
void TGeoMap::ZoomToWindow(int X, int Y) {
  int X1 = FWindAnchorX, Y1 = FWindAnchorY, X2 = X, Y2 = Y;
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  const TPoint P1 = ControlToMapImage(TPoint{X1, Y1});
  const TPoint P2 = ControlToMapImage(TPoint{X2, Y2});
  const int DX = P2.X - P1.X, DY = P2.Y - P1.Y;
  // A rectangle that is flat in map pixels would divide by zero.
  if (DX == 0 || DY == 0) return;
  const double M = std::clamp(DY < DX ? static_cast<double>(Width()) / DX
                                      : static_cast<double>(Height()) / DY,
                              0.1, 10.0);
  FMagnify = M;
  FTopLeft = TPoint{P1.X + RoundPixel((DX - Width() / M) / 2),
                    P1.Y + RoundPixel((DY - Height() / M) / 2)};
  RefreshPaint();
  DoZoomPanEvent();
}

void TGeoMap::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FMouseBoxState == msRectDraw) {
    XorRect(FMouseBoxX1, FMouseBoxY1, FWindOldCornerX, FWindOldCornerY);
    if (Button == mbRight) {
      FMouseBoxState = msNormal;
    } else {
      FMouseBoxX2 = X;
      FMouseBoxY2 = Y;
      FMouseBoxState = msFinished;
    }
  }
  if (FMouseAction == maZoomWind && FZoomState == zsDrawWin &&
      (Button == mbLeft || Button == mbRight)) {
    XorRect(FWindAnchorX, FWindAnchorY, FWindOldCornerX, FWindOldCornerY);
    FZoomState = zsNormal;
    // A click without a drag leaves both corners equal and does not zoom.
    if (Button == mbLeft && FWindAnchorX != FWindOldCornerX && FWindAnchorY != FWindOldCornerY)
      ZoomToWindow(FWindOldCornerX, FWindOldCornerY);
  }
  if (IsPanMode(FMouseAction) || FMouseAction == maZoomDrag) {
    FLButtonWasDown = false;
    // Each pan or zoom drag ends by pushing the view on the zoom stack.
    ZoomStateOnStack();
  }
}

// Waits modally, pumping messages, until the user finishes or cancels a box. The result is in
// control pixels, ordered low to high, and true only when finished.
bool TGeoMap::MouseBox(int& xLo, int& yLo, int& xHi, int& yHi) {
  // A handler that asks for a box while one is being drawn would otherwise nest a second
  // wait on the same state.
  if (FMouseBoxState != msNormal) return false;
  // Alive expires if the control is destroyed during ProcessMessages; the function then returns
  // without touching members.
  const std::weak_ptr<char> Alive = FLifeToken;
  const TMouseActMode Saved = FMouseAction;
  // With no action mode, clicks drive only the box.
  FMouseAction = maNone;
  FMouseBoxState = msFirstCorner;
  while (FMouseBoxState != msFinished && FMouseBoxState != msNormal) {
    if (Application().Terminated()) {
      MouseBoxAbort();
      break;
    }
    Application().ProcessMessages();
    if (Alive.expired()) return false;
    // The window system's queue is polled, not waited on; a short pause keeps the wait
    // from spinning a core.
    if (FMouseBoxState != msFinished && FMouseBoxState != msNormal)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const bool Finished = FMouseBoxState == msFinished;
  if (Finished) {
    xLo = std::min(FMouseBoxX1, FMouseBoxX2);
    xHi = std::max(FMouseBoxX1, FMouseBoxX2);
    yLo = std::min(FMouseBoxY1, FMouseBoxY2);
    yHi = std::max(FMouseBoxY1, FMouseBoxY2);
  }
  // Both outcomes reset the state and restore the saved mode.
  FMouseBoxState = msNormal;
  FMouseAction = Saved;
  return Finished;
}

// Setting msNormal also ends a waiting MouseBox, which then returns false.
void TGeoMap::MouseBoxAbort() {
  if (FMouseBoxState == msRectDraw) XorRect(FMouseBoxX1, FMouseBoxY1, FWindOldCornerX, FWindOldCornerY);
  FMouseBoxState = msNormal;
}

// Each 120 units of wheel delta scale the view by 1.25; a negative delta reduces it. With FMagnify
// = 1, a delta of 120, the mouse at (100,50) and the top-left at (0,0), M becomes 1.25 and the
// top-left becomes (100 − 80, 50 − 40) = (20,10).
bool TGeoMap::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The base handler takes precedence; if it handles the event, the map does not zoom.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FWheelZoom || FMapImgName.empty() || WheelDelta == 0) return false;
  // The map point under the mouse stays under it.
  const double MapX = MousePos.X / FMagnify + FTopLeft.X;
  const double MapY = MousePos.Y / FMagnify + FTopLeft.Y;
  const double M = std::clamp(FMagnify * std::pow(1.25, WheelDelta / 120.0), 0.1, 10.0);
  FMagnify = M;
  FTopLeft = TPoint{RoundPixel(MapX - MousePos.X / M), RoundPixel(MapY - MousePos.Y / M)};
  if (FConfinePan) PanMapToFillWindow();
  RefreshPaint();
  ZoomStateOnStack();
  DoZoomPanEvent();
  return true;
}

}  // namespace zyl
