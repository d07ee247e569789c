/*
 * Tests the UTM zone and latitude band lookup: the numeric and text forms of GeoToUTMZone, the
 * central meridian of each zone, and the ellipsoid name and axis tables. Out-of-range input,
 * including NaN, yields zone 0 with a blank band letter, or an empty string in the text form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geo/ZYL_geobasics.h"

namespace zyl {
namespace {

struct ZoneCase {
  double Lat, Long;
  int Zone;
  char Letter;
};

// Each ZoneCase value listed in INSTANTIATE_TEST_SUITE_P runs ZoneAndBand once.
class ZoneTable : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTable, ZoneAndBand) {
  const ZoneCase& c = GetParam();
  // The start values differ from every expected result, so a call that leaves an output untouched
  // fails.
  int zone = -1;
  char letter = '?';
  GeoToUTMZone(c.Lat, c.Long, zone, letter);
  EXPECT_EQ(zone, c.Zone) << c.Lat << " " << c.Long;
  EXPECT_EQ(letter, c.Letter) << c.Lat << " " << c.Long;
}

// Latitude is accepted from -80 up to 84 inclusive, and longitude from -180 inclusive to 180
// exclusive; 180 itself is out of range rather than wrapping to zone 1. Band N starts at the
// equator, so -0.0001 falls in M.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndExceptions, ZoneTable,
    ::testing::Values(
        ZoneCase{84.0, 10.0, 33, 'X'}, ZoneCase{84.0001, 10.0, 0, ' '},
        ZoneCase{-80.0, 0.0, 31, 'C'}, ZoneCase{-80.0001, 0.0, 0, ' '},
        ZoneCase{10.0, 180.0, 0, ' '}, ZoneCase{10.0, -180.0, 1, 'P'},
        ZoneCase{10.0, 179.9999, 60, 'P'}, ZoneCase{0.0, 0.0, 31, 'N'},
        ZoneCase{-0.0001, 0.0, 31, 'M'},
        // Norway
        ZoneCase{60.0, 5.0, 32, 'V'}, ZoneCase{60.0, 2.0, 31, 'V'}, ZoneCase{60.0, 3.0, 32, 'V'},
        ZoneCase{60.0, 11.999, 32, 'V'}, ZoneCase{60.0, 12.0, 33, 'V'},
        ZoneCase{55.9, 5.0, 31, 'U'},
        // Svalbard
        ZoneCase{75.0, 8.0, 31, 'X'}, ZoneCase{75.0, 10.0, 33, 'X'}, ZoneCase{75.0, 25.0, 35, 'X'},
        ZoneCase{75.0, 40.0, 37, 'X'}, ZoneCase{75.0, 45.0, 38, 'X'},
        ZoneCase{75.0, -0.5, 30, 'X'}, ZoneCase{71.9, 8.0, 32, 'W'},
        // Every band boundary skips I and O
        ZoneCase{-72.0, 0.0, 31, 'D'}, ZoneCase{-32.0, 0.0, 31, 'J'}, ZoneCase{-24.0, 0.0, 31, 'K'},
        ZoneCase{8.0, 0.0, 31, 'P'}, ZoneCase{16.0, 0.0, 31, 'Q'}, ZoneCase{72.0, -50.0, 22, 'X'},
        ZoneCase{NAN, 0.0, 0, ' '}, ZoneCase{0.0, NAN, 0, ' '}));

TEST(GeoToUTMZoneText, ZoneFollowedByBand) {
  EXPECT_EQ(GeoToUTMZone(48.2, 16.37), "33U");
  EXPECT_EQ(GeoToUTMZone(-33.87, 151.21), "56H");
  EXPECT_EQ(GeoToUTMZone(85.0, 0.0), "");
  EXPECT_EQ(GeoToUTMZone(0.0, 180.0), "");
}

// Zone z maps to -183 + 6z degrees in radians, e.g. zone 31 to 3 degrees. Any zone outside 1 to 60
// gives exactly 0.
TEST(UTMCentralMeridian, DegreesOfZoneInRadians) {
  constexpr double d = std::numbers::pi / 180;
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(1), -177 * d);
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(31), 3 * d);
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(60), 177 * d);
  EXPECT_EQ(UTMCentralMeridian(0), 0.0);
  EXPECT_EQ(UTMCentralMeridian(61), 0.0);
  EXPECT_EQ(UTMCentralMeridian(-5), 0.0);
}

TEST(EllipsoidTables, IdentifiersAndAxes) {
  EXPECT_STREQ(GeoEllipsoidId[gelWGS84], "gelWGS84");
  EXPECT_STREQ(GeoEllipsoidId[gelSphere], "gelSphere");
  EXPECT_STREQ(GeoEllipsoidId[gelATS77], "gelATS77");
  EXPECT_STREQ(GeoEllipsoidName[gelEver69], "Everest 1969 (Malaysia)");
  EXPECT_STREQ(GeoEllipsoidName[gelATS77], "ATS77 (Eastern Canada)");
  EXPECT_EQ(GeoEllipsoidData[gelWGS84][0], 6378137.0);
  EXPECT_EQ(GeoEllipsoidData[gelWGS84][1], 6356752.314245);
  EXPECT_EQ(GeoEllipsoidData[gelSphere][0], GeoEllipsoidData[gelSphere][1]);
  EXPECT_EQ(GeoEllipsoidData[gelATS77][1], 6356750.304922);
  // Every identifier must begin with "gel", and no ellipsoid may have its second axis value larger
  // than its first.
  for (int i = 0; i < GeoEllipsoidCount; ++i) {
    EXPECT_EQ(std::string(GeoEllipsoidId[i]).rfind("gel", 0), 0u);
    EXPECT_GE(GeoEllipsoidData[i][0], GeoEllipsoidData[i][1]);
  }
}

}  // namespace
}  // namespace zyl
