/*
 * Tests for the view state of a TGeoMap: setters clamped to their ranges, automatic grid spacing,
 * keeping the top-left pan position inside the image, fitting and centring, resizing the image
 * together with its calibration, the ring of stored views, and the zoom/pan event with the
 * registered published properties. Each test uses one ownerless map in the fixture. Images come
 * from Load and an equirectangular calibration from CalibrateEquiRect, and the tests call them in
 * that order.
 */
#include <gtest/gtest.h>

#include "geo/ZYL_geomap_internal.h"
#include "geo/tests/GeoMapTestUtil.h"
#include "platform/core/Properties.h"

namespace zyl {
namespace {

// A map of W x H pixels given as a bitmap, in a control of 500 x 400.
class GeoMapView : public ::testing::Test {
protected:
  // Gives the map a blank W x H bitmap, so image size is the only thing that varies between cases.
  void Load(int W, int H) {
    TBitmap Bmp(W, H);
    Map.SetMapBitmap(Bmp);
  }
  // cmEquiRect with one pixel = 0.001 degree, top left at 48 N, 11 E.
  void CalibrateEquiRect() {
    // Four corners of a 1000 x 800 image: pixel (999, 799), for example, gets 47.201 N, 11.999 E.
    Map.SetCalibModel(cmEquiRect);
    for (auto [x, y] : {std::pair{0, 0}, {999, 0}, {0, 799}, {999, 799}})
      Map.AddCalibPoint(48.0 - 0.001 * y, 11.0 + 0.001 * x, x, y);
  }
  // Created with no owner, so the fixture member alone owns it.
  TGeoMap Map{nullptr};
};

// Each lambda captures the fixture map by reference, so a case sets a value and reads it back. The
// cases bound magnification to 0.1..10, GratLineDist to 0..60, UTMGridDist below at 0 and
// CacheMagLimit to 0..2/3.
TEST_F(GeoMapView, SettersClampToTheirRanges) {
  struct Case {
    const char* What;
    std::function<double(double)> SetGet;
    double In, Out;
  };
  const Case Cases[] = {
      {"Magnification", [&](double V) { Map.SetMagnification(V); return Map.Magnification(); }, 20, 10},
      {"Magnification", [&](double V) { Map.SetMagnification(V); return Map.Magnification(); }, 0.01, 0.1},
      {"Magnification", [&](double V) { Map.SetMagnification(V); return Map.Magnification(); }, 2.5, 2.5},
      {"GratLineDist", [&](double V) { Map.SetGratLineDist(V); return Map.GratLineDist(); }, 100, 60},
      {"GratLineDist", [&](double V) { Map.SetGratLineDist(V); return Map.GratLineDist(); }, -1, 0},
      {"GratLineDist", [&](double V) { Map.SetGratLineDist(V); return Map.GratLineDist(); }, 0.5, 0.5},
      {"UTMGridDist", [&](double V) { Map.SetUTMGridDist(static_cast<int>(V)); return Map.UTMGridDist(); }, -5, 0},
      {"UTMGridDist", [&](double V) { Map.SetUTMGridDist(static_cast<int>(V)); return Map.UTMGridDist(); }, 250, 250},
      {"CacheMagLimit", [&](double V) { Map.SetCacheMagLimit(V); return Map.CacheMagLimit(); }, 0.9, 2.0 / 3.0},
      {"CacheMagLimit", [&](double V) { Map.SetCacheMagLimit(V); return Map.CacheMagLimit(); }, -1, 0},
      {"CacheMagLimit", [&](double V) { Map.SetCacheMagLimit(V); return Map.CacheMagLimit(); }, 0.25, 0.25},
  };
  // EXPECT_DOUBLE_EQ allows a few ULPs, which is enough for the 2/3 limit.
  for (const Case& C : Cases) EXPECT_DOUBLE_EQ(C.SetGet(C.In), C.Out) << C.What << " " << C.In;
}

TEST_F(GeoMapView, AutomaticGridDensity) {
  struct Case {
    double Dist, Range, Density;
  };
  const Case Cases[] = {
      {0, 0.05, 100},       // a map spanning 0.05 degrees: lines every 0.01 degree
      {0, 3, 1},            // one line per degree
      {0, 0.3, 10},
      {0.5, 3, 2},          // a set distance wins
      {0, 0, 1},            // no extent: no endless search for a density
      {0, 10000, 0.1},      // 10 km of UTM metres: widened to 10 m spacing by the cap
      {0, 1500, 1},         // below the cap: one line per metre
      {1e-9, 1, 1e3},       // a tiny set distance is capped as well
  };
  // Density is lines per unit. A set distance of 0.5 gives 1 / 0.5 = 2. Spans of 10000 and tiny
  // distances are held to the bounds listed in the table.
  for (const Case& C : Cases)
    EXPECT_DOUBLE_EQ(geomap::GridLineDensity(C.Dist, C.Range), C.Density)
        << C.Dist << " over " << C.Range;
}

TEST_F(GeoMapView, ConfiningKeepsTheWindowInsideTheImage) {
  struct Case {
    int W, H;
    double Mag;
    TPoint TopLeft, Confined;
  };
  const Case Cases[] = {
      {300, 200, 1, {50, 40}, {0, 0}},          // map smaller than the window
      {2000, 1000, 1, {1800, 900}, {1500, 600}},
      {2000, 1000, 2, {1800, 900}, {1750, 800}},
      {2000, 1000, 1, {-20, -5}, {0, 0}},
      {2000, 1000, 1, {100, 100}, {100, 100}},
  };
  for (const Case& C : Cases) {
    Load(C.W, C.H);
    Map.SetMagnification(C.Mag);
    Map.SetTopLeft(C.TopLeft);
    EXPECT_EQ(Map.TopLeft(), C.TopLeft) << "TopLeft is stored without confinement";
    // Confinement happens only here. At magnification 2 the 500 x 400 window covers 250 x 200
    // image pixels, so 2000 x 1000 allows a top-left of at most (1750, 800).
    Map.PanMapToFillWindow();
    EXPECT_EQ(Map.TopLeft(), C.Confined) << C.W << "x" << C.H << " at " << C.Mag;
  }
  Load(2000, 1000);
  Map.SetConfinePanToMapImage(false);
  Map.SetTopLeft(TPoint{1900, 900});
  // Turning confinement back on pulls the stored (1900, 900) in at once, to (2000 - 500, 1000 -
  // 400).
  Map.SetConfinePanToMapImage(true);
  EXPECT_EQ(Map.TopLeft(), (TPoint{1500, 600}));
}

TEST_F(GeoMapView, FitPageAndCentring) {
  Map.ZoomFitPage();  // no image: nothing changes
  EXPECT_EQ(Map.Magnification(), 1.0);
  Load(1000, 800);
  Map.SetTopLeft(TPoint{10, 10});
  // 1000 x 800 fits 500 x 400 at 0.5, and the top-left returns to the origin.
  Map.ZoomFitPage();
  EXPECT_DOUBLE_EQ(Map.Magnification(), 0.5);
  EXPECT_EQ(Map.TopLeft(), TPoint{});

  Map.SetMagnification(2);
  // At magnification 2 the window shows 250 x 200 image pixels, so centring (500, 400) gives (500
  // - 125, 400 - 100).
  Map.BringMapPixelToCenter(TPoint{500, 400});
  EXPECT_EQ(Map.TopLeft(), (TPoint{375, 300}));
  // Unconfined this would be (865, 690). It is held to (1000 - 250, 800 - 200).
  Map.BringMapPixelToCenter(TPoint{990, 790});
  EXPECT_EQ(Map.TopLeft(), (TPoint{750, 600}));

  CalibrateEquiRect();
  Map.SetMagnification(1);
  Map.BringLocationToCenter(47.7, 11.4);  // pixel (400, 300)
  // At magnification 1 the window is 500 x 400 image pixels: (400 - 250, 300 - 200).
  EXPECT_EQ(Map.TopLeft(), (TPoint{150, 100}));
  // Pixel (950, 750) would give a top-left of (700, 550), held to (500, 400).
  Map.BringLocationToCenter(47.25, 11.95);  // near the bottom right: held inside
  EXPECT_EQ(Map.TopLeft(), (TPoint{500, 400}));
}

TEST_F(GeoMapView, ResizeMapScalesImageAndCalibration) {
  Map.ResizeMap(2.0);  // no image: nothing
  EXPECT_EQ(Map.MapImgWidth(), 0);
  Load(1000, 800);
  CalibrateEquiRect();
  Map.SetTopLeft(TPoint{30, 30});
  Map.ResizeMap(0.5);
  EXPECT_EQ(Map.MapImgWidth(), 500);
  EXPECT_EQ(Map.MapBitmap().Height(), 400);
  EXPECT_EQ(Map.TopLeft(), TPoint{});
  EXPECT_EQ(Map.CalibData().CalQuads[1].MapX, 500);  // 999 * 0.5 = 499.5, to even
  EXPECT_EQ(Map.CalibData().CalQuads[3].MapY, 400);
  int x = 0, y = 0;
  // The location that was pixel (400, 300) must now map to about half of it. The tolerance of 1
  // absorbs the rounding of the calibration points.
  ASSERT_TRUE(Map.CalcPixelCoords(47.7, 11.4, x, y));
  EXPECT_NEAR(x, 200, 1);
  EXPECT_NEAR(y, 150, 1);
  // Here 2.0 and 0.5 act as scale factors, while 250 sets the longer edge in pixels.
  Map.ResizeMap(250);  // longer edge 500 -> 250
  EXPECT_EQ(Map.MapImgWidth(), 250);
  EXPECT_EQ(Map.MapImgHeight(), 200);
}

TEST_F(GeoMapView, ViewHistoryIsARingWithEmptySlots) {
  // Right after clearing, slot 1 holds the view of that moment.
  Map.SetTopLeft(TPoint{7, 8});
  Map.SetMagnification(2);
  Map.ClearZoomHistory();
  Map.SetTopLeft(TPoint{100, 100});
  Map.SetMagnification(4);
  // Index 0 brings back both the top-left and the magnification saved when the history was
  // cleared.
  Map.ZoomHistory(0);
  EXPECT_EQ(Map.TopLeft(), (TPoint{7, 8}));
  EXPECT_EQ(Map.Magnification(), 2);
  Map.SetTopLeft(TPoint{1, 1});
  Map.ZoomHistory(-1);  // empty slot: nothing
  EXPECT_EQ(Map.TopLeft(), (TPoint{1, 1}));
  // Only indices 0 down to -15 are valid, so 1 and -16 change nothing.
  Map.ZoomHistory(1);  // out of range
  Map.ZoomHistory(-16);
  EXPECT_EQ(Map.TopLeft(), (TPoint{1, 1}));

  // 20 stores wrap: the last 16 remain, newest at 0.
  for (int i = 1; i <= 20; ++i) {
    Map.SetTopLeft(TPoint{i, 2 * i});
    // Twenty pushes into sixteen slots: entries 5 to 20 remain.
    Map.ZoomStateOnStack();
  }
  for (int Index = 0; Index >= -15; --Index) {
    const TgmZoomStackEntry E = Map.GetZoomStackEntry(Index);
    EXPECT_EQ(E.Left, 20 + Index);
    EXPECT_EQ(E.Top, 2 * (20 + Index));
  }
  Map.ZoomHistory(-15);
  EXPECT_EQ(Map.TopLeft(), (TPoint{5, 10}));
  // A positive index returns an all-default entry.
  EXPECT_EQ(Map.GetZoomStackEntry(3), TgmZoomStackEntry{});
}

TEST_F(GeoMapView, ZoomPanEventAndPublishedDefaults) {
  int Calls = 0;
  Map.OnZoomPan = [&](TObject* Sender) {
    // The map passes itself as the sender.
    EXPECT_EQ(Sender, &Map);
    ++Calls;
  };
  Map.DoZoomPanEvent();
  EXPECT_EQ(Calls, 1);

  // FindClass sees TGeoMap only after this registration.
  RegisterGeoMapClasses();
  const TClassInfo* Info = FindClass("TGeoMap");
  ASSERT_NE(Info, nullptr);
  for (const char* Name : {"CacheMagLimit", "ConfinePanToMapImage", "AntiAlias", "ShowGraticule",
                           "GratLineDist", "UTMGridDist", "ColorBackGnd", "ColorGraticule",
                           "ColorCalibPoints", "ColorFrame", "FrameStyle", "EmptyMsg"})
    EXPECT_NE(Info->FindProperty(Name), nullptr) << Name;
  EXPECT_EQ(Map.ColorBackGnd(), clSilver);
  EXPECT_EQ(Map.FrameStyle(), fsSimple);
  EXPECT_EQ(Map.EmptyMsg(), "GeoMap: empty");
  EXPECT_TRUE(Map.AntiAlias());
  EXPECT_TRUE(Map.ConfinePanToMapImage());
}

}  // namespace
}  // namespace zyl
