// Accuracy of every calibration model on reference maps that GDAL made by warping a world
// image into four projections (tools/refmaps). Reference points are graticule crossings
// clicked to the nearest whole pixel; truth points are whole pixels with their exact
// position. Prints the table of errors in pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "geo/tests/GeoMapTestUtil.h"

namespace zyl {
namespace {

struct TRef {
  double Lat, Long;
  int X, Y;
  double Northing, Easting;
};
struct TTruth {
  int X, Y;
  double Lat, Long, DxDLat, DxDLong, DyDLat, DyDLong;
};
struct TRefMap {
  int Width = 0, Height = 0;
  std::vector<TRef> Refs;
  std::vector<TTruth> Truths;
};

TRefMap ReadRefMap(const std::string& Name) {
  TRefMap M;
  std::ifstream In(std::string(ZYL_REFMAPS_DIR) + "/" + Name + ".pts");
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream S(Line);
    std::string Kind;
    S >> Kind;
    if (Kind == "S") {
      S >> M.Width >> M.Height;
    } else if (Kind == "R") {
      TRef R;
      S >> R.Lat >> R.Long >> R.X >> R.Y >> R.Northing >> R.Easting;
      M.Refs.push_back(R);
    } else if (Kind == "T") {
      TTruth T;
      S >> T.X >> T.Y >> T.Lat >> T.Long >> T.DxDLat >> T.DxDLong >> T.DyDLat >> T.DyDLong;
      M.Truths.push_back(T);
    }
  }
  return M;
}

// Up to Count entries of List, evenly spread.
template <typename T>
std::vector<T> Spread(const std::vector<T>& List, std::size_t Count) {
  if (List.size() <= Count) return List;
  std::vector<T> R;
  for (std::size_t i = 0; i < Count; ++i) R.push_back(List[i * (List.size() - 1) / (Count - 1)]);
  return R;
}

void Calibrate(TGeoMap& Map, TCalibModel Model, const TRefMap& M, bool UTMMap) {
  TGeoMapAccess::SetImageSize(Map, M.Width, M.Height);
  TCalibData D;
  if (Model == cmUTM) {
    // The zone of the middle of the map; the UTM reference map states its own grid.
    double Lat = 0, Long = 0;
    for (const TRef& R : M.Refs) Lat += R.Lat / M.Refs.size(), Long += R.Long / M.Refs.size();
    char Band;
    GeoToUTMZone(Lat, Long, D.UTMZone, Band);
    D.UTMSouth = Lat < 0;
  }
  Map.SetCalibData(D);
  Map.SetCalibModel(Model);
  if (Model == cmParabolicIp) {
    std::map<double, std::vector<TPoint>> Parallels, Meridians;
    for (const TRef& R : M.Refs) {
      Parallels[R.Lat].push_back({R.X, R.Y});
      Meridians[R.Long].push_back({R.X, R.Y});
    }
    auto AddLines = [&](const std::map<double, std::vector<TPoint>>& Lines, TGratLineKind Kind) {
      std::vector<std::pair<double, std::vector<TPoint>>> List(Lines.begin(), Lines.end());
      for (const auto& [Value, Points] : Spread(List, 12))
        for (TPoint P : Spread(Points, MaxCalLinePoints)) Map.AddCalibPoint(Kind, Value, P.X, P.Y);
    };
    AddLines(Parallels, gtlParallel);
    AddLines(Meridians, gtlMeridian);
    return;
  }
  for (const TRef& R : Spread(M.Refs, MaxCalQuads)) {
    if (Model != cmUTM) {
      Map.AddCalibPoint(R.Lat, R.Long, R.X, R.Y);
    } else if (UTMMap) {
      Map.AddCalibPoint(R.Northing, R.Easting, R.X, R.Y);
    } else {
      double X, Y;
      LatLongToTM(R.Lat * M_PI / 180, R.Long * M_PI / 180, UTMCentralMeridian(D.UTMZone), gelWGS84, X, Y);
      Map.AddCalibPoint(0.9996 * Y + (D.UTMSouth ? 1e7 : 0), 0.9996 * X + 500000, R.X, R.Y);
    }
  }
}

struct TErrors {
  double Rms = 0, Max = 0;
  int Invalid = 0;
};

TErrors Summary(const std::vector<double>& E, int Invalid) {
  TErrors R;
  R.Invalid = Invalid;
  for (double e : E) {
    R.Rms += e * e;
    R.Max = std::max(R.Max, e);
  }
  if (!E.empty()) R.Rms = std::sqrt(R.Rms / E.size());
  return R;
}

// Errors in pixels, pixel to position (through the local pixels per degree) and position to
// pixel (the public conversion, which rounds to whole pixels).
std::pair<TErrors, TErrors> Measure(const TGeoMap& Map, const TRefMap& M) {
  std::vector<double> ToGeo, ToPixel;
  int BadGeo = 0, BadPixel = 0;
  for (const TTruth& T : M.Truths) {
    bool V1 = false, V2 = false;
    const double Lat = Map.CalcLatitude(T.X, T.Y, V1), Long = Map.CalcLongitude(T.X, T.Y, V2);
    if (V1 && V2) {
      const double dLat = Lat - T.Lat, dLong = Long - T.Long;
      ToGeo.push_back(std::hypot(T.DxDLat * dLat + T.DxDLong * dLong, T.DyDLat * dLat + T.DyDLong * dLong));
    } else {
      ++BadGeo;
    }
    int x = 0, y = 0;
    if (Map.CalcPixelCoords(T.Lat, T.Long, x, y))
      ToPixel.push_back(std::hypot(x - T.X, y - T.Y));
    else
      ++BadPixel;
  }
  return {Summary(ToGeo, BadGeo), Summary(ToPixel, BadPixel)};
}

TEST(GeoMapAccuracy, ModelsOnReferenceMaps) {
  const char* Maps[] = {"equirect", "miller", "utm", "lcc", "lccfrance"};
  const TCalibModel Models[] = {cmEquiRect, cmMillerCylindrical, cmUTM, cmConicConformal,
                                cmBiquadraticPn, cmParabolicIp};
  const char* ModelNames[] = {"equirect", "miller", "utm", "conic", "biquadratic", "parabolic"};
  std::map<std::pair<std::string, int>, std::pair<TErrors, TErrors>> Table;
  std::printf("pixel errors (RMS / max); px->geo | geo->px (rounded to whole pixels)\n%-12s", "model");
  for (const char* Name : Maps) std::printf("| %-33s", Name);
  std::printf("\n");
  for (int m = 0; m < 6; ++m) {
    std::printf("%-12s", ModelNames[m]);
    for (const char* Name : Maps) {
      const TRefMap M = ReadRefMap(Name);
      ASSERT_GT(M.Refs.size(), 20u) << Name;
      TGeoMap Map(nullptr);
      Calibrate(Map, Models[m], M, std::string(Name) == "utm");
      const auto E = Measure(Map, M);
      Table[{Name, m}] = E;
      for (double V : {E.first.Rms, E.first.Max, E.second.Rms, E.second.Max})
        V < 10000 ? std::printf(" %7.2f", V) : std::printf("  >10000");
      std::printf(" |");
    }
    std::printf("\n");
  }
  // The model of the map's own projection is exact but for the clicks' rounding.
  for (auto [Name, m] : {std::pair{"equirect", 0}, {"miller", 1}, {"utm", 2}}) {
    const auto& E = Table[{Name, m}];
    EXPECT_LT(E.first.Max, 0.5) << Name;
    EXPECT_LE(E.second.Max, 1.0) << Name;
    EXPECT_LT(E.second.Rms, 0.3) << Name;
    EXPECT_EQ(E.first.Invalid + E.second.Invalid, 0) << Name;
  }
  // On Lambert maps the latitude is not linear in the distance from the apex: a few pixels
  // on a country, some ten on a continent spanning 35 degrees of latitude.
  for (auto [Name, Limit] : {std::pair{"lccfrance", 3.0}, {"lcc", 15.0}}) {
    const auto& Conic = Table[{Name, 3}];
    EXPECT_LT(Conic.first.Rms, Limit) << Name;
    EXPECT_LT(Conic.second.Rms, Limit) << Name;
  }
}

}  // namespace
}  // namespace zyl
