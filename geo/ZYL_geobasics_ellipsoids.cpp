// Reference ellipsoid tables and their derived constants.

#include <array>
#include <cmath>

#include "geo/ZYL_geobasics.h"
#include "geo/geobasics_constants.h"

namespace zyl {

// Indexed by TGeoEllipsoid, so the entries keep the order of the enumerators; the same holds for
// the display names and the axis pairs below.
const char* const GeoEllipsoidId[GeoEllipsoidCount] = {
    "gelWGS84",     "gelWGS72",     "gelWGS66",       "gelWGS60",    "gelClrk80",
    "gelClrk66",    "gelBess41",    "gelBess41Jap",   "gelBess41Nam", "gelNewInt67",
    "gelInt24",     "gelEver69",    "gelEver56",      "gelEver48",   "gelEver30",
    "gelEverPak",   "gelEverest",   "gelGRS80",       "gelAiry30",   "gelModifAiry",
    "gelFish68",    "gelFish60",    "gelModifFish60", "gelAuNat65",  "gelKrass40",
    "gelHough60",   "gelSphere",    "gelIndo74",      "gelHelm06",   "gelSGS85",
    "gelSAm69",     "gelATS77"};

const char* const GeoEllipsoidName[GeoEllipsoidCount] = {
    "WGS 1984",
    "WGS 1972",
    "WGS 1966",
    "WGS 1960",
    "Clarke 1880",
    "Clarke 1866",
    "Bessel 1841",
    "Bessel 1841 (Japan)",
    "Bessel 1841 (Namibia)",
    "New International 1967",
    "International 1924",
    "Everest 1969 (Malaysia)",
    "Everest 1956 (India)",
    "Everest 1948",
    "Everest 1830 (India)",
    "Everest (Pakistan)",
    "Everest",
    "GRS 1980",
    "Airy 1830",
    "Modified Airy",
    "Fisher 1968",
    "Fisher 1960",
    "Modified Fisher 1960",
    "Australian Nat 1965",
    "Krassovsky 1940",
    "Hough 1960",
    "Normal Sphere",
    "Indonesian 1974",
    "Helmert 1906",
    "SGS 1985",
    "South American 1969",
    "ATS77 (Eastern Canada)"};

// Each pair is a, then b, in metres; the normal sphere has a = b, which makes n, E2 and Ep2
// exactly zero in Derive.
const double GeoEllipsoidData[GeoEllipsoidCount][2] = {
    {6378137.0, 6356752.314245},   {6378135.0, 6356750.519915},
    {6378145.0, 6356759.769356},   {6378165.0, 6356783.286959},
    {6378249.145, 6356514.86955},  {6378206.4, 6356583.8},
    {6377397.155, 6356078.96284},  {6377397.155, 6356078.963},
    {6377483.865, 6356165.382966}, {6378157.5, 6356772.2},
    {6378388.0, 6356911.94613},    {6377295.664, 6356094.667915},
    {6377301.243, 6356100.228368}, {6377304.063, 6356103.039},
    {6377276.3452, 6356075.4133},  {6377309.613, 6356108.570542},
    {6377298.556, 6356097.550301}, {6378137.0, 6356752.31414},
    {6377563.396, 6356256.91},     {6377340.189, 6356034.448},
    {6378150.0, 6356768.337303},   {6378166.0, 6356784.283666},
    {6378155.0, 6356773.3205},     {6378160.0, 6356774.719},
    {6378245.0, 6356863.0188},     {6378270.0, 6356794.343479},
    {6370997.0, 6370997.0},        {6378160.0, 6356774.504086},
    {6378200.0, 6356818.169628},   {6378136.0, 6356751.301569},
    {6378160.0, 6356774.719},      {6378135.0, 6356750.304922}};

namespace geobasics_detail {
namespace {

TEllipsoidConstants Derive(double A, double B) {
  TEllipsoidConstants k;
  k.A = A;
  k.B = B;
  // Third flattening n = (a - b)/(a + b); the arc and footpoint coefficients below are power
  // series in it up to n^5.
  const double n = (A - B) / (A + B);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
  // E2 is the first eccentricity squared and Ep2 the second; a^2/b is the radius of curvature at
  // the pole, which LatLongToTM divides by sqrt(1 + Ep2 cos^2 phi) to get N.
  k.E2 = 1 - (B / A) * (B / A);
  k.Ep2 = (A * A - B * B) / (B * B);
  k.A2OverB = A * A / B;
  k.BOverA2 = B / (A * A);
  // Alpha scales the rectified latitude to metres; Arc holds the coefficients of the
  // multiple-angle sines of the meridian arc, Foot those of the inverse footpoint series.
  k.Alpha = ((A + B) / 2) * (1 + n2 / 4 + n4 / 64);
  k.InvAlpha = 1 / k.Alpha;
  k.Arc[0] = -3 * n / 2 + 9 * n3 / 16 - 3 * n5 / 32;
  k.Arc[1] = 15 * n2 / 16 - 15 * n4 / 32;
  k.Arc[2] = -35 * n3 / 48 + 105 * n5 / 256;
  k.Arc[3] = 315 * n4 / 512;
  k.Foot[0] = 3 * n / 2 - 27 * n3 / 32 + 269 * n5 / 512;
  k.Foot[1] = 21 * n2 / 16 - 55 * n4 / 32;
  k.Foot[2] = 151 * n3 / 96 - 417 * n5 / 128;
  k.Foot[3] = 1097 * n4 / 512;
  // fabs keeps the root defined; on the sphere E2 is 0, so E and atanh(E) are 0 and UpsK is 1.
  k.E = std::sqrt(std::fabs(k.E2));
  k.UpsK = std::sqrt(1 - k.E2) * std::exp(k.E * std::atanh(k.E));
  return k;
}

std::array<TEllipsoidConstants, GeoEllipsoidCount> DeriveAll() {
  std::array<TEllipsoidConstants, GeoEllipsoidCount> all;
  for (int i = 0; i < GeoEllipsoidCount; ++i) all[i] = Derive(GeoEllipsoidData[i][0], GeoEllipsoidData[i][1]);
  return all;
}

}  // namespace

const TEllipsoidConstants& EllipsoidConstants(TGeoEllipsoid Ellipsoid) {
  // Derived once, on the first call, and shared by every conversion afterwards; a value beyond the
  // table, which the unsigned type cannot make negative, falls back to the last entry.
  static const std::array<TEllipsoidConstants, GeoEllipsoidCount> all = DeriveAll();
  const int i = Ellipsoid < GeoEllipsoidCount ? Ellipsoid : GeoEllipsoidCount - 1;
  return all[i];
}

}  // namespace geobasics_detail
}  // namespace zyl
