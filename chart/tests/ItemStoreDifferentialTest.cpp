// The item storage against a plain vector of records: whatever sequence of commands,
// replacements, clears and growth steps a host issues, every item reads back as written
// and the run flags the renderer follows say exactly which line-to items draw alike.

#include "chart/tests/ChartFixture.h"

#include <sys/mman.h>

#include <random>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testing_support::SameItem;

bool DrawAlike(const TChartItem& A, const TChartItem& B) {
  return A.Kind == tkLineTo && B.Kind == tkLineTo && A.Color == B.Color && A.FillColor == B.FillColor &&
         A.PenStyle == B.PenStyle && A.LineWidth == B.LineWidth && A.Layer == B.Layer && A.ClassNo == B.ClassNo;
}

// Items drawn from few values, so that equal neighbours and shared records are common.
TChartItem RandomItem(std::mt19937& Rng) {
  auto Pick = [&Rng](int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); };
  static const std::uint8_t Kinds[] = {tkLineTo, tkLineTo, tkLineTo, tkMoveTo, tkMarker, tkText, tkRect, 0};
  TChartItem It;
  It.X1 = Pick(4);
  It.Y1 = Pick(4);
  It.Kind = Kinds[Pick(8)];
  if (It.Kind == 0) return It;  // the all-zero record of items never written
  It.Layer = 1 + Pick(2);
  It.Color = static_cast<TColor>(Pick(2) * 255);
  It.FillColor = It.Kind == tkLineTo ? clSilver : 0;
  It.PenStyle = Pick(4) == 0 ? psDash : psSolid;
  It.LineWidth = 1 + Pick(4) / 3;
  It.ClassNo = static_cast<std::uint8_t>(Pick(5) / 4);
  It.Tag = Pick(6) == 0 ? 7 : 0;
  if (It.Kind == tkText) It.Text = Pick(2) ? "ab" : "a text longer than fifteen";
  if (It.Kind == tkRect) {
    It.X2 = Pick(3);
    It.Transparent = Pick(2) != 0;
    It.FrameStyle = static_cast<TFrameStyle>(Pick(3));
  }
  It.Size = It.Kind == tkText ? 10 : 0;
  return It;
}

TChartItem Stored(TChartItem It) {
  It.Text.resize(TChartItemStore::StoredTextLength(It.Text));
  return It;
}

class Model {
public:
  std::vector<TChartItem> Items;
  int Capacity = 0;

  void Append(const TChartItem& It, int AllocSize) {
    if (static_cast<int>(Items.size()) >= Capacity) Capacity += AllocSize;
    Items.push_back(Stored(It));
  }
};

::testing::AssertionResult Matches(const TCustomRChart& C, const Model& M) {
  if (C.ItemCount() != static_cast<int>(M.Items.size()))
    return ::testing::AssertionFailure() << "count " << C.ItemCount() << " != " << M.Items.size();
  if (C.Capacity() != M.Capacity) return ::testing::AssertionFailure() << "capacity " << C.Capacity() << " != " << M.Capacity;
  for (int I = 0; I < C.ItemCount(); ++I) {
    TChartItem It;
    C.GetItem(I, It);
    if (!SameItem(It, M.Items[static_cast<std::size_t>(I)])) return ::testing::AssertionFailure() << "item " << I;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunFlagsMatch(const TChartItemStore& S, const std::vector<TChartItem>& Items) {
  const int N = static_cast<int>(Items.size());
  for (int I = 0; I < N; ++I) {
    const bool Expected = I > 0 && DrawAlike(Items[static_cast<std::size_t>(I - 1)], Items[static_cast<std::size_t>(I)]);
    if ((S.RunEnd(I, N) != I) != Expected) return ::testing::AssertionFailure() << "run flag of item " << I;
  }
  return ::testing::AssertionSuccess();
}

// The item to write at Index: mostly a neighbour's or its own record (with other or equal
// coordinates), so that runs are split, joined and rewritten in place.
TChartItem ReplacementFor(std::mt19937& Rng, const std::vector<TChartItem>& Items, int Index) {
  const int N = static_cast<int>(Items.size());
  TChartItem It;
  switch (Rng() % 5) {
    case 0: It = Items[static_cast<std::size_t>(std::max(0, Index - 1))]; break;
    case 1: It = Items[static_cast<std::size_t>(std::min(N - 1, Index + 1))]; break;
    case 2: It = Items[static_cast<std::size_t>(Index)]; break;
    default: It = RandomItem(Rng); break;
  }
  if (Rng() % 2) It.X1 = static_cast<double>(Rng() % 100);
  return It;
}

TEST(ChartItemStorage, EveryItemReadsBackAsWrittenAfterRandomCommandsReplacementsAndClears) {
  for (unsigned Seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 Rng(Seed);
    TRChart C(nullptr);
    Model M;
    int AllocSize = 1000;
    for (int Step = 0; Step < 4000; ++Step) {
      const unsigned Op = Rng() % 100;
      const int N = C.ItemCount();
      if (Op < 45) {
        // Commands of the drawing state, which changes now and then.
        if (Rng() % 10 == 0) C.SetDataColor(static_cast<TColor>((Rng() % 2) * 255));
        if (Rng() % 20 == 0) C.SetPenStyle(Rng() % 2 ? psDash : psSolid);
        TChartItem It;
        It.X1 = Rng() % 50;
        It.Y1 = Rng() % 50;
        It.Layer = 1;
        It.Color = C.DataColor();
        It.PenStyle = C.PenStyle();
        It.LineWidth = 1;
        switch (Rng() % 4) {
          case 0: C.MoveTo(It.X1, It.Y1); It.Kind = tkMoveTo; break;
          case 1: C.PlaceMarker(It.X1, It.Y1, 3); It.Kind = tkMarker; It.Style = 3; break;
          default: C.DrawTo(It.X1, It.Y1); It.Kind = tkLineTo; It.FillColor = C.FillColor(); break;
        }
        M.Append(It, AllocSize);
      } else if (Op < 93 && N > 0) {
        // Ends of the list and of runs are where records are split and joined.
        int Index = static_cast<int>(Rng() % static_cast<unsigned>(N));
        if (Rng() % 4 == 0) Index = Rng() % 2 ? 0 : N - 1;
        const TChartItem It = ReplacementFor(Rng, M.Items, Index);
        C.ReplaceItem(Index, It);
        M.Items[static_cast<std::size_t>(Index)] = Stored(It);
      } else if (Op < 97) {
        AllocSize = 1 + static_cast<int>(Rng() % 7);
        C.SetAllocSize(AllocSize);
      } else if (Op < 98) {
        C.ClearItems();
        M.Items.clear();
        M.Capacity = 0;
      }
      if (Step % 97 == 0 || Step == 3999) {
        ASSERT_TRUE(Matches(C, M)) << "seed " << Seed << " step " << Step;
      }
    }
  }
}

// The store alone, where the run flags can be read: appends of items like the last one
// (the fast path), other appends and replacements anywhere.
TEST(ChartItemStorage, RunFlagsFollowEveryWrite) {
  for (unsigned Seed : {11u, 12u, 13u}) {
    std::mt19937 Rng(Seed);
    TChartItemStore S;
    S.Grow(4000);
    std::vector<TChartItem> Items;
    for (int Step = 0; Step < 5000; ++Step) {
      const int N = static_cast<int>(Items.size());
      if (N == 0 || (N < 4000 && Rng() % 3 == 0)) {
        TChartItem It = N > 0 && Rng() % 2 ? Items.back() : RandomItem(Rng);
        It.X1 = Step;
        It = Stored(It);
        S.Put(N, It);
        Items.push_back(It);
      } else {
        int Index = static_cast<int>(Rng() % static_cast<unsigned>(N));
        if (Rng() % 4 == 0) Index = Rng() % 2 ? 0 : N - 1;
        const TChartItem It = Stored(ReplacementFor(Rng, Items, Index));
        S.Put(Index, It);
        Items[static_cast<std::size_t>(Index)] = It;
      }
      if (Step % 101 == 0 || Step == 4999) {
        for (int I = 0; I < static_cast<int>(Items.size()); ++I) {
          TChartItem Got;
          S.Get(I, Got);
          ASSERT_TRUE(SameItem(Got, Items[static_cast<std::size_t>(I)])) << "seed " << Seed << " step " << Step << " item " << I;
        }
        ASSERT_TRUE(RunFlagsMatch(S, Items)) << "seed " << Seed << " step " << Step;
      }
    }
  }
}

// Writes around the border of two chunks: the first item of a chunk has its neighbour in
// the chunk before.
TEST(ChartItemStorage, ItemsAtChunkBordersReadBackAsWritten) {
  constexpr int Border = TChartItemStore::ChunkItems;
  const int N = Border + 64;
  TChartItemStore S;
  S.Grow(N);
  std::vector<TChartItem> Items(static_cast<std::size_t>(N));
  TChartItem Line;
  Line.Kind = tkLineTo;
  Line.Layer = 1;
  Line.LineWidth = 1;
  for (int I = 0; I < N; ++I) {
    Line.X1 = I;
    Items[static_cast<std::size_t>(I)] = Line;
    S.Put(I, Line);
  }
  std::mt19937 Rng(9);
  for (int Step = 0; Step < 3000; ++Step) {
    const int Index = Border - 8 + static_cast<int>(Rng() % 16);
    const TChartItem It = Stored(ReplacementFor(Rng, Items, Index));
    S.Put(Index, It);
    Items[static_cast<std::size_t>(Index)] = It;
    if (Step % 50 == 0) {
      for (int I = Border - 10; I < Border + 10; ++I) {
        TChartItem Got;
        S.Get(I, Got);
        ASSERT_TRUE(SameItem(Got, Items[static_cast<std::size_t>(I)])) << "item " << I << " step " << Step;
      }
      for (int I = Border - 10; I < Border + 10; ++I)
        ASSERT_EQ(S.RunEnd(I, I + 1) == I + 1, DrawAlike(Items[static_cast<std::size_t>(I - 1)], Items[static_cast<std::size_t>(I)]))
            << "run flag of item " << I << " step " << Step;
    }
  }
  TChartItem Got;
  S.Get(0, Got);
  EXPECT_TRUE(SameItem(Got, Items[0]));
  S.Get(N - 1, Got);
  EXPECT_TRUE(SameItem(Got, Items[static_cast<std::size_t>(N - 1)]));
}

// Writing an item far past the last one faults in pages from it on, not the gap below it
// (which for the last items of a full store would be tens of gigabytes).
TEST(ChartItemStorage, AnItemWrittenFarOutFaultsInOnlyThePagesFromItOn) {
  TChartItemStore S;
  S.Grow(TChartItemStore::ChunkItems);
  TChartItem It;
  It.Kind = tkLineTo;
  const int Far = TChartItemStore::ChunkItems - 20000;
  S.Put(Far, It);
  // The X column of items [65536, 196608), well inside the gap; the column starts a
  // mapping, so these bounds are page-aligned.
  double* From = const_cast<double*>(S.Chunk(0).X) + 65536;
  const std::size_t Bytes = 131072 * sizeof(double);
  std::vector<unsigned char> In(Bytes / 4096);
  ASSERT_EQ(mincore(From, Bytes, In.data()), 0);
  int Resident = 0;
  for (unsigned char B : In) Resident += B & 1;
  EXPECT_EQ(Resident, 0);
}

// Records freed by replacements are used again: a host that rewrites the same items over
// and over does not make the storage grow.
TEST(ChartItemStorage, ReplacingTheSameItemsOverAndOverDoesNotGrowTheStorage) {
  TRChart C(nullptr);
  for (int I = 0; I < 3000; ++I) C.DrawTo(I, I);
  std::mt19937 Rng(5);
  std::vector<TChartItem> Items(3000);
  for (int I = 0; I < 3000; ++I) C.GetItem(I, Items[static_cast<std::size_t>(I)]);
  auto Churn = [&] {
    for (int Step = 0; Step < 100000; ++Step) {
      const int Index = static_cast<int>(Rng() % 3000);
      TChartItem It = ReplacementFor(Rng, Items, Index);
      It.Tag = static_cast<std::int32_t>(Rng());  // mostly a record of its own
      C.ReplaceItem(Index, It);
      Items[static_cast<std::size_t>(Index)] = Stored(It);
    }
  };
  Churn();
  const std::size_t After = C.ItemStorageBytes();
  Churn();
  Churn();
  EXPECT_EQ(C.ItemStorageBytes(), After);
  Model M;
  M.Items = Items;
  M.Capacity = 3000;
  EXPECT_TRUE(Matches(C, M));
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

using testing_support::ChartTest;

// A pen changed by ReplaceItem in the middle of a polyline draws the segment that ends at
// that item, and the run continues with the old pen after it; putting the item back joins
// the run again.
TEST_F(ChartTest, APenReplacedInsideAPolylineDrawsOnlyItsSegment) {
  Chart->SetWindColor(clWhite);
  Chart->SetDataColor(clRed);
  Chart->MoveTo(-8, 0);
  for (int X = -6; X <= 8; X += 2) Chart->DrawTo(X, 0);
  const int Middle = 4;  // the item at x = 0
  TChartItem Old, It;
  Chart->GetItem(Middle, Old);
  ASSERT_EQ(Old.X1, 0);
  auto ColourAt = [this](double X) {
    const TPoint P = Px(X, 0);
    return PixelOf(Chart->ControlBitmap(), P.X, P.Y);
  };
  struct Case {
    TColor Color;
    TColor Before, Into, After;
  } Cases[] = {{clBlue, clRed, clBlue, clRed}, {clRed, clRed, clRed, clRed}};
  for (const Case& K : Cases) {
    It = Old;
    It.Color = K.Color;
    Chart->ReplaceItem(Middle, It);
    Chart->Paint();
    EXPECT_EQ(ColourAt(-3), K.Before) << K.Color;
    EXPECT_EQ(ColourAt(-1), K.Into) << K.Color;
    EXPECT_EQ(ColourAt(1), K.After) << K.Color;
    EXPECT_EQ(ColourAt(7), clRed) << K.Color;
  }
  // A wider pen on the same item.
  It = Old;
  It.LineWidth = 5;
  Chart->ReplaceItem(Middle, It);
  Chart->Paint();
  const TPoint P = Px(-1, 0), Q = Px(1, 0);
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), P.X, P.Y - 2), clRed) << "wide segment into the item";
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), Q.X, Q.Y - 2), clWhite) << "thin after it";
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

// The copy a chart takes when it stops sharing spans every chunk: items on both sides of
// a chunk border keep their fields in both charts.
TEST(ChartItemStorage, ACopyTakenOnLeavingAGroupSpansChunkBorders) {
  constexpr int Border = TChartItemStore::ChunkItems;
  TRChart A(nullptr), B(nullptr);
  A.SetAllocSize(1000000);
  A.SetDataColor(clBlue);
  for (int I = 0; I < Border + 100; ++I) {
    if (I == Border - 1) A.SetDataColor(clRed);
    A.DrawTo(I, -I);
  }
  B.SetUseDataOf(&A);
  B.SetUseDataOf(nullptr);
  TChartItem It;
  A.GetItem(Border, It);
  It.Color = clGreen;
  A.ReplaceItem(Border, It);
  A.DrawTo(1, 1);
  struct Case {
    TRChart* Chart;
    int Index;
    TColor Color;
    double X1;
  } Cases[] = {{&A, Border - 2, clBlue, Border - 2}, {&A, Border - 1, clRed, Border - 1}, {&A, Border, clGreen, Border},
               {&A, Border + 1, clRed, Border + 1},  {&A, Border + 100, clRed, 1},           {&B, Border - 2, clBlue, Border - 2},
               {&B, Border - 1, clRed, Border - 1},  {&B, Border, clRed, Border},           {&B, Border + 99, clRed, Border + 99}};
  for (const Case& K : Cases) {
    K.Chart->GetItem(K.Index, It);
    EXPECT_EQ(It.Color, K.Color) << (K.Chart == &A ? "A " : "B ") << K.Index;
    EXPECT_EQ(It.X1, K.X1) << (K.Chart == &A ? "A " : "B ") << K.Index;
    EXPECT_EQ(It.Kind, tkLineTo) << (K.Chart == &A ? "A " : "B ") << K.Index;
  }
  EXPECT_EQ(B.ItemCount(), Border + 100);
  EXPECT_EQ(A.ItemCount(), Border + 101);
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

// Charts joining and leaving sharing groups while each of them writes: a group shows one
// list, which only the owner's commands lengthen and any member may rewrite; a chart that
// leaves keeps the list as it was.
TEST(ChartItemStorage, SharingGroupsAgainstPlainLists) {
  using TList = std::shared_ptr<std::vector<TChartItem>>;
  constexpr int N = 4;
  for (unsigned Seed : {21u, 22u, 23u}) {
    std::mt19937 Rng(Seed);
    std::unique_ptr<TRChart> Charts[N];
    TList Lists[N];
    for (int K = 0; K < N; ++K) {
      Charts[K] = std::make_unique<TRChart>(nullptr);
      Charts[K]->SetAllocSize(3);
      Lists[K] = std::make_shared<std::vector<TChartItem>>();
    }
    auto IndexOf = [&Charts](const TCustomRChart* C) {
      for (int K = 0; K < N; ++K)
        if (Charts[K].get() == C) return K;
      return -1;
    };
    for (int Step = 0; Step < 3000; ++Step) {
      const int K = static_cast<int>(Rng() % N);
      TRChart& C = *Charts[K];
      const unsigned Op = Rng() % 20;
      if (Op < 8) {
        C.DrawTo(Step, K);
        if (C.UseDataOf() == nullptr) {
          TChartItem It;
          C.GetItem(C.ItemCount() - 1, It);
          ASSERT_EQ(It.X1, Step);
          Lists[K]->push_back(It);
        }
      } else if (Op < 15) {
        const int Count = static_cast<int>(Lists[K]->size());
        if (Count == 0) continue;
        const int Index = static_cast<int>(Rng() % static_cast<unsigned>(Count));
        const TChartItem It = Stored(ReplacementFor(Rng, *Lists[K], Index));
        C.ReplaceItem(Index, It);
        (*Lists[K])[static_cast<std::size_t>(Index)] = It;
      } else if (Op < 16) {
        C.ClearItems();
        if (C.UseDataOf() == nullptr) {
          Lists[K] = std::make_shared<std::vector<TChartItem>>();
          for (int S = 0; S < C.SharerCount(); ++S) Lists[IndexOf(C.Sharer(S))] = Lists[K];
        }
      } else {
        const TCustomRChart* Was = C.UseDataOf();
        const int Target = static_cast<int>(Rng() % (N + 1));
        C.SetUseDataOf(Target == N ? nullptr : Charts[Target].get());
        const TCustomRChart* Now = C.UseDataOf();
        if (Now != Was) Lists[K] = Now == nullptr ? std::make_shared<std::vector<TChartItem>>(*Lists[K]) : Lists[IndexOf(Now)];
      }
      for (int J = 0; J < N; ++J) {
        Model M;
        M.Items = *Lists[J];
        M.Capacity = Charts[J]->Capacity();
        ASSERT_TRUE(Matches(*Charts[J], M)) << "seed " << Seed << " step " << Step << " chart " << J;
      }
    }
  }
}

}  // namespace
}  // namespace zyl
