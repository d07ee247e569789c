// Point commands interleaved with everything else a host does to a chart (setters, other
// commands, replacements, clears, growth steps, joining and leaving groups, destroying a
// member, painting) against plain lists of what each command must store: every field of
// every item, and pixels equal to those of a chart filled with the same items at once.

#include "chart/tests/ChartFixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace zyl {
namespace {

using testing_support::PointOf;
using testing_support::SameItem;

std::vector<TChartItem> ItemsOf(const TCustomRChart& C) {
  std::vector<TChartItem> V(static_cast<std::size_t>(C.ItemCount()));
  for (int I = 0; I < C.ItemCount(); ++I) C.GetItem(I, V[static_cast<std::size_t>(I)]);
  return V;
}

std::vector<std::uint32_t> Pixels(TRChart& C) {
  C.Paint();
  const TBitmap& B = C.PlotBitmap();
  std::vector<std::uint32_t> P;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) P.push_back(B.ScanLine(Y)[X]);
  return P;
}

void SetUpChart(TRChart& C) {
  C.SetBounds(0, 0, 120, 100);
  C.SetLayerRanges(1, false, false, 0, 0, 20, 20);
  C.SetLayerRanges(2, false, false, 0, 0, 20, 20);
  C.SetSuppressPaint(false);
}

// The host's actions are drawn at random. Each chart has its own expected list, and the lists are
// checked after every step. A failure message names the seed, the step, the chart and the action,
// so a run can be repeated.
TEST(ChartAppendSequences, RandomSequencesOnThreeChartsAgainstLists) {
  using TList = std::shared_ptr<std::vector<TChartItem>>;
  constexpr int N = 3;
  for (unsigned Seed = 1; Seed <= 4; ++Seed) {
    std::mt19937 Rng(Seed);
    auto Pick = [&Rng](int M) { return static_cast<int>(Rng() % static_cast<unsigned>(M)); };
    std::unique_ptr<TRChart> Charts[N];
    TList Lists[N];
    for (int K = 0; K < N; ++K) {
      Charts[K] = std::make_unique<TRChart>(nullptr);
      SetUpChart(*Charts[K]);
      Lists[K] = std::make_shared<std::vector<TChartItem>>();
    }
    // Maps a chart pointer back to its slot in Charts, or gives -1 when the pointer is none of the
    // three.
    auto IndexOf = [&Charts](const TCustomRChart* C) {
      for (int K = 0; K < N; ++K)
        if (Charts[K].get() == C) return K;
      return -1;
    };
    for (int Step = 0; Step < 4000; ++Step) {
      const int K = Pick(N);
      TRChart& C = *Charts[K];
      // Items are recorded only for a chart that uses no other chart's data. The lists expect a
      // point command on a sharing chart to store nothing.
      const bool Owner = C.UseDataOf() == nullptr;
      // Bands out of 100: below 45 a point, then setters up to 64, marker, text or line up to 69,
      // replace up to 84, clear up to 86, alloc up to 89, share up to 95, destroy up to 97, and
      // paint for 98 and 99.
      const int Op = Pick(100);
      std::string What;
      if (Op < 45) {
        // LineTo is listed twice, so it is picked two times in five.
        static const std::uint8_t Kinds[] = {tkLineTo, tkLineTo, tkMoveTo, tkLineRelPix, tkMoveRelPix};
        const std::uint8_t Kd = Kinds[Pick(5)];
        const double X = Pick(20), Y = Pick(20);
        // The expected item is built from the pen state before the command runs, because PointOf
        // reads the chart's current settings.
        const TChartItem It = PointOf(C, Kd, X, Y);
        What = "point " + std::to_string(Kd);
        if (Kd == tkLineTo) C.DrawTo(X, Y);
        else if (Kd == tkMoveTo) C.MoveTo(X, Y);
        else if (Kd == tkLineRelPix) C.DrawToRel(static_cast<int>(X), static_cast<int>(Y));
        else C.MoveToRel(static_cast<int>(X), static_cast<int>(Y));
        if (Owner) Lists[K]->push_back(It);
      } else if (Op < 65) {
        What = "setter";
        // Setters change no stored item. They only change what later commands pick up.
        switch (Pick(7)) {
          case 0: C.SetDataColor(Pick(2) ? clRed : clBlue); break;
          case 1: C.SetFillColor(Pick(2) ? clGreen : clSilver); break;
          case 2: C.SetPenStyle(Pick(2) ? psDot : psSolid); break;
          case 3: C.SetLineWidth(static_cast<std::uint8_t>(1 + Pick(2))); break;
          case 4: C.SetActiveLayer(1 + Pick(2)); break;
          case 5: C.SetClassDefault(static_cast<std::uint8_t>(Pick(2))); break;
          default: C.SetItemTag(Pick(2)); break;
        }
      } else if (Op < 70) {
        What = "marker/text/line";
        // The count is taken first, so the new item is read back at index Before. Only the growth
        // by one is checked here, and the item's own fields are copied into the list.
        const int Before = C.ItemCount();
        switch (Pick(3)) {
          case 0: C.PlaceMarker(Pick(20), Pick(20), 1); break;
          case 1: C.TextAt(Pick(20), Pick(20), 8, Pick(2) ? "x" : ""); break;
          default: C.Line(Pick(20), Pick(20), Pick(20), Pick(20)); break;
        }
        if (Owner) {
          ASSERT_EQ(C.ItemCount(), Before + 1);
          TChartItem It;
          C.GetItem(Before, It);
          Lists[K]->push_back(It);
        }
      } else if (Op < 85) {
        What = "replace";
        const int Count = static_cast<int>(Lists[K]->size());
        // With nothing stored there is no index to replace, so the step is skipped, including the
        // check at its end.
        if (Count == 0) continue;
        // Half the time the tail is replaced, otherwise a random index. For a sharing chart the
        // size is that of the owner's list.
        const int Index = Pick(2) ? Count - 1 : Pick(Count);
        TChartItem It = Pick(2) ? (*Lists[K])[static_cast<std::size_t>(Pick(Count))]
                                : PointOf(C, Pick(2) ? tkLineTo : tkMoveTo, Pick(20), Pick(20));
        if (Pick(3) == 0) It.Tag = Pick(3);
        // The replacement goes through C even when C only shares data. Its list is the owner's
        // vector, so every sharer's expectation changes with it.
        C.ReplaceItem(Index, It);
        (*Lists[K])[static_cast<std::size_t>(Index)] = It;
      } else if (Op < 87) {
        What = "clear";
        C.ClearItems();
        // Clearing through the owner gives it a fresh empty list, and every chart using its data
        // is pointed at that same list. A sharing chart's clear leaves all lists as they were.
        if (Owner) {
          Lists[K] = std::make_shared<std::vector<TChartItem>>();
          for (int S = 0; S < C.SharerCount(); ++S) Lists[IndexOf(C.Sharer(S))] = Lists[K];
        }
      } else if (Op < 90) {
        What = "alloc";
        // The growth step changes storage only, never the items.
        C.SetAllocSize(1 + Pick(3));
      } else if (Op < 96) {
        What = "share";
        const TCustomRChart* Was = C.UseDataOf();
        // A Target of N means leave. The result is read back instead of assumed, because a request
        // such as a chart sharing itself may not take effect.
        const int Target = Pick(N + 1);
        C.SetUseDataOf(Target == N ? nullptr : Charts[Target].get());
        const TCustomRChart* Now = C.UseDataOf();
        // A chart leaving a group keeps a copy of the items it showed. A chart joining one takes
        // the new owner's list.
        if (Now != Was) Lists[K] = Now == nullptr ? std::make_shared<std::vector<TChartItem>>(*Lists[K]) : Lists[IndexOf(Now)];
      } else if (Op < 98) {
        What = "destroy";
        std::vector<int> Sharers;
        // The sharers are collected before the owner is destroyed. Afterwards each keeps its own
        // copy of what it showed, and the replacement chart starts empty.
        for (int S = 0; S < C.SharerCount(); ++S) Sharers.push_back(IndexOf(C.Sharer(S)));
        Charts[K] = std::make_unique<TRChart>(nullptr);
        SetUpChart(*Charts[K]);
        for (int S : Sharers) Lists[S] = std::make_shared<std::vector<TChartItem>>(*Lists[S]);
        Lists[K] = std::make_shared<std::vector<TChartItem>>();
      } else {
        What = "paint";
        // Fresh gets the same items by creating one MoveTo slot per item and overwriting each with
        // ReplaceItem. Any difference in pixels, nearest-item search or extents therefore comes
        // from the way C was built.
        const std::vector<TChartItem> Items = ItemsOf(C);
        TRChart Fresh(nullptr);
        SetUpChart(Fresh);
        for (std::size_t I = 0; I < Items.size(); ++I) Fresh.MoveTo(0, 0);
        for (int I = 0; I < static_cast<int>(Items.size()); ++I) Fresh.ReplaceItem(I, Items[static_cast<std::size_t>(I)]);
        ASSERT_TRUE(Pixels(C) == Pixels(Fresh)) << "seed " << Seed << " step " << Step;
        // Searches and extents read the same list.
        for (int Kind : {int{tkLineTo}, int{tkMoveTo}, int{tkNotMoveTo}, int{tkEverything}}) {
          const double X = Pick(20), Y = Pick(20);
          double DC = 0, DF = 0;
          ASSERT_EQ(C.FindNearestItem(Kind, 255, X, Y, DC), Fresh.FindNearestItem(Kind, 255, X, Y, DF)) << "seed " << Seed;
          ASSERT_EQ(DC, DF);
        }
        // Extents of both layers must match exactly, not within a tolerance.
        for (int Layer : {1, 2}) {
          double C1[4], F1[4];
          C.DataExtent(Layer, C1[0], C1[1], C1[2], C1[3], 0.01, 5);
          Fresh.DataExtent(Layer, F1[0], F1[1], F1[2], F1[3], 0.01, 5);
          for (int E = 0; E < 4; ++E) ASSERT_EQ(C1[E], F1[E]) << "layer " << Layer << " seed " << Seed << " step " << Step;
        }
      }
      // After every step, each chart's items must equal its list in count and in every field.
      for (int J = 0; J < N; ++J) {
        const auto Got = ItemsOf(*Charts[J]);
        ASSERT_EQ(Got.size(), Lists[J]->size()) << "seed " << Seed << " step " << Step << " chart " << J << " " << What;
        for (std::size_t I = 0; I < Got.size(); ++I)
          ASSERT_TRUE(SameItem(Got[I], (*Lists[J])[I])) << "seed " << Seed << " step " << Step << " chart " << J << " item " << I << " " << What;
      }
    }
  }
}

// Appends under changing pens with the tail replaced in between, cleared now and then:
// the storage reaches a size and stays there.
TEST(ChartAppendSequences, AppendingAndReplacingTheTailDoesNotGrowTheStorage) {
  TRChart C(nullptr);
  // 2000 items are stored before the tail is first read, so ItemCount() - 1 is always valid. After
  // each clear, the two DrawTo calls refill the tail.
  for (int I = 0; I < 2000; ++I) C.DrawTo(I, I);
  std::size_t After = 0;
  for (int Round = 0; Round < 3; ++Round) {
    for (int Step = 0; Step < 200000; ++Step) {
      TChartItem It;
      // The tail is read, retagged and written back, then the colour changes before two appends.
      // Each step therefore mixes replacement with pen changes.
      C.GetItem(C.ItemCount() - 1, It);
      It.Tag = Step;
      C.ReplaceItem(C.ItemCount() - 1, It);
      C.SetDataColor(static_cast<TColor>(Step % 3));
      C.DrawTo(Step, 1);
      C.DrawTo(Step, 2);
      // Each step adds two items, so the chart is cleared about every 50000 steps. This keeps the
      // count below 100001.
      if (C.ItemCount() > 100000) C.ClearItems();
    }
    // The size after the first round is the reference. Rounds two and three must end at the same
    // size.
    if (Round == 0) After = C.ItemStorageBytes();
  }
  EXPECT_EQ(C.ItemStorageBytes(), After);
}


// Runs of points under one pen across the first chunk border and the steps of pages faulted
// in ahead, with the pen changed next to the border and a group joined and left on the way.
TEST(ChartAppendSequences, PointsAcrossChunkBordersKeepTheirPens) {
  TRChart A(nullptr), B(nullptr);
  std::vector<TChartItem> L;
  std::mt19937 Rng(3);
  // The run crosses the first chunk border and goes 300000 items past it.
  const int Total = TChartItemStore::ChunkItems + 300000;
  for (int I = 0; I < Total; ++I) {
    // Each rare event draws its own random number, so seed 3 fixes the whole sequence of pens,
    // joins, leaves and growth steps.
    if (Rng() % 50000 == 0) A.SetDataColor(static_cast<TColor>(Rng() % 3));
    // B joins and leaves A's group along the way. A owns the items, so every point A appends is
    // recorded.
    if (Rng() % 70000 == 0) B.SetUseDataOf(&A);
    if (Rng() % 70000 == 0) B.SetUseDataOf(nullptr);
    if (Rng() % 90000 == 0) A.SetAllocSize(1 + static_cast<int>(Rng() % 5000));
    // The colour is set one item before and one item after the chunk border, so a pen change lands
    // on each side of it.
    if (I == TChartItemStore::ChunkItems - 1 || I == TChartItemStore::ChunkItems + 1) A.SetDataColor(clRed);
    const std::uint8_t K = Rng() % 1000 == 0 ? tkMoveTo : tkLineTo;
    L.push_back(PointOf(A, K, I, -I));
    if (K == tkMoveTo)
      A.MoveTo(I, -I);
    else
      A.DrawTo(I, -I);
  }
  ASSERT_EQ(A.ItemCount(), Total);
  for (int I = 0; I < Total; ++I) {
    TChartItem It;
    A.GetItem(I, It);
    ASSERT_TRUE(SameItem(It, L[static_cast<std::size_t>(I)])) << I;
  }
  // The runs the renderer follows are those of the same items written one by one.
  TRChart Fresh(nullptr);
  // Fresh reserves Total items at once and has its slots overwritten one by one. Its storage is
  // therefore built differently from A's.
  Fresh.SetAllocSize(Total);
  for (int I = 0; I < Total; ++I) Fresh.MoveTo(0, 0);
  for (int I = 0; I < Total; ++I) Fresh.ReplaceItem(I, L[static_cast<std::size_t>(I)]);
  for (TRChart* C : {&A, &Fresh}) {
    C->SetBounds(0, 0, 300, 200);
    // X from 0 to Total and Y from -Total to 0 hold every point (I, -I) of both charts.
    C->SetLayerRanges(1, false, false, 0, -Total, Total, 0);
    C->SetSuppressPaint(false);
  }
  EXPECT_TRUE(Pixels(A) == Pixels(Fresh));
}

// Growth refused by the system (an address-space limit in a child process): commands throw
// std::bad_alloc, and the chart keeps a count within its capacity, readable items, and
// works again once cleared.
TEST(ChartAppendSequences, GrowthTheSystemRefusesLeavesAWorkingChart) {
  // Only the forked child lowers its limit. It reports through its exit code: 9 if the memory size
  // is unreadable, 3 if the count exceeds the capacity, 4 if an item is not a LineTo, 5 if nothing
  // threw, and 0 on success.
  pid_t P = fork();
  if (P == 0) {
    TRChart C(nullptr);
    for (int I = 0; I < 1000; ++I) C.DrawTo(I, I);
    rlimit L{};
    getrlimit(RLIMIT_AS, &L);
    FILE* F = fopen("/proc/self/statm", "r");
    unsigned long Pages = 0;
    if (fscanf(F, "%lu", &Pages) != 1) _exit(9);
    fclose(F);
    // The limit is the current size, read in pages and counted at 4096 bytes each, plus 60 MiB.
    L.rlim_cur = Pages * 4096 + (60u << 20);
    setrlimit(RLIMIT_AS, &L);
    // A growth step of a million items makes each request large, so the limit is reached within
    // the appends.
    C.SetAllocSize(1000000);
    int Thrown = 0;
    // Twenty rounds of a million appends each. A bad_alloc ends that round only, and the next
    // round tries again from the stored count.
    for (int K = 0; K < 20; ++K) {
      try {
        for (int I = 0; I < 1000000; ++I) C.DrawTo(I, -I);
      } catch (const std::bad_alloc&) {
        ++Thrown;
      }
    }
    const int N = C.ItemCount();
    // After refused growth, the item count must still lie within the capacity.
    if (N > C.Capacity()) _exit(3);
    for (int I = 0; I < N; ++I) {
      TChartItem It;
      C.GetItem(I, It);
      if (It.Kind != tkLineTo) _exit(4);
    }
    // A DrawTo that threw here would reach no handler and end the child abnormally. The parent's
    // WIFEXITED check would then fail.
    C.ClearItems();
    C.DrawTo(1, 1);
    // _exit leaves the child without running destructors or the test framework's exit handling in
    // the copied process.
    _exit(Thrown > 0 ? 0 : 5);
  }
  int St = 0;
  // The test passes only if the child exited normally with status 0.
  waitpid(P, &St, 0);
  EXPECT_TRUE(WIFEXITED(St)) << St;
  EXPECT_EQ(WEXITSTATUS(St), 0);
}

}  // namespace
}  // namespace zyl
