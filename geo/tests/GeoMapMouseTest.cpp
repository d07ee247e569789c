/*
 * Sends mouse and wheel events through the form to a 500 x 400 map control that shows a 2000 x
 * 1000 image, and checks the view, the zoom stack, the callbacks and the surface that each mouse
 * action mode produces. Each Handle call on the form returns after the map has reacted, so a test
 * reads the outcome right after sending. Drag replays a full hover, press, move and release
 * sequence, and OnZoomPan counts the view changes reported to the host.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <memory>
#include <vector>

namespace zyl {
namespace {

// A 2000 x 1000 map at magnification 1 in a 500 x 400 control on a form.
class GeoMapMouse : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Map = new TGeoMap(Form.get());
    Map->SetParent(Form.get());
    Map->SetBounds(0, 0, 500, 400);
    TBitmap Bmp(2000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 2000; ++x) Bmp.ScanLine(y)[x] = static_cast<std::uint32_t>(x * 7 + y * 131);
    Map->SetMapBitmap(Bmp);
    Map->OnZoomPan = [this](TObject*) { ++ZoomPans; };
  }
  void Drag(TPoint From, TPoint To, TMouseButton Button = mbLeft) {
    const TShiftState Held = Button == mbLeft ? ssLeft : ssRight;
    Form->HandleMouseMove(0, From.X, From.Y);
    Form->HandleMouseDown(Button, Held, From.X, From.Y);
    // The first held move stays at the pressed point and serves as the anchor in zoom-drag mode.
    Form->HandleMouseMove(Held, From.X, From.Y);
    Form->HandleMouseMove(Held, (From.X + To.X) / 2, (From.Y + To.Y) / 2);
    Form->HandleMouseMove(Held, To.X, To.Y);
    Form->HandleMouseUp(Button, 0, To.X, To.Y);
  }
  std::vector<std::uint32_t> SurfacePixels() {
    const TBitmap& S = Map->Surface();
    return std::vector<std::uint32_t>(S.Bits(), S.Bits() + S.Width() * S.Height());
  }
  std::unique_ptr<TForm> Form;
  TGeoMap* Map = nullptr;
  int ZoomPans = 0;
};

TEST_F(GeoMapMouse, PanMovesTheViewAndIsConfined) {
  struct Case {
    TMouseActMode Action;
    bool Confine;
    double Mag;
    TPoint Start, From, To, TopLeft;
  };
  // Dragging by (-100, -50) moves the top left by (+100, +50): (300, 200) becomes (400, 250); at
  // magnification 2 the shift halves to (350, 225). (1400, 500) plus (290, 290) is (1690, 790),
  // held at (1500, 600), the image size minus the view; unconfined, (10, 10) minus (300, 200) is
  // (-290, -190).
  const Case Cases[] = {
      {maPan, true, 1, {300, 200}, {300, 200}, {200, 150}, {400, 250}},
      {maPan, true, 2, {300, 200}, {300, 200}, {200, 150}, {350, 225}},
      {maPan, true, 1, {10, 10}, {100, 100}, {400, 300}, {0, 0}},         // held at the edge
      {maPan, true, 1, {1400, 500}, {300, 300}, {10, 10}, {1500, 600}},
      {maPan, false, 1, {10, 10}, {100, 100}, {400, 300}, {-290, -190}},
      {maPanHoriz, true, 1, {300, 200}, {300, 200}, {200, 150}, {400, 200}},
      {maPanVert, true, 1, {300, 200}, {300, 200}, {200, 150}, {300, 250}},
      {maNone, true, 1, {300, 200}, {300, 200}, {200, 150}, {300, 200}},
  };
  // Each case sets all of its own state, so cases do not depend on one another.
  for (const Case& C : Cases) {
    Map->SetMouseAction(C.Action);
    Map->SetConfinePanToMapImage(C.Confine);
    Map->SetMagnification(C.Mag);
    Map->SetTopLeft(C.Start);
    Drag(C.From, C.To);
    EXPECT_EQ(Map->TopLeft(), C.TopLeft) << MouseActModeNames[C.Action] << " at " << C.Mag;
    EXPECT_EQ(Map->Magnification(), C.Mag);
  }
  EXPECT_GT(ZoomPans, 0);
  // Every mouse-up in a pan mode stores the view, even a click without movement.
  Map->SetMouseAction(maPan);
  Map->SetTopLeft(TPoint{123, 45});
  Form->HandleMouseDown(mbLeft, ssLeft, 50, 50);
  Form->HandleMouseUp(mbLeft, 0, 50, 50);
  // Entry 0 of the zoom stack holds the view at the click.
  EXPECT_EQ(Map->GetZoomStackEntry(0).Left, 123);
  EXPECT_EQ(Map->GetZoomStackEntry(0).Top, 45);
}

TEST_F(GeoMapMouse, ZoomWindowCentresTheChosenArea) {
  Map->SetMouseAction(maZoomWind);
  // At top left (0, 0) and magnification 1, control coordinates equal map pixels.
  Map->SetTopLeft(TPoint{0, 0});
  const std::vector<std::uint32_t> Before = SurfacePixels();
  // Right button while dragging: cancelled, and the XOR rectangle is gone exactly.
  Form->HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form->HandleMouseMove(ssLeft, 170, 160);
  Form->HandleMouseMove(ssLeft, 150, 110);
  EXPECT_EQ(Map->ZoomState(), zsDrawWin);
  EXPECT_NE(SurfacePixels(), Before);
  // Releasing the right button while the left is held cancels the window.
  Form->HandleMouseUp(mbRight, ssLeft, 150, 110);
  Form->HandleMouseUp(mbLeft, 0, 150, 110);
  EXPECT_EQ(Map->ZoomState(), zsNormal);
  EXPECT_EQ(SurfacePixels(), Before);
  EXPECT_EQ(Map->Magnification(), 1.0);
  // A cancelled window reports no view change.
  EXPECT_EQ(ZoomPans, 0);

  // 50 x 10 map pixels: magnification 10 from the width, centred vertically; the same
  // window dragged the other way round gives the same view.
  for (auto [From, To] : {std::pair{TPoint{100, 100}, TPoint{150, 110}},
                          std::pair{TPoint{150, 110}, TPoint{100, 100}}}) {
    // Widths give 500 / 50 = 10 and heights 400 / 10 = 40; the smaller, 10, wins. The centre y of
    // 105 minus half the 40 visible rows gives a top of 85, and the left is 100 because the width
    // fills the view.
    Map->SetMagnification(1);
    Map->SetTopLeft(TPoint{0, 0});
    Drag(From, To);
    EXPECT_EQ(Map->Magnification(), 10.0);
    EXPECT_EQ(Map->TopLeft(), (TPoint{100, 85}));
  }
  // A window without height leaves the view.
  Map->SetMagnification(1);
  // From (100, 100) to (180, 100) has zero height.
  Drag(TPoint{100, 100}, TPoint{180, 100});
  EXPECT_EQ(Map->Magnification(), 1.0);
}

TEST_F(GeoMapMouse, ZoomDragKeepsTheCentre) {
  Map->SetMouseAction(maZoomDrag);
  Map->SetTopLeft(TPoint{500, 300});
  Form->HandleMouseDown(mbLeft, ssLeft, 250, 300);
  Form->HandleMouseMove(ssLeft, 250, 300);  // anchor
  Form->HandleMouseMove(ssLeft, 250, 100);  // half the height up: x 1.5
  // The view centre stays at map pixel (750, 500), that is 500 + 250 and 300 + 200, and the new
  // half sizes give the top left.
  EXPECT_DOUBLE_EQ(Map->Magnification(), 1.5);
  // a = 250, b = 200 before; 167 and 133 after.
  EXPECT_EQ(Map->TopLeft(), (TPoint{583, 367}));
  // A second move to the same point multiplies again: 1.5 * 1.5 = 2.25.
  Form->HandleMouseMove(ssLeft, 250, 100);  // the factor applies again
  EXPECT_DOUBLE_EQ(Map->Magnification(), 2.25);
  Form->HandleMouseUp(mbLeft, 0, 250, 100);
  // The release stores the magnification in the zoom stack.
  EXPECT_EQ(Map->GetZoomStackEntry(0).MagF, 2.25);
  EXPECT_EQ(ZoomPans, 2);
}

TEST_F(GeoMapMouse, RubberBandReportsMapPixelsAndLeavesNoTrace) {
  Map->SetMouseAction(maRubberBand);
  Map->SetMagnification(2);
  // Control to map: x = 10 + cx / 2 and y = 20 + cy / 2.
  Map->SetTopLeft(TPoint{10, 20});
  std::vector<std::pair<char, TPoint>> Calls;
  Map->OnBeginRubberBand = [&](TObject*, TPoint P) { Calls.push_back({'b', P}); };
  Map->OnContinueRubberBand = [&](TObject*, TPoint P) { Calls.push_back({'c', P}); };
  Map->OnEndRubberBand = [&](TObject*, TPoint P) { Calls.push_back({'e', P}); };
  const std::vector<std::uint32_t> Before = SurfacePixels();
  // The first click begins the band at (10 + 50, 20 + 50) = (60, 70).
  Form->HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form->HandleMouseUp(mbLeft, 0, 100, 100);
  // Moves without a button only draw the line; no callback is recorded for them.
  Form->HandleMouseMove(0, 200, 140);
  Form->HandleMouseMove(0, 220, 150);
  // A repaint in between must not leave a copy of the line behind.
  Map->SetTopLeft(TPoint{10, 20});
  Form->HandleMouseMove(0, 240, 160);
  // The second click ends the band at (10 + 120, 20 + 80) = (130, 100).
  Form->HandleMouseDown(mbLeft, ssLeft, 240, 160);
  Form->HandleMouseUp(mbLeft, 0, 240, 160);
  EXPECT_EQ(SurfacePixels(), Before);
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].first, 'b');
  EXPECT_EQ(Calls[0].second, (TPoint{60, 70}));
  EXPECT_EQ(Calls[1].first, 'e');
  EXPECT_EQ(Calls[1].second, (TPoint{130, 100}));

  Calls.clear();
  Form->HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form->HandleMouseUp(mbLeft, 0, 100, 100);
  // A Ctrl click continues the band instead of ending it: (10 + 100, 20 + 50) = (110, 70).
  Form->HandleMouseDown(mbLeft, ssLeft | ssCtrl, 200, 100);
  Form->HandleMouseUp(mbLeft, ssCtrl, 200, 100);
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[1].first, 'c');
  EXPECT_EQ(Calls[1].second, (TPoint{110, 70}));
}

TEST_F(GeoMapMouse, ClickPositionIsKnownToTheHostsHandler) {
  // With no map action the click goes only to the host's handler.
  Map->SetMouseAction(maNone);
  Map->SetMagnification(2);
  Map->SetTopLeft(TPoint{100, 50});
  TPoint Seen;
  Map->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    // Read inside the handler, so the position must be set before the handler runs.
    Seen = TPoint{Map->LastClickPosX(), Map->LastClickPosY()};
  };
  Form->HandleMouseDown(mbRight, ssRight, 41, 60);
  Form->HandleMouseUp(mbRight, 0, 41, 60);
  // y is 50 + 60 / 2 = 80.
  EXPECT_EQ(Seen, (TPoint{120, 80}));  // 41 / 2 = 20.5 rounds to even
}

TEST_F(GeoMapMouse, WheelZoomIsOptInAndKeepsThePixelUnderTheMouse) {
  Map->SetTopLeft(TPoint{400, 200});
  // Wheel zoom is off by default, so this event leaves the magnification at 1.
  Form->HandleMouseWheel(0, 120, 100, 100);
  EXPECT_EQ(Map->Magnification(), 1.0);
  Map->SetWheelZoom(true);
  // One notch of 120 multiplies by 1.25; the map pixel under the mouse is (400 + 100, 200 + 100),
  // so the top left becomes 500 - 100 / 1.25 = 420 and 300 - 80 = 220.
  Form->HandleMouseWheel(0, 120, 100, 100);
  EXPECT_DOUBLE_EQ(Map->Magnification(), 1.25);
  EXPECT_EQ(Map->TopLeft(), (TPoint{420, 220}));  // map pixel (500, 300) stays at (100, 100)
  EXPECT_EQ(ZoomPans, 1);
  // The opposite notch divides by 1.25 and brings back the earlier view.
  Form->HandleMouseWheel(0, -120, 100, 100);
  EXPECT_DOUBLE_EQ(Map->Magnification(), 1.0);
  EXPECT_EQ(Map->TopLeft(), (TPoint{400, 200}));
  bool HostTookIt = false;
  // A host handler that sets Handled keeps the map from zooming.
  Map->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = HostTookIt = true; };
  Form->HandleMouseWheel(0, 120, 100, 100);
  EXPECT_TRUE(HostTookIt);
  EXPECT_EQ(Map->Magnification(), 1.0);
}

}  // namespace
}  // namespace zyl
