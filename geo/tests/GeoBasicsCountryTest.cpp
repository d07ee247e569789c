/*
 * Checks the built-in country table in three ways: CountryData must be strictly sorted by name,
 * every row must fit its field limits and code formats, and selected rows must hold exactly the
 * listed values. Rows are found by a linear search on the exact name, so a renamed row fails these
 * checks instead of matching a near name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "geo/ZYL_geobasics.h"

namespace zyl {
namespace {

// Returns the first row whose Name equals name exactly, or nullptr. Because the table is strictly
// sorted, the first match is also the only one.
const TCountryData* Find(std::string_view name) {
  for (const TCountryData& c : CountryData)
    if (c.Name == name) return &c;
  return nullptr;
}

// True only for a string of exactly len characters that are all ASCII a to z. An uppercase code or
// a wrong length fails.
bool LowerAlpha(std::string_view s, size_t len) {
  return s.size() == len &&
         std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

TEST(CountryData, SortedByNameWithinCapacities) {
  // Strict less-than also rules out duplicate names, since two equal neighbours would fail.
  for (int i = 1; i < CountryCount; ++i)
    EXPECT_LT(CountryData[i - 1].Name, CountryData[i].Name) << i;
  std::set<std::string_view> iso2, iso3;
  for (const TCountryData& c : CountryData) {
    EXPECT_LE(c.Name.size(), 40u) << c.Name;
    EXPECT_LE(c.Capital.size(), 31u) << c.Name;
    EXPECT_TRUE(LowerAlpha(c.Fips10, 2)) << c.Name;
    EXPECT_TRUE(LowerAlpha(c.ISO3166_2, 2)) << c.Name;
    EXPECT_TRUE(LowerAlpha(c.ISO3166_3, 3)) << c.Name;
    // insert reports false for a code it has already seen, so each ISO code must be unique across
    // the table. FIPS codes are not checked for uniqueness.
    EXPECT_TRUE(iso2.insert(c.ISO3166_2).second) << c.Name;
    EXPECT_TRUE(iso3.insert(c.ISO3166_3).second) << c.Name;
    EXPECT_TRUE(std::all_of(c.Capital.begin(), c.Capital.end(),
                            [](char ch) { return ch >= 32 && ch < 127; }))
        << c.Name;
    EXPECT_LE(std::abs(c.CLat), 90.0);
    EXPECT_LE(std::abs(c.CLong), 180.0);
    EXPECT_LE(std::abs(c.CapLat), 90.0);
    EXPECT_LE(std::abs(c.CapLong), 180.0);
    // The check runs both ways: Antarctica must have an empty capital, and every other row must
    // have a non-empty one.
    EXPECT_EQ(c.Capital.empty(), c.Name == "Antarctica") << c.Name;
  }
  EXPECT_EQ(CountryData[0].Name, "Afghanistan");
  EXPECT_EQ(CountryData[CountryCount - 1].Name, "Zimbabwe");
}

TEST(CountryData, DocumentedRowsExactly) {
  struct Row {
    const char *Name, *Fips, *Iso2, *Iso3;
    double CLat, CLong;
    const char* Capital;
    double CapLat, CapLong;
    int CapAlt;
  };
  const Row rows[] = {
      {"Afghanistan", "af", "af", "afg", 33.0, 65.0, "Kabul", 34.5309, 69.1368, 1807},
      {"Algeria", "ag", "dz", "dza", 28.0, 3.0, "Algiers", 36.7658, 3.0319, 0},
      {"American Samoa", "aq", "as", "asm", -14.33, -170.0, "Pago Pago", -14.2793, -170.701, 49},
      {"Antarctica", "ay", "aq", "ata", -90.0, 0.0, "", -90.0, 0.0, 0},
      {"Netherlands", "nl", "nl", "nld", 52.5, 5.75, "Amsterdam", 52.373, 4.8948, -1},
      {"Nicaragua", "nu", "ni", "nic", 13.0, -85.0, "Managua", 12.1515, -86.273, 75},
      {"Serbia and Montenegro", "yi", "rs", "srb", 44.0, 21.0, "Belgrade", 44.8024, 20.4656, 116},
      {"United States", "us", "us", "usa", 38.0, -97.0, "Washington, DC", 38.9051, -77.0162, 2},
  };
  for (const Row& r : rows) {
    const TCountryData* c = Find(r.Name);
    ASSERT_NE(c, nullptr) << r.Name;
    EXPECT_EQ(c->Fips10, r.Fips);
    EXPECT_EQ(c->ISO3166_2, r.Iso2);
    EXPECT_EQ(c->ISO3166_3, r.Iso3);
    // Doubles are compared exactly, so the table must hold these literals to the last digit, e.g.
    // -170.701 for Pago Pago.
    EXPECT_EQ(c->CLat, r.CLat);
    EXPECT_EQ(c->CLong, r.CLong);
    EXPECT_EQ(c->Capital, r.Capital);
    EXPECT_EQ(c->CapLat, r.CapLat);
    EXPECT_EQ(c->CapLong, r.CapLong);
    EXPECT_EQ(c->CapAlt, r.CapAlt);
  }
  // Names with a semicolon are kept as written.
  EXPECT_NE(Find("Burma;Myanmar"), nullptr);
  EXPECT_NE(Find("East Timor;Timor Lestre"), nullptr);
  EXPECT_NE(Find("Falkland Islands; Malvinas"), nullptr);
}

}  // namespace
}  // namespace zyl
