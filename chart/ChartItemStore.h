#pragma once
// Storage of a chart's item list: coordinates in columns, the rarely read fields in a
// compact record, all in fixed-size chunks so that growth never copies what is stored.

#include "platform/graphics/Color.h"
#include "platform/graphics/PenBrush.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zyl {

struct TChartItem;

/// Everything of an item except X1 and Y1, packed to 72 bytes (frame styles are 0..5, so
/// the transparency flag shares their byte). The text keeps up to 15
/// bytes without a terminator; it ends at the first zero byte.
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
/// Items live in chunks of ChunkItems records: X1 and Y1 each in a column of their own, a
/// one-byte run flag, and the other fields in TChartItemRest. A chunk is allocated zeroed
/// when the capacity first reaches it and never moves, so growing costs O(new items).
/// Capacity is the number the chart reports; chunks cover at least that many items.
///
/// The run flag of item i is 1 when i and i − 1 are both line-to items (kind 3) that draw
/// alike (colour, fill colour, pen style, width, layer, class): the renderer then needs
/// only the two coordinate columns for item i.
class TChartItemStore {
public:
  static constexpr int ChunkShift = 16;
  static constexpr int ChunkItems = 1 << ChunkShift;
  static constexpr int ChunkMask = ChunkItems - 1;

  struct TChunk {
    double X[ChunkItems];
    double Y[ChunkItems];
    std::uint8_t Same[ChunkItems];
    TChartItemRest Rest[ChunkItems];
  };

  /// Records the chart reports as allocated.
  int Capacity() const { return FCapacity; }
  /// Grows the capacity to NewCapacity (larger than now), allocating chunks as needed.
  /// On allocation failure std::bad_alloc propagates and nothing changes.
  void Grow(int NewCapacity);

  /// A store of the same capacity holding a copy of the first Count records.
  std::shared_ptr<TChartItemStore> Copy(int Count) const;

  /// Writes the whole record at Index (< Capacity) and updates the run flags of Index and
  /// Index + 1.
  void Put(int Index, const TChartItem& Item);
  /// Reads the record at Index (< Capacity).
  void Get(int Index, TChartItem& Item) const;

  const TChunk& Chunk(int ChunkIndex) const { return *FChunks[ChunkIndex]; }
  double X(int Index) const { return FChunks[Index >> ChunkShift]->X[Index & ChunkMask]; }
  double Y(int Index) const { return FChunks[Index >> ChunkShift]->Y[Index & ChunkMask]; }
  const TChartItemRest& Rest(int Index) const { return FChunks[Index >> ChunkShift]->Rest[Index & ChunkMask]; }
  static bool Transparent(const TChartItemRest& R) { return (R.FrameAndTransparent & 0x80) != 0; }
  static int FrameStyle(const TChartItemRest& R) { return R.FrameAndTransparent & 0x7F; }

  /// The first index from From on (up to Count) whose run flag is not set.
  int RunEnd(int From, int Count) const;

  /// Bytes of Text that an item keeps: at most 15, and never part of a UTF-8 character,
  /// so a cut text still reads as text.
  static std::size_t StoredTextLength(const std::string& Text);

  /// Bytes of item storage allocated (for the memory figure).
  std::size_t AllocatedBytes() const;

private:
  void UpdateSame(int Index);
  TChartItemRest& RestAt(int Index) { return FChunks[Index >> ChunkShift]->Rest[Index & ChunkMask]; }

  struct TFreeChunk {
    void operator()(TChunk* C) const;
  };
  std::vector<std::unique_ptr<TChunk, TFreeChunk>> FChunks;
  int FCapacity = 0;
};

}  // namespace zyl
