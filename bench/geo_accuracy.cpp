// Accuracy envelope of the UTM series: largest distance between LatLongToUTM and GeographicLib's
// exact transverse Mercator (TransverseMercatorExact, WGS 84, scale 0.9996) on a grid of
// latitudes -80..84 and longitude differences up to 3 and 6 degrees from the central meridian.
// Reported as counters (metres); the time is that of the exact projection.

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <benchmark/benchmark.h>

#include <cmath>

#include "geo/ZYL_geobasics.h"

namespace {

void AccuracyEnvelope(benchmark::State& state) {
  const GeographicLib::TransverseMercatorExact exact(GeographicLib::Constants::WGS84_a(),
                                                     GeographicLib::Constants::WGS84_f(),
                                                     GeographicLib::Constants::UTM_k0());
  double worst3 = 0, worst6 = 0;
  for (auto _ : state) {
    worst3 = worst6 = 0;
    constexpr double lon0 = 9.0;  // zone 32; the series do not depend on the zone
    for (double lat = -80.0; lat <= 84.0; lat += 0.25)
      for (double dl = -6.0; dl <= 6.0 + 1e-9; dl += 0.05) {
        double x, y;
        exact.Forward(lon0, lat, lon0 + dl, x, y);
        x += 500000;
        if (y < 0) y += 10000000;
        double e, n;
        const double phi = lat * M_PI / 180, lambda = (lon0 + dl) * M_PI / 180;
        double tx, ty;
        zyl::LatLongToTM(phi, lambda, lon0 * M_PI / 180, zyl::gelWGS84, tx, ty);
        e = 0.9996 * tx + 500000;
        n = 0.9996 * ty;
        if (n < 0) n += 10000000;
        const double d = std::hypot(e - x, n - y);
        if (std::fabs(dl) <= 3.0 + 1e-9) worst3 = std::fmax(worst3, d);
        worst6 = std::fmax(worst6, d);
      }
  }
  state.counters["max_m_within_3deg"] = worst3;
  state.counters["max_m_within_6deg"] = worst6;
}

}  // namespace

BENCHMARK(AccuracyEnvelope)->Iterations(1)->Unit(benchmark::kMillisecond);
