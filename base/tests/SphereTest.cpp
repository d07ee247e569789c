#include "base/ZYL_math2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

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

// Identical points are exactly 0 apart and antipodes exactly half a circumference, for
// points all over the sphere (the arccos of the dot product missed both by millimetres).
TEST(SphereGreatCircleDist, IdenticalPointsAndAntipodesAreExact) {
  constexpr double R = 6378000;
  const double HalfCircle = static_cast<double>(R * std::numbers::pi_v<long double>);
  std::mt19937 Gen(7);
  std::uniform_real_distribution<double> Lat(-90, 90), Long(-180, 180);
  for (int I = 0; I < 2000; ++I) {
    // Longitudes on a grid of 2^-20 degrees, so that Lambda +- 180 is exact.
    const double Phi = Lat(Gen), Lambda = std::round(Long(Gen) * 1048576) / 1048576;
    ASSERT_EQ(SphereGreatCircleDist(R, Phi, Lambda, Phi, Lambda), 0) << Phi << "," << Lambda;
    const double Opposite = Lambda > 0 ? Lambda - 180 : Lambda + 180;
    ASSERT_EQ(SphereGreatCircleDist(R, Phi, Lambda, -Phi, Opposite), HalfCircle) << Phi << "," << Lambda;
  }
}

}  // namespace
}  // namespace zyl
