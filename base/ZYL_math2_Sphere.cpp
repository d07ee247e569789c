#include "base/ZYL_math2.h"

#include <cmath>
#include <numbers>

namespace zyl {

double SphereGreatCircleDist(double Radius, double Lat1, double Long1, double Lat2,
                             double Long2) {
  constexpr long double DegToRad = std::numbers::pi_v<long double> / 180;
  const long double Phi1 = Lat1 * DegToRad;
  const long double Phi2 = Lat2 * DegToRad;
  const long double DLambda = (static_cast<long double>(Long1) - Long2) * DegToRad;
  const long double S1 = std::sin(Phi1), C1 = std::cos(Phi1);
  const long double S2 = std::sin(Phi2), C2 = std::cos(Phi2);
  const long double SD = std::sin(DLambda), CD = std::cos(DLambda);
  // The angle whose cosine is the dot product of the two points' unit vectors. Taken as
  // arccos of that product it loses half its digits near 0 and pi (two millimetres on
  // the Earth for identical points); the angle from sine and cosine together keeps them
  // all, and gives exactly 0 for identical points and pi for antipodes.
  const long double Sine = std::hypot(C2 * SD, C1 * S2 - S1 * C2 * CD);
  const long double Cosine = S1 * S2 + C1 * C2 * CD;
  return static_cast<double>(Radius * std::atan2(Sine, Cosine));
}

}  // namespace zyl
