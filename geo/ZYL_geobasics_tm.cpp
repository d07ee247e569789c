// Meridian arc, footpoint latitude and the transverse Mercator series.
//
// The series are evaluated in Horner form in u = (l cos phi)^2 (forward) or v = (x / Nf)^2
// (inverse), and the multiple-angle sines of the arc and footpoint series by Clenshaw
// summation, so a forward conversion needs one sine/cosine pair and an inverse one two.

#include <cmath>

#include "geo/ZYL_geobasics.h"
#include "geo/geobasics_constants.h"

namespace zyl {

using geobasics_detail::EllipsoidConstants;
using geobasics_detail::SinSeries;
using geobasics_detail::TEllipsoidConstants;

namespace {

// Meridian arc from sin and cos of phi: sin 2phi = 2 s c, cos 2phi = c^2 - s^2.
inline double Arc(const TEllipsoidConstants& k, double Phi, double S, double C) {
  return k.Alpha * (Phi + SinSeries(k.Arc, 2 * S * C, (C - S) * (C + S)));
}

}  // namespace

double ArcLengthOfMeridian(double Phi, TGeoEllipsoid Ellipsoid) {
  const TEllipsoidConstants& k = EllipsoidConstants(Ellipsoid);
  return Arc(k, Phi, std::sin(Phi), std::cos(Phi));
}

namespace geobasics_detail {

double FootpointLatitude(double Y, TGeoEllipsoid Ellipsoid) {
  const TEllipsoidConstants& k = EllipsoidConstants(Ellipsoid);
  const double y = Y * k.InvAlpha;
  return y + SinSeries(k.Foot, std::sin(2 * y), std::cos(2 * y));
}

}  // namespace geobasics_detail

void LatLongToTM(double Phi, double Lambda, double Lambda0, TGeoEllipsoid Ellipsoid,
                 double& X, double& Y) {
  const TEllipsoidConstants& k = EllipsoidConstants(Ellipsoid);
  const double s = std::sin(Phi);
  const double c = std::cos(Phi);
  const double l = Lambda - Lambda0;
  const double t = s / c;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double nu2 = k.Ep2 * c * c;
  const double nn = k.A2OverB / std::sqrt(1 + nu2);
  const double cl = c * l;
  const double u = cl * cl;

  const double p1 = (1 - t2 + nu2) * (1.0 / 6);
  const double p2 = (5 - 18 * t2 + t4 + 14 * nu2 - 58 * t2 * nu2) * (1.0 / 120);
  const double p3 = (61 - 479 * t2 + 179 * t4 - t4 * t2) * (1.0 / 5040);
  X = nn * cl * (1 + u * (p1 + u * (p2 + u * p3)));

  const double q2 = (5 - t2 + 9 * nu2 + 4 * nu2 * nu2) * (1.0 / 12);
  const double q3 = (61 - 58 * t2 + t4 + 270 * nu2 - 330 * t2 * nu2) * (1.0 / 360);
  const double q4 = (1385 - 3111 * t2 + 543 * t4 - t4 * t2) * (1.0 / 20160);
  Y = Arc(k, Phi, s, c) + 0.5 * t * nn * u * (1 + u * (q2 + u * (q3 + u * q4)));
}

void TMToLatLong(double X, double Y, double Lambda0, TGeoEllipsoid Ellipsoid,
                 double& Phi, double& Lambda) {
  const TEllipsoidConstants& k = EllipsoidConstants(Ellipsoid);
  const double yp = Y * k.InvAlpha;
  const double sy = std::sin(yp);
  const double cy = std::cos(yp);
  // phif = yp + d with |d| < 0.01 rad on every ellipsoid of the table, so sin d and cos d
  // from their Taylor series (error below 1e-18) give sin and cos of phif without a second
  // trigonometric evaluation.
  const double d = SinSeries(k.Foot, 2 * sy * cy, (cy - sy) * (cy + sy));
  const double d2 = d * d;
  const double sd = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20)));
  const double cd = 1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30)));
  const double phif = yp + d;
  const double sf = sy * cd + cy * sd;
  const double cf = cy * cd - sy * sd;
  const double invcf = 1 / cf;
  const double tf = sf * invcf;
  const double tf2 = tf * tf;
  const double tf4 = tf2 * tf2;
  const double nuf2 = k.Ep2 * cf * cf;
  const double xn = X * std::sqrt(1 + nuf2) * k.BOverA2;  // x / Nf
  const double v = xn * xn;

  const double r1 = (-1 - nuf2) * 0.5;
  const double r2 = (5 + 3 * tf2 + 6 * nuf2 - 6 * tf2 * nuf2 - 3 * nuf2 * nuf2 -
                     9 * tf2 * nuf2 * nuf2) * (1.0 / 24);
  const double r3 = (-61 - 90 * tf2 - 45 * tf4 - 107 * nuf2 + 162 * tf2 * nuf2) * (1.0 / 720);
  const double r4 = (1385 + 3633 * tf2 + 4095 * tf4 + 1575 * tf4 * tf2) * (1.0 / 40320);
  Phi = phif + tf * v * (r1 + v * (r2 + v * (r3 + v * r4)));

  const double m1 = (-1 - 2 * tf2 - nuf2) * (1.0 / 6);
  const double m2 = (5 + 28 * tf2 + 24 * tf4 + 6 * nuf2 + 8 * tf2 * nuf2) * (1.0 / 120);
  const double m3 = (-61 - 662 * tf2 - 1320 * tf4 - 720 * tf4 * tf2) * (1.0 / 5040);
  Lambda = Lambda0 + xn * invcf * (1 + v * (m1 + v * (m2 + v * m3)));
}

}  // namespace zyl
