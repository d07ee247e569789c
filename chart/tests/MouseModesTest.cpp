// Mouse modes through the form's input entry points: panning within range limits and on
// logarithmic axes, the layers the mouse moves, picking and dragging cross-hairs and
// labels, modes without an action, and XOR feedback that leaves no trace.

#include "chart/tests/ChartFixture.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_cursors.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace zyl {
namespace {

// The 559 × 437 example chart (plot 489 × 377 from (50, 20)) on a shown form.
class MouseModes : public ::testing::Test {
protected:
  // The form is larger than the chart, so that points such as (590, 470) lie on the form but
  // outside the chart. The zoom history is reset after the ranges are set, so that its oldest
  // entry is the -10..10 view.
  void SetUp() override {
    Form.SetBounds(0, 0, 600, 480);
    Chart.SetParent(&Form);
    Chart.SetBounds(0, 0, 559, 437);
    Chart.SetLayerRanges(1, false, false, -10, -10, 10, 10);
    Chart.ResetZoomHistory();
    Chart.OnZoomPan = [this](TObject*) { ++ZoomPans; };
    Form.Show();
  }
  // The chart is detached from the form before the members are destroyed.
  void TearDown() override { Chart.SetParent(nullptr); }
  // This is one complete gesture: button down, a move at the start point, a move to the end point,
  // the release with no shift state, and a last move with no buttons, which lets hover handling
  // run after the release.
  void Drag(TMouseButton B, int X0, int Y0, int X1, int Y1) {
    const TShiftState S = B == mbLeft ? ssLeft : B == mbRight ? ssRight : ssMiddle;
    Form.HandleMouseDown(B, S, X0, Y0);
    Form.HandleMouseMove(S, X0, Y0);
    Form.HandleMouseMove(S, X1, Y1);
    Form.HandleMouseUp(B, 0, X1, Y1);
    Form.HandleMouseMove(0, X1, Y1);
  }
  // Returns X low, X high, Y low and Y high, in that order, for the given layer.
  std::vector<double> Ranges(int Layer) {
    const TScaleProps& X = Chart.ScalePropsX(Layer);
    const TScaleProps& Y = Chart.ScalePropsY(Layer);
    return {X.RangeLow(), X.RangeHigh(), Y.RangeLow(), Y.RangeHigh()};
  }
  void Snapshot(TBitmap& B) {
    // Pending drawing is flushed into the surface before it is copied.
    Form.UpdateSurfaces();
    B.Assign(&Chart.Surface());
  }
  // The surface now shows the same picture as A.
  bool Shows(const TBitmap& A) {
    Form.UpdateSurfaces();
    const TBitmap& B = Chart.Surface();
    for (int Y = 0; Y < A.Height(); ++Y)
      for (int X = 0; X < A.Width(); ++X)
        if ((A.ScanLine(Y)[X] & 0xFFFFFF) != (B.ScanLine(Y)[X] & 0xFFFFFF)) return false;
    return true;
  }
  TForm Form{nullptr};
  TRChart Chart{nullptr};
  int ZoomPans = 0;
};

// A pan moves the whole window. When it would cross a limit, the window stops at that limit with
// its width unchanged.
TEST_F(MouseModes, PanningStopsAtTheRangeLimitsKeepingTheWidth) {
  Chart.SetRangeLimits({0, -50, 100, 50});
  Chart.SetLayerRanges(1, false, false, 10, -10, 30, 10);
  struct Case {
    TMouseActMode Mode;
    int DX, DY;
    std::vector<double> Start, Want;
  } Cases[] = {
      // Dragging right by 440 pixels would show −8..12: stopped at 0..20.
      {maPan, 440, 0, {10, 30, -10, 10}, {0, 20, -10, 10}},
      {maPanHoriz, 440, 0, {10, 30, -10, 10}, {0, 20, -10, 10}},
      // Dragging down by 100 pixels would show about 35.3..55.3: stopped at 30..50.
      {maPanVert, 0, 100, {10, 30, 30, 50}, {10, 30, 30, 50}},
      {maPan, 0, 100, {10, 30, 30, 50}, {10, 30, 30, 50}},
      // Back from the limit.
      {maPan, -440, 0, {0, 20, -10, 10}, {0 + 20.0 * 440 / 489, 20 + 20.0 * 440 / 489, -10, 10}},
  };
  for (const Case& K : Cases) {
    Chart.SetLayerRanges(1, false, false, K.Start[0], K.Start[2], K.Start[1], K.Start[3]);
    Chart.SetMouseAction(K.Mode);
    // Drags with positive deltas start near the top-left of the plot, and drags with negative
    // deltas start near the bottom-right. Both ends stay inside the plot: 60 + 440 = 500 and 500 -
    // 440 = 60.
    const int X0 = K.DX >= 0 ? 60 : 500, Y0 = K.DY >= 0 ? 30 : 400;
    Drag(mbLeft, X0, Y0, X0 + K.DX, Y0 + K.DY);
    const std::vector<double> Got = Ranges(1);
    for (std::size_t I = 0; I < 4; ++I) EXPECT_NEAR(Got[I], K.Want[I], 1e-9) << K.Mode << " " << K.DX << " " << I;
  }
}

// On a logarithmic axis, a pan multiplies both bounds by the same factor.
TEST_F(MouseModes, PanningALogarithmicAxisScalesItsRange) {
  Chart.SetLayerRanges(1, false, false, 1, 1, 1000, 100);
  Chart.ScalePropsX(1).SetLogarithmic(true);
  Chart.ScalePropsY(1).SetLogarithmic(true);
  Chart.SetMouseAction(maPan);
  Drag(mbLeft, 100, 100, 100 + 163, 200);  // a third of the plot width
  const std::vector<double> R = Ranges(1);
  // 163 pixels is a third of the three decades between 1 and 1000, so both bounds are divided by
  // 10.
  EXPECT_NEAR(R[0], 0.1, 1e-12);
  EXPECT_NEAR(R[1], 100, 1e-10);
  // Dragging 100 pixels down over 377 pixels that span two decades raises Y by the factor 100 to
  // the power 100 / 377.
  const double G = std::exp(std::log(100.0) * 100 / 377);
  EXPECT_NEAR(R[2], G, 1e-12);
  EXPECT_NEAR(R[3], 100 * G, 1e-10);
}

TEST_F(MouseModes, OnlyMouseEnabledLayersAndTheirCoupledLayersMove) {
  Chart.SetLayerRanges(2, false, false, 0, 0, 100, 100);
  Chart.SetLayerRanges(3, false, false, 0, 0, 100, 100);
  Chart.SetLayerRanges(4, false, false, 0, 0, 100, 100);
  Chart.SetLayerMouseEnabled(2, true);
  Chart.JointLayers().SetXControlledBy(4, 1);
  Chart.SetMouseAction(maPan);
  // 49 pixels of the 489-pixel plot move layer 2's 0..100 window by about 10.02 units.
  Drag(mbLeft, 100, 100, 149, 100);
  EXPECT_NEAR(Ranges(2)[0], -100.0 * 49 / 489, 1e-9);
  EXPECT_EQ(Ranges(3)[0], 0) << "not mouse-enabled";
  // Layer 4 is not mouse-enabled, but it follows layer 1 because its X axis is coupled to that
  // layer.
  EXPECT_EQ(Ranges(4)[0], Ranges(1)[0]) << "coupled to layer 1";
  EXPECT_EQ(Ranges(4)[1], Ranges(1)[1]);
  Chart.SetLayerMouseEnabled(1, false);
  Chart.SetLayerMouseEnabled(2, false);
  const std::vector<double> Before = Ranges(1);
  Drag(mbLeft, 100, 100, 149, 100);
  EXPECT_EQ(Ranges(1), Before) << "no layer enabled";
  // Layer numbers outside 1..16 report that the mouse is disabled.
  EXPECT_FALSE(Chart.LayerMouseEnabled(0));
  EXPECT_FALSE(Chart.LayerMouseEnabled(17));
}

TEST_F(MouseModes, ZoomWindowsMakeOneHistoryEntryAndKeepIsometricWindowsSquare) {
  Chart.SetMouseAction(maZoomWindPos);
  // One zoom window raises OnZoomPan once, makes one history entry and narrows X below its width
  // of 20.
  Drag(mbLeft, 100, 100, 300, 200);
  EXPECT_EQ(ZoomPans, 1);
  EXPECT_LT(Ranges(1)[1] - Ranges(1)[0], 20);
  ASSERT_TRUE(Chart.ZoomBack());
  EXPECT_EQ(Ranges(1), (std::vector<double>{-10, 10, -10, 10}));
  // Isometric: the Y range gets the X range's share of the plot's pixels.
  Chart.SetIsometric(true);
  Drag(mbLeft, 100, 100, 300, 250);
  const std::vector<double> R = Ranges(1);
  // In isometric mode, the ratio of the Y span to the X span must equal the ratio of the plot's
  // pixel counts, 378 / 490.
  EXPECT_NEAR((R[3] - R[2]) / (R[1] - R[0]), 378.0 / 490.0, 1e-9);
  // A button-down outside the plot area or with another button opens no window.
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 100);
  EXPECT_EQ(Chart.ZoomState(), zsNormal);
  Form.HandleMouseUp(mbLeft, 0, 20, 100);
  Form.HandleMouseDown(mbRight, ssRight, 200, 100);
  EXPECT_EQ(Chart.ZoomState(), zsNormal);
  Form.HandleMouseUp(mbRight, 0, 200, 100);
}

// Each case ends a window without zooming: it is released with the wrong button, has no height, or
// is dragged off the plot. The XOR rectangle must then be erased completely.
TEST_F(MouseModes, FeedbackRectanglesLeaveNoTrace) {
  TBitmap Before;
  Snapshot(Before);
  const std::vector<double> Start = Ranges(1);
  struct Case {
    const char* Name;
    TMouseActMode Mode;
    TMouseButton Release;
    int X1, Y1;
  } Cases[] = {
      {"released with the middle button", maZoomWind, mbMiddle, 300, 200},
      {"released with the right button", maZoomWindPos, mbRight, 300, 200},
      {"no height", maZoomWind, mbLeft, 300, 100},
      {"dragged beyond the plot", maRubberBand, mbRight, 590, 470},
  };
  for (const Case& K : Cases) {
    Chart.SetMouseAction(K.Mode);
    ZoomPans = 0;
    Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
    Form.HandleMouseMove(ssLeft, 200, 300);
    Form.HandleMouseMove(ssLeft, K.X1, K.Y1);
    Form.HandleMouseUp(K.Release, 0, K.X1, K.Y1);
    EXPECT_EQ(Chart.ZoomState(), zsNormal) << K.Name;
    EXPECT_EQ(ZoomPans, 0) << K.Name;
    EXPECT_EQ(Ranges(1), Start) << K.Name;
    EXPECT_TRUE(Shows(Before)) << K.Name;
  }
  // The rectangle query, finished and cancelled.
  Chart.SetMouseAction(maNone);
  for (TMouseButton Release : {mbLeft, mbRight}) {
    // StartMouseBox arms a rectangle query. The next left button-down starts drawing it, and the
    // drawn rectangle makes the surface differ from the snapshot until the release.
    Chart.StartMouseBox();
    Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
    EXPECT_EQ(Chart.MouseBoxState(), msRectDraw);
    Form.HandleMouseMove(ssLeft, 200, 150);
    EXPECT_FALSE(Shows(Before));
    Form.HandleMouseMove(ssLeft, 580, 20);
    Form.HandleMouseUp(Release, 0, 580, 20);
    EXPECT_TRUE(Shows(Before)) << Release;
    // A left release finishes the query, and a right release cancels it.
    EXPECT_EQ(Chart.MouseBoxState(), Release == mbLeft ? msFinished : msNormal);
  }
  TPoint A, B;
  // The last query was cancelled by the right button, so no result is returned.
  EXPECT_FALSE(Chart.MouseBoxResult(A, B)) << "cancelled";
  Chart.StartMouseBox();
  Form.HandleMouseDown(mbRight, ssRight, 100, 100);
  EXPECT_EQ(Chart.MouseBoxState(), msNormal) << "a right button disarms the query";
  Form.HandleMouseUp(mbRight, 0, 100, 100);
}

TEST_F(MouseModes, ARectangleSharedByAQueryAndAZoomWindowIsRemovedOnce) {
  TBitmap Before;
  Snapshot(Before);
  int X = 300;
  // In both modes, one rectangle belongs to the query and to the zoom window at once. Erasing it
  // twice would draw it back, so the check that nothing is left shows it is removed only once.
  for (TMouseActMode Mode : {maZoomWind, maRubberBand}) {
    Chart.SetMouseAction(Mode);
    Chart.StartMouseBox();
    Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
    Form.HandleMouseMove(ssLeft, 200, 150);
    Form.HandleMouseMove(ssLeft, X, 200);
    Form.HandleMouseUp(mbRight, 0, X, 200);
    // The second pass ends at a different point from the first.
    X += 50;
    EXPECT_EQ(Chart.MouseBoxState(), msNormal);
    EXPECT_EQ(Chart.ZoomState(), zsNormal);
    EXPECT_TRUE(Shows(Before)) << Mode;
  }
}

TEST_F(MouseModes, AWindowOpenWhenTheModeChangesIsClosedAtTheButtonUp) {
  TBitmap Before;
  Snapshot(Before);
  Chart.SetMouseAction(maZoomWind);
  Form.HandleMouseDown(mbLeft, ssLeft, 100, 100);
  Form.HandleMouseMove(ssLeft, 300, 200);
  // The mode changes while the window is still open. The release must still close the window,
  // without zooming in the new mode.
  Chart.SetMouseAction(maNone);
  Form.HandleMouseUp(mbLeft, 0, 300, 200);
  EXPECT_EQ(Chart.ZoomState(), zsNormal);
  EXPECT_EQ(ZoomPans, 0);
  EXPECT_EQ(Ranges(1), (std::vector<double>{-10, 10, -10, 10})) << "no zoom outside the zoom modes";
  EXPECT_TRUE(Shows(Before));
  Chart.SetMouseAction(maZoomWind);
  // A normal drag afterwards shows that no window is left hanging open.
  Drag(mbLeft, 100, 100, 300, 200);
  EXPECT_EQ(ZoomPans, 1) << "the next window opens";
}

// A chart that shows new data while the user drags a window (a live display) keeps the
// rectangle on screen, so that removing it leaves nothing behind.
TEST_F(MouseModes, RepaintsWhileARectangleIsDraggedKeepItExact) {
  Chart.SetDataColor(clRed);
  Chart.MoveTo(-5, 0);
  Chart.DrawTo(5, 0);
  Chart.ShowItems();
  TBitmap Before;
  Snapshot(Before);
  struct Case {
    TMouseActMode Mode;
    bool Query;
    int X0, Y0;  // the query may start over the margins
  } Cases[] = {{maZoomWind, false, 100, 100}, {maRubberBand, false, 120, 60}, {maNone, true, 20, 10}, {maNone, true, 200, 150}};
  for (const Case& K : Cases) {
    Chart.SetMouseAction(K.Mode);
    if (K.Query) Chart.StartMouseBox();
    Form.HandleMouseDown(mbLeft, ssLeft, K.X0, K.Y0);
    Form.HandleMouseMove(ssLeft, 300, 200);
    // Partial and full repaints happen while the rectangle is shown, and the final erase must
    // still restore the snapshot exactly.
    Chart.ShowItems();  // the plot area only
    Form.HandleMouseMove(ssLeft, 320, 250);
    Chart.Paint();  // everything
    Form.HandleMouseMove(ssLeft, 340, 260);
    Form.HandleMouseUp(mbRight, 0, 340, 260);
    EXPECT_TRUE(Shows(Before)) << K.Mode << " " << K.X0;
  }
}

TEST_F(MouseModes, DraggingPicksTheNearestCrossHair) {
  std::vector<TCrossHair*> Moved;
  Chart.OnCrossHairMove = [&](TObject*, TCrossHair* CH) { Moved.push_back(CH); };
  Chart.SetMouseAction(maDragCrossH);
  // Nothing active: cross-hair 1 follows.
  Drag(mbLeft, 200, 100, 294, 200);
  EXPECT_NEAR(Chart.CrossHair(1).PosX(), 0, 0.05);
  ASSERT_FALSE(Moved.empty());
  EXPECT_EQ(Moved.back(), &Chart.CrossHair(1));
  // Cross-hair 2 (vertical at x = 0, pixel 294) and 3 (horizontal at y = 0, pixel 208):
  // only the distance across each line counts.
  Chart.CrossHair(1).SetPosX(0);
  Chart.CrossHair(2).SetMode(chVert);
  Chart.CrossHair(2).SetLayer(1);
  Chart.CrossHair(3).SetMode(chHoriz);
  Chart.CrossHair(3).SetLayer(1);
  Chart.CrossHair(4).SetMode(chVert);
  Chart.CrossHair(4).SetLayer(1);  // the same line as 2: ties keep the lower number
  struct Case {
    int X, Y, Want;
  } Cases[] = {{300, 400, 2}, {100, 210, 3}, {297, 206, 3}, {297, 205, 2}, {292, 205, 2}};
  for (const Case& K : Cases) {
    Chart.CrossHair(2).SetPosX(0);
    Chart.CrossHair(3).SetPosY(0);
    Chart.CrossHair(4).SetPosX(0);
    Moved.clear();
    Drag(mbLeft, K.X, K.Y, 400, 300);
    ASSERT_FALSE(Moved.empty());
    EXPECT_EQ(Moved.back(), &Chart.CrossHair(K.Want)) << K.X << "," << K.Y;
    double WX, WY;
    Chart.PixelToWorld(1, 400, 300, WX, WY);
    // The picked cross-hair lands exactly on the world point of the release pixel.
    EXPECT_EQ(Chart.CrossHair(K.Want).PosX(), WX);
    EXPECT_EQ(Chart.CrossHair(K.Want).PosY(), WY);
  }
}

TEST_F(MouseModes, DraggingALabelSetsPixelsOrWorldValuesByItsAttachment) {
  std::vector<TTextLabel*> Moved;
  Chart.OnTextLabelMove = [&](TObject*, TTextLabel* TL) { Moved.push_back(TL); };
  Chart.SetMouseAction(maDragLabel);
  // Labels 1 and 2 lie nearest to the grab point, but they must be skipped: label 1 is visible but
  // has no mode set, and label 2 has a mode but stays invisible.
  TTextLabel& Off = *Chart.TextLabel(1);  // nearest, but off
  Off.SetAttachToData(tlamNone);
  Off.SetPosX(400);
  Off.SetPosY(100);
  Off.SetVisible(true);
  TTextLabel& Hidden = *Chart.TextLabel(2);  // nearest, but invisible
  Hidden.SetAttachToData(tlamNone);
  Hidden.SetPosX(400);
  Hidden.SetPosY(100);
  Hidden.SetMode(tlsimple);
  TTextLabel& L = *Chart.TextLabel(5);
  L.SetCaption("L");
  L.SetMode(tlBox);
  L.SetVisible(true);
  TTextLabel& Far = *Chart.TextLabel(6);
  Far.SetCaption("F");
  Far.SetMode(tlBox);
  Far.SetVisible(true);
  Far.SetAttachToData(tlamNone);
  Far.SetPosX(60);
  Far.SetPosY(400);
  double WX, WY;
  Chart.PixelToWorld(1, 420, 130, WX, WY);
  struct Case {
    TTxtLblAttachMode Mode;
    double StartX, StartY;  // in the label's own units
    double WantX, WantY;
  } Cases[] = {
      {tlamNone, 402, 103, 420, 130},
      {tlamXOnly, 5, 103, WX, 130},
      {tlamYOnly, 402, 2, 420, WY},
      {tlamBoth, 5, 2, WX, WY},
  };
  // After the drag, each coordinate that is attached to the data holds the world value of the
  // release pixel, and every other coordinate holds the pixel itself, 420 or 130.
  for (const Case& K : Cases) {
    L.SetAttachToData(K.Mode);
    L.SetPosX(K.StartX);
    L.SetPosY(K.StartY);
    Moved.clear();
    Drag(mbLeft, 400, 100, 420, 130);
    ASSERT_FALSE(Moved.empty()) << K.Mode;
    EXPECT_EQ(Moved.back(), &L) << K.Mode;
    EXPECT_EQ(L.PosX(), K.WantX) << K.Mode;
    EXPECT_EQ(L.PosY(), K.WantY) << K.Mode;
  }
  EXPECT_EQ(Off.PosX(), 400);
  EXPECT_EQ(Hidden.PosX(), 400);
  EXPECT_EQ(Far.PosX(), 60);
}

TEST_F(MouseModes, ModesWithoutAnActionChangeNothing) {
  Chart.SetMouseCursorFixed(false);
  Chart.SetMouseAction(maPan);
  Form.HandleMouseMove(0, 200, 200);
  // Hovering in pan mode sets the hand cursor. The modes tried next must leave it as it is.
  ASSERT_EQ(Screen().Cursor(), crChartHand);
  TBitmap Before;
  Snapshot(Before);
  for (TMouseActMode M : {maZoom, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly}) {
    Chart.SetMouseAction(M);
    ZoomPans = 0;
    Drag(mbLeft, 100, 100, 300, 200);
    EXPECT_EQ(Ranges(1), (std::vector<double>{-10, 10, -10, 10})) << M;
    EXPECT_EQ(ZoomPans, 0) << M;
    EXPECT_EQ(Chart.ZoomState(), zsNormal) << M;
    EXPECT_TRUE(Shows(Before)) << M;
    EXPECT_EQ(Screen().Cursor(), crChartHand) << "left as it was: " << M;
  }
  // Hovering in label-drag mode, with no label under the mouse, sets the default cursor.
  Chart.SetMouseAction(maDragLabel);
  Form.HandleMouseMove(0, 200, 200);
  EXPECT_EQ(Screen().Cursor(), crDefault);
  // The screen cursor is global, so it is put back for the tests that follow.
  Screen().SetCursor(crDefault);
}

TEST_F(MouseModes, TheModeCursorGoesWhenTheMouseLeavesTheChart) {
  Chart.SetMouseCursorFixed(false);
  for (TMouseActMode M : {maNone, maPan, maZoomWind, maZoomWindPos, maZoomDrag}) {
    Chart.SetMouseAction(M);
    Form.HandleMouseMove(0, 200, 200);
    EXPECT_NE(Screen().Cursor(), crDefault) << M;
    // Moving straight from the plot to a point outside the chart must clear the mode cursor.
    Form.HandleMouseMove(0, 590, 470);  // straight out, not over the margins
    EXPECT_EQ(Screen().Cursor(), crDefault) << M;
  }
  // A cursor the program set itself stays.
  Form.HandleMouseMove(0, 200, 200);
  // A cursor set by the program is not a mode cursor, so leaving the chart keeps it.
  Screen().SetCursor(crHourGlass);
  Form.HandleMouseMove(0, 590, 470);
  EXPECT_EQ(Screen().Cursor(), crHourGlass);
  Screen().SetCursor(crDefault);
}

TEST_F(MouseModes, EnterAndLeaveAreReported) {
  std::vector<int> Seen;
  Chart.OnMouseEnter = [&](TObject*) { Seen.push_back(1); };
  Chart.OnMouseLeave = [&](TObject*) { Seen.push_back(2); };
  // The first move starts outside the chart, so only one entry and one leave are reported.
  Form.HandleMouseMove(0, 590, 470);
  Form.HandleMouseMove(0, 200, 200);
  Form.HandleMouseMove(0, 590, 470);
  EXPECT_EQ(Seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace zyl
