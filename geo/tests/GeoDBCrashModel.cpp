/*
 * Generates random towns, roads and BLOBs as model entries and applies them to a TGeoDB, so that a
 * test can run the same workload on a TModel alone and on a real database. Step draws every random
 * number before it touches the database and updates the model first, so a run without a database
 * (Db null) draws the same numbers and ends in the same model state. ReadEntries turns the
 * database back into model entries, so the two can be compared with ==. CheckConsistency checks
 * the five indexes against the summary records, then compares random rectangle searches with a
 * scan of the model.
 */
#include "geo/tests/GeoDBCrashModel.h"

#include <algorithm>
#include <set>

#include "platform/rtl/TMemoryStream.h"

namespace zyl::testing_geodb {

namespace {

// Both bounds are included, so Uniform(Rng, 1, n) can return any 1-based entry position.
int Uniform(std::mt19937& Rng, int Low, int High) {
  return std::uniform_int_distribution<int>(Low, High)(Rng);
}
// uniform_real_distribution gives values in [Low, High), so High itself is never drawn.
float Coord(std::mt19937& Rng, float Low, float High) {
  return std::uniform_real_distribution<float>(Low, High)(Rng);
}

// An entry of the kind with a random name and tag; bounds and data are the caller's.
TModelEntry NewEntry(std::mt19937& Rng, std::int32_t Id, TgdbItem Kind, const char* Prefix) {
  TModelEntry e;
  e.Id = Id;
  e.Name = Prefix + std::to_string(Uniform(Rng, 0, 99999));
  e.Kind = Kind;
  e.Tag = Uniform(Rng, 0, 1000);
  return e;
}

TModelEntry MakeTown(std::mt19937& Rng, std::int32_t Id) {
  TModelEntry e = NewEntry(Rng, Id, gitTown, "Town ");
  // A town is a point: its low and high bounds are equal on each axis.
  const float lat = Coord(Rng, -60, 70), lon = Coord(Rng, -180, 180);
  e.Bounds = {lat, lat, lon, lon};
  return e;
}

TModelEntry MakeRoad(std::mt19937& Rng, std::int32_t Id) {
  TModelEntry e = NewEntry(Rng, Id, gitRoad, "Road ");
  const int n = Uniform(Rng, 1, 30);
  TSCoords p{Coord(Rng, -60, 70), Coord(Rng, -179, 179)};
  // The bounds start inverted (low 90, high -90) so that the first point replaces all four of
  // them.
  e.Bounds = {90, -90, 180, -180};
  for (int i = 0; i < n; ++i) {
    e.Polygon.push_back(p);
    e.Bounds = {std::min(e.Bounds[0], p.Latit), std::max(e.Bounds[1], p.Latit),
                std::min(e.Bounds[2], p.Longit), std::max(e.Bounds[3], p.Longit)};
    // Each next point moves up to half a degree on each axis from the one before, so a road stays
    // a short connected path.
    p.Latit += Coord(Rng, -0.5f, 0.5f);
    p.Longit += Coord(Rng, -0.5f, 0.5f);
  }
  return e;
}

TModelEntry MakeBlob(std::mt19937& Rng, std::int32_t Id) {
  TModelEntry e = NewEntry(Rng, Id, gitBLOB, "Blob ");
  const float lat = Coord(Rng, -60, 69), lon = Coord(Rng, -180, 179);
  // The low corner stops at 69 and 179, so the one-degree square never passes 70 and 180.
  e.Bounds = {lat, lat + 1, lon, lon + 1};
  static const int sizes[] = {0, 10, 3000, 20000, 40000};  // up to three copy chunks
  // Picks one of the five sizes, so some BLOBs are empty and the largest span several copy chunks.
  e.Blob.resize(static_cast<std::size_t>(sizes[Uniform(Rng, 0, 4)]));
  const int seed = Uniform(Rng, 0, 255);
  for (std::size_t i = 0; i < e.Blob.size(); ++i)
    e.Blob[i] = static_cast<std::uint8_t>(seed + i * 31 + i / 997);
  return e;
}

// Adds (Entry < 0) or replaces entry Entry (1-based) in the database.
void Write(TGeoDB& Db, const TModelEntry& E, int Entry) {
  // Bounds are stored as LatLow, LatHigh, LongLow, LongHigh, so a town's point is b[0], b[2].
  const auto& b = E.Bounds;
  switch (E.Kind) {
    case gitTown:
      if (Entry < 0)
        Db.AddTown(E.Name, 45000, 0, TSCoords{b[0], b[2]}, 0, 1, E.Tag);
      else
        Db.ReplaceTown(Entry, E.Name, 45000, 0, TSCoords{b[0], b[2]}, 0, 1, E.Tag);
      break;
    case gitRoad:
      if (Entry < 0)
        Db.AddRoad(E.Name, E.Polygon, 45000, 0, 0, 0, 0, 0, 0, 1, E.Tag);
      else
        Db.ReplaceRoad(Entry, E.Name, E.Polygon, 45000, 0, 0, 0, 0, 0, 0, 1, E.Tag);
      break;
    default: {
      TMetaInfo m;
      m.Caption = E.Name;
      const int size = static_cast<int>(E.Blob.size());
      if (Entry < 0)
        Db.AddBLOB(E.Name, 45000, 0, b[0], b[1], b[2], b[3], 0, 1, E.Tag, m, E.Blob.data(), size);
      else
        Db.ReplaceBLOB(Entry, E.Name, 45000, 0, b[0], b[1], b[2], b[3], 0, 1, E.Tag, m,
                       E.Blob.data(), size);
    }
  }
}

bool Meets(const std::array<float, 4>& B, double S, double N, double W, double E) {
  // An entry with inverted bounds never matches. Otherwise both intervals must overlap, with
  // touching edges counted as a match.
  return B[0] <= B[1] && B[2] <= B[3] && B[0] <= N && B[1] >= S && B[2] <= E && B[3] >= W;
}

}  // namespace

std::vector<TModelEntry> ReadEntries(TGeoDB& Db) {
  std::vector<TModelEntry> out;
  for (int i = 1; i <= Db.NumEntries(); ++i) {
    const TgdbData d = Db.GetSumdata(i);
    TModelEntry e;
    e.Id = d.ItemId;
    e.Name = d.Name.Str();
    e.Kind = d.ItemKind;
    e.Bounds = {d.LatLow, d.LatHigh, d.LongLow, d.LongHigh};
    e.Tag = d.Tag;
    if (d.ItemKind == gitBLOB) {
      TMemoryStream ms;
      TMetaInfo m;
      Db.RetrieveBLOB(i, m, ms);
      e.Blob.assign(ms.Memory(), ms.Memory() + ms.Size());
    } else {
      Db.RetrievePolygon(i, e.Polygon);
    }
    out.push_back(std::move(e));
  }
  return out;
}

bool Step(std::mt19937& Rng, TModel& Model, TGeoDB* Db) {
  auto& entries = Model.Entries;
  const int n = static_cast<int>(entries.size());
  // Deletions become likelier as the database grows, so that it stays small.
  const int deleteWeight = n == 0 ? 0 : n > 120 ? 40 : 10;
  // Rolls from 100 upward are deletions: with 10 entries that is 10 of 110 outcomes, and with more
  // than 120 entries it is 40 of 140.
  const int roll = Uniform(Rng, 0, 99 + deleteWeight);
  // The model changes first: when the database raises an error, the model still shows the
  // state the change was meant to reach.
  if (roll < 35 || (n == 0 && roll < 100)) {
    // Multiples of 7 are tested first: roll 21 gives a BLOB, roll 9 a road and roll 10 a town.
    TModelEntry e = roll % 7 == 0 ? MakeBlob(Rng, Model.HighestID + 1)
                    : roll % 3 == 0 ? MakeRoad(Rng, Model.HighestID + 1)
                                    : MakeTown(Rng, Model.HighestID + 1);
    ++Model.HighestID;
    entries.push_back(e);
    if (Db) Write(*Db, e, -1);
  } else if (roll < 55) {
    const int at = Uniform(Rng, 1, n);
    // The replacement keeps the entry's identifier but may change its kind. It is always a road or
    // a town, never a BLOB.
    TModelEntry e = Uniform(Rng, 0, 1) ? MakeRoad(Rng, entries[at - 1].Id)
                                       : MakeTown(Rng, entries[at - 1].Id);
    entries[at - 1] = e;
    if (Db) Write(*Db, e, at);
  } else if (roll < 65) {
    const int at = Uniform(Rng, 1, n);
    TModelEntry& e = entries[at - 1];
    e.Name = "Renamed " + std::to_string(Uniform(Rng, 0, 99999));
    e.Tag = Uniform(Rng, 0, 1000);
    if (Db) {
      TgdbData d = Db->GetSumdata(at);
      d.Name = e.Name;
      d.Tag = e.Tag;
      Db->UpdateBasicData(at, d);
    }
  } else if (roll < 100) {
    Model.Lazy = !Model.Lazy;
    if (Db) Db->SetLazyWrite(Model.Lazy);
  } else {
    const int at = Uniform(Rng, 1, n);
    // The model fills the deleted position with the last entry, so positions after a deletion
    // match the database only if it does the same.
    entries[at - 1] = entries.back();
    entries.pop_back();
    if (Db) Db->DeleteData(at);
  }
  // When LazyWrite is on, the change is only collected in memory, so no completed save can be
  // claimed.
  return !Model.Lazy;
}

std::string CheckConsistency(TGeoDB& Db, const TModel& Model, std::mt19937& Rng) {
  const int n = Db.NumEntries();
  std::set<int> seen;
  for (int i = 1; i <= n; ++i) {
    const TIxItemIDRec r = Db.GetIxItemID(i);
    // Each identifier index slot must name a different position between 1 and n.
    if (r.index < 1 || r.index > n || !seen.insert(r.index).second)
      return "identifier index lists entry " + std::to_string(r.index) + " wrongly";
    if (r.ItemID != Db.GetSumdata(r.index).ItemId) return "identifier index has a wrong key";
    if (i > 1 && Db.GetIxItemID(i - 1).ItemID >= r.ItemID) return "identifier index unsorted";
  }
  auto ix = [&Db](int K, int I) {
    switch (K) {
      case 0: return Db.GetIxLatLow(I);
      case 1: return Db.GetIxLatHigh(I);
      case 2: return Db.GetIxLongLow(I);
      default: return Db.GetIxLongHigh(I);
    }
  };
  for (int k = 0; k < 4; ++k) {
    seen.clear();
    for (int i = 1; i <= n; ++i) {
      const TIxLLRec r = ix(k, i);
      if (r.index < 1 || r.index > n || !seen.insert(r.index).second)
        return "bound index " + std::to_string(k + 1) + " lists an entry wrongly";
      const TgdbData d = Db.GetSumdata(r.index);
      const float key[4] = {d.LatLow, d.LatHigh, d.LongLow, d.LongHigh};
      if (r.LLValue != key[k]) return "bound index " + std::to_string(k + 1) + " has a wrong key";
      // Bound keys may repeat, so equal neighbours pass, whereas identifiers must strictly
      // increase.
      if (i > 1 && ix(k, i - 1).LLValue > r.LLValue)
        return "bound index " + std::to_string(k + 1) + " unsorted";
    }
  }
  for (int q = 0; q < 3; ++q) {
    const double s = Coord(Rng, -70, 60), w = Coord(Rng, -180, 180);
    // The third rectangle goes 300 degrees west of w. For example, w = 150 gives e = -150, so the
    // rectangle crosses the antimeridian, while w = -100 wraps to e = -40.
    const double north = s + Coord(Rng, 0, 40), east = q == 2 ? w - 300 : w + Coord(Rng, 0, 60);
    const double e = east < -180 ? east + 360 : std::min(east, 180.0);
    std::vector<int> expected;
    for (std::size_t i = 0; i < Model.Entries.size(); ++i) {
      const auto& b = Model.Entries[i].Bounds;
      // When w > e, the rectangle is split into a piece from w to 180 and a piece from -180 to e.
      if (w <= e ? Meets(b, s, north, w, e) : Meets(b, s, north, w, 180) || Meets(b, s, north, -180, e))
        expected.push_back(static_cast<int>(i + 1));
    }
    // The expected positions are built in ascending order, so the search must return matching
    // positions in that same order.
    if (Db.SearchBoundingBox(s, north, w, e) != expected) return "rectangle search disagrees";
  }
  return {};
}

}  // namespace zyl::testing_geodb
