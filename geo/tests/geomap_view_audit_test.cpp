// Second look at the map view: the rules that are easy to get slightly wrong (cache reuse,
// paint order, marker and symbol geometry, landmarks at the edges and on uncalibrated maps,
// thinning, mouse feedback and history) checked pixel by pixel.

#include <gtest/gtest.h>

#include "base/ZYL_math2.h"
#include "platform/core/FormDescription.h"
#include "geo/tests/GeoMapTestUtil.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <sys/resource.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

namespace zyl {
namespace {

TColor At(const TBitmap& B, int x, int y) { return const_cast<TBitmap&>(B).Canvas().Pixel(x, y); }

void Fill(TBitmap& B, TColor C) {
  B.Canvas().Brush().SetStyle(bsSolid);
  B.Canvas().Brush().SetColor(C);
  B.Canvas().FillRect(TRect{0, 0, B.Width(), B.Height()});
}

// A grey 64 x 48 map in a control of that size without a border; an equirectangular
// calibration puts pixel (x, y) at 48 - 0.01 y N, 11 + 0.01 x E.
class GeoMapAudit : public ::testing::Test {
protected:
  GeoMapAudit() {
    Map.SetBounds(0, 0, 64, 48);
    Map.SetFrameStyle(fsNone);
    TBitmap Bmp(64, 48);
    Fill(Bmp, clGray);
    Map.SetMapBitmap(Bmp);
  }
  void CalibrateEquiRect() {
    Map.SetCalibModel(cmEquiRect);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}})
      Map.AddCalibPoint(48.0 - 0.01 * y, 11.0 + 0.01 * x, x, y);
  }
  void AddAt(int x, int y, TColor FG = clRed, std::uint8_t Class = 0, int Tag = 0) {
    Map.AddLandMark(48.0 - 0.01 * y, 11.0 + 0.01 * x, 0, lmCross, Class, TLMIdentifier(), 0, Tag,
                    FG, clWhite, 3, true, 0, 10);
  }
  TColor Px(int x, int y) { return At(Map.Surface(), x, y); }
  int Count(TColor C) {
    int N = 0;
    for (int y = 0; y < Map.Surface().Height(); ++y)
      for (int x = 0; x < Map.Surface().Width(); ++x) N += Px(x, y) == C;
    return N;
  }
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapAudit, SettersIgnoreValuesThatAreNotNumbers) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  Map.SetMagnification(2.5);
  Map.SetMagnification(NaN);
  EXPECT_EQ(Map.Magnification(), 2.5);
  Map.SetGratLineDist(0.5);
  Map.SetGratLineDist(NaN);
  EXPECT_EQ(Map.GratLineDist(), 0.5);
  Map.SetCacheMagLimit(0.25);
  Map.SetCacheMagLimit(NaN);
  EXPECT_EQ(Map.CacheMagLimit(), 0.25);
  // Infinities are clamped like any other value out of range.
  Map.SetMagnification(std::numeric_limits<double>::infinity());
  EXPECT_EQ(Map.Magnification(), 10.0);
}

TEST_F(GeoMapAudit, ReducedCopyIsMadeOnceBelowTheLimit) {
  // Painting the original red afterwards shows whether a frame came from the reduced copy.
  auto Original = [&]() -> TBitmap& { return const_cast<TBitmap&>(Map.MapBitmap()); };
  Map.SetMagnification(0.5);
  Fill(Original(), clRed);
  struct Step {
    const char* What;
    std::function<void()> Do;
    bool FromCopy;
  };
  const Step Steps[] = {
      {"same magnification again", [&] { Map.SetTopLeft(TPoint{2, 2}); }, true},
      {"exactly at the limit: scaled directly", [&] { Map.SetMagnification(2.0 / 3.0); }, false},
      {"back below: the copy of that magnification is still valid", [&] { Map.SetMagnification(0.5); }, true},
      {"smoothing changed: made again", [&] { Map.SetAntiAlias(false); }, false},
  };
  for (const Step& S : Steps) {
    S.Do();
    EXPECT_EQ(Px(5, 5) == clGray, S.FromCopy) << S.What;
  }
  Fill(Original(), clLime);
  Map.SetCacheMagLimit(0);  // no reduced copy at all
  Map.SetMagnification(0.4);
  EXPECT_EQ(Px(5, 5), clLime);
}

TEST_F(GeoMapAudit, FrameIsComposedInOrder) {
  CalibrateEquiRect();
  Map.SetGratLineDist(0.1);
  Map.SetShowGraticule(sgLines);  // the parallel of 47.7 N runs along row 30
  AddAt(20, 30);                  // a red cross on it
  AddAt(1, 10);                   // a cross reaching over the left edge
  Map.SetHighLightProperties(clLime, clWhite, true);
  Map.SetHighLightLandMark(1);
  TColor SeenByHost = clNone;
  int Rendered = 0;
  Map.OnDataRendered = [&](TObject* Sender, TCanvas& C) {
    EXPECT_EQ(Sender, &Map);
    SeenByHost = C.Pixel(20, 30);
    ++Rendered;
  };
  Map.SetFrameStyle(fsSimple);
  EXPECT_EQ(Rendered, 1);
  EXPECT_EQ(SeenByHost, clRed);    // landmarks drawn before the host's drawing ...
  EXPECT_EQ(Px(20, 30), clLime);   // ... the highlighted one after it
  EXPECT_EQ(Px(10, 30), clBlue);   // the graticule under them
  EXPECT_EQ(Px(0, 10), clBlack);   // the border last, over the landmark
  EXPECT_EQ(Px(2, 10), clRed);
}

TEST_F(GeoMapAudit, CalibrationPointMarkerGeometry) {
  Map.SetCalibModel(cmBiquadraticPn);
  Map.AddCalibPoint(47.8, 11.2, 20, 20);
  Map.SetShowGraticule(sgPoints);
  struct Probe {
    TPoint P;
    TColor C;
  };
  const Probe Probes[] = {
      {{12, 20}, clRed},  {{27, 20}, clRed},  {{20, 12}, clRed},  {{20, 27}, clRed},  // cross
      {{28, 20}, clRed},  {{16, 16}, clRed},  {{20, 28}, clRed},                      // diamond 8
      {{29, 20}, clWhite}, {{15, 16}, clWhite}, {{20, 11}, clWhite},                  // diamond 9
      {{30, 20}, clRed},  {{15, 15}, clRed},  {{20, 10}, clRed},                      // diamond 10
      {{31, 20}, clGray}, {{17, 17}, clGray}, {{14, 14}, clGray}, {{20, 9}, clGray},
  };
  for (const Probe& Pr : Probes)
    EXPECT_EQ(Px(Pr.P.X, Pr.P.Y), Pr.C) << Pr.P.X << "," << Pr.P.Y;
}

// Quads on an exact grid of each model (pixel (x, y) near 48 - 0.01 y N, 11 + 0.01 x E).
void AddModelQuads(TGeoMap& Map, TCalibModel Model, int N) {
  const TPoint Pixels[] = {{5, 5}, {58, 5}, {5, 42}, {58, 42}, {32, 24}, {32, 5}, {5, 24}, {58, 24}};
  for (int i = 0; i < N; ++i) {
    const int x = Pixels[i].X, y = Pixels[i].Y;
    switch (Model) {
      case cmUTM: Map.AddCalibPoint(5300000.0 - 1000.0 * y, 400000.0 + 1000.0 * x, x, y); break;
      case cmConicConformal: {
        const double C0 = 32, C1 = -3000, C2 = -0.01, C4 = 30.0, C5 = 11.32;
        const double r = std::hypot(x - C0, y - C1);
        Map.AddCalibPoint(C2 * r + 78.0, std::atan((x - C0) / (y - C1)) * C4 + C5, x, y);
        break;
      }
      default: Map.AddCalibPoint(48.0 - 0.01 * y, 11.0 + 0.01 * x, x, y);
    }
  }
}

TEST_F(GeoMapAudit, GraticuleOfEveryModelNeedsEnoughQuads) {
  struct Case {
    TCalibModel Model;
    int Quads;
    bool Lines;
  };
  const Case Cases[] = {
      {cmBiquadraticPn, 5, false}, {cmBiquadraticPn, 6, true},
      {cmConicConformal, 2, false}, {cmConicConformal, 4, true},
      {cmMillerCylindrical, 2, false}, {cmMillerCylindrical, 3, true},
      {cmEquiRect, 2, false}, {cmEquiRect, 3, true},
      {cmUTM, 2, false}, {cmUTM, 3, true},
  };
  for (const Case& C : Cases) {
    TCalibData D;
    D.UTMZone = 33;
    Map.SetCalibData(D);
    Map.SetCalibModel(C.Model);
    AddModelQuads(Map, C.Model, C.Quads);
    Map.SetGratLineDist(0.1);
    Map.SetShowGraticule(sgPointsAndLines);
    EXPECT_EQ(Count(clBlue) > 0, C.Lines) << CalibModelNames[C.Model] << " " << C.Quads;
    EXPECT_GT(Count(clRed), 0) << "markers whatever the number of quads";
    Map.SetShowGraticule(sgNone);
  }
  // The interpolating model draws a line from three points on, markers on every point.
  Map.SetCalibData(TCalibData{});
  Map.SetCalibModel(cmParabolicIp);
  Map.AddCalibPoint(gtlParallel, 47.8, 10, 20);
  Map.AddCalibPoint(gtlParallel, 47.8, 50, 20);
  Map.SetShowGraticule(sgPointsAndLines);
  EXPECT_EQ(Count(clBlue), 0);
  EXPECT_EQ(Px(10, 12), clRed);
  Map.AddCalibPoint(gtlParallel, 47.8, 30, 20);
  Map.SetShowGraticule(sgLines);
  EXPECT_EQ(Px(1, 20), clBlue);
  EXPECT_EQ(Px(63, 20), clBlue);
  // Enlarged and moved, the line still spans the control: map row 20 is control row 30.
  Map.SetTopLeft(TPoint{10, 5});
  Map.SetMagnification(2);
  EXPECT_EQ(Px(0, 30), clBlue);
  EXPECT_EQ(Px(63, 30), clBlue);
}

TEST_F(GeoMapAudit, LandmarksAreDrawnOnlyStrictlyInsideTheControl) {
  CalibrateEquiRect();
  Map.SetBounds(0, 0, 60, 40);  // narrower and lower than the image
  struct Case {
    TPoint At;
    TPoint Probe;
    bool Drawn;
  };
  const Case Cases[] = {
      {{1, 20}, {2, 20}, true},   {{0, 20}, {1, 20}, false},   // left edge
      {{59, 20}, {58, 20}, true}, {{60, 20}, {58, 20}, false},  // right edge
      {{30, 1}, {30, 2}, true},   {{30, 0}, {30, 1}, false},   // top edge
      {{30, 39}, {30, 38}, true}, {{30, 40}, {30, 38}, false},  // bottom edge
  };
  for (const Case& C : Cases) {
    Map.RemoveAllLandMarks();
    AddAt(C.At.X, C.At.Y);
    EXPECT_EQ(Px(C.Probe.X, C.Probe.Y) == clRed, C.Drawn) << C.At.X << "," << C.At.Y;
  }
}

TEST_F(GeoMapAudit, UncalibratedMapPlacesNoLandmark) {
  // Without a model no position has a pixel: nothing is drawn or offered to the host, and
  // centring on a position leaves the view.
  Map.SetTopLeft(TPoint{-10, -10});
  int Offered = 0;
  Map.OnDrawLandmark = [&](TObject*, bool&, TCanvas&, TPoint, const TLandMark&) { ++Offered; };
  AddAt(20, 20);
  Map.SetHighLightLandMark(1);
  EXPECT_EQ(Offered, 0);
  EXPECT_EQ(Count(clRed), 0);
  Map.BringLocationToCenter(47.8, 11.2);
  EXPECT_EQ(Map.TopLeft(), (TPoint{-10, -10}));
}

TEST_F(GeoMapAudit, ThinningCountsOnlyVisibleLandmarksInView) {
  CalibrateEquiRect();
  Map.SetSuppressPaint(true);
  // 1500 in view of class 0, 1500 in view of class 5, 1000 outside the map.
  for (int i = 0; i < 1500; ++i) AddAt(5 + i % 50, 5 + i / 50, clRed, 0);
  for (int i = 0; i < 1500; ++i) AddAt(5 + i % 50, 5 + i / 50, clRed, 5);
  for (int i = 0; i < 1000; ++i)
    Map.AddLandMark(60.0, 11.0 + 0.001 * i, 0);
  Map.SetLMRandomDisplayThreshold(2000);
  int Offered = 0;
  Map.OnDrawLandmark = [&](TObject*, bool& Handled, TCanvas&, TPoint, const TLandMark&) {
    ++Offered;
    Handled = true;
  };
  struct Case {
    bool Class5Visible;
    int MinPerPaint, MaxPerPaint;
  };
  // 3000 visible in view is over the threshold: about 2/3 of all 4000 are offered; with
  // class 5 hidden only 1500 count, below it, so every visible one is offered each paint.
  const Case Cases[] = {{true, 2400, 2900}, {false, 2500, 2500}};
  Map.SetSuppressPaint(false);
  for (const Case& C : Cases) {
    Map.SetClassVisibility(5, C.Class5Visible);
    Offered = 0;
    Map.Repaint();
    EXPECT_GE(Offered, C.MinPerPaint) << C.Class5Visible;
    EXPECT_LE(Offered, C.MaxPerPaint) << C.Class5Visible;
  }
}

TEST_F(GeoMapAudit, HighlightedLandmarkIsNeverThinnedAndComesAfterTheHostsDrawing) {
  CalibrateEquiRect();
  Map.SetSuppressPaint(true);
  for (int i = 0; i < 3000; ++i) AddAt(5 + i % 50, 5 + i / 100, clRed, 0, i + 1);
  Map.SetLMRandomDisplayThreshold(1001);
  Map.SetHighLightLandMark(77);
  bool AfterHost = false;
  int Highlighted = 0, Paints = 0;
  Map.OnDataRendered = [&](TObject*, TCanvas&) {
    AfterHost = true;
    ++Paints;
  };
  Map.OnDrawLandmark = [&](TObject*, bool& Handled, TCanvas&, TPoint, const TLandMark& LM) {
    if (AfterHost) {
      EXPECT_EQ(LM.Tag, 77);
      ++Highlighted;
      AfterHost = false;
    }
    Handled = true;
  };
  Map.SetSuppressPaint(false);
  for (int k = 0; k < 20; ++k) Map.Repaint();
  EXPECT_EQ(Highlighted, Paints);
  // Hidden class: not even the highlighted one.
  Map.SetClassVisibility(0, false);
  Highlighted = 0;
  Map.Repaint();
  EXPECT_EQ(Highlighted, 0);
}

TEST_F(GeoMapAudit, EveryRemovalThatEmptiesTheListResetsTheStorage) {
  Map.SetSuppressPaint(true);
  const std::function<void()> Removals[] = {
      [&] { Map.RemoveLandMark(0, 0, -1, 1e6); },
      [&] { Map.RemoveLandMark(TRectDouble{-1e6, 1e6, 1e6, -1e6}, 300); },
      [&] { Map.RemoveAllLandMarks(3); },
      [&] { while (Map.NumLandMarks() > 0) Map.RemoveLastLandMark(); },
      [&] { while (Map.NumLandMarks() > 0) Map.RemoveLandMark(0, 0, -1); },
  };
  for (const auto& Remove : Removals) {
    for (int i = 0; i < 1001; ++i)
      Map.AddLandMark(0.001 * i, 0, 0, lmCross, 3, TLMIdentifier(), 0, 0, clRed, clWhite, 3, false, 0, 1);
    EXPECT_EQ(Map.LandMarkCapacity(), 2000);
    Remove();
    EXPECT_EQ(Map.NumLandMarks(), 0);
    EXPECT_EQ(Map.LandMarkCapacity(), 1000);
  }
}

// Symbols centred on (20, 20) with size 5 and length 12, FG red, BG yellow, canvas white.
TEST(GeoMapSymbolAudit, FiguresFollowDirectionLengthAndTransparency) {
  struct Case {
    TLandMarkElement Kind;
    bool Transparent;
    int Direction;
    std::vector<std::pair<TPoint, TColor>> Probes;
  };
  const TColor R = clRed, Y = clYellow, W = clWhite;
  const Case Cases[] = {
      {lmCross, true, 0, {{{20, 15}, R}, {{20, 25}, R}, {{20, 26}, W}, {{15, 20}, R}, {{14, 20}, W}, {{25, 20}, R}}},
      {lmCross, false, 0, {{{20, 20}, R}, {{21, 25}, Y}, {{20, 26}, Y}, {{20, 27}, W}, {{14, 19}, Y}}},
      {lmSquare, true, 0, {{{15, 15}, R}, {{25, 25}, R}, {{25, 15}, R}, {{20, 20}, W}, {{26, 20}, W}}},
      {lmSquare, false, 0, {{{15, 15}, Y}, {{25, 25}, Y}, {{16, 16}, R}, {{24, 24}, R}, {{20, 20}, Y}}},
      // Corners (20, 15), (24, 22), (16, 22): y = 22.5 rounds to even.
      {lmTriangle, false, 0, {{{20, 15}, R}, {{20, 14}, W}, {{24, 22}, R}, {{16, 22}, R}, {{20, 20}, Y}, {{20, 23}, W}}},
      {lmTriangle, true, 180, {{{20, 25}, R}, {{20, 26}, W}, {{16, 18}, R}, {{24, 18}, R}, {{20, 20}, W}}},
      {lmCircle, true, 0, {{{15, 20}, R}, {{24, 20}, R}, {{25, 20}, W}, {{20, 20}, W}}},
      {lmCircle, false, 0, {{{15, 20}, R}, {{20, 20}, Y}}},
      // Tip (32, 20); head corners (27, 18) and (27, 22).
      {lmArrowFrom, true, 90, {{{32, 20}, R}, {{33, 20}, W}, {{29, 20}, R}, {{27, 18}, W}, {{20, 20}, R}}},
      {lmArrowFrom, false, 90, {{{32, 20}, R}, {{27, 18}, R}, {{27, 22}, R}, {{29, 20}, Y}, {{22, 20}, R}}},
      // Tip at 45 degrees: (20 + 8.49, 20 - 8.49) rounded.
      {lmArrowFrom, true, 45, {{{28, 12}, R}, {{29, 11}, W}}},
      // Tail (32, 20); head at the centre with corners (25, 18) and (25, 22).
      {lmArrowTo, false, 90, {{{32, 20}, R}, {{33, 20}, W}, {{20, 20}, R}, {{19, 20}, W}, {{23, 20}, Y}, {{25, 18}, R}}},
      // Tail below; head corners (18, 25) and (22, 25).
      {lmArrowTo, true, 180, {{{20, 32}, R}, {{20, 33}, W}, {{20, 20}, R}, {{20, 19}, W}, {{18, 25}, W}}},
      {lmCrossBox, true, 0, {{{20, 20}, R}, {{25, 25}, R}, {{26, 26}, W}, {{17, 23}, R}}},
      {lmCrossBox, false, 0, {{{20, 20}, R}, {{15, 15}, Y}, {{25, 15}, Y}, {{17, 20}, Y}}},
      {lmSpade, true, 0, {{{25, 20}, R}, {{20, 15}, R}, {{20, 20}, W}, {{26, 20}, W}}},
      {lmSpade, false, 0, {{{25, 20}, R}, {{20, 20}, Y}, {{26, 20}, W}}},
      {lmUserDef, false, 0, {{{20, 20}, W}, {{20, 15}, W}}},
      {static_cast<TLandMarkElement>(42), false, 0,
       {{{16, 20}, R}, {{24, 20}, R}, {{25, 20}, W}, {{20, 16}, R}, {{20, 24}, R}, {{20, 25}, W}}},
  };
  for (const Case& C : Cases) {
    TBitmap B(40, 40);
    DrawLandMarkSymbolOnCanvas(B.Canvas(), 20, 20, C.Kind, clRed, clYellow, 5, C.Direction, 12,
                               C.Transparent);
    for (const auto& [P, Colour] : C.Probes)
      EXPECT_EQ(At(B, P.X, P.Y), Colour)
          << static_cast<int>(C.Kind) << (C.Transparent ? " transparent " : " opaque ") << C.Direction
          << " at " << P.X << "," << P.Y;
  }
}

TEST(GeoMapSymbolAudit, AnySizeLengthAndPositionIsSafe) {
  // Sizes come from landmark files; the figure arithmetic must not overflow for any of them.
  TBitmap B(40, 40);
  for (int Kind = lmCross; Kind <= lmUserDef + 1; ++Kind)
    for (int Big : {INT_MAX, INT_MIN})
      for (TPoint P : {TPoint{20, 20}, TPoint{INT_MAX, INT_MIN}, TPoint{INT_MIN, INT_MAX}})
        for (bool Transparent : {false, true})
          DrawLandMarkSymbolOnCanvas(B.Canvas(), P.X, P.Y, static_cast<TLandMarkElement>(Kind),
                                     clRed, clYellow, Big, Big, Big, Transparent);
  SUCCEED();
}

// A 2000 x 1000 map at magnification 1 in a 500 x 400 control on a form.
class GeoMapMouseAudit : public ::testing::Test {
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
  std::vector<std::uint32_t> SurfacePixels() {
    const TBitmap& S = Map->Surface();
    return std::vector<std::uint32_t>(S.Bits(), S.Bits() + S.Width() * S.Height());
  }
  std::unique_ptr<TForm> Form;
  TGeoMap* Map = nullptr;
  int ZoomPans = 0;
};

TEST_F(GeoMapMouseAudit, OnlyMouseDrivenViewChangesRaiseZoomPan) {
  Map->SetMagnification(2);
  Map->SetTopLeft(TPoint{50, 60});
  Map->ZoomStateOnStack();
  Map->SetTopLeft(TPoint{1, 2});
  Map->ZoomHistory(0);
  Map->BringMapPixelToCenter(TPoint{400, 400});
  Map->ZoomFitPage();
  EXPECT_EQ(ZoomPans, 0);
}

TEST_F(GeoMapMouseAudit, HistoryIsStoredOnEveryMouseUpOfPanAndZoomDragOnly) {
  struct Case {
    TMouseActMode Action;
    TMouseButton Button;
    bool Stored;
  };
  const Case Cases[] = {
      {maPan, mbLeft, true},         {maPanHoriz, mbRight, true}, {maPanVert, mbMiddle, true},
      {maZoomDrag, mbRight, true},   {maZoomWind, mbLeft, false}, {maRubberBand, mbLeft, false},
      {maNone, mbLeft, false},
  };
  int Left = 100;
  for (const Case& C : Cases) {
    Map->SetMouseAction(C.Action);
    Map->SetTopLeft(TPoint{++Left, 7});
    Form->HandleMouseDown(C.Button, 0, 30, 30);
    Form->HandleMouseUp(C.Button, 0, 30, 30);
    EXPECT_EQ(Map->GetZoomStackEntry(0).Left == Left, C.Stored) << MouseActModeNames[C.Action];
    if (Map->ZoomState() == zsDrawWin) Form->HandleMouseUp(mbRight, 0, 30, 30);
    Form->HandleMouseDown(mbLeft, 0, 30, 30);  // ends a rubber band
    Form->HandleMouseUp(mbLeft, 0, 30, 30);
  }
}

TEST_F(GeoMapMouseAudit, SmallMapStaysAtTheTopLeftWhilePanning) {
  TBitmap Small(300, 200);
  Map->SetMapBitmap(Small);
  for (TPoint To : {TPoint{50, 50}, TPoint{450, 350}, TPoint{10, 390}}) {
    Form->HandleMouseDown(mbLeft, ssLeft, 250, 200);
    Form->HandleMouseMove(ssLeft, 250, 200);
    Form->HandleMouseMove(ssLeft, To.X, To.Y);
    Form->HandleMouseUp(mbLeft, 0, To.X, To.Y);
    EXPECT_EQ(Map->TopLeft(), TPoint{});
  }
  // Outside the control a move does not pan.
  Map->SetMapBitmap(TBitmap(2000, 1000));
  Map->SetTopLeft(TPoint{300, 300});
  Form->HandleMouseDown(mbLeft, ssLeft, 250, 200);
  Form->HandleMouseMove(ssLeft, 250, 200);
  Form->HandleMouseMove(ssLeft, 520, 200);
  EXPECT_EQ(Map->TopLeft(), (TPoint{300, 300}));
  Form->HandleMouseUp(mbLeft, 0, 250, 200);
}

TEST_F(GeoMapMouseAudit, ZoomWindowFeedbackShowsInEveryDirectionAndLeavesNoTrace) {
  Map->SetMouseAction(maZoomWind);
  const std::vector<std::uint32_t> Before = SurfacePixels();
  for (auto [From, To] : {std::pair{TPoint{150, 110}, TPoint{100, 100}},
                          std::pair{TPoint{100, 300}, TPoint{300, 100}},
                          std::pair{TPoint{400, 50}, TPoint{600, 500}}}) {  // clamped to the control
    Form->HandleMouseDown(mbLeft, ssLeft, From.X, From.Y);
    Form->HandleMouseMove(ssLeft, (From.X + To.X) / 2, (From.Y + To.Y) / 2);
    Form->HandleMouseMove(ssLeft, To.X, To.Y);
    EXPECT_NE(SurfacePixels(), Before);
    Map->Repaint();  // the platform repainting meanwhile
    EXPECT_NE(SurfacePixels(), Before);
    Form->HandleMouseUp(mbRight, ssLeft, To.X, To.Y);
    EXPECT_EQ(SurfacePixels(), Before);
    EXPECT_EQ(Map->ZoomState(), zsNormal);
  }
  EXPECT_EQ(ZoomPans, 0);
  EXPECT_EQ(Map->Magnification(), 1.0);
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

TEST_F(GeoMapAudit, BrokenImageFileKeepsTheMapShown) {
  testutil::TTempDir Dir;
  TBitmap Src(200, 100);
  Fill(Src, clLime);
  TJPEGImage J;
  J.Assign(&Src);
  J.SaveToFile(Dir.File("whole.jpg"));
  const std::string Whole = testutil::ReadAll(Dir.File("whole.jpg"));
  testutil::WriteAll(Dir.File("cut.jpg"), Whole.substr(0, 40));
  testutil::WriteAll(Dir.File("cut.bmp"), "BM\x10\x00");
  Map.SetTopLeft(TPoint{3, 3});
  for (const char* Name : {"cut.jpg", "cut.bmp"}) {
    EXPECT_ANY_THROW(Map.SetMapImgFile(Dir.File(Name))) << Name;
    EXPECT_EQ(Map.MapImgFile(), "$unknown$") << Name;
    EXPECT_EQ(Map.MapImgWidth(), 64);
    EXPECT_EQ(Map.MapBitmap().Width(), 64);
    EXPECT_EQ(Map.TopLeft(), (TPoint{3, 3}));
    Map.Repaint();
    EXPECT_EQ(Px(10, 10), clGray);
  }
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;  // the sanitizer reserves terabytes up front
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

// Adds landmarks under an address-space limit until the storage cannot grow any more, and
// exits 0 only when that was reported as the map's own error with its message.
[[noreturn]] void GrowUntilMemoryRunsOut() {
  std::ifstream Statm("/proc/self/statm");
  unsigned long Pages = 0;
  Statm >> Pages;
  const rlim_t Limit = static_cast<rlim_t>(Pages) * 4096 + (rlim_t{256} << 20);
  const rlimit R{Limit, Limit};
  setrlimit(RLIMIT_AS, &R);
  TGeoMap M(nullptr);
  M.SetName("GM");
  M.SetSuppressPaint(true);
  try {
    for (long i = 0; i < 100000000L; ++i) M.AddLandMark(0, 0, 0);
  } catch (const EZYLGeoMapError& E) {
    std::_Exit(std::string(E.what()) == "Component \"GM\": insufficient memory" ? 0 : 2);
  } catch (...) {
    std::_Exit(3);
  }
  std::_Exit(4);
}

TEST(GeoMapLandmarkMemoryAudit, StorageThatCannotGrowRaisesTheMapsError) {
  if (!AddressSpaceCanBeLimited) GTEST_SKIP() << "address space cannot be limited here";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(GrowUntilMemoryRunsOut(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

TEST(GeoMapFormAudit, MouseActionAndAllowPanArePublished) {
  RegisterGeoMapClasses();
  TGeoMap Src(nullptr);
  Src.SetName("GM");
  Src.SetMouseAction(maZoomWind);
  const std::string Text = WriteComponentText(Src);
  // AllowPan only views MouseAction: written as well it would undo it when read back.
  EXPECT_EQ(Text.find("AllowPan"), std::string::npos);
  TGeoMap Dst(nullptr);
  ReadComponentText(Text, Dst);
  EXPECT_EQ(Dst.MouseAction(), maZoomWind);
  ReadComponentText("object GM: TGeoMap\n  AllowPan = False\nend\n", Dst);
  EXPECT_EQ(Dst.MouseAction(), maNone);
  ReadComponentText("object GM: TGeoMap\n  AllowPan = True\nend\n", Dst);
  EXPECT_EQ(Dst.MouseAction(), maPan);
  EXPECT_EQ(WriteComponentText(Dst).find("MouseAction"), std::string::npos) << "maPan is the default";
}

}  // namespace
}  // namespace zyl
