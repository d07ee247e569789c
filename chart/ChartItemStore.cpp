// Chunked column storage of chart items with a pool of shared records.

#include "chart/ChartItemStore.h"

#include "chart/ZYL_rchart.h"
#include "platform/core/HugePages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace zyl {

namespace {
// Chunks are mapped straight from the system: zero pages that cost nothing until touched.
// Faulting in pages one by one costs more than writing the items, so chunks after the
// first (lists of half a million items and more) are huge pages, and their columns of X,
// Y and record numbers are whole huge pages. The first stays in small pages, so that a
// small chart touches kilobytes, not megabytes.
constexpr std::size_t Page = 4096;
constexpr std::size_t ChunkBytes = (sizeof(TChartItemStore::TChunk) + Page - 1) / Page * Page;
constexpr std::size_t HugeChunkBytes = (ChunkBytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
static_assert(sizeof(TChartItemStore::TChunk::X) % HugePageBytes == 0 &&
              sizeof(TChartItemStore::TChunk::Record) % HugePageBytes == 0);

// Past the first PopulateItems items, the pages of the next PopulateItems are faulted in
// with one call per column: a trap per page costs more than writing the items. In the
// huge-page chunks a call covers a huge page of X and of Y: a call costs a system call
// even where the pages are in already.
constexpr int PopulateItems = 16384;
constexpr int HugePopulateItems = static_cast<int>(HugePageBytes / sizeof(double));

TChartItemStore::TChunk* MapChunk(bool Huge) {
  if (Huge) return static_cast<TChartItemStore::TChunk*>(MapHugePages(ChunkBytes));
  void* P = mmap(nullptr, ChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (P == MAP_FAILED) throw std::bad_alloc();
  return static_cast<TChartItemStore::TChunk*>(P);
}

// Faults in the pages holding bytes [From, To) of a column. Only a hint: when it fails the
// pages are faulted in one by one on first write, as without it.
void PopulateBytes(const void* Column, std::size_t From, std::size_t To) {
  const auto Base = reinterpret_cast<std::uintptr_t>(Column);
  const std::uintptr_t Start = (Base + From) & ~(Page - 1), End = (Base + To + Page - 1) & ~(Page - 1);
  madvise(reinterpret_cast<void*>(Start), End - Start, MADV_POPULATE_WRITE);
}

bool DrawsAlike(const TChartItemRest& A, const TChartItemRest& B) {
  return A.Kind == tkLineTo && B.Kind == tkLineTo && A.Color == B.Color && A.FillColor == B.FillColor &&
         A.PenStyle == B.PenStyle && A.LineWidth == B.LineWidth && A.Layer == B.Layer && A.ClassNo == B.ClassNo;
}

}  // namespace

TChartItemStore::TChartItemStore() : FPopulated(PopulateItems) {
  // Record 0: the zero record of items not written yet.
  FBlocks.push_back(std::make_unique<TBlock>());
  FRecords = 1;
}

TChartItemStore::~TChartItemStore() = default;

std::size_t TChartItemStore::AllocatedBytes() const {
  const std::size_t Chunks = FChunks.empty() ? 0 : ChunkBytes + (FChunks.size() - 1) * HugeChunkBytes;
  return Chunks + FBlocks.size() * sizeof(TBlock);
}

void TChartItemStore::TFreeChunk::operator()(TChunk* C) const {
  if (Huge)
    UnmapHugePages(C, ChunkBytes);
  else
    munmap(C, ChunkBytes);
}

void TChartItemStore::Grow(int NewCapacity) {
  if (NewCapacity <= FCapacity) return;
  const std::size_t Needed = (static_cast<std::size_t>(NewCapacity) + ChunkItems - 1) >> ChunkShift;
  if (Needed > FChunks.size()) {
    // Reserve first so that a failure below leaves the table as it was.
    FChunks.reserve(Needed);
    while (FChunks.size() < Needed) {
      // Zeroed pages that are not touched yet: unused capacity costs address space only.
      const bool Huge = !FChunks.empty();
      std::unique_ptr<TChunk, TFreeChunk> C(MapChunk(Huge), TFreeChunk{Huge});
      FChunks.push_back(std::move(C));
    }
  }
  FCapacity = NewCapacity;
  FFastEnd = std::min(FCapacity, FPopulated);
}

void TChartItemStore::Populate(int From, int To) {
  while (From < To) {
    TChunk& C = *FChunks[From >> ChunkShift];
    const std::size_t A = From & ChunkMask;
    const std::size_t B = std::min<std::size_t>(ChunkItems, A + static_cast<std::size_t>(To - From));
    PopulateBytes(C.X, A * sizeof(double), B * sizeof(double));
    PopulateBytes(C.Y, A * sizeof(double), B * sizeof(double));
    PopulateBytes(C.Record, A * sizeof(std::uint32_t), B * sizeof(std::uint32_t));
    PopulateBytes(C.Same, A, B);
    From += static_cast<int>(B - A);
  }
}

std::shared_ptr<TChartItemStore> TChartItemStore::Copy(int Count) const {
  auto Result = std::make_shared<TChartItemStore>();
  Result->Grow(FCapacity);
  // Only the used items are copied: the pages beyond them stay untouched zero pages. The
  // records are copied run by run, so the copy's pool holds only what its items use.
  std::uint32_t Previous = 0, Copied = 0;
  for (int I = 0; I < Count; ++I) {
    const std::uint32_t R = RecordOf(I);
    if (R != Previous || I == 0) {
      Copied = R == 0 ? 0 : Result->NewRecord(Record(R));
      Previous = R;
    }
    TChunk& Dst = *Result->FChunks[I >> ChunkShift];
    const int J = I & ChunkMask;
    Dst.X[J] = X(I);
    Dst.Y[J] = Y(I);
    Dst.Record[J] = Copied;
    Dst.Same[J] = FChunks[I >> ChunkShift]->Same[J];
    if (Copied != 0) ++Result->Users(Copied);
  }
  Result->FWritten = Count;
  if (Count > 0) {
    Result->FTail = Copied;
    Result->FTailIsLineTo = Result->Record(Copied).Kind == tkLineTo ? 1 : 0;
  }
  return Result;
}

std::uint32_t TChartItemStore::NewRecord(const TChartItemRest& Rest) {
  std::uint32_t R = FFreeHead;
  if (R != 0) {
    std::memcpy(&FFreeHead, &Record(R), sizeof FFreeHead);
  } else {
    if ((FRecords & (BlockRecords - 1)) == 0) {
      FBlocks.reserve(FBlocks.size() + 1);
      FBlocks.push_back(std::make_unique<TBlock>());
    }
    R = FRecords++;
  }
  Record(R) = Rest;
  Users(R) = 0;
  return R;
}

void TChartItemStore::Release(std::uint32_t R) {
  if (R == 0 || --Users(R) != 0) return;
  std::memcpy(&Record(R), &FFreeHead, sizeof FFreeHead);
  FFreeHead = R;
}

TChartItemRest TChartItemStore::RestOf(const TChartItem& Item) {
  TChartItemRest R;
  R.X2 = Item.X2;
  R.Y2 = Item.Y2;
  R.Color = Item.Color;
  R.FillColor = Item.FillColor;
  R.FrameColor1 = Item.FrameColor1;
  R.FrameColor2 = Item.FrameColor2;
  R.Tag = Item.Tag;
  R.LineWidth = Item.LineWidth;
  R.Layer = Item.Layer;
  R.Size = Item.Size;
  R.Depth = Item.Depth;
  R.PenStyle = static_cast<std::uint8_t>(Item.PenStyle);
  R.ClassNo = Item.ClassNo;
  R.Kind = Item.Kind;
  R.FrameAndTransparent = 0;
  SetFrameStyle(R, Item.FrameStyle);
  SetTransparent(R, Item.Transparent);
  R.Style = Item.Style;
  SetText(R, Item.Text);
  return R;
}

void TChartItemStore::SetText(TChartItemRest& R, const std::string& Text) {
  std::memset(R.Text, 0, sizeof R.Text);
  std::memcpy(R.Text, Text.data(), StoredTextLength(Text));
}

void TChartItemStore::Put(int Index, const TChartItem& Item) { Put(Index, Item.X1, Item.Y1, RestOf(Item)); }

void TChartItemStore::PopulateAhead(int Index) {
  // Only the pages from Index on: those below it hold items written already (a copy, a
  // chart appending) or none that anyone writes soon, and faulting in the whole gap of an
  // item written far out could take gigabytes. Counted in 64 bits, as the last items of
  // a full store are within a step of the largest int.
  const std::int64_t Covered = std::min<std::int64_t>(static_cast<std::int64_t>(FChunks.size()) << ChunkShift, 0x7FFFFFFF);
  const std::int64_t From = std::max(FPopulated, Index);
  const std::int64_t To = std::min(Covered, From + (From >= ChunkItems ? HugePopulateItems : PopulateItems));
  Populate(static_cast<int>(From), static_cast<int>(To));
  FPopulated = static_cast<int>(To);
  FFastEnd = std::min(FCapacity, FPopulated);
}

std::uint32_t TChartItemStore::PlaceRecord(int Index, std::uint32_t Old, const TChartItemRest& Rest) {
  if (Index + 1 < FWritten && Equal(Record(RecordOf(Index + 1)), Rest)) return RecordOf(Index + 1);
  if (Old != 0 && Users(Old) == 1) {
    Record(Old) = Rest;
    return Old;
  }
  return NewRecord(Rest);
}

void TChartItemStore::PutAny(int Index, double X1, double Y1, const TChartItemRest& Rest) {
  // Whatever this writes, the tail is no longer known to be what Append named, and the
  // counts of users below must be whole.
  FTailKey = 0;
  Users(FTail) += FTailUsersPending;
  FTailUsersPending = 0;
  if (Index >= FPopulated) PopulateAhead(Index);
  TChunk& C = *FChunks[Index >> ChunkShift];
  const int I = Index & ChunkMask;
  // Items at and past FWritten were never written: record 0, run flag 0. Appending leaves
  // them unread, as their pages may not be in the cache.
  const bool Fresh = Index >= FWritten;
  const std::uint32_t Old = Fresh ? 0 : C.Record[I];
  // A run of alike items keeps one record: a neighbour's record is taken when equal, one
  // used by this item alone is rewritten in place.
  const std::uint32_t Previous = Index > 0 ? RecordOf(Index - 1) : 0;
  const std::uint32_t New = Index > 0 && Equal(Record(Previous), Rest) ? Previous : PlaceRecord(Index, Old, Rest);
  if (New != Old) {
    if (New != 0) ++Users(New);
    if (Old != 0) Release(Old);
    C.Record[I] = New;
  }
  C.X[I] = X1;
  C.Y[I] = Y1;
  C.Same[I] = Index > 0 && (New == Previous ? Rest.Kind == tkLineTo : DrawsAlike(Record(Previous), Rest)) ? 1 : 0;
  if (Fresh) FWritten = Index + 1;
  if (Index == FWritten - 1) {
    FTail = New;
    FTailIsLineTo = Rest.Kind == tkLineTo ? 1 : 0;
  }
  if (Fresh) return;
  // An item not written yet, or holding the zero record (kind 0), never continues a run, so
  // its flag is 0 already.
  if (Index + 1 < FWritten) {
    const std::uint32_t Next = RecordOf(Index + 1);
    if (Next != 0)
      FChunks[(Index + 1) >> ChunkShift]->Same[(Index + 1) & ChunkMask] =
          Next == New ? Rest.Kind == tkLineTo : DrawsAlike(Rest, Record(Next));
  }
}

std::size_t TChartItemStore::StoredTextLength(const std::string& Text) {
  constexpr std::size_t Room = sizeof(TChartItemRest::Text);
  if (Text.size() <= Room) return Text.size();
  auto Continues = [&Text](std::size_t I) { return (static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80; };
  // Back up over continuation bytes (10xxxxxx) to the start of the character that does
  // not fit, and drop it whole. A character has at most three of them; text that is not
  // UTF-8 is cut at 15 bytes.
  std::size_t N = Room;
  while (N > Room - 3 && Continues(N)) --N;
  return Continues(N) ? Room : N;
}

int TChartItemStore::RunEnd(int From, int Count) const {
  while (From < Count) {
    const TChunk& C = *FChunks[From >> ChunkShift];
    const int I = From & ChunkMask, N = std::min(ChunkItems - I, Count - From);
    const void* Zero = std::memchr(C.Same + I, 0, static_cast<std::size_t>(N));
    if (Zero != nullptr) return From + static_cast<int>(static_cast<const std::uint8_t*>(Zero) - (C.Same + I));
    From += N;
  }
  return Count;
}

void TChartItemStore::Get(int Index, TChartItem& Item) const {
  const TChartItemRest& R = Rest(Index);
  Item.X1 = X(Index);
  Item.Y1 = Y(Index);
  Item.X2 = R.X2;
  Item.Y2 = R.Y2;
  Item.Color = R.Color;
  Item.FillColor = R.FillColor;
  Item.FrameColor1 = R.FrameColor1;
  Item.FrameColor2 = R.FrameColor2;
  Item.PenStyle = static_cast<TPenStyle>(R.PenStyle);
  Item.Tag = R.Tag;
  Item.LineWidth = R.LineWidth;
  Item.ClassNo = R.ClassNo;
  Item.Kind = R.Kind;
  Item.Layer = R.Layer;
  Item.Transparent = Transparent(R);
  Item.FrameStyle = static_cast<TFrameStyle>(FrameStyle(R));
  Item.Text.assign(R.Text, strnlen(R.Text, sizeof R.Text));
  Item.Size = R.Size;
  Item.Depth = R.Depth;
  Item.Style = R.Style;
}

}  // namespace zyl
