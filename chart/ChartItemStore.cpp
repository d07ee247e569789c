// Chunked column storage of chart items.

#include "chart/ChartItemStore.h"

#include "chart/ZYL_rchart.h"

#include <sys/mman.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <new>

namespace zyl {

namespace {
// Chunks are mapped straight from the system: zero pages that cost nothing until touched,
// offered as huge pages, because faulting in gigabytes page by page costs more than
// writing the items.
constexpr std::size_t Page = 4096;
constexpr std::size_t ChunkBytes = (sizeof(TChartItemStore::TChunk) + Page - 1) / Page * Page;

TChartItemStore::TChunk* MapChunk() {
  void* P = mmap(nullptr, ChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (P == MAP_FAILED) throw std::bad_alloc();
  madvise(P, ChunkBytes, MADV_HUGEPAGE);
  return static_cast<TChartItemStore::TChunk*>(P);
}
}  // namespace

std::size_t TChartItemStore::AllocatedBytes() const { return FChunks.size() * ChunkBytes; }

void TChartItemStore::TFreeChunk::operator()(TChunk* C) const { munmap(C, ChunkBytes); }

void TChartItemStore::Grow(int NewCapacity) {
  if (NewCapacity <= FCapacity) return;
  const std::size_t Needed = (static_cast<std::size_t>(NewCapacity) + ChunkItems - 1) >> ChunkShift;
  if (Needed > FChunks.size()) {
    // Reserve first so that a failure below leaves the table as it was.
    FChunks.reserve(Needed);
    while (FChunks.size() < Needed) {
      // Zeroed pages that are not touched yet: unused capacity costs address space only.
      std::unique_ptr<TChunk, TFreeChunk> C(MapChunk());
      FChunks.push_back(std::move(C));
    }
  }
  FCapacity = NewCapacity;
}

std::shared_ptr<TChartItemStore> TChartItemStore::Copy(int Count) const {
  auto Result = std::make_shared<TChartItemStore>();
  Result->Grow(FCapacity);
  // Only the used records are copied: the pages beyond them stay untouched zero pages.
  for (int From = 0; From < Count; From += ChunkItems) {
    const TChunk& Src = *FChunks[From >> ChunkShift];
    TChunk& Dst = *Result->FChunks[From >> ChunkShift];
    const std::size_t N = static_cast<std::size_t>(std::min(ChunkItems, Count - From));
    std::memcpy(Dst.X, Src.X, N * sizeof(double));
    std::memcpy(Dst.Y, Src.Y, N * sizeof(double));
    std::memcpy(Dst.Same, Src.Same, N);
    std::memcpy(Dst.Rest, Src.Rest, N * sizeof(TChartItemRest));
  }
  return Result;
}

namespace {
bool DrawsAlike(const TChartItemRest& A, const TChartItemRest& B) {
  return A.Kind == tkLineTo && B.Kind == tkLineTo && A.Color == B.Color && A.FillColor == B.FillColor &&
         A.PenStyle == B.PenStyle && A.LineWidth == B.LineWidth && A.Layer == B.Layer && A.ClassNo == B.ClassNo;
}
}  // namespace

void TChartItemStore::UpdateSame(int Index) {
  if (Index <= 0 || Index >= FCapacity) {
    if (Index == 0) FChunks[0]->Same[0] = 0;
    return;
  }
  FChunks[Index >> ChunkShift]->Same[Index & ChunkMask] = DrawsAlike(Rest(Index - 1), Rest(Index)) ? 1 : 0;
}

void TChartItemStore::Put(int Index, const TChartItem& Item) {
  TChunk& C = *FChunks[Index >> ChunkShift];
  const int I = Index & ChunkMask;
  C.X[I] = Item.X1;
  C.Y[I] = Item.Y1;
  TChartItemRest& R = C.Rest[I];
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
  R.FrameAndTransparent = static_cast<std::uint8_t>((Item.FrameStyle & 0x7F) | (Item.Transparent ? 0x80 : 0));
  R.Style = Item.Style;
  std::memset(R.Text, 0, sizeof R.Text);
  std::memcpy(R.Text, Item.Text.data(), StoredTextLength(Item.Text));
  UpdateSame(Index);
  UpdateSame(Index + 1);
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
  const TChunk& C = *FChunks[Index >> ChunkShift];
  const int I = Index & ChunkMask;
  const TChartItemRest& R = C.Rest[I];
  Item.X1 = C.X[I];
  Item.Y1 = C.Y[I];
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
