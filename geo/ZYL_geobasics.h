#pragma once
// Geodetic ground of the map components: reference ellipsoids, the UTM zone and latitude-band
// rules, the transverse Mercator (TM) projection and its inverse, UTM on top of TM, the
// universal polar stereographic (UPS) projection and its inverse, and a table of countries.
//
// All routines are free functions without state and never throw. Angles of the UTM and UPS
// routines are in degrees; the TM and meridian routines work in radians. Eastings, northings
// and arc lengths are in metres. Arithmetic is double precision.
//
// The TM series are the classical Gauss-Krueger power series in the longitude difference up to
// the eighth order, with the meridian arc and the footpoint latitude expressed through the
// third flattening n = (a - b)/(a + b). Accuracy envelope on WGS 84, measured against
// GeographicLib's exact transverse Mercator (TransverseMercatorExact, scale 0.9996) over
// latitudes -80..84 (bench_geo, benchmark AccuracyEnvelope):
//   within 3 deg of the central meridian   largest difference 1.6e-5 m (0.016 mm)
//   within 6 deg of the central meridian   largest difference 8.3e-4 m (0.83 mm)
// The error grows with a high power of the longitude difference, so points far outside their
// zone (for example with a zone forced by the caller) lose accuracy quickly.

#include <cstdint>
#include <string>
#include <string_view>

namespace zyl {

/// The 32 reference ellipsoids. `gelWGS84` is the default wherever nothing else was chosen.
enum TGeoEllipsoid : std::uint8_t {
  gelWGS84, gelWGS72, gelWGS66, gelWGS60, gelClrk80, gelClrk66, gelBess41, gelBess41Jap,
  gelBess41Nam, gelNewInt67, gelInt24, gelEver69, gelEver56, gelEver48, gelEver30, gelEverPak,
  gelEverest, gelGRS80, gelAiry30, gelModifAiry, gelFish68, gelFish60, gelModifFish60,
  gelAuNat65, gelKrass40, gelHough60, gelSphere, gelIndo74, gelHelm06, gelSGS85, gelSAm69,
  gelATS77
};

inline constexpr int GeoEllipsoidCount = 32;

/// Stable identifier of each ellipsoid: exactly the enumerator's name (used in files).
extern const char* const GeoEllipsoidId[GeoEllipsoidCount];
/// Display name of each ellipsoid, e.g. "WGS 1984".
extern const char* const GeoEllipsoidName[GeoEllipsoidCount];
/// Semi-major axis a and semi-minor axis b of each ellipsoid, metres. The second value is b,
/// not a flattening; n, e^2 and e'^2 are derived from the pair.
extern const double GeoEllipsoidData[GeoEllipsoidCount][2];

/// UTM zone (1..60) and latitude band letter (C..X without I and O) of a position in degrees,
/// with the Norway (zone 32V) and Svalbard (zones 31X, 33X, 35X, 37X) exceptions.
/// Outside the UTM domain (latitude < -80 or > 84, longitude < -180 or >= 180) Zone is 0 and
/// Letter a blank. Latitude 84 itself belongs to band X; longitude 180 is outside.
void GeoToUTMZone(double Latitude, double Longitude, int& Zone, char& Letter);

/// The zone number in decimal followed directly by the band letter, e.g. "33U"; empty outside
/// the UTM domain.
std::string GeoToUTMZone(double Latitude, double Longitude);

/// Central meridian of a UTM zone in radians, (6*Zone - 183) degrees; 0 for a zone outside
/// 1..60.
double UTMCentralMeridian(int Zone);

/// Length of the meridian arc from the equator to latitude Phi (radians), metres; negative
/// for southern latitudes.
double ArcLengthOfMeridian(double Phi, TGeoEllipsoid Ellipsoid);

/// Transverse Mercator with scale factor 1 and no false origin: latitude Phi, longitude
/// Lambda and central meridian Lambda0 in radians give X (east) and Y (north) in metres.
void LatLongToTM(double Phi, double Lambda, double Lambda0, TGeoEllipsoid Ellipsoid,
                 double& X, double& Y);

/// Inverse of LatLongToTM: X, Y in metres and the central meridian Lambda0 in radians give
/// Phi and Lambda in radians.
void TMToLatLong(double X, double Y, double Lambda0, TGeoEllipsoid Ellipsoid,
                 double& Phi, double& Lambda);

/// UTM coordinates (scale 0.9996, false easting 500000 m, false northing 10000000 m south of
/// the equator) of a position in degrees, in the zone GeoToUTMZone chooses. Outside the UTM
/// domain Zone is 0 and the point is projected about central meridian 0 with the same false
/// easting and southern offset.
void LatLongToUTM(double Latitude, double Longitude, TGeoEllipsoid Ellipsoid, int& Zone,
                  double& Easting, double& Northing);

/// Inverse of LatLongToUTM. SouthHemi tells that the northing carries the southern offset.
/// A zone outside 1..60 uses central meridian 0. Results in degrees.
void UTMToLatLong(double Easting, double Northing, int Zone, bool SouthHemi,
                  TGeoEllipsoid Ellipsoid, double& Latitude, double& Longitude);

/// Universal polar stereographic (scale 0.994 at the pole, false easting and northing
/// 2000000 m). The hemisphere is chosen by the sign of the latitude alone; any latitude is
/// accepted.
void LatLongToUPS(double Latitude, double Longitude, TGeoEllipsoid Ellipsoid, double& Easting,
                  double& Northing);

/// Inverse of LatLongToUPS; SouthPole selects the southern projection. Results in degrees.
void UPSToLatLong(double Easting, double Northing, bool SouthPole, TGeoEllipsoid Ellipsoid,
                  double& Latitude, double& Longitude);

/// One country: codes in lower case (FIPS 10-4, ISO 3166-1 alpha-2 and alpha-3), the
/// approximate centre, and the capital with its position (degrees, north and east positive)
/// and altitude in metres (0 where unknown). Capacities of the text fields in single-byte
/// characters: Name 40, codes 2/2/3, Capital 31.
struct TCountryData {
  std::string_view Name;
  std::string_view Fips10;
  std::string_view ISO3166_2;
  std::string_view ISO3166_3;
  double CLat;
  double CLong;
  std::string_view Capital;
  double CapLat;
  double CapLong;
  std::int32_t CapAlt;
};

inline constexpr int CountryCount = 231;

/// The countries sorted by name, 0-based.
extern const TCountryData CountryData[CountryCount];

}  // namespace zyl
