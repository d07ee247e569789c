// Point commands repeated under one drawing state add only coordinates to the store.
// Whatever happens between two of them (a setter, a replacement, a clear, a chart of the
// group writing, a copy) the next item must carry the state of the chart that appends it,
// and the items before it must stay as they were.

#include "chart/tests/ChartFixture.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace zyl {
namespace {

using testing_support::PointOf;
using testing_support::SameItem;

::testing::AssertionResult Holds(const TCustomRChart& C, const std::vector<TChartItem>& Items) {
  if (C.ItemCount() != static_cast<int>(Items.size()))
    return ::testing::AssertionFailure() << "count " << C.ItemCount() << " != " << Items.size();
  for (int I = 0; I < C.ItemCount(); ++I) {
    TChartItem It;
    C.GetItem(I, It);
    if (!SameItem(It, Items[static_cast<std::size_t>(I)]))
      return ::testing::AssertionFailure() << "item " << I << " (colour " << It.Color << ", tag " << It.Tag << ")";
  }
  return ::testing::AssertionSuccess();
}

// Appends with DrawTo and notes what it should have appended.
void Draw(TRChart& C, std::vector<TChartItem>& Items, double X, double Y) {
  Items.push_back(PointOf(C, tkLineTo, X, Y));
  C.DrawTo(X, Y);
}

TEST(ChartPointAppend, EveryDrawingStateSetterReachesTheNextPoint) {
  struct Case {
    const char* Name;
    std::function<void(TCustomRChart&)> Set;
  } Cases[] = {
      {"DataColor", [](TCustomRChart& C) { C.SetDataColor(clRed); }},
      {"FillColor", [](TCustomRChart& C) { C.SetFillColor(clGreen); }},
      {"PenStyle", [](TCustomRChart& C) { C.SetPenStyle(psDot); }},
      {"LineWidth", [](TCustomRChart& C) { C.SetLineWidth(3); }},
      {"ActiveLayer", [](TCustomRChart& C) { C.SetActiveLayer(4); }},
      {"ClassDefault", [](TCustomRChart& C) { C.SetClassDefault(9); }},
      {"ItemTag", [](TCustomRChart& C) { C.SetItemTag(42); }},
  };
  for (const Case& K : Cases) {
    TRChart C(nullptr);
    std::vector<TChartItem> Items;
    for (int I = 0; I < 5; ++I) Draw(C, Items, I, -I);
    K.Set(C);
    Draw(C, Items, 5, -5);
    Draw(C, Items, 6, -6);
    // A move in between has a kind of its own; the line after it goes back to line-to.
    Items.push_back(PointOf(C, tkMoveTo, 7, -7));
    C.MoveTo(7, -7);
    Items.push_back(PointOf(C, tkMoveTo, 8, -8));
    C.MoveTo(8, -8);
    Draw(C, Items, 9, -9);
    Draw(C, Items, 10, -10);
    TChartItem Unchanged = Items[4];
    Unchanged.X1 = 5;
    Unchanged.Y1 = -5;
    EXPECT_FALSE(SameItem(Unchanged, Items[5])) << K.Name << " changes the item";
    EXPECT_TRUE(Holds(C, Items)) << K.Name;
  }
}

// Between two runs of DrawTo on chart A (with chart B at hand) something else writes.
TEST(ChartPointAppend, WritesBetweenTwoPolylinesLeaveTheNextPointItsOwnState) {
  auto Replacement = [](const TCustomRChart& C, int Index, TColor Color, int Tag) {
    TChartItem It;
    C.GetItem(Index, It);
    It.Color = Color;
    It.Tag = Tag;
    It.X1 = 100 + Index;
    return It;
  };
  struct Case {
    const char* Name;
    // Acts on A and B; updates what A (and the list of B, when it has one of its own)
    // should hold.
    std::function<void(TRChart& A, TRChart& B, std::vector<TChartItem>& InA)> Between;
  } Cases[] = {
      {"the last item replaced by another pen",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         InA.back() = Replacement(A, A.ItemCount() - 1, clRed, 3);
         A.ReplaceItem(A.ItemCount() - 1, InA.back());
       }},
      {"the last item replaced by itself at other coordinates",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         InA.back() = Replacement(A, A.ItemCount() - 1, A.DataColor(), A.ItemTag());
         A.ReplaceItem(A.ItemCount() - 1, InA.back());
       }},
      {"an item inside the run replaced",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         for (int Index : {3, 2, 4}) {
           InA[static_cast<std::size_t>(Index)] = Replacement(A, Index, A.DataColor(), 5 + Index);
           A.ReplaceItem(Index, InA[static_cast<std::size_t>(Index)]);
         }
       }},
      {"an item inside the run replaced, then put back",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         const TChartItem Old = InA[3];
         A.ReplaceItem(3, Replacement(A, 3, clRed, 1));
         A.ReplaceItem(3, Old);
       }},
      {"the last item replaced by a move",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         TChartItem It = PointOf(A, tkMoveTo, -1, -1);
         A.ReplaceItem(A.ItemCount() - 1, It);
         InA.back() = It;
       }},
      {"cleared",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         A.ClearItems();
         InA.clear();
       }},
      {"a marker and a text like nothing before",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         A.PlaceMarker(1, 1, 2);
         A.TextAt(2, 2, 10, "t");
         for (int I = static_cast<int>(InA.size()); I < A.ItemCount(); ++I) {
           TChartItem It;
           A.GetItem(I, It);
           InA.push_back(It);
         }
       }},
      {"growth by one item at a time",
       [&](TRChart& A, TRChart&, std::vector<TChartItem>& InA) {
         A.SetAllocSize(1);
         for (int I = 0; I < 5; ++I) Draw(A, InA, 50 + I, 0);
       }},
      {"a sharer with another pen writes past the group's items",
       [&](TRChart& A, TRChart& B, std::vector<TChartItem>&) {
         B.SetUseDataOf(&A);
         B.SetDataColor(clRed);
         B.DrawTo(77, 77);
         B.DrawTo(78, 78);
       }},
      {"a chart that shared and left writes with another pen",
       [&](TRChart& A, TRChart& B, std::vector<TChartItem>&) {
         B.SetUseDataOf(&A);
         B.SetUseDataOf(nullptr);
         B.SetDataColor(clRed);
         B.DrawTo(77, 77);
       }},
      {"a chart that shared and left, A first to write",
       [&](TRChart& A, TRChart& B, std::vector<TChartItem>& InA) {
         B.SetUseDataOf(&A);
         B.SetUseDataOf(nullptr);
         Draw(A, InA, 60, 60);
         B.SetDataColor(clRed);
         B.DrawTo(77, 77);
       }},
  };
  for (const Case& K : Cases) {
    TRChart A(nullptr), B(nullptr);
    std::vector<TChartItem> InA;
    for (int I = 0; I < 6; ++I) Draw(A, InA, I, I);
    const std::vector<TChartItem> SharedBefore = InA;
    K.Between(A, B, InA);
    for (int I = 0; I < 4; ++I) Draw(A, InA, 20 + I, 20 + I);
    EXPECT_TRUE(Holds(A, InA)) << K.Name;
    if (B.UseDataOf() == &A) {
      EXPECT_TRUE(Holds(B, InA)) << K.Name << ": the sharer";
    } else if (B.ItemCount() > 0) {
      // B left the group with A's first six items and drew one of its own.
      std::vector<TChartItem> InB(SharedBefore.begin(), SharedBefore.begin() + (B.ItemCount() - 1));
      InB.push_back(PointOf(B, tkLineTo, 77, 77));
      EXPECT_TRUE(Holds(B, InB)) << K.Name << ": the chart that left";
    }
  }
}

// Charts of one group take turns appending, each under its own drawing state: a group
// takes what its owner appends, a sharer's points are written past the group's count.
TEST(ChartPointAppend, ChartsTakingTurnsEachAppendTheirOwnState) {
  auto A = std::make_unique<TRChart>(nullptr);
  TRChart B(nullptr), C(nullptr);
  B.SetUseDataOf(A.get());
  A->SetDataColor(clBlue);
  B.SetDataColor(clRed);
  std::vector<TChartItem> InA;
  for (int Round = 0; Round < 20; ++Round) {
    for (int I = 0; I < 3; ++I) Draw(*A, InA, Round, I);
    B.DrawTo(-Round, -1);
    // The same value again: another key for the same record.
    if (Round == 10) A->SetDataColor(clBlue);
  }
  EXPECT_TRUE(Holds(*A, InA));
  EXPECT_TRUE(Holds(B, InA));
  // The owner goes; B and C keep its items, and each goes on with its own pen.
  C.SetDataColor(clGreen);
  C.SetUseDataOf(&B);  // joins A through B
  A.reset();
  std::vector<TChartItem> InB = InA, InC = InA;
  Draw(B, InB, 1000, 0);
  Draw(C, InC, 2000, 0);
  Draw(B, InB, 1001, 0);
  Draw(C, InC, 2001, 0);
  EXPECT_TRUE(Holds(B, InB));
  EXPECT_TRUE(Holds(C, InC));
}

// The store on its own: appends under keys (each key standing for one record), plain
// appends, replacements anywhere and copies, against a plain list, with the run flags.
TEST(ChartPointAppend, StoreAppendsUnderKeysAgainstAPlainList) {
  auto Line = [](TColor Color, std::uint8_t Kind) {
    TChartItem It;
    It.Kind = Kind;
    It.Layer = 1;
    It.LineWidth = 1;
    It.Color = Color;
    if (Kind == tkLineTo) It.FillColor = clSilver;
    return It;
  };
  // Keys 1 and 4 stand for equal records, as a setter given the value it had does.
  const TChartItem Keyed[] = {Line(clBlue, tkLineTo), Line(clRed, tkLineTo), Line(clBlue, tkMoveTo),
                              Line(clBlue, tkLineTo)};
  auto DrawAlike = [](const TChartItem& A, const TChartItem& B) {
    return A.Kind == tkLineTo && B.Kind == tkLineTo && A.Color == B.Color && A.FillColor == B.FillColor &&
           A.PenStyle == B.PenStyle && A.LineWidth == B.LineWidth && A.Layer == B.Layer && A.ClassNo == B.ClassNo;
  };
  for (unsigned Seed : {31u, 32u, 33u}) {
    std::mt19937 Rng(Seed);
    auto S = std::make_shared<TChartItemStore>();
    S->Grow(40000);  // past the pages faulted in ahead at the start
    std::vector<TChartItem> Items;
    for (int Step = 0; Step < 40000; ++Step) {
      const int N = static_cast<int>(Items.size());
      const unsigned Op = Rng() % 1000;
      if (N < 40000 && Op < 900) {
        // Mostly long runs under one key.
        const int K = Step / 500 % 7 < 4 ? Step / 500 % 7 : static_cast<int>(Rng() % 4);
        TChartItem It = Keyed[K];
        It.X1 = Step;
        It.Y1 = N;
        const std::uint64_t Key = (static_cast<std::uint64_t>(K) + 1) << 8;
        if (!S->AppendLikeTail(N, It.X1, It.Y1, Key)) S->Append(N, It.X1, It.Y1, TChartItemStore::RestOf(It), Key);
        Items.push_back(It);
      } else if (N < 40000 && Op < 920) {
        TChartItem It = Keyed[Rng() % 4];
        It.X1 = Step;
        S->Put(N, It);
        Items.push_back(It);
      } else if (N > 0 && Op < 998) {
        int Index = static_cast<int>(Rng() % static_cast<unsigned>(N));
        if (Rng() % 3 == 0) Index = N - 1 - static_cast<int>(Rng() % 2);
        TChartItem It = Rng() % 2 ? Keyed[Rng() % 4] : Items[static_cast<std::size_t>(Index)];
        It.X1 = -Step;
        It.Tag = static_cast<int>(Rng() % 2);
        S->Put(std::max(Index, 0), It);
        Items[static_cast<std::size_t>(std::max(Index, 0))] = It;
      } else {
        S = S->Copy(N);
      }
      if (Step % 997 == 0 || Step == 39999) {
        const int Count = static_cast<int>(Items.size());
        for (int I = 0; I < Count; ++I) {
          TChartItem Got;
          S->Get(I, Got);
          ASSERT_TRUE(SameItem(Got, Items[static_cast<std::size_t>(I)])) << "seed " << Seed << " step " << Step << " item " << I;
          const bool Run = I > 0 && DrawAlike(Items[static_cast<std::size_t>(I - 1)], Items[static_cast<std::size_t>(I)]);
          ASSERT_EQ(S->RunEnd(I, I + 1) != I, Run) << "run flag of item " << I << " seed " << Seed << " step " << Step;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zyl
