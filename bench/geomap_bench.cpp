// Map calibration: the cone apex search with a full quad table, and one million conversions
// per model in each direction; under cmUTM against PROJ doing the same transverse Mercator
// conversion (proj_trans_generic, one pipeline, built before timing).
//
// Map painting: one frame of a 1000 x 800 control over a 6000 x 6000 JPEG map at
// magnification 1, 0.25 (from the reduced image) and 2.5 (smooth enlargement), panning a
// few pixels every frame, against QPainter::drawImage of the same source rectangle with
// SmoothPixmapTransform into a QImage; 20 000 landmarks in view; and appending a million
// landmarks. The goal lines follow the table.

#include "bench/BenchSummary.h"
#include "geo/ZYL_geomap.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>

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

// ---- Painting ----

constexpr int MapSide = 6000;

// A 6000 x 6000 picture with detail at every scale (smooth gradients, a fine grid and a
// pseudo-random texture), decoded from JPEG by the map once for all benchmarks.
zyl::TGeoMap& BigMap() {
  static const std::unique_ptr<zyl::TGeoMap> Map = [] {
    zyl::TBitmap Bmp(MapSide, MapSide);
    for (int y = 0; y < MapSide; ++y) {
      std::uint32_t* Row = Bmp.ScanLine(y);
      for (int x = 0; x < MapSide; ++x) {
        const std::uint32_t Noise = (static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u) >> 27;
        const std::uint32_t Grid = (x % 50 == 0 || y % 50 == 0) ? 60 : 0;
        const std::uint32_t R = (x * 255 / MapSide + Noise) & 255, G = (y * 255 / MapSide + Grid) & 255,
                            B = ((x + y) / 47 + Noise * 3) & 255;
        Row[x] = (R << 16) | (G << 8) | B;
      }
    }
    const std::string File = (std::filesystem::temp_directory_path() / "zyl_geomap_bench.jpg").string();
    zyl::TJPEGImage Jpeg;
    Jpeg.Assign(&Bmp);
    Jpeg.SaveToFile(File);
    auto M = std::make_unique<zyl::TGeoMap>(nullptr);
    M->SetSuppressPaint(true);
    M->SetBounds(0, 0, Width, Height);
    M->SetMapImgFile(File);
    std::filesystem::remove(File);
    return M;
  }();
  return *Map;
}

// Top left pixels of a pan: a few map pixels further every frame, back and forth.
zyl::TPoint PanStep(std::int64_t Frame, double Mag) {
  const int Range = static_cast<int>(MapSide - Width / Mag) - 1;
  const int Step = static_cast<int>((Frame * 7) % (2 * Range));
  const int P = Step < Range ? Step : 2 * Range - Step;
  return zyl::TPoint{P, P * 4 / 5};
}

void MapPaint(benchmark::State& State, double Mag) {
  zyl::TGeoMap& Map = BigMap();
  Map.SetMagnification(Mag);
  Map.SetTopLeft(zyl::TPoint{});
  Map.ConstructInternalMapImg();  // the reduced image is made once, before timing
  std::int64_t Frame = 0;
  for (auto _ : State) {
    Map.SetTopLeft(PanStep(Frame++, Mag));
    Map.ConstructInternalMapImg();
  }
}

void MapPaintQPainter(benchmark::State& State, double Mag) {
  const zyl::TBitmap& Src = BigMap().MapBitmap();
  const QImage Image(reinterpret_cast<const uchar*>(Src.Bits()), Src.Width(), Src.Height(), Src.Stride(),
                     QImage::Format_RGB32);
  QImage Frame(Width, Height, QImage::Format_RGB32);
  std::int64_t N = 0;
  for (auto _ : State) {
    const zyl::TPoint TL = PanStep(N++, Mag);
    QPainter P(&Frame);
    P.setRenderHint(QPainter::SmoothPixmapTransform);
    P.drawImage(QRectF(0, 0, Width, Height), Image, QRectF(TL.X, TL.Y, Width / Mag, Height / Mag));
    P.end();
    benchmark::DoNotOptimize(Frame.constBits());
  }
}

// 20 000 landmarks of every kind spread over a calibrated 1000 x 800 map, all in view.
void LandMarkPaint(benchmark::State& State) {
  zyl::TGeoMap Map(nullptr);
  Map.SetSuppressPaint(true);
  Map.SetBounds(0, 0, Width, Height);
  Map.SetMapBitmap(zyl::TBitmap(Width, Height));
  Map.SetCalibModel(zyl::cmEquiRect);
  Map.AddCalibPoint(50.0, 10.0, 0, 0);
  Map.AddCalibPoint(50.0, 20.0, Width, 0);
  Map.AddCalibPoint(42.0, 10.0, 0, Height);
  std::mt19937 Rng(3);
  std::uniform_real_distribution<double> La(42.1, 49.9), Lo(10.1, 19.9);
  for (int i = 0; i < 20000; ++i)
    Map.AddLandMark(La(Rng), Lo(Rng), 0, static_cast<zyl::TLandMarkElement>(i % 8), 0, zyl::TLMIdentifier(), 0, 0,
                    zyl::clRed, zyl::clYellow, 4 + i % 5, i % 3 == 0, i % 360, 12);
  for (auto _ : State) Map.ConstructInternalMapImg();
}

void AddLandMarks(benchmark::State& State) {
  zyl::TGeoMap Map(nullptr);
  Map.SetSuppressPaint(true);
  for (auto _ : State) {
    for (int i = 0; i < 1000000; ++i) Map.AddLandMark(i * 1e-4, i * 2e-4, 0);
    State.PauseTiming();
    Map.RemoveAllLandMarks();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * 1000000);
}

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
  for (const auto& [Mag, Name] : {std::pair{1.0, "1"}, std::pair{0.25, "0.25"}, std::pair{2.5, "2.5"}}) {
    benchmark::RegisterBenchmark((std::string("MapPaint/") + Name).c_str(), MapPaint, Mag)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("MapPaint_QPainter/") + Name).c_str(), MapPaintQPainter, Mag)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("LandMarkPaint20000", LandMarkPaint)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AddLandMark1000000", AddLandMarks)->Unit(benchmark::kMillisecond);
  return 0;
}
const int Registered = Register();

// A fixed time budget as the "peer" of a goal line: speed above 1 means within budget.
void PrintBudgetGoal(const zyl::bench::SummaryReporter& Reporter, const std::string& Title, const std::string& Ours,
                     double BudgetSeconds, const std::string& BudgetName) {
  const auto O = Reporter.Find(Ours);
  if (!O || O->Wall <= 0) {
    std::printf("goal %s: not measured (%s did not run)\n", Title.c_str(), Ours.c_str());
    return;
  }
  zyl::bench::PrintGoal(Title, BudgetName, *O, zyl::bench::Times{BudgetSeconds, BudgetSeconds}, 1);
}

}  // namespace

int main(int argc, char** argv) {
  zyl::bench::PrintMachineLoadAtStart();
  zyl::bench::SummaryReporter Reporter;
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  zyl::bench::PrintPeerRatios(Reporter);
  std::printf("\n");
  for (const char* Mag : {"1", "0.25", "2.5"})
    zyl::bench::PrintGoal(Reporter, std::string("map paint 1000x800 over 6000x6000 JPEG, panning, magnification ") + Mag,
                          std::string("MapPaint/") + Mag, "QPainter", std::string("MapPaint_QPainter/") + Mag, 1);
  for (const char* Mag : {"1", "0.25", "2.5"})
    PrintBudgetGoal(Reporter, std::string("30 frames per second panning at magnification ") + Mag,
                    std::string("MapPaint/") + Mag, 1.0 / 30, "33.3 ms frame");
  PrintBudgetGoal(Reporter, "20 000 landmarks painted", "LandMarkPaint20000", 0.010, "10 ms budget");
  PrintBudgetGoal(Reporter, "1 000 000 AddLandMark (100 ns each)", "AddLandMark1000000", 0.100, "100 ms budget");
  return 0;
}
