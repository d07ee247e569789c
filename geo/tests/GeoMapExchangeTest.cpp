/*
 * Checks the angle parser on accepted notations and on each error message, then the exchange of
 * calibrations with other tools: world files and VRT files read back by gdalinfo, OziExplorer .map
 * files written and read, and the per-point residuals of a fit. The fixture writes a 200 x 100
 * bitmap into a temporary directory and uses it as the map image, so exports and imports find an
 * image of known size beside their own files. The GDAL tests run gdalinfo through the shell, skip
 * when it is absent, and pick numbers out of its JSON with plain text searches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/rtl/FileUtils.h"

namespace zyl {
namespace {

using testutil::ReadAll;
using testutil::TTempDir;
using testutil::WriteAll;

// Covers signed decimals, degrees with minutes or with minutes and seconds, the letters d and m,
// colons, a comma as decimal separator, hemisphere letters before or after the numbers in either
// case, two apostrophes for seconds, and padding; S and W negate, e.g. 11d 30m W gives -(11 +
// 30/60) = -11.5, and 180 W is the limit itself.
TEST(GeoMapDegrees, AcceptedNotations) {
  struct Case {
    const char* Text;
    TAngleKind Kind;
    double Value;
  };
  const Case Cases[] = {
      {"47\xC2\xB0" "30'15.5\"N", akLatitude, 47 + 30 / 60.0 + 15.5 / 3600},
      {"47 30 15.5 N", akLatitude, 47 + 30 / 60.0 + 15.5 / 3600},
      {"-47.504306", akAny, -47.504306},
      {"47\xC2\xB0" "30.258'", akAny, 47 + 30.258 / 60},
      {"N 47 30.258", akLatitude, 47 + 30.258 / 60},
      {"11d 30m W", akLongitude, -11.5},
      {"47:30:15", akAny, 47 + 30 / 60.0 + 15 / 3600.0},
      {"12,75 s", akLatitude, -12.75},
      {"8\xC2\xB0 15\xE2\x80\xB2 30\xE2\x80\xB3 E", akLongitude, 8 + 15 / 60.0 + 30 / 3600.0},
      {"  +0.5  ", akAny, 0.5},
      {"30''", akAny, 30 / 3600.0},
      {"180 W", akLongitude, -180},
  };
  for (const Case& C : Cases) EXPECT_NEAR(ParseDegrees(C.Text, C.Kind), C.Value, 1e-12) << C.Text;
}

TEST(GeoMapDegrees, ClearErrors) {
  struct Case {
    const char* Text;
    TAngleKind Kind;
    const char* Message;
  };
  // Each message quotes the text as given and names one reason: minutes and seconds must be below
  // 60, decimals are allowed only on the last number (1.2.3 falls under that rule too), and 180 0
  // 1 passes the longitude limit by one second.
  const Case Cases[] = {
      {"", akAny, "Invalid angle \"\": no number"},
      {"N", akAny, "Invalid angle \"N\": no number"},
      {"47 60", akAny, "Invalid angle \"47 60\": minutes must be below 60"},
      {"47 30 75", akAny, "Invalid angle \"47 30 75\": seconds must be below 60"},
      {"47.5 30", akAny, "Invalid angle \"47.5 30\": only the last number may have decimals"},
      {"1 2 3 4", akAny, "Invalid angle \"1 2 3 4\": more than degrees, minutes and seconds"},
      {"30' 47\xC2\xB0", akAny, "Invalid angle \"30' 47\xC2\xB0\": degrees, minutes and seconds out of order"},
      {"-47 S", akAny, "Invalid angle \"-47 S\": both a sign and a hemisphere letter"},
      {"N 47 S", akAny, "Invalid angle \"N 47 S\": two hemisphere letters"},
      {"47 N 30", akAny, "Invalid angle \"47 N 30\": a hemisphere letter between the numbers"},
      {"47 E", akLatitude, "Invalid angle \"47 E\": hemisphere E does not fit a latitude"},
      {"47 N", akLongitude, "Invalid angle \"47 N\": hemisphere N does not fit a longitude"},
      {"91", akLatitude, "Invalid angle \"91\": a latitude lies within 90 degrees"},
      {"180 0 1", akLongitude, "Invalid angle \"180 0 1\": a longitude lies within 180 degrees"},
      {"47x", akAny, "Invalid angle \"47x\": unexpected character 'x'"},
      {"1.2.3", akAny, "Invalid angle \"1.2.3\": only the last number may have decimals"},
      {"47 .", akAny, "Invalid angle \"47 .\": a decimal separator without digits"},
      {"\xC2\xB0", akAny, "Invalid angle \"\xC2\xB0\": a unit sign without a number"},
  };
  for (const Case& C : Cases) {
    try {
      ParseDegrees(C.Text, C.Kind);
      ADD_FAILURE() << C.Text;
    } catch (const EZYLGeoMapError& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
  }
}

class GeoMapExchange : public ::testing::Test {
protected:
  // The image is written before it is set; the exports derive sidecar names such as map.bpw from
  // this file.
  GeoMapExchange() {
    Map.SetName("GM");
    TBitmap(200, 100).SaveToFile(Dir.File("map.bmp"));
    Map.SetMapImgFile(Dir.File("map.bmp"));
  }
  // Pixel centres on a plate carree map: 0.02 degrees of longitude and 0.01 of latitude.
  void CalibrateEquiRect() {
    Map.SetCalibModel(cmEquiRect);
    // Latitude 50 - 0.01 y and longitude 10 + 0.02 x, e.g. (199, 0) at 50, 13.98 and (150, 60) at
    // 49.4, 13.0; the outer top-left corner (-0.5, -0.5) is then at 9.99, 50.005 and the outer
    // bottom-right (199.5, 99.5) at 13.99, 49.005.
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}, {150, 60}})
      Map.AddCalibPoint(50 - 0.01 * y, 10 + 0.02 * x, x, y);
  }
  TTempDir Dir;
  TGeoMap Map{nullptr};
};

// Runs gdalinfo -json on a file; empty when GDAL is not installed.
std::string GdalInfo(const std::string& File) {
  std::string Out;
  // Standard error goes to /dev/null so only the JSON on standard output is collected; a failed
  // popen leaves the result empty.
  if (std::FILE* P = popen(("gdalinfo -json '" + File + "' 2>/dev/null").c_str(), "r")) {
    char Buf[4096];
    std::size_t N;
    while ((N = std::fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
    pclose(P);
  }
  return Out;
}

// system gives the shell's exit status, which is 0 when gdalinfo ran and succeeded.
bool HaveGdal() { return std::system("gdalinfo --version >/dev/null 2>&1") == 0; }

// The two numbers of a JSON array member such as "upperLeft":[ 9.99, 50.005 ].
std::pair<double, double> JsonPair(const std::string& Json, const std::string& Key) {
  // A missing key gives NaN for both numbers, which fails any EXPECT_NEAR that uses them.
  const std::size_t At = Json.find("\"" + Key + "\"");
  if (At == std::string::npos) return {NAN, NAN};
  // Skips the bracket and any spaces or line breaks around the numbers; strtod reads the first
  // number and sets End where it stopped, and the second is read after the comma.
  const char* P = Json.c_str() + Json.find('[', At);
  while (*P == '[' || *P == ' ' || *P == '\n') ++P;
  char* End = nullptr;
  const double A = std::strtod(P, &End);
  while (*End == ',' || *End == ' ' || *End == '\n') ++End;
  return {A, std::strtod(End, nullptr)};
}

int Count(const std::string& Text, const std::string& What) {
  int N = 0;
  // Searching again from At + 1 counts overlapping matches: Count("aaa", "aa") is 2.
  for (std::size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + 1)) ++N;
  return N;
}

TEST_F(GeoMapExchange, GdalReadsTheWorldFileCorners) {
  if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  CalibrateEquiRect();
  // The world file takes the image's name with the extension bpw, so gdalinfo finds it beside
  // map.bmp; the corners expected are the outer ones worked out in CalibrateEquiRect.
  EXPECT_EQ(Map.ExportWorldFile(), Dir.File("map.bpw"));
  const std::string Info = GdalInfo(Dir.File("map.bmp"));
  const auto UL = JsonPair(Info, "upperLeft");
  const auto LR = JsonPair(Info, "lowerRight");
  EXPECT_NEAR(UL.first, 9.99, 1e-9) << Info;
  EXPECT_NEAR(UL.second, 50.005, 1e-9);
  EXPECT_NEAR(LR.first, 13.99, 1e-9);
  EXPECT_NEAR(LR.second, 49.005, 1e-9);
  // A biquadratic fit is not affine, and the export throws.
  Map.SetCalibModel(cmBiquadraticPn);
  EXPECT_THROW(Map.ExportWorldFile(), EZYLGeoMapError);
}

TEST_F(GeoMapExchange, GdalListsTheControlPointsOfTheVrt) {
  if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  CalibrateEquiRect();
  Map.ExportGdalVrt(Dir.File("map.vrt"));
  std::string Info = GdalInfo(Dir.File("map.vrt"));
  // One control point per quad; the one at pixel 150 is listed at 150.5, the centre of that pixel
  // in GDAL's corner-based pixel space.
  EXPECT_EQ(Count(Info, "\"pixel\":"), 4) << Info;
  EXPECT_NE(Info.find("\"pixel\":150.5"), std::string::npos);
  EXPECT_NEAR(JsonPair(Info, "upperLeft").first, 9.99, 1e-9);
  EXPECT_NE(Info.find("WGS 84"), std::string::npos);
  // A UTM map: its control points and geotransform are in the zone's metres.
  Map.ClearCalibData();
  // The zone goes in through a copy of the data; the three quads give 10 m pixels, so the outer
  // left edge lies half a pixel west of easting 400000, at 399995.
  TCalibData D = Map.CalibData();
  D.UTMZone = 33;
  Map.SetCalibData(D);
  Map.SetCalibModel(cmUTM);
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}})
    Map.AddCalibPoint(5300000.0 - 10 * y, 400000.0 + 10 * x, x, y);
  Map.ExportGdalVrt(Dir.File("utm.vrt"));
  Info = GdalInfo(Dir.File("utm.vrt"));
  EXPECT_EQ(Count(Info, "\"pixel\":"), 3) << Info;
  EXPECT_NE(Info.find("UTM zone 33N"), std::string::npos);
  EXPECT_NEAR(JsonPair(Info, "upperLeft").first, 399995, 1e-6);
  // A biquadratic map has control points and no geotransform.
  Map.SetCalibModel(cmBiquadraticPn);
  Map.ClearCalibData();
  for (int i = 0; i < 6; ++i) Map.AddCalibPoint(40.0 + i, 10.0 + i * i, 30 * i, 10 * i);
  Map.ExportGdalVrt(Dir.File("bq.vrt"));
  Info = GdalInfo(Dir.File("bq.vrt"));
  EXPECT_EQ(Count(Info, "\"pixel\":"), 6) << Info;
  EXPECT_EQ(Info.find("geoTransform"), std::string::npos);
  Map.ClearCalibData();
  // With no points left there is nothing to export, and the call throws.
  EXPECT_THROW(Map.ExportGdalVrt(Dir.File("none.vrt")), EZYLGeoMapError);
}

TEST_F(GeoMapExchange, GdalPlacesAMillerMapOnTheGlobe) {
  if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  // Quads of an exact Miller map: x = 180 * lambda + 100, y = -160 * u + 70 (radians).
  Map.SetCalibModel(cmMillerCylindrical);
  for (auto [Lat, Long] : {std::pair{60.0, -30.0}, {-20.0, 20.0}, {10.0, 30.0}, {45.0, 0.0}}) {
    // u is the Miller value without its factor 1.25; the pixels are rounded to whole numbers, so
    // the fit only approximates the formula above.
    const double u = std::log(std::tan(0.4 * Lat * M_PI / 180 + M_PI / 4));
    Map.AddCalibPoint(Lat, Long, static_cast<int>(std::nearbyint(180 * Long * M_PI / 180 + 100)),
                      static_cast<int>(std::nearbyint(-160 * u + 70)));
  }
  Map.ExportGdalVrt(Dir.File("miller.vrt"));
  Map.ExportWorldFile();
  // The fitted model's position of the outer top left corner, (-0.5, -0.5) in map pixels.
  const auto& M = TGeoMapAccess::Miller(Map);
  const double Long = (-0.5 - M[3]) / M[2] * 180 / M_PI;
  const double Lat = 2.5 * (std::atan(std::exp((-0.5 - M[1]) / M[0])) - M_PI / 4) * 180 / M_PI;
  // The first position of wgs84Extent is compared with the corner of the fit itself, so the
  // rounding of the pixels does not enter the check.
  const auto Corner = JsonPair(GdalInfo(Dir.File("miller.vrt")), "wgs84Extent");
  EXPECT_NEAR(Corner.first, Long, 1e-6);
  EXPECT_NEAR(Corner.second, Lat, 1e-6);
}

TEST_F(GeoMapExchange, OziMapRoundTrip) {
  CalibrateEquiRect();
  Map.SetCaption("Test map");
  Map.ExportOziMap(Dir.File("map.map"));
  const std::string Text = ReadAll(Dir.File("map.map"));
  // Point02 is pixel (199, 0) at 50 and 13.98 degrees, written as 13 degrees 58.8000 minutes since
  // 0.98 * 60 = 58.8.
  EXPECT_NE(Text.find("Point02,xy,  199,    0,in, deg,  50,  0.0000,N,  13, 58.8000,E, grid,"),
            std::string::npos) << Text;
  EXPECT_NE(Text.find("Map Projection,Latitude/Longitude,"), std::string::npos);
  EXPECT_NE(Text.find("IWH,Map Image Width/Height,200,100"), std::string::npos);
  TGeoMap Other(nullptr);
  ASSERT_TRUE(Other.ImportOziMap(Dir.File("map.map")));
  // The Latitude/Longitude projection reads back as cmEquiRect; caption and image path also
  // survive the round trip.
  EXPECT_EQ(Other.CalibModel(), cmEquiRect);
  EXPECT_EQ(Other.Caption(), "Test map");
  EXPECT_EQ(Other.MapImgFile(), Dir.File("map.bmp"));
  ASSERT_EQ(Other.CalibData().NumCalQuads, 4);
  for (int i = 0; i < 4; ++i) {
    const TCalQuad& A = Map.CalibData().CalQuads[i];
    const TCalQuad& B = Other.CalibData().CalQuads[i];
    EXPECT_EQ(A.MapX, B.MapX);
    EXPECT_EQ(A.MapY, B.MapY);
    EXPECT_NEAR(A.Latitude, B.Latitude, 1e-6);  // minutes with four decimals
    EXPECT_NEAR(A.Longitude, B.Longitude, 1e-6);
  }
}

TEST_F(GeoMapExchange, OziMapImportRules) {
  // Version, caption, an image path written on Windows and a map code line; the datum line
  // follows, then the lines the points come from.
  const std::string Head =
      "OziExplorer Map Data File Version 2.2\r\nAlps\r\nC:\\OZI\\Maps\\MAP.BMP\r\n1 ,Map Code,\r\n";
  const std::string Tail =
      "Reserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
      "Map Projection,Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n"
      "Point01,xy,   10,   20,in, deg,  47, 30.0000,N,  11, 15.0000,E, grid,   ,           ,           ,N\r\n"
      "Point02,xy,  190,   20,in, deg,    ,        ,N,    ,        ,E, grid, 32,  700000.0, 5300000.0,N\r\n"
      "Point03,xy,     ,     ,in, deg,    ,        ,N,    ,        ,W, grid,   ,           ,           ,N\r\n"
      "Point04,xy,   10,   90,in, deg,  46, 59.5000,N,   1, 10.0000,W, grid,   ,           ,           ,N\r\n";
  WriteAll(Dir.File("a.map"), Head + "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\n" + Tail);
  TOziMapData Ozi;
  ASSERT_TRUE(ParseOziMap(ReadAll(Dir.File("a.map")), Ozi));
  EXPECT_EQ(Ozi.ImageName, "C:\\OZI\\Maps\\MAP.BMP");
  // Point01 is in degrees and minutes, Point02 gives only a UTM grid position in zone 32, Point03
  // has no pixel and is dropped, and Point04 lies in the west, so three points remain.
  ASSERT_EQ(Ozi.Points.size(), 3u);
  // 47 degrees 30 minutes and 11 degrees 15 minutes give 47.5 and 11.25.
  EXPECT_EQ(Ozi.Points[0], (TCalQuad{47.5, 11.25, 10, 20}));
  double Lat, Long;
  UTMToLatLong(700000.0, 5300000.0, 32, false, gelWGS84, Lat, Long);
  EXPECT_NEAR(Ozi.Points[1].Latitude, Lat, 1e-12);
  EXPECT_NEAR(Ozi.Points[2].Longitude, -(1 + 10 / 60.0), 1e-12);
  // The image written on another host is found beside the .map file, in any case.
  ASSERT_TRUE(Map.ImportOziMap(Dir.File("a.map")));
  EXPECT_EQ(Map.MapImgFile(), Dir.File("map.bmp"));
  // The Transverse Mercator projection of this file is imported as cmBiquadraticPn.
  EXPECT_EQ(Map.CalibModel(), cmBiquadraticPn);
  EXPECT_EQ(Map.CalibData().NumCalQuads, 3);
  // Only WGS 84; malformed points and other texts are refused.
  WriteAll(Dir.File("b.map"), Head + "Potsdam Rauenberg DHDN,,   0.0000,   0.0000,WGS 84\r\n" + Tail);
  try {
    Map.ImportOziMap(Dir.File("b.map"));
    ADD_FAILURE();
  } catch (const EZYLGeoMapError& E) {
    EXPECT_STREQ(E.what(), "OziExplorer map: datum \"Potsdam Rauenberg DHDN\" is not supported (only WGS 84)");
  }
  WriteAll(Dir.File("c.map"), Head + "WGS84\r\n" + "Point01,xy, 1x, 2,in, deg, 1, 2,N, 3, 4,E\r\n");
  try {
    Map.ImportOziMap(Dir.File("c.map"));
    ADD_FAILURE();
  } catch (const EZYLGeoMapError& E) {
    EXPECT_STREQ(E.what(), "OziExplorer map: malformed point in line 6");
  }
  // Text that is not an OziExplorer map, and a file that does not exist, return false instead of
  // throwing.
  WriteAll(Dir.File("d.map"), "<geomap>\r\n");
  EXPECT_FALSE(Map.ImportOziMap(Dir.File("d.map")));
  EXPECT_FALSE(Map.ImportOziMap(Dir.File("missing.map")));
}

TEST_F(GeoMapExchange, ResidualsShowTheOutlier) {
  CalibrateEquiRect();
  Map.AddCalibPoint(50 - 0.01 * 50, 10 + 0.02 * 50, 60, 50);  // clicked 10 pixels off
  const TCalibResiduals R = Map.CalcResiduals();
  ASSERT_EQ(R.Points.size(), 5u);
  int Worst = 0;
  for (int i = 1; i < 5; ++i)
    if (R.Points[i].Pixels > R.Points[Worst].Pixels) Worst = i;
  // Index counts quads from 1, so 5 is the point added last.
  EXPECT_EQ(R.Points[Worst].Index, 5);
  EXPECT_EQ(R.MaxPixels, R.Points[Worst].Pixels);
  EXPECT_GT(R.MaxMetres, 1000);  // some 0.1 degree of longitude, shared by the fit
  // The four good points pull the RMS below the single outlier.
  EXPECT_LT(R.RmsPixels, R.MaxPixels);
  // Graticule points: their distance across the fitted line.
  Map.SetCalibModel(cmParabolicIp);
  // Three points on parallel 45, the middle one 3 pixels lower; Line counts from 1 like Index.
  for (int x : {0, 100, 200}) Map.AddCalibPoint(gtlParallel, 45.0, x, x == 100 ? 53 : 50);
  const TCalibResiduals G = Map.CalcResiduals();
  ASSERT_EQ(G.Points.size(), 3u);
  EXPECT_EQ(G.Points[1].Line, 1);
  EXPECT_NEAR(G.Points[1].Pixels, 0.0, 1e-9);  // a parabola through three points is exact
}

}  // namespace
}  // namespace zyl
