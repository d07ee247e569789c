// The landmarks of the gallery's map page.

#include "geo/ZYL_geomap.h"
#include "samples/gallery/MapPageParts.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace zyl::mappage {

namespace {

struct TPlace {
  const char* Name;
  double Lat, Long;
};

// Cities are drawn by the page itself (lmUserDef): a dot and the name.
constexpr TPlace Cities[] = {
    {"London", 51.51, -0.13},    {"Paris", 48.86, 2.35},       {"Cairo", 30.04, 31.24},
    {"Lagos", 6.52, 3.38},       {"Addis Ababa", 9.03, 38.74}, {"Cape Town", -33.92, 18.42},
    {"Moscow", 55.76, 37.62},    {"Mumbai", 19.08, 72.88},     {"Beijing", 39.90, 116.41},
    {"Tokyo", 35.68, 139.69},    {"Singapore", 1.35, 103.82},  {"Sydney", -33.87, 151.21},
    {"Auckland", -36.85, 174.76}, {"Honolulu", 21.31, -157.86}, {"Anchorage", 61.22, -149.90},
    {"Vancouver", 49.28, -123.12}, {"Mexico City", 19.43, -99.13}, {"New York", 40.71, -74.01},
    {"Lima", -12.05, -77.04},    {"Buenos Aires", -34.60, -58.38}, {"Sao Paulo", -23.55, -46.63},
    {"Reykjavik", 64.15, -21.94}, {"Dubai", 25.20, 55.27},     {"Jakarta", -6.21, 106.85}};

// Mountains as triangles, ports as circles, research stations as boxed crosses, lighthouses
// and capes as diamonds, weather stations as squares.
constexpr TPlace Peaks[] = {{"Everest", 27.99, 86.93},   {"Aconcagua", -32.65, -70.01},
                            {"Chimborazo", -1.47, -78.82}, {"Kilimanjaro", -3.07, 37.35},
                            {"Elbrus", 43.35, 42.44},    {"Ararat", 39.70, 44.30},
                            {"Olympus", 40.09, 22.36}, {"Vinson", -78.53, -85.62}};
constexpr TPlace Ports[] = {{"Panama", 8.95, -79.57},     {"Shanghai", 31.23, 121.47},
                            {"Murmansk", 68.97, 33.09},   {"Durban", -29.86, 31.02},
                            {"Los Angeles", 33.74, -118.27}, {"Perth", -32.06, 115.74}};
constexpr TPlace Stations[] = {{"McMurdo", -77.85, 166.67}, {"Vostok", -78.46, 106.84},
                               {"Ny-Alesund", 78.92, 11.93}, {"Alert", 82.50, -62.35}};
constexpr TPlace Capes[] = {{"Cape Horn", -55.98, -67.27},  {"Cape Verde", 14.72, -17.47},
                            {"Nordkapp", 71.17, 25.78},     {"Cape York", -10.69, 142.53}};

// On the map of the Alps: cities, summits and lakes.
constexpr TPlace AlpineCities[] = {
    {"Munich", 48.14, 11.58},    {"Zurich", 47.38, 8.54},      {"Bern", 46.95, 7.45},
    {"Geneva", 46.20, 6.14},     {"Milan", 45.46, 9.19},       {"Turin", 45.07, 7.69},
    {"Genoa", 44.41, 8.95},      {"Venice", 45.44, 12.33},     {"Innsbruck", 47.27, 11.39},
    {"Stuttgart", 48.78, 9.18},  {"Frankfurt", 50.11, 8.68},   {"Strasbourg", 48.57, 7.75},
    {"Lyon", 45.76, 4.84},       {"Brussels", 50.85, 4.35},    {"Amsterdam", 52.37, 4.90},
    {"Hamburg", 53.55, 9.99},    {"Berlin", 52.52, 13.40},     {"Prague", 50.08, 14.42},
    {"Copenhagen", 55.68, 12.57}, {"Cologne", 50.94, 6.96},    {"Bologna", 44.49, 11.34}};
constexpr TPlace AlpineSummits[] = {{"Mont Blanc", 45.83, 6.86}, {"Matterhorn", 45.98, 7.66},
                                    {"Zugspitze", 47.42, 10.99}, {"Grossglockner", 47.07, 12.69}};
constexpr TPlace AlpineLakes[] = {{"Lake Geneva", 46.45, 6.55}, {"Lake Constance", 47.63, 9.38},
                                  {"Lake Garda", 45.65, 10.68}};

// A wind field in the style of the mean surface winds: trade winds from the east near the
// equator, westerlies in the middle latitudes, polar easterlies beyond.
// Gives the direction the wind blows towards, in degrees clockwise from north.
int WindDirection(double Lat) {
  const double a = std::fabs(Lat);
  const bool Easterly = a < 30 || a >= 60;
  if (Lat >= 0) return Easterly ? 250 : 70;
  return Easterly ? 290 : 110;
}

void AddPlace(TGeoMap& Map, const TPlace& P, TLandMarkElement Kind, std::uint8_t Class, TColor FG, TColor BG,
              int Size, bool Transparent) {
  Map.AddLandMark(P.Lat, P.Long, 0, Kind, Class, TLMIdentifier(P.Name), 0, 0, FG, BG, Size, Transparent, 0, 0);
}

}  // namespace

void AddAlpineLandMarks(TGeoMap& Map) {
  for (const TPlace& P : AlpineCities) AddPlace(Map, P, lmUserDef, 1, clWhite, clBlack, 3, false);
  for (const TPlace& P : AlpineSummits) AddPlace(Map, P, lmTriangle, 2, clBlack, 0x40A0FF, 7, false);
  for (const TPlace& P : AlpineLakes) AddPlace(Map, P, lmCircle, 3, clNavy, clAqua, 5, false);
}

void AddWorldLandMarks(TGeoMap& Map) {
  auto Add = [&](const TPlace& P, TLandMarkElement Kind, std::uint8_t Class, TColor FG, TColor BG, int Size,
                 bool Transparent) { AddPlace(Map, P, Kind, Class, FG, BG, Size, Transparent); };
  for (const TPlace& P : Cities) Add(P, lmUserDef, 1, clWhite, clBlack, 3, false);
  for (const TPlace& P : Peaks) Add(P, lmTriangle, 2, clBlack, 0x40A0FF, 7, false);
  for (const TPlace& P : Ports) Add(P, lmCircle, 3, clNavy, clAqua, 5, false);
  for (const TPlace& P : Stations) Add(P, lmCrossBox, 4, clRed, clWhite, 6, false);
  for (const TPlace& P : Capes) Add(P, lmSpade, 5, clYellow, clMaroon, 6, false);
  // Wind arrows on a 15 degree grid over the oceans' latitudes; weather stations as
  // squares and crosses between them.
  std::mt19937 Rng(5);
  std::uniform_int_distribution<int> Jitter(-25, 25);
  for (int Lat = -60; Lat <= 60; Lat += 15)
    for (int Long = -172; Long < 180; Long += 15) {
      const bool From = (Long / 15) % 2 == 0;
      Map.AddLandMark(Lat + 0.5, Long, 0, From ? lmArrowFrom : lmArrowTo, 6, TLMIdentifier(), 0, 0,
                      From ? 0xFFFFC0 : 0xC0FFFF, clNavy, 5, Lat % 30 == 0,
                      // An arrow "to" has its head on the point: its tail lies upwind.
                      WindDirection(Lat) + Jitter(Rng) + (From ? 0 : 180), 16);
    }
  std::uniform_real_distribution<double> La(-55, 70), Lo(-180, 180);
  for (int i = 0; i < 60; ++i) {
    const TPlace P{nullptr, La(Rng), Lo(Rng)};
    Map.AddLandMark(P.Lat, P.Long, 0, i % 2 ? lmSquare : lmCross, 7, TLMIdentifier(), 0, 0, clLime, clGreen, 3,
                    i % 4 == 0, 0, 0);
  }
}

}  // namespace zyl::mappage
