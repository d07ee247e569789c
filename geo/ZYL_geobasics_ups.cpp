// Universal polar stereographic projection and its Newton-iteration inverse.

#include <cmath>
#include <numbers>

#include "base/ZYL_univconst.h"
#include "geo/ZYL_geobasics.h"
#include "geo/geobasics_constants.h"

namespace zyl {

using geobasics_detail::EllipsoidConstants;
using geobasics_detail::TEllipsoidConstants;

namespace {
constexpr double DegToRad = std::numbers::pi / 180;
constexpr double RadToDeg = 180 / std::numbers::pi;
// Point scale factor at the pole; the forward projection multiplies by it and the inverse divides
// by it.
constexpr double UpsScale = 0.994;
// Both grid axes have their origin at 2,000,000 m, so the pole maps to (2,000,000, 2,000,000).
constexpr double UpsFalseOrigin = 2000000;
}  // namespace

void LatLongToUPS(double Latitude, double Longitude, TGeoEllipsoid Ellipsoid, double& Easting,
                  double& Northing) {
  const TEllipsoidConstants& k = EllipsoidConstants(Ellipsoid);
  const bool north = Latitude >= 0;
  // Colatitude from the pole of the point's own hemisphere: latitude -85 and latitude 85 both give
  // 5 degrees.
  const double colat = (north ? 90 - Latitude : 90 + Latitude) * DegToRad;
  const double ee = std::exp(k.E * std::atanh(k.E * std::cos(colat)));
  const double t = 2 * std::tan(colat / 2) * ee;
  const double rho = UpsScale * k.A * t / k.UpsK;
  // Wraps the longitude into [-180, 180), so 180 becomes -180 and -190 becomes 170.
  double lon = Longitude;
  if (lon >= 180)
    lon -= 360;
  else if (lon < -180)
    lon += 360;
  const double omega = lon * DegToRad;
  // sin(-pi) and cos(+-pi/2) are not exactly 0 in floating point; the grid axes are.
  const double dx = lon == -180 ? 0.0 : rho * std::sin(omega);
  double dy = std::fabs(lon) == 90 ? 0.0 : rho * std::cos(omega);
  // On the north grid, longitude 0 lies below the pole, so the y offset is negated.
  if (north) dy = -dy;
  Easting = dx + UpsFalseOrigin;
  Northing = dy + UpsFalseOrigin;
}

void UPSToLatLong(double Easting, double Northing, bool SouthPole, TGeoEllipsoid Ellipsoid,
                  double& Latitude, double& Longitude) {
  const TEllipsoidConstants& k = EllipsoidConstants(Ellipsoid);
  const double x = Easting - UpsFalseOrigin;
  const double y = Northing - UpsFalseOrigin;
  const double rho = std::hypot(x, y);
  const double t = k.UpsK * rho / (UpsScale * k.A);
  const double stop = 0.1 * std::sqrt(uc_MinDouble);
  // Starting guess from the spherical case: with E = 0 the factor ee is 1 and t = 2 tan(c/2)
  // solves exactly.
  double c = 2 * std::atan(t / 2);
  // Newton iteration on f(c) = 2 tan(c/2) ee(c) - t, with fp as its derivative; it stops after six
  // rounds or once a step is below the threshold.
  for (int round = 0; round < 6; ++round) {
    const double cosc = std::cos(c);
    const double ee = std::exp(k.E * std::atanh(k.E * cosc));
    const double f = 2 * std::tan(c / 2) * ee - t;
    const double ch = std::cos(c / 2);
    const double fp = (1 - k.E2) * ee / (ch * ch * (1 - k.E2 * cosc * cosc));
    const double delta = -f / fp;
    c += delta;
    if (std::fabs(delta) < stop) break;
  }
  Latitude = 90 - c * 180 / std::numbers::pi;
  if (SouthPole) Latitude = -Latitude;
  // The two hemispheres have opposite y orientation; a point east of the pole (x > 0, y = 0) gives
  // 90 on both grids.
  Longitude = (SouthPole ? -std::atan2(-x, y) : -std::atan2(-x, -y)) * RadToDeg;
}

}  // namespace zyl
