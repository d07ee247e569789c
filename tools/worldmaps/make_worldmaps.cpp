// Makes the maps mapstudio starts with from the world image of Debian's xplanet-images
// (NASA Blue Marble, public domain, plate carree from 180° W to 180° E and 90° N to 90° S):
// the world itself and regions cut from it and enlarged, each with its calibration file, a
// UTM map of the Alps reprojected from it, and capitals.xml with a landmark for the capital
// of every country of CountryData.
//
//   make_worldmaps WORLD.jpg OUTDIR
//
// The cut maps are plate carree, so they are calibrated with the equirectangular model from
// a 3 × 3 grid of quads whose positions are exact for their pixels: the centre of pixel X of
// a map cut at source pixel column C0 and enlarged by F lies at source column
// C0 + (X + 0.5) / F, and source column c spans longitude -180 + c·360/W0. The UTM map is
// calibrated the same way with northings and eastings of its grid (AlpsUTM.h).

#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegImage.h"
#include "platform/ui/TApplication.h"
#include "samples/mapstudio/BundledMaps.h"
#include "tools/worldmaps/AlpsUTM.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace zyl;

struct TRegion {
  const char* Name;
  const char* Caption;
  double West, North, East, South;  // degrees
  int Enlarge;
};

// The world first; the atlas zooms from it through the continents to central Europe and the
// Alps. The world's resolution is that of the equator, a full circumference over its width
// (about 20 km per pixel); each region is enlarged to be clearly finer than the map the
// atlas zooms in from.
constexpr TRegion Regions[] = {
    {"world", "World (NASA Blue Marble)", -180, 90, 180, -90, 1},
    {"europe", "Europe (cut from the world map, enlarged 3x)", -25, 72, 45, 34, 3},
    {"centraleurope", "Central Europe (cut from the world map, enlarged 8x)", 2, 55, 22, 43, 8},
    {"northamerica", "North America (cut from the world map, enlarged 2x)", -170, 75, -50, 10, 2},
    {"southamerica", "South America (cut from the world map, enlarged 3x)", -85, 15, -30, -57, 3},
    {"africa", "Africa (cut from the world map, enlarged 3x)", -20, 38, 55, -36, 3},
    {"asia", "Asia (cut from the world map, enlarged 3x)", 55, 62, 150, -12, 3},
};

// Saves Map as NAME.jpg in Dir and its calibration as NAME.xml: the model fitted to a 3 × 3
// grid of quads spread evenly over the image, whose coordinates (latitude and longitude, or
// northing and easting under cmUTM) QuadAt gives for a pixel. Setup completes the record
// before the quads go in.
void SaveCalibratedMap(const TBitmap& Map, const std::filesystem::path& Dir, const char* Name, const char* Caption,
                       TCalibModel Model, const std::function<void(TCalibData&)>& Setup,
                       const std::function<std::pair<double, double>(int X, int Y)>& QuadAt) {
  const std::filesystem::path Image = Dir / (std::string(Name) + ".jpg");
  TJPEGImage Jpeg;
  Jpeg.Assign(&Map);
  Jpeg.SetCompressionQuality(90);
  Jpeg.SaveToFile(Image.string());

  TGeoMap GM(nullptr);
  GM.SetName("GM");
  GM.SetMapImgFile(Image.string());
  GM.SetCalibModel(Model);
  GM.SetCaption(Caption);
  if (Setup) {
    TCalibData Cal = GM.CalibData();
    Setup(Cal);
    GM.SetCalibData(Cal);
  }
  for (int I = 1; I <= 3; ++I)
    for (int J = 1; J <= 3; ++J) {
      const int X = Map.Width() * (2 * J - 1) / 6, Y = Map.Height() * (2 * I - 1) / 6;
      const auto [A, B] = QuadAt(X, Y);
      GM.AddCalibPoint(A, B, X, Y);
    }
  GM.SaveCalDataAsXML((Dir / (std::string(Name) + ".xml")).string(), Name);
}

void MakeMap(const TBitmap& World, const TRegion& R, const std::filesystem::path& Dir) {
  const double PixPerDegX = World.Width() / 360.0, PixPerDegY = World.Height() / 180.0;
  const int C0 = static_cast<int>(std::lround((R.West + 180) * PixPerDegX));
  const int C1 = static_cast<int>(std::lround((R.East + 180) * PixPerDegX));
  const int R0 = static_cast<int>(std::lround((90 - R.North) * PixPerDegY));
  const int R1 = static_cast<int>(std::lround((90 - R.South) * PixPerDegY));
  const int W = (C1 - C0) * R.Enlarge, H = (R1 - R0) * R.Enlarge;

  TBitmap Cut;
  Cut.SetSize(C1 - C0, R1 - R0);
  Cut.Canvas().Draw(-C0, -R0, World);
  TBitmap Map;
  Map.SetSize(W, H);
  Map.Canvas().StretchDraw({0, 0, W, H}, Cut, true);
  SaveCalibratedMap(Map, Dir, R.Name, R.Caption, cmEquiRect, nullptr, [&](int X, int Y) {
    return std::pair{90 - (R0 + (Y + 0.5) / R.Enlarge) / PixPerDegY, -180 + (C0 + (X + 0.5) / R.Enlarge) / PixPerDegX};
  });
}

// Catmull-Rom weights of the four source samples around a position Frac (0..1) past the
// second of them.
std::array<double, 4> CubicWeights(double Frac) {
  const double t = Frac, t2 = t * t, t3 = t2 * t;
  return {(-t3 + 2 * t2 - t) / 2, (3 * t3 - 5 * t2 + 2) / 2, (-3 * t3 + 4 * t2 + t) / 2, (t3 - t2) / 2};
}

// The world image at a position given in source pixels (the centre of pixel (c, r) is at
// (c, r)), interpolated bicubically: the UTM map enlarges the source up to 20 times, and
// bicubic keeps coasts round where bilinear draws them as diamonds. Longitude wraps round,
// rows beyond the poles repeat the edge row.
std::uint32_t SampleBicubic(const TBitmap& World, double U, double V) {
  const int W = World.Width(), H = World.Height();
  const int C = static_cast<int>(std::floor(U)), R = static_cast<int>(std::floor(V));
  const std::array<double, 4> WX = CubicWeights(U - C), WY = CubicWeights(V - R);
  double Sum[3] = {0, 0, 0};
  for (int j = 0; j < 4; ++j) {
    const std::uint32_t* Row = World.ScanLine(std::clamp(R - 1 + j, 0, H - 1));
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t P = Row[((C - 1 + i) % W + W) % W];
      const double Wt = WX[i] * WY[j];
      Sum[0] += Wt * ((P >> 16) & 0xFF);
      Sum[1] += Wt * ((P >> 8) & 0xFF);
      Sum[2] += Wt * (P & 0xFF);
    }
  }
  std::uint32_t Pixel = 0;
  for (const double S : Sum) Pixel = Pixel << 8 | static_cast<std::uint32_t>(std::clamp(std::lround(S), 0L, 255L));
  return Pixel;
}

// Every output pixel's centre goes from the zone's grid to latitude and longitude on WGS 84
// and from there into the plate carree source.
void MakeUTMMap(const TBitmap& World, const worldmaps::TUTMMapGrid& G, const std::filesystem::path& Dir) {
  const double PixPerDegX = World.Width() / 360.0, PixPerDegY = World.Height() / 180.0;
  const auto Easting = [&G](double X) { return G.West + (X + 0.5) * G.PixelSize; };
  const auto Northing = [&G](double Y) { return G.North - (Y + 0.5) * G.PixelSize; };
  TBitmap Map;
  Map.SetSize(G.Width, G.Height);
  for (int Y = 0; Y < G.Height; ++Y) {
    std::uint32_t* Row = Map.ScanLine(Y);
    for (int X = 0; X < G.Width; ++X) {
      double Lat = 0, Long = 0;
      UTMToLatLong(Easting(X), Northing(Y), G.Zone, G.South, gelWGS84, Lat, Long);
      Row[X] = SampleBicubic(World, (Long + 180) * PixPerDegX - 0.5, (90 - Lat) * PixPerDegY - 0.5);
    }
  }
  SaveCalibratedMap(
      Map, Dir, G.Name, G.Caption, cmUTM,
      [&G](TCalibData& Cal) {
        Cal.UTMZone = G.Zone;
        Cal.UTMSouth = G.South;
        Cal.Ellipsoid = gelWGS84;
      },
      [&](int X, int Y) { return std::pair{Northing(Y), Easting(X)}; });
}

// Small yellow dots; the landmark's tag is the country's 1-based index in CountryData, which
// the file keeps (unlike the name), so the program finds the name to write beside it.
void MakeCapitals(const std::filesystem::path& Dir) {
  TGeoMap GM(nullptr);
  GM.SetName("GM");
  for (int I = 0; I < CountryCount; ++I) {
    const TCountryData& C = CountryData[I];
    if (C.Capital.empty()) continue;
    GM.AddLandMark(C.CapLat, C.CapLong, C.CapAlt, lmCircle, mapstudio::CapitalClass,
                   TLMIdentifier(std::string(C.Capital)), 0, I + 1, clBlack, clYellow, 3, false, 0, 0);
  }
  GM.SaveLandmarks((Dir / "capitals.xml").string(), "capitals");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WORLD.jpg OUTDIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path Dir = argv[2];
    std::filesystem::create_directories(Dir);
    TJPEGImage Source;
    Source.LoadFromFile(argv[1]);
    const TBitmap& World = Source.Bitmap();
    for (const TRegion& R : Regions) MakeMap(World, R, Dir);
    MakeUTMMap(World, worldmaps::AlpsUTM, Dir);
    MakeCapitals(Dir);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "make_worldmaps: %s\n", E.what());
    return 1;
  }
  zyl::Application().Finish();
  return 0;
}
