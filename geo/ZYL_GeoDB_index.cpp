// The five sorted indexes: insertion, removal, accessors, searches and the rectangle query.

#include <algorithm>
#include <cmath>

#include "geo/ZYL_GeoDB.h"
#include "geo/geodb_boxindex.h"
#include "geo/geodb_format.h"

namespace zyl {

namespace {

// A total order on singles (NaN last), so that sorting stays well-defined even for bounds
// a caller gave as NaN.
bool KeyLess(float A, float B) { return A < B || (!std::isnan(A) && std::isnan(B)); }

// Adds the pending records to a sorted index in one merge. A new record goes in front of
// equal keys already present.
template <class Rec, class Less>
void MergePending(std::vector<Rec>& Ix, std::vector<Rec>& Pending, Less L) {
  if (Pending.empty()) return;
  // The stable sort keeps insertion order among equal keys.
  std::stable_sort(Pending.begin(), Pending.end(), L);
  // Fast path: when every pending key is above the last indexed key, the records are simply
  // appended.
  if (Ix.empty() || L(Ix.back(), Pending.front())) {
    Ix.insert(Ix.end(), Pending.begin(), Pending.end());
  } else {
    std::vector<Rec> merged(Ix.size() + Pending.size());
    // std::merge takes from the first range on ties, so pending records land before equal keys
    // that are already indexed.
    std::merge(Pending.begin(), Pending.end(), Ix.begin(), Ix.end(), merged.begin(), L);
    Ix.swap(merged);
  }
  Pending.clear();
}

// The binary search of the indexes: the 1-based position of a record with an equal key if
// the search meets one, else of the first greater key; 1 for an empty index.
template <class Rec, class KeyOf, class Key>
int ClosestPosition(const std::vector<Rec>& Ix, KeyOf KeyAt, Key K) {
  if (Ix.empty()) return 1;
  int lo = 0, hi = static_cast<int>(Ix.size()) - 1, mid = 0;
  // Stops at the first equal key the search meets; with duplicates this need not be the first of
  // them.
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    const auto k = KeyAt(Ix[mid]);
    if (K > k)
      lo = mid + 1;
    else if (K < k)
      hi = mid - 1;
    else
      break;
  }
  // Example: with keys 10, 20, 30, K = 25 ends at mid 2 (key 30) and gives 3; K = 35 ends at mid 2
  // and gives 4, one past the end.
  return mid + 1 + (K > KeyAt(Ix[mid]) ? 1 : 0);
}

// The single key is widened to double, so it compares exactly with the double search value.
double Widened(const TIxLLRec& R) { return R.LLValue; }
std::int32_t IdOf(const TIxItemIDRec& R) { return R.ItemID; }

}  // namespace

void TGeoDB::InsertIntoIndex(int Entry, const TgdbData& Data) {
  // Records are queued with 0-based positions and only merged into the indexes by FlushIndexes.
  const std::int32_t p = Entry - 1;
  FPendingId.push_back({Data.ItemId, p});
  FPendingLL[0].push_back({Data.LatLow, p});
  FPendingLL[1].push_back({Data.LatHigh, p});
  FPendingLL[2].push_back({Data.LongLow, p});
  FPendingLL[3].push_back({Data.LongHigh, p});
}

// Every reader below calls this first, so queued records are always visible to it.
void TGeoDB::FlushIndexes() {
  MergePending(FIx0ItemId, FPendingId,
               [](const TIxItemIDRec& a, const TIxItemIDRec& b) { return a.ItemID < b.ItemID; });
  TIxLLRecArray* ll[4] = {&FIx1LatLo, &FIx2LatHi, &FIx3LongLo, &FIx4LongHi};
  for (int k = 0; k < 4; ++k)
    MergePending(*ll[k], FPendingLL[k],
                 [](const TIxLLRec& a, const TIxLLRec& b) { return KeyLess(a.LLValue, b.LLValue); });
}

void TGeoDB::RemoveIndexEntries(int Entry) {
  // Flushing first lets the linear scans below also remove records that were still queued; each
  // index loses its first record holding this position.
  FlushIndexes();
  auto remove = [&](auto& Ix) {
    for (auto it = Ix.begin(); it != Ix.end(); ++it)
      if (it->index == Entry - 1) {
        Ix.erase(it);
        return;
      }
  };
  remove(FIx0ItemId);
  remove(FIx1LatLo);
  remove(FIx2LatHi);
  remove(FIx3LongLo);
  remove(FIx4LongHi);
}

void TGeoDB::RecalcIndexes() {
  FIx0ItemId.clear();
  FIx1LatLo.clear();
  FIx2LatHi.clear();
  FIx3LongLo.clear();
  FIx4LongHi.clear();
  FPendingId.clear();
  for (TIxLLRecArray& p : FPendingLL) p.clear();
  // Cleared and re-added boxes leave the tree unpacked, so it is rebuilt on the next query.
  FBoxes->Clear();
  for (int i = 0; i < FNumSumItems; ++i) {
    const TgdbData& d = FSumData[i];
    FBoxes->Add({d.LatLow, d.LatHigh, d.LongLow, d.LongHigh});
    InsertIntoIndex(i + 1, d);
  }
  FlushIndexes();
  if (!FLazyWrite) SaveAllIndexes();
}

// ---- Accessors ----

TgdbData TGeoDB::GetSumdata(int i) const {
  if (FNumSumItems == 0) return TgdbData{};
  // Out-of-range i is clamped, so 0 returns entry 1; with no entries a default record is returned.
  return FSumData[std::clamp(i, 1, FNumSumItems) - 1];
}

namespace {
template <class Rec>
Rec IndexRecord(const std::vector<Rec>& Ix, int i, int Count) {
  if (Count == 0) return Rec{};
  Rec r = Ix[std::clamp(i, 1, Count) - 1];
  // Stored positions are 0-based; callers receive 1-based ones.
  ++r.index;
  return r;
}
}  // namespace

TIxItemIDRec TGeoDB::GetIxItemID(int i) {
  FlushIndexes();
  return IndexRecord(FIx0ItemId, i, FNumSumItems);
}
TIxLLRec TGeoDB::GetIxLatLow(int i) {
  FlushIndexes();
  return IndexRecord(FIx1LatLo, i, FNumSumItems);
}
TIxLLRec TGeoDB::GetIxLatHigh(int i) {
  FlushIndexes();
  return IndexRecord(FIx2LatHi, i, FNumSumItems);
}
TIxLLRec TGeoDB::GetIxLongLow(int i) {
  FlushIndexes();
  return IndexRecord(FIx3LongLo, i, FNumSumItems);
}
TIxLLRec TGeoDB::GetIxLongHigh(int i) {
  FlushIndexes();
  return IndexRecord(FIx4LongHi, i, FNumSumItems);
}

// ---- Searches ----

int TGeoDB::GetClosestItemIDIx(int ItemID) {
  FlushIndexes();
  return ClosestPosition(FIx0ItemId, IdOf, ItemID);
}
int TGeoDB::GetClosestLatLowIx(double Latit) {
  FlushIndexes();
  return ClosestPosition(FIx1LatLo, Widened, Latit);
}
int TGeoDB::GetClosestLatHighIx(double Latit) {
  FlushIndexes();
  return ClosestPosition(FIx2LatHi, Widened, Latit);
}
int TGeoDB::GetClosestLongLowIx(double Longit) {
  FlushIndexes();
  return ClosestPosition(FIx3LongLo, Widened, Longit);
}
int TGeoDB::GetClosestLongHighIx(double Longit) {
  FlushIndexes();
  return ClosestPosition(FIx4LongHi, Widened, Longit);
}

int TGeoDB::SearchForItemID(int ItemID) {
  const int pos = GetClosestItemIDIx(ItemID);
  // The position is one past the end when ItemID exceeds every key.
  if (pos < 1 || pos > static_cast<int>(FIx0ItemId.size())) return 0;
  const TIxItemIDRec& r = FIx0ItemId[pos - 1];
  return r.ItemID == ItemID ? r.index + 1 : 0;
}

namespace {
// Only A–Z are folded; all other bytes must match exactly.
bool SameNameIgnoringAsciiCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}
}  // namespace

int TGeoDB::SearchData(const std::string& Name, TgdbItem ItemType, int StartSearchAt,
                       int ClassNumber) {
  const TgdbName wanted(Name);
  // A StartSearchAt below 1 counts as 1; gitUndefined and a negative ClassNumber match any value.
  // Passing the result + 1 resumes the search.
  for (int e = std::max(StartSearchAt, 1); e <= FNumSumItems; ++e) {
    const TgdbData& d = FSumData[e - 1];
    if (ItemType != gitUndefined && d.ItemKind != ItemType) continue;
    if (ClassNumber >= 0 && d.ClassFlag != ClassNumber) continue;
    if (SameNameIgnoringAsciiCase(d.Name.Bytes(), wanted.Bytes())) return e;
  }
  return 0;
}

int TGeoDB::SearchData(const std::string& Name) { return SearchData(Name, gitUndefined, 1, -1); }

std::vector<int> TGeoDB::SearchBoundingBox(double LatSouth, double LatNorth, double LongWest,
                                           double LongEast) {
  std::vector<int> entries;
  SearchBoundingBox(LatSouth, LatNorth, LongWest, LongEast, entries);
  return entries;
}

void TGeoDB::SearchBoundingBox(double LatSouth, double LatNorth, double LongWest,
                               double LongEast, std::vector<int>& Entries) {
  Entries.clear();
  // An empty database or a south bound above north (or NaN) gives no entries.
  if (FNumSumItems == 0 || !(LatSouth <= LatNorth)) return;
  // West beyond east means the box crosses the 180° meridian, so it is split into [West, +inf) and
  // (-inf, East].
  if (LongWest <= LongEast) {
    FBoxes->Query(LatSouth, LatNorth, LongWest, LongEast, Entries);
  } else {
    // Open-ended halves, so that bounds a caller gave beyond +-180 degrees are found
    // just as a scan of the records finds them.
    FBoxes->Query(LatSouth, LatNorth, LongWest, INFINITY, Entries);
    FBoxes->Query(LatSouth, LatNorth, -INFINITY, LongEast, Entries);
  }
  // Sorts the entries and removes a box that both halves reported.
  FBoxes->Finish(Entries);
}

}  // namespace zyl
