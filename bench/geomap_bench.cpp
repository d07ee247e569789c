// Map calibration: the cone apex search with a full quad table, and one million conversions
// per model in each direction; under cmUTM against PROJ doing the same transverse Mercator
// conversion (proj_trans_generic, one pipeline, built before timing).

#include "geo/ZYL_geomap.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Count = 1000000;
constexpr int Width = 1000, Height = 800;

struct TPositions {
  std::vector<int> X, Y;
  std::vector<double> Lat, Long, Northing, Easting;
  TPositions() {
    std::mt19937 Rng(7);
    std::uniform_int_distribution<int> Px(0, Width - 1), Py(0, Height - 1);
    std::uniform_real_distribution<double> La(46.0, 48.0), Lo(7.0, 11.0);
    for (std::size_t i = 0; i < Count; ++i) {
      X.push_back(Px(Rng));
      Y.push_back(Py(Rng));
      Lat.push_back(La(Rng));
      Long.push_back(Lo(Rng));
      int Zone;
      double E, N;
      zyl::LatLongToUTM(Lat.back(), Long.back(), zyl::gelWGS84, Zone, E, N);
      Northing.push_back(N);
      Easting.push_back(E);
    }
  }
};

const TPositions& Positions() {
  static const TPositions P;
  return P;
}

// A map of the Alps in UTM zone 32 (1 pixel = 300 m), calibrated for the model with quads
// on a 6 x 5 grid of pixels, or with five parallels and five meridians.
std::unique_ptr<zyl::TGeoMap> CalibratedMap(zyl::TCalibModel Model, int Quads = 30) {
  auto Map = std::make_unique<zyl::TGeoMap>(nullptr);
  zyl::TCalibData D;
  D.UTMZone = 32;
  Map->SetCalibData(D);
  Map->SetMapBitmap(zyl::TBitmap(Width, Height));
  Map->SetCalibModel(Model);
  auto Position = [](double x, double y, double& Lat, double& Long, double& N, double& E) {
    N = 5370000 - 300 * y;
    E = 350000 + 300 * x;
    zyl::UTMToLatLong(E, N, 32, false, zyl::gelWGS84, Lat, Long);
  };
  if (Model == zyl::cmParabolicIp) {
    for (int i = 0; i < 5; ++i)
      for (int k = 0; k < 5; ++k) {
        Map->AddCalibPoint(zyl::gtlParallel, 46.0 + 0.5 * i, 250 * k, 800 - 200 * i);
        Map->AddCalibPoint(zyl::gtlMeridian, 7.0 + i, 250 * i, 200 * k);
      }
    return Map;
  }
  const int Columns = Quads / 5;
  for (int i = 0; i < Quads; ++i) {
    const int x = (i % Columns) * (Width - 1) / (Columns - 1) + i % 3;
    const int y = (i / Columns) * (Height - 1) / 4 + i % 2;
    double Lat, Long, N, E;
    Position(x, y, Lat, Long, N, E);
    if (Model == zyl::cmUTM)
      Map->AddCalibPoint(N, E, x, y);
    else
      Map->AddCalibPoint(Lat, Long, x, y);
  }
  return Map;
}

void ConicFit(benchmark::State& State) {
  const auto Map = CalibratedMap(zyl::cmConicConformal, zyl::MaxCalQuads);
  for (auto _ : State) Map->CalcConicCalibration();
}

void PixelToGeo(benchmark::State& State, zyl::TCalibModel Model) {
  const auto Map = CalibratedMap(Model);
  const TPositions& P = Positions();
  std::vector<double> Lat(Count), Long(Count);
  for (auto _ : State) {
    for (std::size_t i = 0; i < Count; ++i) {
      bool Valid;
      Lat[i] = Map->CalcLatitude(P.X[i], P.Y[i], Valid);
      Long[i] = Map->CalcLongitude(P.X[i], P.Y[i], Valid);
    }
    benchmark::DoNotOptimize(Lat.data());
    benchmark::DoNotOptimize(Long.data());
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

void GeoToPixel(benchmark::State& State, zyl::TCalibModel Model) {
  const auto Map = CalibratedMap(Model);
  const TPositions& P = Positions();
  std::vector<int> X(Count), Y(Count);
  for (auto _ : State) {
    for (std::size_t i = 0; i < Count; ++i) Map->CalcPixelCoords(P.Lat[i], P.Long[i], X[i], Y[i]);
    benchmark::DoNotOptimize(X.data());
    benchmark::DoNotOptimize(Y.data());
  }
  State.SetItemsProcessed(State.iterations() * Count);
}

// The same conversion by PROJ: degrees to UTM zone 32 metres (forward) or back (inverse).
void UTMByProj(benchmark::State& State, PJ_DIRECTION Dir) {
  PJ_CONTEXT* Ctx = proj_context_create();
  PJ* Pj = proj_create(Ctx,
                       "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                       "+step +proj=utm +zone=32 +ellps=WGS84");
  const TPositions& P = Positions();
  const std::vector<double>& InX = Dir == PJ_FWD ? P.Long : P.Easting;
  const std::vector<double>& InY = Dir == PJ_FWD ? P.Lat : P.Northing;
  std::vector<double> X(Count), Y(Count);
  for (auto _ : State) {
    State.PauseTiming();  // PROJ converts in place; refilling the input is not its work
    X = InX;
    Y = InY;
    State.ResumeTiming();
    proj_trans_generic(Pj, Dir, X.data(), sizeof(double), Count, Y.data(), sizeof(double),
                       Count, nullptr, 0, 0, nullptr, 0, 0);
    benchmark::DoNotOptimize(X.data());
    benchmark::DoNotOptimize(Y.data());
  }
  State.SetItemsProcessed(State.iterations() * Count);
  proj_destroy(Pj);
  proj_context_destroy(Ctx);
}

struct TModel {
  zyl::TCalibModel Model;
  const char* Name;
};
const TModel Models[] = {{zyl::cmParabolicIp, "parabolic"}, {zyl::cmBiquadraticPn, "biquadratic"},
                         {zyl::cmConicConformal, "conic"},  {zyl::cmMillerCylindrical, "miller"},
                         {zyl::cmEquiRect, "equirect"},     {zyl::cmUTM, "utm"}};

int Register() {
  benchmark::RegisterBenchmark("ConicFit200/zyl", ConicFit)->Unit(benchmark::kMillisecond);
  for (const TModel& M : Models) {
    const std::string Suffix = M.Model == zyl::cmUTM ? "UTM/zyl" : std::string("_") + M.Name + "/zyl";
    benchmark::RegisterBenchmark(("PixelToGeo" + Suffix).c_str(), PixelToGeo, M.Model)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("GeoToPixel" + Suffix).c_str(), GeoToPixel, M.Model)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("GeoToPixelUTM/PROJ", UTMByProj, PJ_FWD)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PixelToGeoUTM/PROJ", UTMByProj, PJ_INV)->Unit(benchmark::kMillisecond);
  return 0;
}
const int Registered = Register();

}  // namespace
