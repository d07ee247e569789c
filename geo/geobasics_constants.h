#pragma once
// Per-ellipsoid constants of the projection series, derived once from (a, b) so that a
// conversion spends its time only on the point's own terms.

#include "geo/ZYL_geobasics.h"

namespace zyl::geobasics_detail {

struct TEllipsoidConstants {
  double A = 0;          // semi-major axis
  double B = 0;          // semi-minor axis
  double E2 = 0;         // first eccentricity squared
  double Ep2 = 0;        // second eccentricity squared
  double A2OverB = 0;    // a^2/b, the polar radius of curvature
  double BOverA2 = 0;    // its inverse
  // Meridian arc: Alpha * (phi + Arc[0] sin 2phi + Arc[1] sin 4phi + ...)
  double Alpha = 0;
  double InvAlpha = 0;
  double Arc[4] = {};
  // Footpoint latitude: y' + Foot[0] sin 2y' + Foot[1] sin 4y' + ...,  y' = y / Alpha
  double Foot[4] = {};
  // UPS: eccentricity and sqrt(1 - e^2) * exp(e * artanh e)
  double E = 0;
  double UpsK = 0;
};

/// Constants of an ellipsoid; an out-of-range value is clamped to the table.
const TEllipsoidConstants& EllipsoidConstants(TGeoEllipsoid Ellipsoid);

/// Sum of C[0] sin 2x + C[1] sin 4x + C[2] sin 6x + C[3] sin 8x from sin 2x and cos 2x
/// (Clenshaw summation: one sine and cosine instead of four).
inline double SinSeries(const double (&C)[4], double Sin2x, double Cos2x) {
  const double m = 2 * Cos2x;
  double b1 = 0, b2 = 0;
  for (int k = 3; k >= 0; --k) {
    const double b0 = C[k] + m * b1 - b2;
    b2 = b1;
    b1 = b0;
  }
  return b1 * Sin2x;
}

/// Footpoint latitude (radians) of a TM northing y (metres, scale 1).
double FootpointLatitude(double Y, TGeoEllipsoid Ellipsoid);

}  // namespace zyl::geobasics_detail
