/*
 * Tests the map projections against fixed references and round trips. UTM and UPS conversions are
 * checked against an external reference table, transverse Mercator forward and inverse on several
 * ellipsoids, the meridian arc on its own, and the spherical case against closed formulas. The UTM
 * and UPS functions take and return degrees, while LatLongToTM, TMToLatLong and
 * ArcLengthOfMeridian work in radians, which is why Deg appears only with the latter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geo/ZYL_geobasics.h"

namespace zyl {
namespace {

// Multiplying by this converts degrees to radians.
constexpr double Deg = std::numbers::pi / 180;

// Independent UTM/UPS reference computed once with GeographicLib's tool:
//   printf "48.2082 16.3738\n..." | GeoConvert -u -p 3 -s
// (geographiclib-tools 2.1.2, WGS 84, standard zones; UPS rows with the same command).
struct RefPoint {
  const char* Place;
  double Lat, Long;
  int Zone;
  bool South;
  double Easting, Northing;
};

// The rows include the Norway exception, where 60 N 5 E lies in zone 32 rather than 31, and
// Svalbard. There are also southern rows whose northings carry the 10000000 m southern offset.
constexpr RefPoint UtmReference[] = {
    {"Vienna", 48.2082, 16.3738, 33, false, 602065.207, 5340353.594},
    {"New York", 40.7128, -74.0060, 18, false, 583959.372, 4507350.998},
    {"Sydney", -33.8688, 151.2093, 56, true, 334368.634, 6250948.345},
    {"Nairobi", -1.2921, 36.8219, 37, true, 257634.502, 9857079.966},
    {"Buenos Aires", -34.6037, -58.3816, 21, true, 373317.502, 6170036.171},
    {"Tokyo", 35.6762, 139.6503, 54, false, 377855.776, 3948874.392},
    {"McMurdo", -77.8419, 166.6863, 58, true, 539641.285, 1358704.046},
    {"Reykjavik", 64.1466, -21.9426, 27, false, 454138.377, 7113689.869},
    {"Norway exception", 60.0, 5.0, 32, false, 276979.926, 6658157.202},
    {"Longyearbyen", 78.2232, 15.6267, 33, false, 514278.715, 8683355.469},
};

TEST(UtmReferencePoints, MatchGeoConvert) {
  for (const RefPoint& p : UtmReference) {
    int zone;
    double e, n;
    LatLongToUTM(p.Lat, p.Long, gelWGS84, zone, e, n);
    EXPECT_EQ(zone, p.Zone) << p.Place;
    // The 2 mm tolerance allows for the reference being rounded to 1 mm.
    EXPECT_NEAR(e, p.Easting, 0.002) << p.Place;
    EXPECT_NEAR(n, p.Northing, 0.002) << p.Place;
    double lat, lon;
    // The inverse starts from the reference easting and northing, not the computed ones, so each
    // direction is checked on its own.
    UTMToLatLong(p.Easting, p.Northing, p.Zone, p.South, gelWGS84, lat, lon);
    EXPECT_NEAR(lat, p.Lat, 1e-7) << p.Place;
    EXPECT_NEAR(lon, p.Long, 1e-7) << p.Place;
  }
}

TEST(UpsReferencePoints, MatchGeoConvert) {
  struct Ups {
    double Lat, Long, Easting, Northing;
  };
  constexpr Ups ref[] = {{85, 45, 2392767.688, 1607232.312},
                         {-85, -120, 1518959.788, 1722271.304},
                         {89.5, 10, 2009639.600, 1945331.110}};
  for (const Ups& p : ref) {
    double e, n;
    LatLongToUPS(p.Lat, p.Long, gelWGS84, e, n);
    EXPECT_NEAR(e, p.Easting, 0.001) << p.Lat;
    EXPECT_NEAR(n, p.Northing, 0.001) << p.Lat;
    double lat, lon;
    // The hemisphere flag comes from the sign of the latitude, because UPS easting and northing
    // alone do not say which pole they belong to.
    UPSToLatLong(p.Easting, p.Northing, p.Lat < 0, gelWGS84, lat, lon);
    // The reference is rounded to 1 mm, which near the pole is 1e-6 degree of longitude.
    EXPECT_NEAR(lat, p.Lat, 2e-8);
    EXPECT_NEAR(lon, p.Long, 2e-6);
  }
}

TEST(Utm, EquatorOnCentralMeridian) {
  int zone;
  double e, n;
  // 9 E is the central meridian of zone 32: UTMCentralMeridian gives -183 + 6 * 32 = 9 degrees. So
  // the easting is exactly the 500000 m false easting and the northing is zero.
  LatLongToUTM(0.0, 9.0, gelWGS84, zone, e, n);
  EXPECT_EQ(zone, 32);
  EXPECT_NEAR(e, 500000.0, 1e-6);
  EXPECT_NEAR(n, 0.0, 1e-6);
}

TEST(Utm, SouthernHemisphereRoundTrip) {
  int zone;
  double e, n;
  // 1e-5 degree south is about 1.1 m. With the 10000000 m southern offset added, the northing
  // lands between 9999998 and 10000000.
  LatLongToUTM(-1e-5, 9.5, gelWGS84, zone, e, n);
  EXPECT_EQ(zone, 32);
  EXPECT_LT(n, 10000000.0);
  EXPECT_GT(n, 9999998.0);
  double lat, lon;
  UTMToLatLong(e, n, zone, true, gelWGS84, lat, lon);
  EXPECT_NEAR(lat, -1e-5, 1e-10);
  EXPECT_NEAR(lon, 9.5, 1e-10);
}

TEST(Utm, OutsideTheDomainUsesMeridianZero) {
  int zone;
  double e, n;
  // -85 is south of the UTM range, so zone 0 is reported. The projection then uses meridian 0,
  // which puts longitude 0 at the 500000 m easting.
  LatLongToUTM(-85.0, 0.0, gelWGS84, zone, e, n);
  EXPECT_EQ(zone, 0);
  EXPECT_NEAR(e, 500000.0, 1e-6);
  EXPECT_GT(n, 0.0);  // southern offset applied
  double lat, lon;
  UTMToLatLong(e, n, 0, true, gelWGS84, lat, lon);
  EXPECT_NEAR(lat, -85.0, 1e-9);
  EXPECT_NEAR(lon, 0.0, 1e-9);
}

TEST(TransverseMercator, RoundTripWithinThreeDegreesOnSeveralEllipsoids) {
  const TGeoEllipsoid ellipsoids[] = {gelWGS84, gelClrk80, gelBess41, gelAiry30, gelEver30,
                                      gelKrass40, gelSphere};
  // 27 E is the central meridian. Offsets from -3 to +3 degrees in 0.5 steps cover the six-degree
  // width of a zone.
  const double lambda0 = 27 * Deg;
  for (TGeoEllipsoid g : ellipsoids) {
    double worst = 0;
    // The loops cover 42 latitudes from -80 to 84 times 13 offsets. worst keeps the largest error
    // in radians, and 1e-9 rad is about 6 mm on the Earth's surface.
    for (double lat = -80; lat <= 84; lat += 4)
      for (double dl = -3; dl <= 3; dl += 0.5) {
        const double phi = lat * Deg, lambda = lambda0 + dl * Deg;
        double x, y, phi2, lambda2;
        LatLongToTM(phi, lambda, lambda0, g, x, y);
        TMToLatLong(x, y, lambda0, g, phi2, lambda2);
        worst = std::fmax(worst, std::fmax(std::fabs(phi2 - phi), std::fabs(lambda2 - lambda)));
      }
    EXPECT_LT(worst, 1e-9) << GeoEllipsoidId[g];
  }
}

TEST(TransverseMercator, MeridianArcAndFootpointAgree) {
  // The northing on the central meridian is the meridian arc; projecting it back gives phi.
  for (double lat : {-60.0, -1.0, 0.0, 30.0, 75.0}) {
    double x, y, phi, lambda;
    // A point on the central meridian (lambda equal to lambda0 = 0.1 rad) must map to x of exactly
    // 0 and come back to exactly lambda0.
    LatLongToTM(lat * Deg, 0.1, 0.1, gelWGS84, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, ArcLengthOfMeridian(lat * Deg, gelWGS84));
    TMToLatLong(0.0, y, 0.1, gelWGS84, phi, lambda);
    EXPECT_NEAR(phi, lat * Deg, 1e-12);
    EXPECT_EQ(lambda, 0.1);
  }
  // Quarter meridian of WGS 84: 10001965.729 m.
  EXPECT_NEAR(ArcLengthOfMeridian(std::numbers::pi / 2, gelWGS84), 10001965.729, 0.001);
}

TEST(Sphere, ReducesToSphericalForms) {
  // For gelSphere both axes are equal, so r is its radius and the meridian arc is simply r times
  // the latitude.
  const double r = GeoEllipsoidData[gelSphere][0];
  EXPECT_NEAR(ArcLengthOfMeridian(0.7, gelSphere), r * 0.7, 1e-6);
  // Spherical TM in closed form: x = R artanh(cos phi sin l), y = R atan(tan phi / cos l).
  for (double lat : {-70.0, -20.0, 10.0, 55.0})
    for (double dl : {-2.5, 0.5, 3.0}) {
      const double phi = lat * Deg, l = dl * Deg;
      double x, y;
      LatLongToTM(phi, l, 0.0, gelSphere, x, y);
      EXPECT_NEAR(x, r * std::atanh(std::cos(phi) * std::sin(l)), 1e-3);
      EXPECT_NEAR(y, r * std::atan(std::tan(phi) / std::cos(l)), 1e-3);
    }
  int zone;
  double e, n, lat, lon;
  LatLongToUTM(-33.0, 20.0, gelSphere, zone, e, n);
  UTMToLatLong(e, n, zone, true, gelSphere, lat, lon);
  EXPECT_NEAR(lat, -33.0, 1e-9);
  EXPECT_NEAR(lon, 20.0, 1e-9);
  // Spherical UPS: rho = 2 * 0.994 * R * tan(colatitude / 2).
  LatLongToUPS(80.0, 0.0, gelSphere, e, n);
  EXPECT_NEAR(e, 2000000.0, 1e-6);
  EXPECT_NEAR(2000000.0 - n, 2 * 0.994 * r * std::tan(5 * Deg), 1e-6);
  UPSToLatLong(e, n, false, gelSphere, lat, lon);
  EXPECT_NEAR(lat, 80.0, 1e-10);
  EXPECT_NEAR(lon, 0.0, 1e-10);
}

TEST(Ups, PolesAndNinetyDegreeMeridian) {
  for (double lon : {-180.0, -45.0, 0.0, 90.0, 179.0}) {
    for (double lat : {90.0, -90.0}) {
      double e, n;
      // At either pole, every longitude maps to the projection origin 2000000, 2000000.
      LatLongToUPS(lat, lon, gelWGS84, e, n);
      EXPECT_NEAR(e, 2000000.0, 1e-6) << lat << " " << lon;
      EXPECT_NEAR(n, 2000000.0, 1e-6) << lat << " " << lon;
    }
  }
  for (double lat : {85.0, -85.0}) {
    for (double lon : {90.0, -90.0, 270.0}) {
      double e, n;
      // Longitudes 90, -90 and the equivalent 270 lie along the easting axis, so the northing must
      // equal 2000000 exactly, not just nearly.
      LatLongToUPS(lat, lon, gelWGS84, e, n);
      EXPECT_EQ(n, 2000000.0) << lat << " " << lon;
    }
  }
  double e, n;
  // In the north, longitude -180 gives an easting of exactly 2000000 and a northing above the
  // origin.
  LatLongToUPS(85.0, -180.0, gelWGS84, e, n);
  EXPECT_EQ(e, 2000000.0);
  EXPECT_GT(n, 2000000.0);
}

TEST(Ups, RoundTripBothHemispheres) {
  // Three ellipsoids times five latitudes in both hemispheres times six longitudes, each converted
  // forward and back within 1e-9 degree.
  for (TGeoEllipsoid g : {gelWGS84, gelInt24, gelSphere})
    for (double lat : {84.0, 87.5, 89.99, -80.0, -88.0})
      for (double lon : {-179.0, -90.5, -10.0, 0.0, 45.0, 135.0}) {
        double e, n, lat2, lon2;
        LatLongToUPS(lat, lon, g, e, n);
        UPSToLatLong(e, n, lat < 0, g, lat2, lon2);
        EXPECT_NEAR(lat2, lat, 1e-9) << GeoEllipsoidId[g] << " " << lat << " " << lon;
        EXPECT_NEAR(lon2, lon, 1e-9) << GeoEllipsoidId[g] << " " << lat << " " << lon;
      }
}

}  // namespace
}  // namespace zyl
