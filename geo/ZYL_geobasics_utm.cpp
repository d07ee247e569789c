// UTM zones, latitude bands and the UTM grid on top of transverse Mercator.

#include <cmath>
#include <numbers>

#include "geo/ZYL_geobasics.h"

namespace zyl {

namespace {
constexpr double DegToRad = std::numbers::pi / 180;
constexpr double RadToDeg = 180 / std::numbers::pi;
constexpr double UtmScale = 0.9996;
constexpr double UtmFalseEasting = 500000;
constexpr double UtmFalseNorthing = 10000000;
}  // namespace

void GeoToUTMZone(double Latitude, double Longitude, int& Zone, char& Letter) {
  Zone = 0;
  Letter = ' ';
  // Written as negated comparisons so that NaN also lands outside the domain.
  if (!(Latitude >= -80 && Latitude <= 84)) return;
  if (!(Longitude >= -180 && Longitude < 180)) return;
  // Index of the 8-degree band counted from -80: latitude 47.5 gives 127 / 8 = 15, which becomes
  // 17 after the two skips, so the letter is 'T'.
  int i = static_cast<int>(std::floor(Latitude + 80)) / 8;
  if (i >= 6) ++i;   // no band I
  if (i >= 12) ++i;  // no band O
  // Latitude 84 reaches index 22; clamping keeps it in band X, which stretches to 84.
  if (i > 21) i = 21;
  // An index of 0 gives 'C', the lowest band.
  Letter = static_cast<char>(67 + i);
  Zone = static_cast<int>(std::floor((Longitude + 180) / 6)) + 1;
  if (Letter == 'V' && Longitude >= 3 && Longitude < 12) Zone = 32;
  // Longitude 20 gives 2 * floor(23 / 12) + 31 = 33; the results here are only the odd zones 31 to
  // 37.
  if (Letter == 'X' && Longitude >= 0 && Longitude < 42)
    Zone = 2 * static_cast<int>(std::floor((Longitude + 3) / 12)) + 31;
}

std::string GeoToUTMZone(double Latitude, double Longitude) {
  int zone;
  char letter;
  GeoToUTMZone(Latitude, Longitude, zone, letter);
  // A position outside the domain gives an empty string.
  if (zone == 0) return {};
  return std::to_string(zone) + letter;
}

double UTMCentralMeridian(int Zone) {
  if (Zone < 1 || Zone > 60) return 0;
  // Result is in radians: zone 33 gives 15 degrees.
  return (6.0 * Zone - 183) * DegToRad;
}

void LatLongToUTM(double Latitude, double Longitude, TGeoEllipsoid Ellipsoid, int& Zone,
                  double& Easting, double& Northing) {
  char letter;
  // Outside the domain Zone stays 0, and UTMCentralMeridian then returns meridian 0.
  GeoToUTMZone(Latitude, Longitude, Zone, letter);
  double x, y;
  LatLongToTM(Latitude * DegToRad, Longitude * DegToRad, UTMCentralMeridian(Zone), Ellipsoid, x, y);
  Easting = UtmScale * x + UtmFalseEasting;
  Northing = UtmScale * y;
  // The false northing is chosen from the sign of the computed northing, not from the hemisphere
  // of the latitude.
  if (Northing < 0) Northing += UtmFalseNorthing;
}

void UTMToLatLong(double Easting, double Northing, int Zone, bool SouthHemi,
                  TGeoEllipsoid Ellipsoid, double& Latitude, double& Longitude) {
  const double x = (Easting - UtmFalseEasting) / UtmScale;
  double y = Northing;
  // The caller states the hemisphere, because a northing alone cannot tell a southern point from a
  // northern one.
  if (SouthHemi) y -= UtmFalseNorthing;
  y /= UtmScale;
  double phi, lambda;
  TMToLatLong(x, y, UTMCentralMeridian(Zone), Ellipsoid, phi, lambda);
  Latitude = phi * RadToDeg;
  Longitude = lambda * RadToDeg;
}

}  // namespace zyl
