// Index order, entry numbers and searches after adding, deleting and replacing.

#include <algorithm>
#include <set>

#include "geo/tests/GeoDBTestUtil.h"

namespace zyl::testing_geodb {
namespace {

// A closed database adds nothing: every add returns -1 and no file is created. Reads return zeroed
// records, an index record with entry 0, position 1 from a bound search, and 0 from a lookup.
TEST_F(GeoDBTest, ClosedDatabaseAddsNothing) {
  EXPECT_EQ(Town("nowhere", 1, 1), -1);
  EXPECT_EQ(Db.AddRoad("r", Poly({{1, 1}}), 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
  const char b[1] = {0};
  EXPECT_EQ(Db.AddBLOB("b", 0, 0, 0, 0, 0, 0, 0, 0, 0, TMetaInfo{}, b, 1), -1);
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
  TgdbPolygon p;
  EXPECT_FALSE(Db.RetrievePolygon(1, p));
  EXPECT_EQ(Db.GetSumdata(1).ItemId, 0);
  EXPECT_EQ(Db.GetIxLatLow(1).index, 0);
  EXPECT_EQ(Db.GetClosestLatLowIx(5), 1);
  EXPECT_EQ(Db.SearchForItemID(1), 0);
}

// Towns a, b and c get entries 1, 2 and 3 at latitudes 10, 5 and 7. The latitude index orders them
// 5, 7, 10, so its positions 1..3 name entries 2, 3, 1. The longitudes 100, 50 and 70 give the
// same order. The index field is the 1-based entry number, while the file stores the 0-based
// position.
TEST_F(GeoDBTest, ThreeTownsSortedWithEntryNumbers) {
  Db.SetDBName(Base);
  Town("a", 10, 100);
  Town("b", 5, 50);
  Town("c", 7, 70);
  const float lat[] = {5, 7, 10};
  const int entry[] = {2, 3, 1};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Db.GetIxLatLow(i).LLValue, lat[i - 1]);
    EXPECT_EQ(Db.GetIxLatLow(i).index, entry[i - 1]);
    EXPECT_EQ(Db.GetIxLongHigh(i).index, entry[i - 1]);
    EXPECT_EQ(Db.GetIxItemID(i).ItemID, i);
    EXPECT_EQ(Db.GetIxItemID(i).index, i);
  }
  // Positions outside 1..NumEntries are clamped to the first or last record.
  EXPECT_EQ(Db.GetIxLatLow(0).LLValue, 5.0f);   // clamped
  EXPECT_EQ(Db.GetIxLatLow(9).LLValue, 10.0f);
  // The search returns the first position whose key is not below the value. For 6 that is position
  // 2 (key 7). A value of 7 also gives 2, because equal keys count. A value above every key gives
  // NumEntries + 1, here 4.
  EXPECT_EQ(Db.GetClosestLatLowIx(6), 2);
  EXPECT_EQ(Db.GetClosestLatLowIx(-1), 1);
  EXPECT_EQ(Db.GetClosestLatLowIx(11), 4);
  EXPECT_EQ(Db.GetClosestLatLowIx(7), 2);
  EXPECT_EQ(Db.GetClosestLongLowIx(50), 1);
  EXPECT_EQ(Db.GetClosestItemIDIx(3), 3);
  EXPECT_EQ(Db.GetClosestItemIDIx(4), 4);
  // The lookup returns the entry number of an identifier, or 0 when no entry has it.
  EXPECT_EQ(Db.SearchForItemID(2), 2);
  EXPECT_EQ(Db.SearchForItemID(4), 0);
  EXPECT_EQ(Db.SearchForItemID(0), 0);
}

TEST_F(GeoDBTest, BoundSearchesCompareWidenedSingles) {
  Db.SetDBName(Base);
  Town("x", 5.1f, 0);
  // 5.1 as a single is 5.0999999..., so the double 5.1 lies above it.
  EXPECT_EQ(Db.GetClosestLatLowIx(5.1), 2);
  // The widened single equals the stored key exactly, so the search stops at position 1.
  EXPECT_EQ(Db.GetClosestLatLowIx(static_cast<double>(5.1f)), 1);
}

// Deleting entry 1 (a) moves the last entry (c) into slot 1. The lat index is left as b (entry 2),
// then c (now entry 1). The summary shrinks to 2 * 120 = 240 bytes and each of the five index
// files to 2 * 8 = 16 bytes.
TEST_F(GeoDBTest, DeleteMovesTheLastEntryIntoTheGap) {
  Db.SetDBName(Base);
  Town("a", 10, 1);
  Town("b", 5, 2);
  Town("c", 7, 3);
  Db.DeleteData(1);
  EXPECT_EQ(Db.NumEntries(), 2);
  EXPECT_EQ(Db.GetSumdata(1).Name.Str(), "c");
  EXPECT_EQ(Db.SearchForItemID(3), 1);
  EXPECT_EQ(Db.SearchForItemID(1), 0);
  EXPECT_EQ(Db.GetIxLatLow(1).index, 2);  // b (5)
  EXPECT_EQ(Db.GetIxLatLow(2).index, 1);  // c (7)
  EXPECT_EQ(Db.GetIxLongLow(2).index, 1);
  EXPECT_EQ(SizeOf(".zylgds"), 240u);
  for (int k = 2; k < 7; ++k) EXPECT_EQ(SizeOf(Extensions[k]), 16u);
  // Entry numbers outside 1..NumEntries are ignored.
  Db.DeleteData(0);  // out of range: nothing
  Db.DeleteData(3);
  EXPECT_EQ(Db.NumEntries(), 2);
  // Deleting the last entry has nothing to move, so it only shortens the files.
  Db.DeleteData(2);  // the last one
  Db.DeleteData(1);
  EXPECT_EQ(Db.NumEntries(), 0);
  EXPECT_EQ(SizeOf(".zylgds"), 0u);
  // With no entries, every bound search returns 1.
  EXPECT_EQ(Db.GetClosestLatLowIx(3), 1);
}

// A replacement keeps the identifier and the entry number. It appends the new points (3 * 8 = 24
// bytes) instead of overwriting the old block. The bounds are recomputed to latitude -5..4 and
// longitude 0..9, which moves entry 2 to the front of the lat index.
TEST_F(GeoDBTest, ReplaceKeepsTheIdentifierAndAppendsTheBlock) {
  Db.SetDBName(Base);
  Town("a", 1, 1);
  Db.AddRoad("r", Poly({{1, 1}, {2, 2}}), 0, 0, 0, 0, 0, 0, 0, 0, 0);
  Town("c", 3, 3);
  const auto before = SizeOf(".zylgdd");
  Db.ReplaceRoad(2, "r2", Poly({{-5, 3}, {4, 9}, {0, 0}}), 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(SizeOf(".zylgdd"), before + 24);
  EXPECT_EQ(Db.SearchForItemID(2), 2);
  const TgdbData d = Db.GetSumdata(2);
  EXPECT_EQ(d.ItemId, 2);
  EXPECT_EQ(d.Name.Str(), "r2");
  EXPECT_EQ(d.LatLow, -5.0f);
  EXPECT_EQ(d.LongHigh, 9.0f);
  EXPECT_EQ(Db.GetIxLatLow(1).index, 2);
  EXPECT_EQ(I32(Bytes(".zylgdd"), 0), 3);  // HighestID unchanged
  // The town moved to longitude -9 now leads the long-low index.
  Db.ReplaceTown(3, "c3", 0, 0, TSCoords{-9, -9}, 0, 0, 0);
  EXPECT_EQ(Db.GetIxLongLow(1).index, 3);
  Db.ReplaceTown(4, "none", 0, 0, TSCoords{}, 0, 0, 0);  // out of range: nothing
  EXPECT_EQ(Db.NumEntries(), 3);
}

TEST_F(GeoDBTest, GeometryBoundsComeFromThePoints) {
  Db.SetDBName(Base);
  // The bounds are the minimum and maximum over the points: latitude -1..3 and longitude -4..8.
  // The bound arguments 50..80 are not used.
  Db.AddBorder("b", Poly({{3, -4}, {-1, 8}, {2, 2}}), true, 0, 0, 50, 60, 70, 80, 0, 0, 0);
  TgdbData d = Db.GetSumdata(1);
  EXPECT_EQ(d.LatLow, -1.0f);
  EXPECT_EQ(d.LatHigh, 3.0f);
  EXPECT_EQ(d.LongLow, -4.0f);
  EXPECT_EQ(d.LongHigh, 8.0f);
  EXPECT_TRUE(d.Closed);
  // With no points, the bounds stay inverted (low above high). A whole-world box search then skips
  // that entry and finds only entry 1.
  Db.AddLake("empty", TgdbPolygon{}, 0, 0, 1, 2, 3, 4, 0, 0, 0);
  d = Db.GetSumdata(2);
  EXPECT_EQ(d.NumPoints, 0);
  EXPECT_EQ(d.LatLow, 90.0f);
  EXPECT_EQ(d.LatHigh, -90.0f);
  EXPECT_EQ(d.LongLow, 180.0f);
  EXPECT_EQ(d.LongHigh, -180.0f);
  EXPECT_TRUE(d.Closed);  // lakes always
  EXPECT_TRUE(Db.SearchBoundingBox(-90, 90, -180, 180) == std::vector<int>{1});
  TgdbPolygon p{{7, 7}};
  // Retrieving an empty polygon succeeds and clears the vector passed in.
  EXPECT_TRUE(Db.RetrievePolygon(2, p));
  EXPECT_TRUE(p.empty());
}

TEST_F(GeoDBTest, SearchDataByNameKindAndClass) {
  Db.SetDBName(Base);
  Db.AddTown("Linz", 0, 0, TSCoords{48, 14}, 0, 1, 0);
  Db.AddRiver("Linz", Poly({{1, 1}}), 0, 0, 0, 0, 0, 0, 0, 2, 0);
  Db.AddTown("LINZ", 0, 0, TSCoords{48, 14}, 0, 2, 0);
  // Names match without regard to case: "linz" finds entry 1.
  EXPECT_EQ(Db.SearchData("linz"), 1);
  EXPECT_EQ(Db.SearchData("Linz", gitRiver, 1, -1), 2);
  // With 2 as the third argument, entry 1 is passed over and town 3 is found.
  EXPECT_EQ(Db.SearchData("Linz", gitTown, 2, -1), 3);
  // The fourth argument selects the class flag: entry 1 has class 1 and entry 3 has class 2. A
  // value of -1 accepts any class.
  EXPECT_EQ(Db.SearchData("Linz", gitTown, 1, 2), 3);
  EXPECT_EQ(Db.SearchData("Linz", gitLake, 1, -1), 0);
  EXPECT_EQ(Db.SearchData("Wels"), 0);
}

// The rectangle query against a plain scan over random entries, wide ones and ones across
// the 180 degree meridian included, with searches between the changes (so that entries
// added, replaced and deleted after the search tree was packed are found) and boxes large
// enough to hold thousands of hits.
TEST_F(GeoDBTest, BoundingBoxQueryMatchesAScan) {
  Db.SetDBName(Base);
  Db.SetLazyWrite(true);
  // A fixed seed makes every run and every failure reproducible.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> lat(-80, 80), lon(-179, 179), step(-0.3f, 0.3f);
  // This scan is the reference. When w > e the box crosses the 180 degree meridian, and an entry
  // hits if it reaches east of w or west of e. Entries with inverted bounds never hit.
  auto scan = [&](double s, double n, double w, double e) {
    std::vector<int> r;
    for (int i = 1; i <= Db.NumEntries(); ++i) {
      const TgdbData d = Db.GetSumdata(i);
      const bool lonHit = w <= e ? d.LongLow <= e && d.LongHigh >= w
                                 : d.LongHigh >= w || d.LongLow <= e;
      if (d.LatLow <= d.LatHigh && d.LongLow <= d.LongHigh && d.LatLow <= n && d.LatHigh >= s && lonHit)
        r.push_back(i);
    }
    return r;
  };
  std::uniform_real_distribution<double> qlat(-85, 85), qlon(-180, 180), size(0, 8), large(0, 150);
  std::vector<int> got;
  auto search = [&](int Count) {
    for (int q = 0; q < Count; ++q) {
      const double s = qlat(rng), w = qlon(rng);
      // Every fourth query is large, with sides up to 150 degrees, so it holds thousands of hits.
      const double dy = q % 4 == 0 ? large(rng) : size(rng), dx = q % 4 == 0 ? large(rng) : size(rng);
      // On every tenth query, e = w + dx - 360 is below w, which makes a box that crosses the
      // meridian. The other boxes are clamped at 180.
      const double n = s + dy, e = q % 10 == 0 ? w + dx - 360 : std::min(w + dx, 180.0);
      Db.SearchBoundingBox(s, n, w, e, got);
      ASSERT_EQ(got, scan(s, n, w, e)) << s << " " << n << " " << w << " " << e;
    }
  };
  for (int i = 0; i < 6000; ++i) {
    if (i % 3 != 1) {
      Town("t", lat(rng), lon(rng));
    } else {
      TgdbPolygon p{{lat(rng), lon(rng)}};
      const int n = i % 17 == 0 ? 40 : 5;  // some long enough to be wide
      // n / 5 is an integer: a factor of 1 for 5 points and 8 for 40, so steps reach 2.4 degrees.
      for (int k = 0; k < n; ++k) p.push_back({p.back().Latit + step(rng) * (n / 5), p.back().Longit + step(rng) * (n / 5)});
      Db.AddRoute("r", p, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    if (i % 1000 == 999) search(20);
    if (i == 4500) {
      Db.DeleteData(17);
      search(5);
      for (int k = 1; k < 300; k += 7) Db.ReplaceTown(k, "t", 0, 0, TSCoords{lat(rng), lon(rng)}, 0, 0, 0);
      TgdbData d = Db.GetSumdata(2);
      // Only the stored bounds change, through UpdateBasicData. LatHigh stays as it was.
      d.LatLow = -89;  // a town's new position
      Db.UpdateBasicData(2, d);
      search(10);
    }
  }
  // A BLOB's bounds come from the arguments: latitude -10..10, longitude -170..170.
  Db.AddBLOB("wide", 0, 0, -10, 10, -170, 170, 0, 0, 0, TMetaInfo{}, nullptr, 0);
  Db.AddRoute("empty", TgdbPolygon{}, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // never found
  search(100);
  // A south edge above the north edge matches nothing.
  EXPECT_TRUE(Db.SearchBoundingBox(5, 4, 0, 1).empty());
  // Every entry except the empty route (which has inverted bounds) lies in the whole-world box.
  EXPECT_EQ(Db.SearchBoundingBox(-90, 90, -180, 180).size(), static_cast<std::size_t>(Db.NumEntries() - 1));
}

// Small trees (a single leaf as root) and bounds beyond +-180 degrees, which BLOB callers
// may give: every box of the table must find what the scan finds, growing the database
// from one entry on.
TEST_F(GeoDBTest, BoundingBoxQueryOfFewEntriesAndOutlyingBounds) {
  Db.SetDBName(Base);
  auto scan = [&](double s, double n, double w, double e) {
    std::vector<int> r;
    for (int i = 1; i <= Db.NumEntries(); ++i) {
      const TgdbData d = Db.GetSumdata(i);
      const bool lonHit = w <= e ? d.LongLow <= e && d.LongHigh >= w
                                 : d.LongHigh >= w || d.LongLow <= e;
      if (d.LatLow <= d.LatHigh && d.LongLow <= d.LongHigh && d.LatLow <= n && d.LatHigh >= s && lonHit)
        r.push_back(i);
    }
    return r;
  };
  struct Box { double S, N, W, E; };
  // The boxes cover single points, boxes that cross the meridian, and bounds outside ±180, such as
  // 186..187 or -195..-194.
  const Box boxes[] = {{4, 5, 4, 5},       {-1, -1, -1, -1}, {0, 0, 0, 0},   {10, 10, 10, 10},
                       {4, 4.5, 170, 20},  {-1, 19, 4, 24},  {0, 1, 170, -170}, {0, 1, 186, 187},
                       {0, 1, -195, -194}, {2, 3, 179, -179}};
  for (int k = 1; k <= 40; ++k) {
    // Every third entry is a BLOB whose longitude lies outside ±180: 185..190 for odd k,
    // -200..-190 for even k.
    if (k % 3 == 0)
      Db.AddBLOB("far", 0, 0, 0, 1, k % 2 ? 185.0f : -200.0f, k % 2 ? 190.0f : -190.0f, 0, 0, 0,
                 TMetaInfo{}, nullptr, 0);
    else
      Db.AddRoute("r", Poly({{0, 0}, {10, static_cast<float>(k)}}), 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Checking after each addition covers every tree size from 1 to 40 entries.
    for (const Box& b : boxes)
      ASSERT_EQ(Db.SearchBoundingBox(b.S, b.N, b.W, b.E), scan(b.S, b.N, b.W, b.E))
          << "entries " << k << ", box " << b.S << " " << b.N << " " << b.W << " " << b.E;
  }
}

}  // namespace
}  // namespace zyl::testing_geodb
