// LatLongToUTM / UTMToLatLong against GeographicLib (UTMUPS) and PROJ (proj_trans_generic)
// on the same 1 000 000 random WGS 84 points in their standard zones.

#include <GeographicLib/UTMUPS.hpp>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "geo/ZYL_geobasics.h"

namespace {

// Each benchmark converts all of these points once per iteration, so items processed is iterations
// times this count.
constexpr std::size_t PointCount = 1000000;

// Parallel arrays indexed by point. After sorting, the points of one zone and hemisphere are
// contiguous. Easting and Northing are GeographicLib's forward results and serve as input to the
// reverse benchmarks.
struct Points {
  std::vector<double> Lat, Long, Easting, Northing;
  std::vector<int> Zone;
  // One byte per point, 1 for a negative latitude, passed as a bool to the reverse conversions.
  std::vector<char> South;
  // Points sorted by zone and hemisphere; PROJ needs one pipeline per group.
  struct Group {
    int Zone;
    bool South;
    // The group covers indices First to First + Count - 1 of every array above.
    std::size_t First, Count;
  };
  std::vector<Group> Groups;
};

// The function-local static builds the points once, on the first call. Each benchmark calls this
// before its timed loop, so the build is never timed.
const Points& Data() {
  static const Points p = [] {
    struct P {
      double Lat, Long;
      int Zone;
      bool South;
    };
    // The fixed seed gives the same points on every run.
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> lat(-80.0, 84.0), lon(-180.0, 180.0);
    std::vector<P> v(PointCount);
    for (P& q : v) {
      q.Lat = lat(rng);
      q.Long = lon(rng);
      char letter;
      // The zone comes from zyl's rule and the band letter is discarded; GeographicLib is later
      // forced into this same zone.
      zyl::GeoToUTMZone(q.Lat, q.Long, q.Zone, letter);
      // Latitude 0 counts as north.
      q.South = q.Lat < 0;
    }
    // Sorts by zone, then north (false) before south (true), e.g. zone 31 north, zone 31 south,
    // zone 32 north.
    std::sort(v.begin(), v.end(), [](const P& a, const P& b) {
      return a.Zone != b.Zone ? a.Zone < b.Zone : a.South < b.South;
    });
    Points r;
    for (std::size_t i = 0; i < v.size(); ++i) {
      r.Lat.push_back(v[i].Lat);
      r.Long.push_back(v[i].Long);
      r.Zone.push_back(v[i].Zone);
      r.South.push_back(v[i].South);
      // A new group opens whenever zone or hemisphere differs from the previous point; its Count
      // starts at 0 and is raised just below, including for this point.
      if (r.Groups.empty() || r.Groups.back().Zone != v[i].Zone || r.Groups.back().South != v[i].South)
        r.Groups.push_back({v[i].Zone, v[i].South, i, 0});
      ++r.Groups.back().Count;
      double e, n;
      int zone;
      bool northp;
      // The last argument forces the zone zyl chose, so the stored Easting and Northing belong to
      // the stored Zone; the zone and northp outputs are unused.
      GeographicLib::UTMUPS::Forward(v[i].Lat, v[i].Long, zone, northp, e, n, v[i].Zone);
      r.Easting.push_back(e);
      r.Northing.push_back(n);
    }
    return r;
  }();
  return p;
}

void LatLongToUTM_zyl(benchmark::State& state) {
  const Points& p = Data();
  // The output buffers are allocated before timing, so only the conversions are measured.
  std::vector<double> e(PointCount), n(PointCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < PointCount; ++i) {
      int zone;
      zyl::LatLongToUTM(p.Lat[i], p.Long[i], zyl::gelWGS84, zone, e[i], n[i]);
    }
    // Marks the results as used, so the loop cannot be dropped.
    benchmark::DoNotOptimize(e.data());
    benchmark::DoNotOptimize(n.data());
  }
  state.SetItemsProcessed(state.iterations() * PointCount);
}

void LatLongToUTM_GeographicLib(benchmark::State& state) {
  const Points& p = Data();
  std::vector<double> e(PointCount), n(PointCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < PointCount; ++i) {
      int zone;
      bool northp;
      // No zone is forced here; GeographicLib picks its own standard zone for each point.
      GeographicLib::UTMUPS::Forward(p.Lat[i], p.Long[i], zone, northp, e[i], n[i]);
    }
    benchmark::DoNotOptimize(e.data());
    benchmark::DoNotOptimize(n.data());
  }
  state.SetItemsProcessed(state.iterations() * PointCount);
}

void UTMToLatLong_zyl(benchmark::State& state) {
  const Points& p = Data();
  std::vector<double> lat(PointCount), lon(PointCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < PointCount; ++i)
      zyl::UTMToLatLong(p.Easting[i], p.Northing[i], p.Zone[i], p.South[i], zyl::gelWGS84,
                        lat[i], lon[i]);
    benchmark::DoNotOptimize(lat.data());
    benchmark::DoNotOptimize(lon.data());
  }
  state.SetItemsProcessed(state.iterations() * PointCount);
}

void UTMToLatLong_GeographicLib(benchmark::State& state) {
  const Points& p = Data();
  std::vector<double> lat(PointCount), lon(PointCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < PointCount; ++i)
      GeographicLib::UTMUPS::Reverse(p.Zone[i], !p.South[i], p.Easting[i], p.Northing[i],
                                     lat[i], lon[i]);
    benchmark::DoNotOptimize(lat.data());
    benchmark::DoNotOptimize(lon.data());
  }
  state.SetItemsProcessed(state.iterations() * PointCount);
}

// One pipeline per zone and hemisphere, built before timing; degrees in, metres out.
struct ProjPipelines {
  // Member initializers run before the constructor body, so the context exists when the pipelines
  // are created; the destructor frees the pipelines first, then the context.
  PJ_CONTEXT* Ctx = proj_context_create();
  // One entry per element of Data().Groups, in the same order, so index g is group g's pipeline; a
  // failed creation is reported but still pushed.
  std::vector<PJ*> Pj;
  ProjPipelines() {
    for (const Points::Group& g : Data().Groups) {
      const std::string def =
          "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=utm +zone=" +
          std::to_string(g.Zone) + (g.South ? " +south" : "") + " +ellps=WGS84";
      Pj.push_back(proj_create(Ctx, def.c_str()));
      if (!Pj.back()) std::fprintf(stderr, "PROJ: cannot create %s\n", def.c_str());
    }
  }
  ~ProjPipelines() {
    for (PJ* p : Pj) proj_destroy(p);
    proj_context_destroy(Ctx);
  }
};

void RunProj(benchmark::State& state, PJ_DIRECTION dir) {
  const Points& p = Data();
  // Built on the first call, before that benchmark's timed loop.
  static ProjPipelines pipes;
  // Forward takes longitude as x and latitude as y; inverse takes easting and northing.
  const std::vector<double>& inX = dir == PJ_FWD ? p.Long : p.Easting;
  const std::vector<double>& inY = dir == PJ_FWD ? p.Lat : p.Northing;
  std::vector<double> x(PointCount), y(PointCount);
  for (auto _ : state) {
    state.PauseTiming();  // PROJ converts in place; refilling the input is not its work
    std::copy(inX.begin(), inX.end(), x.begin());
    std::copy(inY.begin(), inY.end(), y.begin());
    state.ResumeTiming();
    for (std::size_t g = 0; g < p.Groups.size(); ++g) {
      const Points::Group& grp = p.Groups[g];
      // Each group is converted in place by its own pipeline; z and t are not passed.
      proj_trans_generic(pipes.Pj[g], dir, x.data() + grp.First, sizeof(double), grp.Count,
                         y.data() + grp.First, sizeof(double), grp.Count, nullptr, 0, 0, nullptr,
                         0, 0);
    }
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(y.data());
  }
  state.SetItemsProcessed(state.iterations() * PointCount);
}

void LatLongToUTM_PROJ(benchmark::State& state) { RunProj(state, PJ_FWD); }
void UTMToLatLong_PROJ(benchmark::State& state) { RunProj(state, PJ_INV); }

}  // namespace

// Names of the form "<Op>/<peer>" let the shared main pair each peer with zyl.
BENCHMARK(LatLongToUTM_zyl)->Name("LatLongToUTM/zyl")->Unit(benchmark::kMillisecond);
BENCHMARK(LatLongToUTM_GeographicLib)->Name("LatLongToUTM/GeographicLib")->Unit(benchmark::kMillisecond);
BENCHMARK(LatLongToUTM_PROJ)->Name("LatLongToUTM/PROJ")->Unit(benchmark::kMillisecond);
BENCHMARK(UTMToLatLong_zyl)->Name("UTMToLatLong/zyl")->Unit(benchmark::kMillisecond);
BENCHMARK(UTMToLatLong_GeographicLib)->Name("UTMToLatLong/GeographicLib")->Unit(benchmark::kMillisecond);
BENCHMARK(UTMToLatLong_PROJ)->Name("UTMToLatLong/PROJ")->Unit(benchmark::kMillisecond);
