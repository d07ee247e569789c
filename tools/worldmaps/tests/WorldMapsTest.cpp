// The UTM map of the Alps as make_worldmaps left it: its calibration puts places where the
// zone's grid has them, pixels and positions convert back and forth without drift, and the
// image shows at each pixel what the world image shows at that pixel's position.

#include <gtest/gtest.h>

#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap.h"
#include "platform/graphics/JpegImage.h"
#include "tools/worldmaps/AlpsUTM.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>

namespace zyl {
namespace {

using worldmaps::AlpsUTM;

const std::string MapDir = ZYL_WORLDMAPS_DIR;

class AlpsUTMMap : public ::testing::Test {
protected:
  void SetUp() override {
    GM.SetName("GM");
    ASSERT_TRUE(GM.LoadCalDataFromXML(MapDir + "/" + AlpsUTM.Name + ".xml", ""));
  }
  TGeoMap GM{nullptr};
};

TEST_F(AlpsUTMMap, IsCalibratedOnItsZone) {
  EXPECT_EQ(GM.CalibModel(), cmUTM);
  EXPECT_EQ(GM.CalibData().UTMZone, 32);
  EXPECT_FALSE(GM.CalibData().UTMSouth);
  EXPECT_EQ(GM.CalibData().Ellipsoid, gelWGS84);
  EXPECT_EQ(GM.MapImgWidth(), AlpsUTM.Width);
  EXPECT_EQ(GM.MapImgHeight(), AlpsUTM.Height);
  EXPECT_EQ(GM.Caption(), AlpsUTM.Caption);
  // One pixel is one kilometre of the grid; the resolution, a distance on a sphere across
  // the middle row, differs from it by the grid's scale there and the sphere's radius.
  EXPECT_NEAR(GM.CalibData().Resolution, AlpsUTM.PixelSize, 3);
}

// Places inside the zone and beyond both its borders (where the map keeps zone 32's grid,
// not the zone the place falls into) land within half a pixel of their grid position.
TEST_F(AlpsUTMMap, PutsPlacesWhereTheZonesGridHasThem) {
  struct TPlace {
    const char* Name;
    double Lat, Long;
  };
  constexpr TPlace Places[] = {{"Milan", 45.4642, 9.1900},     {"Zurich", 47.3769, 8.5417},
                               {"Munich", 48.1351, 11.5820},   {"Frankfurt", 50.1109, 8.6821},
                               {"Hamburg", 53.5511, 9.9937},   {"Geneva", 46.2044, 6.1432},
                               {"Lyon", 45.7640, 4.8357},      {"Prague", 50.0755, 14.4378},
                               {"Copenhagen", 55.6761, 12.5683}, {"Genoa", 44.4056, 8.9463}};
  for (const TPlace& P : Places) {
    SCOPED_TRACE(P.Name);
    double X = 0, Y = 0;
    LatLongToTM(P.Lat * std::numbers::pi / 180, P.Long * std::numbers::pi / 180, UTMCentralMeridian(32), gelWGS84,
                X, Y);
    const double Easting = 0.9996 * X + 500000, Northing = 0.9996 * Y;
    if (P.Long > 6 && P.Long < 12) {
      int Zone = 0;
      double E = 0, N = 0;
      LatLongToUTM(P.Lat, P.Long, gelWGS84, Zone, E, N);
      ASSERT_EQ(Zone, 32);
      EXPECT_NEAR(E, Easting, 1e-6);
      EXPECT_NEAR(N, Northing, 1e-6);
    }
    const double PixX = (Easting - AlpsUTM.West) / AlpsUTM.PixelSize - 0.5;
    const double PixY = (AlpsUTM.North - Northing) / AlpsUTM.PixelSize - 0.5;
    int MapX = -1, MapY = -1;
    ASSERT_TRUE(GM.CalcPixelCoords(P.Lat, P.Long, MapX, MapY));
    EXPECT_LE(std::fabs(MapX - PixX), 0.5 + 1e-6);
    EXPECT_LE(std::fabs(MapY - PixY), 0.5 + 1e-6);
    ASSERT_TRUE(GM.IsPositionWithinMap(P.Lat, P.Long));
  }
}

TEST_F(AlpsUTMMap, PixelsAndPositionsConvertBackWithoutDrift) {
  for (int Y = 0; Y <= AlpsUTM.Height; Y += AlpsUTM.Height / 23)
    for (int X = 0; X <= AlpsUTM.Width; X += AlpsUTM.Width / 17) {
      bool LatOk = false, LongOk = false;
      const double Lat = GM.CalcLatitude(X, Y, LatOk), Long = GM.CalcLongitude(X, Y, LongOk);
      ASSERT_TRUE(LatOk && LongOk);
      int BackX = -1, BackY = -1;
      ASSERT_TRUE(GM.CalcPixelCoords(Lat, Long, BackX, BackY));
      EXPECT_EQ(BackX, X) << "row " << Y;
      EXPECT_EQ(BackY, Y) << "column " << X;
    }
}

std::uint32_t Channel(std::uint32_t Pixel, int Shift) { return (Pixel >> Shift) & 0xFF; }

// The image's pixels against the world image's pixel at the same position: both are JPEG
// and the map is interpolated, so single pixels differ on coasts (about 3 levels on average),
// but a map off by one source pixel differs by 7, one off by more, or on another zone, by
// far more.
TEST_F(AlpsUTMMap, ShowsAtEachPixelWhatTheWorldImageShowsThere) {
  TJPEGImage World, Map;
  World.LoadFromFile(ZYL_WORLD_IMAGE);
  Map.LoadFromFile(GM.MapImgFile());
  const TBitmap& W = World.Bitmap();
  const TBitmap& M = Map.Bitmap();
  ASSERT_EQ(M.Width(), AlpsUTM.Width);
  double Sum = 0;
  int Count = 0;
  for (int Y = 5; Y < M.Height(); Y += 40)
    for (int X = 5; X < M.Width(); X += 40) {
      bool LatOk = false, LongOk = false;
      const double Lat = GM.CalcLatitude(X, Y, LatOk), Long = GM.CalcLongitude(X, Y, LongOk);
      const int C = static_cast<int>(std::floor((Long + 180) / 360 * W.Width()));
      const int R = static_cast<int>(std::floor((90 - Lat) / 180 * W.Height()));
      const std::uint32_t A = M.ScanLine(Y)[X], B = W.ScanLine(R)[C];
      for (const int Shift : {0, 8, 16})
        Sum += std::abs(static_cast<int>(Channel(A, Shift)) - static_cast<int>(Channel(B, Shift)));
      Count += 3;
    }
  EXPECT_LT(Sum / Count, 5.0);
}

}  // namespace
}  // namespace zyl
