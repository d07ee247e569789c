// The packed rectangle tree of the database's bounding-box search.

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>

#include "geo/geodb_boxindex.h"

namespace zyl::geodb_detail {

namespace {

// The largest single not above V. Comparing a single bound with it gives exactly the
// result of comparing the bound with V itself, so the scans can stay in single precision.
float FloatAtMost(double V) {
  // NaN stays NaN, so every comparison made with it in the scans is false and nothing matches.
  if (std::isnan(V)) return NAN;
  // Infinity is kept as it is; any finite value at or above FLT_MAX maps to FLT_MAX, the largest
  // single not above it.
  if (V >= double{FLT_MAX}) return V == INFINITY ? INFINITY : FLT_MAX;
  // No finite single lies at or below a value under -FLT_MAX, so only -infinity does.
  if (V < -double{FLT_MAX}) return -INFINITY;
  float f = static_cast<float>(V);
  // The conversion rounds to nearest and may round up; one step down then gives the largest single
  // not above V. For example, 0.1 converts to 0.100000001…, which is above 0.1, so the result
  // becomes 0.099999994.
  if (double{f} > V) f = std::nextafter(f, -INFINITY);
  return f;
}
// The smallest single not below V, found by mirroring through negation.
float FloatAtLeast(double V) { return -FloatAtMost(-V); }

// A box has extent only if south <= north and west <= east; a NaN bound fails both tests, so such
// boxes are neither packed nor matched.
bool HasExtent(const TBounds& B) { return B[0] <= B[1] && B[2] <= B[3]; }

// Position of a point on a Hilbert curve through a 65536 x 65536 grid.
std::uint64_t HilbertKey(std::uint32_t X, std::uint32_t Y) {
  // 16 bits per axis, so keys run from 0 to 2^32 - 1.
  constexpr std::uint32_t n = 65536;
  std::uint64_t d = 0;
  // Walks from the top bit down; (3*rx)^ry numbers the quadrants 0, 1, 2, 3 along the curve, and
  // each quadrant skips s*s cells.
  for (std::uint32_t s = n / 2; s > 0; s /= 2) {
    const std::uint32_t rx = (X & s) ? 1 : 0, ry = (Y & s) ? 1 : 0;
    d += std::uint64_t{s} * s * ((3 * rx) ^ ry);
    // Reflects and swaps the coordinates so that the lower bits are read in the frame of the
    // sub-curve.
    if (ry == 0) {
      if (rx == 1) {
        X = n - 1 - X;
        Y = n - 1 - Y;
      }
      std::swap(X, Y);
    }
  }
  return d;
}

std::uint32_t GridCell(double Centre, double Low, double Span) {
  // Example: longitude 0 with Low -180 and Span 360 gives 0.5 * 65535 = 32767.5, which truncates
  // to cell 32767.
  const double t = (Centre - Low) / Span * 65535.0;
  // Negative and zero values go to cell 0, and so does NaN.
  if (!(t > 0)) return 0;  // also NaN
  return t >= 65535.0 ? 65535u : static_cast<std::uint32_t>(t);
}

}  // namespace

// Leaves the index unpacked, so the next Query packs again.
void TBoxIndex::Clear() {
  FBounds.clear();
  FLevels.clear();
  FLeafPos.clear();
  FStale.clear();
  FRecent.clear();
  FPackedCount = 0;
  FPacked = false;
}

void TBoxIndex::Add(const TBounds& B) {
  FBounds.push_back(B);
  // After a pack, a new box has no leaf; listing it in FRecent makes Query test it by a plain scan
  // until the next pack.
  if (FPacked) FRecent.push_back(static_cast<std::int32_t>(FBounds.size() - 1));
}

void TBoxIndex::Change(int Pos, const TBounds& B) {
  FBounds[Pos] = B;
  // A packed box that changes is marked stale so that its tree leaf is skipped; its new bounds are
  // then tested through FRecent. The stale check keeps it from being listed twice. Positions at or
  // beyond FPackedCount are already in FRecent.
  if (FPacked && Pos < FPackedCount && !FStale[Pos]) {
    FStale[Pos] = 1;
    FRecent.push_back(Pos);
  }
}

void TBoxIndex::MoveLastTo(int Pos) {
  FBounds[Pos] = FBounds.back();
  FBounds.pop_back();
  // Positions in the tree no longer match FBounds, so the next Query repacks.
  FPacked = false;
}

void TBoxIndex::Pack() {
  std::vector<std::pair<std::uint64_t, std::int32_t>> order;
  order.reserve(FBounds.size());
  for (std::size_t p = 0; p < FBounds.size(); ++p) {
    const TBounds& b = FBounds[p];
    // Boxes without extent get no leaf and can never be found.
    if (!HasExtent(b)) continue;
    const double lat = (double{b[0]} + b[1]) / 2, lon = (double{b[2]} + b[3]) / 2;
    // The x coordinate is the longitude of the centre and the y coordinate is its latitude, so
    // boxes close on the curve fall into the same leaf groups.
    order.push_back({HilbertKey(GridCell(lon, -180, 360), GridCell(lat, -90, 180)),
                     static_cast<std::int32_t>(p)});
  }
  // Pairs sort by key and then by position, so equal keys still give a fixed order.
  std::sort(order.begin(), order.end());
  FLevels.clear();
  FLeafPos.resize(order.size());
  if (!order.empty()) {
    TLevel leaves;
    for (auto* v : {&leaves.S, &leaves.N, &leaves.W, &leaves.E}) v->resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      const TBounds& b = FBounds[order[i].second];
      // FLeafPos maps each leaf slot back to its box position.
      FLeafPos[i] = order[i].second;
      leaves.S[i] = b[0];
      leaves.N[i] = b[1];
      leaves.W[i] = b[2];
      leaves.E[i] = b[3];
    }
    FLevels.push_back(std::move(leaves));
    // Each pass builds ceil(n / Fan) parents until a single root is left; with a fan of 16, for
    // example, 1000 leaves give levels of 63, 4 and 1 nodes.
    while (FLevels.back().S.size() > 1) {
      const TLevel& below = FLevels.back();
      const std::size_t n = below.S.size(), m = (n + Fan - 1) / Fan;
      TLevel up;
      for (auto* v : {&up.S, &up.N, &up.W, &up.E}) v->resize(m);
      for (std::size_t g = 0; g < m; ++g) {
        // The last group may be short.
        const std::size_t from = g * Fan, to = std::min(n, from + Fan);
        // Each parent box is the union of its children's boxes.
        up.S[g] = *std::min_element(below.S.begin() + from, below.S.begin() + to);
        up.N[g] = *std::max_element(below.N.begin() + from, below.N.begin() + to);
        up.W[g] = *std::min_element(below.W.begin() + from, below.W.begin() + to);
        up.E[g] = *std::max_element(below.E.begin() + from, below.E.begin() + to);
      }
      FLevels.push_back(std::move(up));
    }
  }
  // Sized to every box, including those without a leaf, because Change and give index it by
  // position.
  FStale.assign(FBounds.size(), 0);
  FRecent.clear();
  FPackedCount = static_cast<int>(FBounds.size());
  FPacked = true;
}

void TBoxIndex::Query(double S, double N, double W, double E, std::vector<int>& Entries) {
  // Repacks when the index is unpacked or when FRecent holds more than 1024 + FPackedCount / 64
  // positions; with 64000 packed boxes the limit is 2024.
  if (!FPacked || FRecent.size() > 1024 + static_cast<std::size_t>(FPackedCount) / 64) Pack();
  // Because every stored bound is a single, comparing it with these rounded values gives the same
  // result as comparing it with the double bounds.
  const float s = FloatAtLeast(S), n = FloatAtMost(N), w = FloatAtLeast(W), e = FloatAtMost(E);
  auto meets = [&](const TLevel& L, std::size_t i) {
    // Overlap counts boxes that only touch an edge.
    return L.S[i] <= n && L.N[i] >= s && L.W[i] <= e && L.E[i] >= w;
  };
  auto inside = [&](const TLevel& L, std::size_t i) {
    return L.S[i] >= s && L.N[i] <= n && L.W[i] >= w && L.E[i] <= e;
  };
  // A node of level L holds the entries of Fan^L consecutive leaf slots; a node that lies
  // inside the rectangle gives all of them without a test.
  const std::size_t leaves = FLeafPos.size();
  auto give = [&](std::size_t Node, std::size_t Span) {
    // Clipped to the leaf count because the last node of each level may be short.
    const std::size_t to = std::min(leaves, (Node + 1) * Span);
    for (std::size_t slot = Node * Span; slot < to; ++slot) {
      const std::int32_t p = FLeafPos[slot];
      // Entries are 1-based positions.
      if (!FStale[p]) Entries.push_back(p + 1);
    }
  };
  // The root is node 0 of the top level; if it does not overlap the query, the tree yields
  // nothing.
  if (!FLevels.empty() && meets(FLevels.back(), 0)) {
    std::size_t span = 1;
    // span is the number of leaf slots under one node of the current level, which is
    // Fan^(levels-1) at the root.
    for (std::size_t level = 1; level < FLevels.size(); ++level) span *= Fan;
    // FNodes holds nodes that overlap the query but are not wholly inside it, so their children
    // still have to be tested.
    FNodes.assign(1, 0);
    // A root without levels below is itself the only leaf.
    if (FLevels.size() == 1 || inside(FLevels.back(), 0)) {
      give(0, span);
      FNodes.clear();
    }
    // The descent ends early once no partly covered node remains.
    for (std::size_t level = FLevels.size() - 1; level > 0 && !FNodes.empty(); --level) {
      const TLevel& below = FLevels[level - 1];
      const std::size_t count = below.S.size();
      span /= Fan;
      FNext.clear();
      for (const std::int32_t node : FNodes) {
        const std::size_t from = static_cast<std::size_t>(node) * Fan;
        const std::size_t to = std::min(count, from + Fan);
        for (std::size_t c = from; c < to; ++c) {
          if (!meets(below, c)) continue;
          // Children at level 1 are single leaves, and span is then 1, so an overlapping leaf is
          // given directly.
          if (level == 1 || inside(below, c))
            give(c, span);
          else
            FNext.push_back(static_cast<std::int32_t>(c));
        }
      }
      // Swapping reuses both buffers across levels and calls.
      FNodes.swap(FNext);
    }
  }
  // Covers boxes added after the pack and packed boxes that changed; their bounds are tested one
  // by one.
  for (const std::int32_t p : FRecent) {
    const TBounds& b = FBounds[p];
    if (HasExtent(b) && b[0] <= n && b[1] >= s && b[2] <= e && b[3] >= w) Entries.push_back(p + 1);
  }
}

// Turns the appended entries into an ascending list without duplicates; a query split at the date
// line can report a box from both halves.
void TBoxIndex::Finish(std::vector<int>& Entries) {
  const std::size_t total = FBounds.size();
  // Sorting h hits costs about h log h steps, reading one bit per entry total / 64 words:
  // many hits go through the bits.
  if (Entries.size() < 256 || Entries.size() < total / 1024) {
    std::sort(Entries.begin(), Entries.end());
    Entries.erase(std::unique(Entries.begin(), Entries.end()), Entries.end());
    return;
  }
  // One bit for each value from 0 to total. For example, total 128 needs 3 words. The loop below
  // zeroes every word it reads, so the buffer is clean for the next call.
  FSeen.resize((total + 64) / 64);  // all zero between calls
  for (const int e : Entries) FSeen[e >> 6] |= std::uint64_t{1} << (e & 63);
  Entries.clear();
  // Reading the words in order yields the entries in ascending order, and each set bit is emitted
  // only once.
  for (std::size_t w = 0; w < FSeen.size(); ++w) {
    if (FSeen[w] == 0) continue;
    // bits & (bits - 1) clears the lowest set bit, and countr_zero gives that bit's index.
    for (std::uint64_t bits = FSeen[w]; bits != 0; bits &= bits - 1)
      Entries.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    FSeen[w] = 0;
  }
}

}  // namespace zyl::geodb_detail
