#pragma once
// Storage of a chart's item list: coordinates in columns, the rarely read fields in
// records that a run of alike items holds once, all in fixed-size chunks so that growth
// never copies what is stored.

#include "platform/graphics/Color.h"
#include "platform/graphics/PenBrush.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zyl {

struct TChartItem;

/// Everything of an item except X1 and Y1, packed to 72 bytes (frame styles are 0..5, so
/// the transparency flag shares their byte). The text keeps up to 15
/// bytes without a terminator; it ends at the first zero byte. Records are compared
/// bytewise, so every byte of one is defined (unused text bytes are zero).
struct TChartItemRest {
  double X2;
  double Y2;
  TColor Color;
  TColor FillColor;
  TColor FrameColor1;
  TColor FrameColor2;
  std::int32_t Tag;
  std::int32_t LineWidth;
  std::int32_t Layer;
  std::int32_t Size;
  std::int32_t Depth;
  std::uint8_t PenStyle;
  std::uint8_t ClassNo;
  std::uint8_t Kind;
  std::uint8_t FrameAndTransparent;  ///< frame style in bits 0..6, Transparent in bit 7
  std::uint8_t Style;
  char Text[15];
};
static_assert(sizeof(TChartItemRest) == 72);

/// The item records of one or more charts (charts that share data hold the same store).
///
/// Items live in chunks of ChunkItems: X1 and Y1 each in a column of their own, the number
/// of the item's record, and a one-byte run flag. A chunk is mapped zeroed when the
/// capacity first reaches it and never moves, so growing costs O(new items).
/// Capacity is the number the chart reports; chunks cover at least that many items.
///
/// Records (everything but X1 and Y1) are kept in a pool with a count of the items using
/// each. An item whose record equals its neighbour's uses the neighbour's record, so a
/// polyline of a million points costs its coordinates and one record. Record 0 is the
/// all-zero record of items not written yet; it is never changed or freed.
///
/// The run flag of item i is 1 when i and i − 1 are both line-to items (kind 3) that draw
/// alike (colour, fill colour, pen style, width, layer, class): the renderer then needs
/// only the two coordinate columns for item i.
///
/// A chart appending a polyline point by point names the drawing state each point's record
/// comes from (Append with a key); the next point under the same key is then appended with
/// AppendLikeTail, which neither builds nor compares a record. A write that may change the
/// last item's record forgets the key. The users of that record are counted when another
/// write needs them.
class TChartItemStore {
public:
  static constexpr int ChunkShift = 19;
  static constexpr int ChunkItems = 1 << ChunkShift;
  static constexpr int ChunkMask = ChunkItems - 1;

  struct TChunk {
    double X[ChunkItems];
    double Y[ChunkItems];
    std::uint32_t Record[ChunkItems];
    std::uint8_t Same[ChunkItems];
  };

  TChartItemStore();
  ~TChartItemStore();
  TChartItemStore(const TChartItemStore&) = delete;
  TChartItemStore& operator=(const TChartItemStore&) = delete;

  /// Records the chart reports as allocated.
  int Capacity() const { return FCapacity; }
  /// Grows the capacity to NewCapacity (larger than now), allocating chunks as needed.
  /// On allocation failure std::bad_alloc propagates and nothing changes.
  void Grow(int NewCapacity);

  /// A store of the same capacity holding a copy of the first Count items.
  std::shared_ptr<TChartItemStore> Copy(int Count) const;

  /// Writes the whole item at Index (< Capacity) and updates the run flags of Index and
  /// Index + 1. On allocation failure std::bad_alloc propagates and the item is unchanged.
  void Put(int Index, const TChartItem& Item);
  /// The same from its parts: the coordinates and the record of the other fields.
  void Put(int Index, double X1, double Y1, const TChartItemRest& Rest) {
    // Hosts append millions of items like the one before; those only add coordinates.
    if (Index == FWritten && Index > 0 && Index < FFastEnd && Equal(Record(FTail), Rest)) {
      PutLikeTail(Index, X1, Y1);
      return;
    }
    PutAny(Index, X1, Y1, Rest);
  }

  /// Appends item Index (== the count written so far, < Capacity) and names the state its
  /// record was made from: a Key that stands for exactly this record and is never used for
  /// another one, or 0 for none.
  void Append(int Index, double X1, double Y1, const TChartItemRest& Rest, std::uint64_t Key) {
    Put(Index, X1, Y1, Rest);
    if (Index + 1 == FWritten) FTailKey = Key;
  }
  /// Appends item Index like the last item when that was appended under Key and nothing
  /// has written an item since: only its coordinates are stored. False, with nothing
  /// changed, when that does not hold or the item is past what is ready for it (capacity,
  /// pages faulted in ahead); Append does the rest then.
  bool AppendLikeTail(int Index, double X1, double Y1, std::uint64_t Key) {
    if (Key != FTailKey || Index != FWritten || Index >= FFastEnd) return false;
    PutLikeTail(Index, X1, Y1);
    return true;
  }

  /// Reads the item at Index (< Capacity).
  void Get(int Index, TChartItem& Item) const;

  const TChunk& Chunk(int ChunkIndex) const { return *FChunks[ChunkIndex]; }
  double X(int Index) const { return FChunks[Index >> ChunkShift]->X[Index & ChunkMask]; }
  double Y(int Index) const { return FChunks[Index >> ChunkShift]->Y[Index & ChunkMask]; }
  const TChartItemRest& Rest(int Index) const { return Record(RecordOf(Index)); }
  static bool Transparent(const TChartItemRest& R) { return (R.FrameAndTransparent & 0x80) != 0; }
  static int FrameStyle(const TChartItemRest& R) { return R.FrameAndTransparent & 0x7F; }
  static void SetTransparent(TChartItemRest& R, bool Value) {
    R.FrameAndTransparent = static_cast<std::uint8_t>((R.FrameAndTransparent & 0x7F) | (Value ? 0x80 : 0));
  }
  static void SetFrameStyle(TChartItemRest& R, int Value) {
    R.FrameAndTransparent = static_cast<std::uint8_t>((R.FrameAndTransparent & 0x80) | (Value & 0x7F));
  }
  /// Keeps what StoredTextLength allows of Text and zeroes the rest of the field.
  static void SetText(TChartItemRest& R, const std::string& Text);

  /// The first index from From on (up to Count) whose run flag is not set.
  int RunEnd(int From, int Count) const;

  /// Bytes of Text that an item keeps: at most 15, and never part of a UTF-8 character,
  /// so a cut text still reads as text.
  static std::size_t StoredTextLength(const std::string& Text);
  /// The record of Item's fields other than X1 and Y1.
  static TChartItemRest RestOf(const TChartItem& Item);

  /// Bytes of item storage allocated (for the memory figure).
  std::size_t AllocatedBytes() const;

private:
  // Records live in blocks that never move; a free record's first four bytes link it to
  // the next free one.
  static constexpr int BlockShift = 10;
  static constexpr int BlockRecords = 1 << BlockShift;
  struct TBlock {
    TChartItemRest Records[BlockRecords];
    std::uint32_t Users[BlockRecords];
  };

  /// Bytewise equality, word by word without a library call.
  static bool Equal(const TChartItemRest& A, const TChartItemRest& B) {
    const auto* PA = reinterpret_cast<const unsigned char*>(&A);
    const auto* PB = reinterpret_cast<const unsigned char*>(&B);
    std::uint64_t Differ = 0;
    for (std::size_t K = 0; K < sizeof(TChartItemRest); K += sizeof(std::uint64_t)) {
      std::uint64_t WA, WB;
      std::memcpy(&WA, PA + K, sizeof WA);
      std::memcpy(&WB, PB + K, sizeof WB);
      Differ |= WA ^ WB;
    }
    return Differ == 0;
  }
  void PutAny(int Index, double X1, double Y1, const TChartItemRest& Rest);
  /// Item Index (== FWritten, < FFastEnd) with the tail's record. Its use is counted in
  /// FTailUsersPending, which every other write first adds to the record.
  void PutLikeTail(int Index, double X1, double Y1) {
    TChunk& C = *FChunks[Index >> ChunkShift];
    const int I = Index & ChunkMask;
    C.X[I] = X1;
    C.Y[I] = Y1;
    C.Record[I] = FTail;
    C.Same[I] = FTailIsLineTo;
    ++FTailUsersPending;
    FWritten = Index + 1;
  }
  std::uint32_t RecordOf(int Index) const { return FChunks[Index >> ChunkShift]->Record[Index & ChunkMask]; }
  const TChartItemRest& Record(std::uint32_t R) const { return FBlocks[R >> BlockShift]->Records[R & (BlockRecords - 1)]; }
  TChartItemRest& Record(std::uint32_t R) { return FBlocks[R >> BlockShift]->Records[R & (BlockRecords - 1)]; }
  std::uint32_t& Users(std::uint32_t R) { return FBlocks[R >> BlockShift]->Users[R & (BlockRecords - 1)]; }
  /// A record holding Rest with no users yet.
  std::uint32_t NewRecord(const TChartItemRest& Rest);
  void Release(std::uint32_t R);
  /// The record for Rest at Index when it is not the previous item's: the next item's if
  /// equal, Old rewritten if Index alone uses it, else a new one.
  std::uint32_t PlaceRecord(int Index, std::uint32_t Old, const TChartItemRest& Rest);
  void Populate(int From, int To);
  /// Faults in the pages of the items from Index (>= FPopulated) on, a step ahead.
  void PopulateAhead(int Index);

  struct TFreeChunk {
    bool Huge = false;  ///< mapped as huge pages (every chunk but the first)
    void operator()(TChunk* C) const;
  };
  std::vector<std::unique_ptr<TChunk, TFreeChunk>> FChunks;
  int FCapacity = 0;
  int FPopulated = 0;  ///< end of the items faulted in ahead of use (from the write that asked)
  int FFastEnd = 0;    ///< min(FCapacity, FPopulated): items that can be written straight away
  int FWritten = 0;    ///< items from here on were never written
  std::uint32_t FTail = 0;     ///< record of item FWritten − 1
  std::uint8_t FTailIsLineTo = 0;  ///< that record is a line-to item's
  std::uint32_t FTailUsersPending = 0;  ///< items using FTail not yet counted in its users
  std::uint64_t FTailKey = 0;  ///< what the tail was appended under (Append), 0 when none
  std::vector<std::unique_ptr<TBlock>> FBlocks;
  std::uint32_t FRecords = 0;   ///< records handed out so far (the pool's high-water mark)
  std::uint32_t FFreeHead = 0;  ///< first free record, 0 when none
};

}  // namespace zyl
