#include "base/ZYL_math2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zyl {
namespace {

TEST(SphereGreatCircleDist, KnownDistances) {
  constexpr double R = 6378000;
  constexpr double Pi = std::numbers::pi;
  struct Case {
    double Lat1, Long1, Lat2, Long2, Expected, Tolerance;
  };
  const Case Cases[] = {
      {0, 0, 0, 90, 10018538.97, 0.005},     // quarter of the equator
      {48.2, 16.37, 48.2, 16.37, 0, 1e-3},   // identical points
      {0, 0, 0, 180, Pi * R, 1e-6},          // antipodes on the equator
      {45, 10, -45, -170, Pi * R, 1e-6},     // antipodes elsewhere
      {90, 0, -90, 0, Pi * R, 1e-6},         // pole to pole
      {90, 0, 0, 123, Pi / 2 * R, 1e-6},     // pole to equator, any longitude
  };
  for (const Case& C : Cases) {
    const double D = SphereGreatCircleDist(R, C.Lat1, C.Long1, C.Lat2, C.Long2);
    EXPECT_FALSE(std::isnan(D));
    EXPECT_NEAR(D, C.Expected, C.Tolerance)
        << C.Lat1 << "," << C.Long1 << " -> " << C.Lat2 << "," << C.Long2;
  }
}

}  // namespace
}  // namespace zyl
