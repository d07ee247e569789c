#include "base/ZYL_math2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zyl {

double SphereGreatCircleDist(double Radius, double Lat1, double Long1, double Lat2,
                             double Long2) {
  constexpr long double DegToRad = std::numbers::pi_v<long double> / 180;
  const long double Phi1 = Lat1 * DegToRad;
  const long double Phi2 = Lat2 * DegToRad;
  const long double DLambda = (static_cast<long double>(Long1) - Long2) * DegToRad;
  long double q = std::cos(Phi1) * std::cos(Phi2) * std::cos(DLambda) +
                  std::sin(Phi1) * std::sin(Phi2);
  // Rounding can push q just beyond +/-1 for identical or antipodal points.
  q = std::clamp(q, -1.0L, 1.0L);
  return static_cast<double>(Radius * std::acos(q));
}

}  // namespace zyl
