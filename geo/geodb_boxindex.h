#pragma once
// The rectangle search of the geographic database: a packed R-tree over the bounds of the
// entries, held in memory only. Entries are ordered along a Hilbert curve through their
// centres and packed 16 to a node, level by level, so that a search visits about
// log16(n) nodes per level plus the nodes that hold hits.
//
// Additions and changed bounds after the last packing are kept in a short list that every
// search scans; once that list grows beyond a fraction of the tree, the next search packs
// the tree again. Deleting an entry renumbers the last one, so it packs the tree anew.

#include <array>
#include <cstdint>
#include <vector>

namespace zyl::geodb_detail {

/// Bounds of an entry: LatLow, LatHigh, LongLow, LongHigh.
using TBounds = std::array<float, 4>;

class TBoxIndex {
public:
  void Clear();
  /// Bounds of a new entry at position Size().
  void Add(const TBounds& B);
  /// New bounds of the entry at position Pos.
  void Change(int Pos, const TBounds& B);
  /// The last entry takes position Pos; the former entry at Pos is gone.
  void MoveLastTo(int Pos);
  int Size() const { return static_cast<int>(FBounds.size()); }

  /// 1-based entry numbers, ascending and each once, of the entries whose bounds meet the
  /// rectangle S..N, W..E (edges included; W <= E). Entries whose bounds are empty or NaN
  /// never match. Appends to Entries; call Finish to sort them.
  void Query(double S, double N, double W, double E, std::vector<int>& Entries);
  /// Sorts the entry numbers collected by one or more Query calls and drops repeats.
  void Finish(std::vector<int>& Entries);

private:
  void Pack();

  static constexpr int Fan = 16;
  // Level 0 holds the packed entries, each higher level one box per group of Fan boxes of
  // the level below; the last level is the root. Boxes are stored by field for the scans.
  struct TLevel {
    std::vector<float> S, N, W, E;
  };
  std::vector<TBounds> FBounds;     // by entry position
  std::vector<TLevel> FLevels;
  std::vector<std::int32_t> FLeafPos;   // level-0 slot -> entry position
  std::vector<std::uint8_t> FStale;     // entry position -> its packed bounds are outdated
  std::vector<std::int32_t> FRecent;    // positions added or changed since the packing
  int FPackedCount = 0;                 // positions below this were present at the packing
  bool FPacked = false;
  std::vector<std::int32_t> FNodes, FNext;  // search frontier, reused between searches
  std::vector<std::uint64_t> FSeen;         // bit per entry, for sorting many hits
};

}  // namespace zyl::geodb_detail
