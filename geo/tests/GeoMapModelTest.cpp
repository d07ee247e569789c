#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geo/tests/GeoMapTestUtil.h"

namespace zyl {
namespace {

constexpr double DegToRad = std::numbers::pi / 180;

// Checks both directions at every quad: the pixel gives the quad's position back within
// Tol degrees, and the position gives the pixel back exactly.
void ExpectQuadsReproduced(const TGeoMap& Map, double Tol) {
  const TCalibData& D = Map.CalibData();
  for (int i = 0; i < D.NumCalQuads; ++i) {
    const TCalQuad& Q = D.CalQuads[i];
    bool V1 = false, V2 = false;
    EXPECT_NEAR(Map.CalcLatitude(Q.MapX, Q.MapY, V1), Q.Latitude, Tol) << "quad " << i;
    EXPECT_NEAR(Map.CalcLongitude(TPoint{Q.MapX, Q.MapY}, V2), Q.Longitude, Tol) << "quad " << i;
    EXPECT_TRUE(V1 && V2);
    int x = -1, y = -1;
    EXPECT_TRUE(Map.CalcPixelCoords(Q.Latitude, Q.Longitude, x, y));
    EXPECT_EQ(x, Q.MapX) << "quad " << i;
    EXPECT_EQ(y, Q.MapY) << "quad " << i;
  }
}

TEST(GeoMapModel, AffineModelsReproduceAnExactAffineGrid) {
  for (TCalibModel Model : {cmBiquadraticPn, cmEquiRect}) {
    TGeoMap Map(nullptr);
    Map.SetCalibModel(Model);
    // Six quads of a slightly rotated affine map.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) {
        const int x = 40 + 300 * j + 7 * i, y = 30 + 200 * i - 5 * j;
        Map.AddCalibPoint(48.0 - 0.005 * y + 0.0001 * x, 11.0 + 0.01 * x + 0.0002 * y, x, y);
      }
    ExpectQuadsReproduced(Map, 1e-9);
    double QX = -1, QY = -1;
    Map.CalibQuality(QX, QY);
    EXPECT_EQ(QX, 0);
    EXPECT_EQ(QY, 0);
    const TCalibResiduals R = Map.CalcResiduals();
    ASSERT_EQ(R.Points.size(), 6u);
    EXPECT_LT(R.MaxPixels, 1e-6);
    EXPECT_LT(R.MaxMetres, 0.01);  // the distance formula resolves millimetres
  }
}

TEST(GeoMapModel, BiquadraticWithOneQuadGivesTheMinimumNormSolution) {
  TGeoMap Map(nullptr);
  Map.SetCalibModel(cmBiquadraticPn);
  EXPECT_TRUE(Map.AddCalibPoint(47.5, 11.25, 120, 80));
  ExpectQuadsReproduced(Map, 1e-6);
  bool Valid = false;
  const double Other = Map.CalcLatitude(300, 10, Valid);
  EXPECT_TRUE(Valid);
  EXPECT_TRUE(std::isfinite(Other));
  EXPECT_NE(Other, 47.5);  // the same under-determined polynomial, not a constant
}

TEST(GeoMapModel, UTMQuadsHoldNorthingAndEasting) {
  TGeoMap Map(nullptr);
  TCalibData D;
  D.UTMZone = 33;
  Map.SetCalibData(D);
  Map.SetCalibModel(cmUTM);
  // 1 pixel = 10 m, north up, top left at (5 300 000 N, 400 000 E).
  for (auto [x, y] : {std::pair{0, 0}, {800, 0}, {0, 600}, {800, 600}, {400, 300}})
    Map.AddCalibPoint(5300000.0 - 10.0 * y, 400000.0 + 10.0 * x, x, y);
  int x = 0, y = 0;
  EXPECT_TRUE(Map.CalcPixelCoordsUTM(5299000.0, 401000.0, x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(Map.CalcUTMyFromNorthingX(250, 5298000.0), 200);
  EXPECT_EQ(Map.CalcUTMxFromEastingY(77, 403000.0), 300);
  // The quads' northing and easting are reproduced exactly, so the fit is perfect.
  double QX = -1, QY = -1;
  Map.CalibQuality(QX, QY);
  EXPECT_EQ(QX, 0);
  EXPECT_EQ(QY, 0);
  x = y = 7;
  EXPECT_FALSE(Map.CalcPixelCoordsUTM(std::nan(""), 401000.0, x, y));
  EXPECT_FALSE(Map.CalcPixelCoordsUTM(5299000.0, HUGE_VAL, x, y));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  double Lat = 0, Long = 0;
  UTMToLatLong(402500.0, 5297500.0, 33, false, gelWGS84, Lat, Long);
  ASSERT_TRUE(Map.CalcPixelCoords(Lat, Long, x, y));
  EXPECT_EQ(x, 250);
  EXPECT_EQ(y, 250);
  bool Valid = false;
  EXPECT_NEAR(Map.CalcLatitude(250, 250, Valid), Lat, 1e-9);
  EXPECT_NEAR(Map.CalcLongitude(250, 250, Valid), Long, 1e-9);
  // A position in the next zone east is still projected in the map's zone 33.
  UTMToLatLong(900000.0, 5250000.0, 33, false, gelWGS84, Lat, Long);
  ASSERT_GT(Long, 18.0);
  ASSERT_TRUE(Map.CalcPixelCoords(Lat, Long, x, y));
  EXPECT_EQ(x, 50000);
  EXPECT_EQ(y, 5000);
  Map.SetCalibModel(cmEquiRect);
  EXPECT_FALSE(Map.CalcPixelCoordsUTM(5299000.0, 401000.0, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(GeoMapModel, MillerFitsMillerDataAndIsInvalidBeforeAFit) {
  TGeoMap Map(nullptr);
  Map.SetCalibModel(cmMillerCylindrical);
  bool Valid = true;
  Map.CalcLatitude(10, 10, Valid);
  EXPECT_FALSE(Valid);
  Map.CalcLongitude(10, 10, Valid);
  EXPECT_FALSE(Valid);
  const double M0 = -800, M1 = 700, M2 = 900, M3 = 1000;
  auto Px = [&](double Lat, double Long, int& x, int& y) {
    x = static_cast<int>(std::nearbyint(Long * DegToRad * M2 + M3));
    y = static_cast<int>(std::nearbyint(std::log(std::tan(0.4 * Lat * DegToRad + std::numbers::pi / 4)) * M0 + M1));
  };
  for (auto [Lat, Long] : {std::pair{60.0, -30.0}, {-20.0, 40.0}, {10.0, 100.0}, {45.0, 0.0}}) {
    int x, y;
    Px(Lat, Long, x, y);
    Map.AddCalibPoint(Lat, Long, x, y);
  }
  const auto& M = TGeoMapAccess::Miller(Map);
  EXPECT_NEAR(M[0], M0, 0.5);
  EXPECT_NEAR(M[2], M2, 0.5);
  int x = 0, y = 0, ex, ey;
  EXPECT_TRUE(Map.CalcPixelCoords(33.0, 77.0, x, y));
  Px(33.0, 77.0, ex, ey);
  EXPECT_NEAR(x, ex, 1);
  EXPECT_NEAR(y, ey, 1);
  EXPECT_NEAR(Map.CalcLatitude(ex, ey, Valid), 33.0, 0.1);
  EXPECT_TRUE(Valid);
}

TEST(GeoMapModel, ConicFindsTheApexOfExactConicData) {
  // A northern cone, once on a northern map and once on a map south of the equator.
  for (double C3 : {80.0, 20.0}) {
  TGeoMap Map(nullptr);
  TGeoMapAccess::SetImageSize(Map, 1000, 800);
  Map.SetCalibModel(cmConicConformal);
  const double C0 = 480, C1 = -2600, C2 = -0.01, C4 = 1 / 0.7 / DegToRad, C5 = 10;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const int x = 100 + 250 * j, y = 100 + 200 * i;
      const double r = std::hypot(x - C0, y - C1);
      Map.AddCalibPoint(C2 * r + C3, std::atan((x - C0) / (y - C1)) * C4 + C5, x, y);
    }
  const auto& C = TGeoMapAccess::Conic(Map);
  // Each of the 20 rounds of the apex search reports progress.
  const std::int32_t Before = ProcStat;
  Map.CalcConicCalibration();
  EXPECT_EQ(ProcStat - Before, 20);
  EXPECT_NEAR(C[0], C0, 1);
  EXPECT_NEAR(C[1], C1, 1);
  ExpectQuadsReproduced(Map, 1e-6);
  // On the apex row there is no angle: the longitude is not valid, never NaN.
  bool Valid = true;
  const double Long = Map.CalcLongitude(500, static_cast<int>(C[1]), Valid);
  EXPECT_FALSE(Valid);
  EXPECT_EQ(Long, 0.0);
  }
}

TEST(GeoMapModel, ConicQuadOnTheApexRowCountsOnlyInTheErrorDivisor) {
  // Three quads, the apex search starts at their bounding box centre; with two quads on
  // one row the longitude fit has too few angles whenever the apex lies on that row, and
  // the search must still end with finite parameters.
  TGeoMap Map(nullptr);
  Map.SetCalibModel(cmConicConformal);
  Map.AddCalibPoint(50.0, 10.0, 100, 200);
  Map.AddCalibPoint(50.0, 12.0, 300, 200);
  Map.AddCalibPoint(48.0, 11.0, 200, 400);
  for (double c : TGeoMapAccess::Conic(Map)) EXPECT_TRUE(std::isfinite(c));
  // Before any fit there is no cone: no pixel, reported as such.
  TGeoMap Empty(nullptr);
  Empty.SetCalibModel(cmConicConformal);
  int x = 5, y = 5;
  EXPECT_FALSE(Empty.CalcPixelCoords(50, 10, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// Straight graticule lines: parallels y = 1000 - 10 * lat, meridians x = 20 * long.
void AddGrid(TGeoMap& Map, std::initializer_list<double> Lats, std::initializer_list<double> Longs) {
  for (double Lat : Lats)
    for (int x : {0, 300, 600}) Map.AddCalibPoint(gtlParallel, Lat, x, static_cast<int>(1000 - 10 * Lat));
  for (double Long : Longs)
    for (int y : {0, 400, 800}) Map.AddCalibPoint(gtlMeridian, Long, static_cast<int>(20 * Long), y);
}

TEST(GeoMapModel, ParabolicInterpolatesBetweenTheNearestLines) {
  TGeoMap Map(nullptr);
  Map.SetCalibModel(cmParabolicIp);
  AddGrid(Map, {10, 20, 30}, {5, 10, 15});
  bool Valid = false;
  EXPECT_NEAR(Map.CalcLatitude(150, 1000 - 250, Valid), 25.0, 1e-9);
  EXPECT_TRUE(Valid);
  EXPECT_NEAR(Map.CalcLongitude(250, 500, Valid), 12.5, 1e-9);
  int x = 0, y = 0;
  EXPECT_TRUE(Map.CalcPixelCoords(25.0, 12.5, x, y));
  EXPECT_EQ(x, 250);
  EXPECT_EQ(y, 750);
}

TEST(GeoMapModel, ParabolicNeedsTwoLinesOfEachKind) {
  TGeoMap Map(nullptr);
  Map.SetCalibModel(cmParabolicIp);
  AddGrid(Map, {10}, {5, 10, 15});
  EXPECT_FALSE(Map.RecalcGratMat());
  const TMatrix& M = TGeoMapAccess::GratMat(Map);
  EXPECT_EQ(M.NrOfColumns(), 5);
  EXPECT_EQ(M.NrOfRows(), 1);
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(M.GetVal(c, 1), 0);
  bool Valid = true;
  EXPECT_EQ(Map.CalcLatitude(10, 10, Valid), 0);
  EXPECT_FALSE(Valid);
  int x = 7, y = 8;
  EXPECT_FALSE(Map.CalcPixelCoords(10, 5, x, y));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

TEST(GeoMapModel, ParabolicWithThreeRowsOrCoincidingLinesGivesNoPixel) {
  TGeoMap Map(nullptr);
  Map.SetCalibModel(cmParabolicIp);
  AddGrid(Map, {10, 20}, {5, 10});
  // Four rows work; as a matrix of three rows the same lines give false, x and y untouched.
  int x = 1, y = 2;
  EXPECT_TRUE(Map.CalcPixelCoords(15, 7.5, x, y));
  Map.RemoveCalibPoint(gtlMeridian, 10, 200, 0);
  Map.RemoveCalibPoint(gtlMeridian, 10, 200, 400);
  Map.RemoveCalibPoint(gtlMeridian, 10, 200, 800);
  ASSERT_EQ(Map.CalibData().NumCalLines, 3);
  x = 1, y = 2;
  EXPECT_FALSE(Map.CalcPixelCoords(15, 7.5, x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  // Two parallels of the same value (possible through CalibData) meet everywhere.
  TCalibData D = Map.CalibData();
  D.NumCalLines = 4;
  D.CalLines[2] = D.CalLines[0];
  D.CalLines[3] = D.CalLines[2];
  D.CalLines[3].LineType = gtlMeridian;
  D.CalLines[3].LineValue = 10;
  for (int k = 0; k < 3; ++k) D.CalLines[3].CalPoints[k] = TPoint{200, 400 * k};
  Map.SetCalibData(D);
  Map.RecalcCalibration();
  bool Valid = true;
  Map.CalcLatitude(100, 500, Valid);
  EXPECT_FALSE(Valid);
  EXPECT_FALSE(Map.CalcPixelCoords(10, 7.5, x, y));
}

TEST(GeoMapModel, UndefinedModelConvertsNothing) {
  TGeoMap Map(nullptr);
  bool Valid = true;
  EXPECT_EQ(Map.CalcLatitude(1, 1, Valid), 0);
  EXPECT_FALSE(Valid);
  int x = 3, y = 4;
  EXPECT_FALSE(Map.CalcPixelCoords(1, 1, x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  // So centring on a position leaves the view where it is instead of moving towards the
  // map's corner.
  TBitmap Bmp(2000, 1000);
  Map.SetMapBitmap(Bmp);
  Map.SetTopLeft(TPoint{700, 300});
  Map.BringLocationToCenter(1, 1);
  EXPECT_EQ(Map.TopLeft(), (TPoint{700, 300}));
}

TEST(GeoMapModel, PositionInMapIsStrict) {
  TCornerArray C;
  C[gcoTopLeft] = {50, 10};
  C[gcoBottomLeft] = {40, 10};
  C[gcoBottomRight] = {40, 20};
  C[gcoTopRight] = {50, 20};
  struct Case {
    double Lat, Long;
    bool Inside;
  };
  for (const Case& T : {Case{45, 15, true}, Case{45, 10, false}, Case{50, 15, false},
                        Case{45, 20.0001, false}, Case{39.9, 15, false}, Case{49.999, 10.001, true}})
    EXPECT_EQ(PositionInMap(T.Lat, T.Long, C), T.Inside) << T.Lat << " " << T.Long;
}

TEST(GeoMapModel, ExtentsAndResolutionAcrossTheAntimeridian) {
  TGeoMap Map(nullptr);
  TGeoMapAccess::SetImageSize(Map, 2000, 1000);
  Map.SetCalibModel(cmEquiRect);
  // 0.1 degree per pixel: the left and right middle points lie 200 degrees apart.
  Map.AddCalibPoint(50.0, -100.0, 0, 0);
  Map.AddCalibPoint(50.0, 100.0, 2000, 0);
  Map.AddCalibPoint(-50.0, -100.0, 0, 1000);
  const TCalibData& D = Map.CalibData();
  EXPECT_NEAR(D.Corners[gcoBottomRight].Latit, -50.0, 1e-9);
  EXPECT_NEAR(D.Corners[gcoBottomRight].Longit, 100.0, 1e-9);
  EXPECT_NEAR(D.Corners[gcoTopLeft].Longit, -100.0, 1e-9);
  EXPECT_TRUE(Map.IsPositionWithinMap(0, 0));
  EXPECT_FALSE(Map.IsPositionWithinMap(0, 120));
}

// Maps whose middle row lies on the equator: the resolution is the length of that row on the
// sphere divided by the width, whichever way round the great circle goes.
TEST(GeoMapModel, ResolutionFollowsTheMiddleRowAroundTheGlobe) {
  const double Circumference = 2 * std::numbers::pi * 6378000;
  for (const double Span : {90.0, 180.0, 200.0, 359.0, 360.0, 400.0, 720.0}) {
    TGeoMap Map(nullptr);
    TGeoMapAccess::SetImageSize(Map, 1000, 500);
    Map.SetCalibModel(cmEquiRect);
    Map.AddCalibPoint(30.0, -Span / 2, 0, 0);
    Map.AddCalibPoint(30.0, Span / 2, 1000, 0);
    Map.AddCalibPoint(-30.0, -Span / 2, 0, 500);
    EXPECT_NEAR(Map.CalibData().Resolution, Circumference * Span / 360 / 1000, 1e-3) << Span;
  }
}

}  // namespace
}  // namespace zyl
