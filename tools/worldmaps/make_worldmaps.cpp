// Makes the maps mapstudio starts with from the world image of Debian's xplanet-images
// (NASA Blue Marble, public domain, plate carree from 180° W to 180° E and 90° N to 90° S):
// the world itself and regions cut from it and enlarged, each with its calibration file,
// and capitals.xml with a landmark for the capital of every country of CountryData.
//
//   make_worldmaps WORLD.jpg OUTDIR
//
// Every map is plate carree, so it is calibrated with the equirectangular model from a
// 3 × 3 grid of quads whose positions are exact for their pixels: the centre of pixel X of
// a map cut at source pixel column C0 and enlarged by F lies at source column
// C0 + (X + 0.5) / F, and source column c spans longitude -180 + c·360/W0.

#include "geo/ZYL_geobasics.h"
#include "geo/ZYL_geomap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegImage.h"
#include "platform/ui/TApplication.h"
#include "samples/mapstudio/BundledMaps.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

using namespace zyl;

struct TRegion {
  const char* Name;
  const char* Caption;
  double West, North, East, South;  // degrees
  int Enlarge;
};

// The world first; the atlas zooms from it through the continents to central Europe. The
// resolution the map computes for the world is half its true one (the width of a full
// circle of longitude counts as half the circumference), so the continents near the equator
// are enlarged three times to be clearly finer than it.
constexpr TRegion Regions[] = {
    {"world", "World (NASA Blue Marble)", -180, 90, 180, -90, 1},
    {"europe", "Europe (cut from the world map, enlarged 3x)", -25, 72, 45, 34, 3},
    {"centraleurope", "Central Europe (cut from the world map, enlarged 8x)", 2, 55, 22, 43, 8},
    {"northamerica", "North America (cut from the world map, enlarged 2x)", -170, 75, -50, 10, 2},
    {"southamerica", "South America (cut from the world map, enlarged 3x)", -85, 15, -30, -57, 3},
    {"africa", "Africa (cut from the world map, enlarged 3x)", -20, 38, 55, -36, 3},
    {"asia", "Asia (cut from the world map, enlarged 3x)", 55, 62, 150, -12, 3},
};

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
  const std::filesystem::path Image = Dir / (std::string(R.Name) + ".jpg");
  TJPEGImage Jpeg;
  Jpeg.Assign(&Map);
  Jpeg.SetCompressionQuality(90);
  Jpeg.SaveToFile(Image.string());

  TGeoMap GM(nullptr);
  GM.SetName("GM");
  GM.SetMapImgFile(Image.string());
  GM.SetCalibModel(cmEquiRect);
  GM.SetCaption(R.Caption);
  for (int I = 1; I <= 3; ++I)
    for (int J = 1; J <= 3; ++J) {
      const int X = W * (2 * J - 1) / 6, Y = H * (2 * I - 1) / 6;
      const double Long = -180 + (C0 + (X + 0.5) / R.Enlarge) / PixPerDegX;
      const double Lat = 90 - (R0 + (Y + 0.5) / R.Enlarge) / PixPerDegY;
      GM.AddCalibPoint(Lat, Long, X, Y);
    }
  GM.SaveCalDataAsXML((Dir / (std::string(R.Name) + ".xml")).string(), R.Name);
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
    MakeCapitals(Dir);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "make_worldmaps: %s\n", E.what());
    return 1;
  }
  zyl::Application().Finish();
  return 0;
}
