#include "chart/tests/ChartFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testing_support::ChartTest;
using testing_support::Headless;

TEST(ChartItems, GrowthKeepsTheReportedCapacityInStepsOfAllocSize) {
  TRChart C(nullptr);
  for (int I = 0; I < 1000; ++I) C.DrawTo(I, I);
  EXPECT_EQ(C.Capacity(), 1000);
  C.DrawTo(0, 0);
  EXPECT_EQ(C.ItemCount(), 1001);
  EXPECT_EQ(C.Capacity(), 2000);
  C.SetAllocSize(0);
  C.SetAllocSize(1000001);
  EXPECT_EQ(C.AllocSize(), 1000);
  C.SetAllocSize(7);
  for (int I = 0; I < 1000; ++I) C.MoveTo(1, 2);
  EXPECT_EQ(C.Capacity(), 2007) << "grows by 7 from 2000";
  TChartItem It;
  C.GetItem(1500, It);
  EXPECT_EQ(It.Kind, tkMoveTo);
  EXPECT_EQ(It.X1, 1);
  C.ClearItems();
  EXPECT_EQ(C.ItemCount(), 0);
  EXPECT_EQ(C.Capacity(), 0);
}

TEST(ChartItems, CommandsStoreTheDrawingStateAndTheirArguments) {
  TRChart C(nullptr);
  C.SetDataColor(clRed);
  C.SetActiveLayer(3);
  C.SetClassDefault(7);
  C.SetClassDefault(255);  // ignored
  C.SetItemTag(-5);
  C.SetLineWidth(2);
  C.SetPenStyle(psDash);
  C.PlaceMarker(1, 2, 24);
  C.TextAt(3, 4, 10, "  I1");
  C.TextAt(3, 4, 10, "abcdefghijklmnopqrst");
  C.DrawTo(5, 6);
  C.FramedRectangle(1, 2, 3, 4, fsEmbossed, clLime, clBlue);
  C.Bar3D(1, 2, 3, 4, 10, 30);
  C.Arrow(1, 2, 3, 4, 8, true);
  C.TextAtOffset(1, 2, -3, 4, 12, "x");
  C.BoxAt(1, 2, 5, 6, true);
  C.DrawToRel(10, -2);
  TChartItem It;
  C.GetItem(0, It);
  EXPECT_EQ(It.Kind, tkMarker);
  EXPECT_EQ(It.Color, clRed);
  EXPECT_EQ(It.FillColor, 0);
  EXPECT_EQ(It.Style, 24);
  EXPECT_EQ(It.Layer, 3);
  EXPECT_EQ(It.ClassNo, 7);
  EXPECT_EQ(It.Tag, -5);
  EXPECT_EQ(It.LineWidth, 2);
  EXPECT_EQ(It.PenStyle, psDash);
  C.GetItem(1, It);
  EXPECT_EQ(It.Text, "  I1");
  EXPECT_EQ(It.Size, 10);
  EXPECT_EQ(It.Style, taCenter);
  C.GetItem(2, It);
  EXPECT_EQ(It.Text, "abcdefghijklmno");
  C.GetItem(3, It);
  EXPECT_EQ(It.FillColor, clSilver);
  C.GetItem(4, It);
  EXPECT_EQ(It.FrameStyle, fsEmbossed);
  EXPECT_EQ(It.FrameColor1, clLime);
  EXPECT_EQ(It.FrameColor2, clBlue);
  C.GetItem(5, It);
  EXPECT_EQ(It.Depth, 10);
  EXPECT_EQ(It.Size, 30);
  C.GetItem(6, It);
  EXPECT_TRUE(It.Transparent);
  EXPECT_EQ(It.Size, 8);
  EXPECT_EQ(It.X2, 3);
  C.GetItem(7, It);
  EXPECT_EQ(It.X2, -3);
  EXPECT_EQ(It.Y2, 4);
  C.GetItem(8, It);
  EXPECT_EQ(It.Kind, tkBoxAt);
  EXPECT_TRUE(It.Transparent);
  C.GetItem(9, It);
  EXPECT_EQ(It.Kind, tkLineRelPix);
  EXPECT_EQ(It.X1, 10);
}

TEST(ChartItems, GetAndReplaceOutsideTheListTouchNothing) {
  TRChart C(nullptr);
  C.MoveTo(1, 1);
  TChartItem It;
  It.X1 = 42;
  It.Kind = 5;
  C.GetItem(-1, It);
  EXPECT_EQ(It.Kind, 0);
  EXPECT_EQ(It.X1, 42);
  C.GetItem(1, It);
  EXPECT_EQ(It.X1, 42);
  It.Kind = tkLineTo;
  It.Text = "replaced";
  It.FrameStyle = fsRaised;
  It.Transparent = true;
  C.ReplaceItem(1, It);
  C.ReplaceItem(-1, It);
  C.ReplaceItem(0, It);
  TChartItem Back;
  C.GetItem(0, Back);
  EXPECT_EQ(Back.Kind, tkLineTo);
  EXPECT_EQ(Back.X1, 42);
  EXPECT_EQ(Back.Text, "replaced");
  EXPECT_EQ(Back.FrameStyle, fsRaised);
  EXPECT_TRUE(Back.Transparent);
  EXPECT_EQ(C.ItemCount(), 1);
}

// Alike neighbours hold one record between them; replacing items inside, at the ends of
// and next to such runs must leave every other item as it was.
TEST(ChartItems, ReplacingItemsOfARunChangesOnlyThoseItems) {
  TRChart C(nullptr);
  C.SetAllocSize(4);
  std::vector<TChartItem> Model;
  for (int I = 0; I < 12; ++I) {
    C.DrawTo(I, -I);
    TChartItem It;
    C.GetItem(I, It);
    Model.push_back(It);
  }
  auto Changed = [&Model](int Index, int Tag) {
    TChartItem It = Model[static_cast<std::size_t>(Index)];
    It.Tag = Tag;
    It.X1 = 100 + Index;
    return It;
  };
  struct Step {
    int Index;
    TChartItem Item;
  } Steps[] = {
      {5, Changed(5, 1)},       // splits the run
      {4, Changed(4, 2)},       // the left part's last item, while the right part keeps the record
      {4, Changed(4, 3)},       // an item alone with its record
      {5, Model[5]},            // back to the run's record
      {4, Changed(4, 1)},       // equal to nothing next to it
      {11, Changed(11, 7)},     // the last item
      {0, Changed(0, 7)},       // the first item
      {1, Changed(1, 7)},       // joins its left neighbour's record
      {6, Model[0]},            // another item's fields in the middle
  };
  for (const Step& S : Steps) {
    C.ReplaceItem(S.Index, S.Item);
    Model[static_cast<std::size_t>(S.Index)] = S.Item;
    for (int I = 0; I < C.ItemCount(); ++I) {
      TChartItem It;
      C.GetItem(I, It);
      const TChartItem& M = Model[static_cast<std::size_t>(I)];
      EXPECT_TRUE(It.X1 == M.X1 && It.Y1 == M.Y1 && It.Tag == M.Tag && It.Kind == M.Kind && It.Color == M.Color)
          << "item " << I << " after replacing item " << S.Index;
    }
  }
  // Appending after a replaced last item starts from that item's fields, not the old ones.
  C.SetItemTag(7);
  C.DrawTo(12, -12);
  TChartItem It;
  C.GetItem(12, It);
  EXPECT_EQ(It.Tag, 7);
  C.GetItem(11, It);
  EXPECT_EQ(It.X1, 111);
}

// Texts longer than an item holds are cut between characters, never inside one.
TEST(ChartItems, LongTextsAreCutWithoutSplittingACharacter) {
  struct Case {
    const char* Text;
    const char* Stored;
  } Cases[] = {
      {"abcdefghijklmnopqrst", "abcdefghijklmno"},
      {"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00C4\u00D6", "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"},
      {"abcdefghijklm\u20AC", "abcdefghijklm"},         // a 3-byte character at bytes 14..16
      {"abcdefghijkl\u20ACx", "abcdefghijkl\u20AC"},     // it ends exactly at byte 15
      {"abcdefghijkl\U0001F600", "abcdefghijkl"},        // a 4-byte character at bytes 13..16
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"},
  };
  for (const Case& K : Cases) {
    TRChart C(nullptr);
    C.TextAt(0, 0, 10, K.Text);
    C.TextAtOffset(0, 0, 1, 1, 10, K.Text);
    TChartItem It;
    It.Text = K.Text;
    C.MoveTo(0, 0);
    C.ReplaceItem(2, It);
    for (int I = 0; I < 3; ++I) {
      TChartItem Back;
      C.GetItem(I, Back);
      EXPECT_EQ(Back.Text, K.Stored) << "item " << I << " from " << K.Text;
    }
  }
}

TEST_F(ChartTest, FindNearestItemMatchesKindAndClassAndKeepsTheEarlierOfATie) {
  double D = 0;
  EXPECT_EQ(Chart->FindNearestItem(10, 255, 0, 0, D), -1);
  Chart->PlaceMarker(0, 0, 1);          // 0
  Chart->SetClassDefault(99);
  Chart->PlaceMarker(5, 0, 1);          // 1, class 99
  Chart->MoveTo(1, 0);                  // 2
  Chart->DrawTo(5, 0);                  // 3, class 99, at the same pixel as 1
  struct Case {
    int Kind, Class;
    double X;
    int Expected;
  } Cases[] = {
      {1, 99, 0, 1}, {1, 255, 0, 0}, {10, 255, 1, 2}, {11, 255, 1, 0}, {11, 99, 0, 1}, {3, 255, 0, 3}, {0, 255, 0, -1},
      {2, 255, 0, -1},
  };
  for (const Case& K : Cases)
    EXPECT_EQ(Chart->FindNearestItem(K.Kind, K.Class, K.X, 0, D), K.Expected) << K.Kind << " " << K.Class;
  Chart->FindNearestItem(0, 255, 0, 0, D);
  EXPECT_EQ(D, std::sqrt(1.7e308));
  EXPECT_EQ(Chart->FindNearestItem(1, 255, 1, 0, D), 0);
  EXPECT_NEAR(D, 24, 1.0) << "pixels in the active layer";
}

class SharingTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto& C : Charts) C = std::make_unique<TRChart>(nullptr);
    Headless().ClearShown();
  }
  std::string LastMessage() { return Headless().Shown().empty() ? std::string() : Headless().Shown().back().Text; }
  std::unique_ptr<TRChart> Charts[7];
};

TEST_F(SharingTest, RefusalsShowTheirMessageAndChangeNothing) {
  TRChart& A = *Charts[0];
  A.SetUseDataOf(&A);
  EXPECT_EQ(LastMessage(), "RChart: Cannot share data with myself");
  EXPECT_EQ(Headless().Shown().back().Type, mtInformation);
  for (int I = 1; I <= 4; ++I) Charts[I]->SetUseDataOf(&A);
  EXPECT_EQ(A.SharerCount(), 4);
  Charts[5]->SetUseDataOf(Charts[2].get());  // collapsed to A, which is full
  EXPECT_EQ(LastMessage(), "RChart: Max. number of data shares exceeded");
  EXPECT_EQ(Charts[5]->UseDataOf(), nullptr);
  A.SetUseDataOf(Charts[6].get());
  EXPECT_EQ(LastMessage(), "RChart: Cannot use foreign data. Other RCharts are using my own data.");
  EXPECT_EQ(A.UseDataOf(), nullptr);
  Charts[3]->SetUseDataOf(nullptr);
  EXPECT_EQ(A.SharerCount(), 3);
  EXPECT_EQ(A.Sharer(2), Charts[4].get()) << "the gap is closed";
}

TEST_F(SharingTest, SharersShowTheOwnersItemsAndRepaint) {
  TRChart &A = *Charts[0], &B = *Charts[1], &C = *Charts[2];
  B.SetUseDataOf(&A);
  C.SetUseDataOf(&B);
  EXPECT_EQ(C.UseDataOf(), &A) << "chains collapse";
  B.SetSuppressPaint(false);
  for (int I = 0; I < 10; ++I) A.DrawTo(I, I);
  A.ShowItems();
  EXPECT_EQ(B.ItemCount(), 10);
  EXPECT_EQ(C.ItemCount(), 10);
  EXPECT_FALSE(B.ControlBitmap().Empty()) << "B repainted";
  // A sharer's commands are not counted, and clearing on a sharer does not empty the
  // owner's list: counts never exceed the storage.
  B.DrawTo(1, 1);
  EXPECT_EQ(B.ItemCount(), 10);
  B.ClearItems();
  EXPECT_EQ(B.ItemCount(), 10);
  EXPECT_EQ(A.ItemCount(), 10);
  A.ClearItems();
  EXPECT_EQ(B.ItemCount(), 0);
  EXPECT_EQ(B.Capacity(), 0);
  TChartItem It;
  B.GetItem(0, It);
  EXPECT_EQ(It.Kind, 0);
}

TEST_F(SharingTest, DestroyingAnyChartOfAGroupLeavesNoDanglingReference) {
  TRChart& A = *Charts[0];
  Charts[1]->SetUseDataOf(&A);
  Charts[2]->SetUseDataOf(&A);
  A.MoveTo(1, 2);
  Charts[1].reset();
  EXPECT_EQ(A.SharerCount(), 1);
  A.DrawTo(3, 4);
  EXPECT_EQ(Charts[2]->ItemCount(), 2);
  Charts[0].reset();
  EXPECT_EQ(Charts[2]->UseDataOf(), nullptr);
  EXPECT_EQ(Charts[2]->ItemCount(), 2) << "keeps showing the shared items";
  TChartItem It;
  Charts[2]->GetItem(1, It);
  EXPECT_EQ(It.X1, 3);
  Charts[2]->DrawTo(5, 6);
  EXPECT_EQ(Charts[2]->ItemCount(), 3);
}

// A chart that left a group keeps the items it shared; from then on it and its former
// owner each write their own items without overwriting the other's.
TEST_F(SharingTest, ChartsThatStopSharingNoLongerWriteIntoEachOther) {
  TRChart &A = *Charts[0], &B = *Charts[1], &C = *Charts[2];
  A.MoveTo(1, 1);
  A.MoveTo(2, 2);
  B.SetUseDataOf(&A);
  C.SetUseDataOf(&A);
  B.SetUseDataOf(nullptr);
  A.DrawTo(10, 10);
  B.DrawTo(20, 20);
  A.ReplaceItem(0, [] { TChartItem It; It.Kind = tkMoveTo; It.X1 = 11; return It; }());
  B.ReplaceItem(1, [] { TChartItem It; It.Kind = tkMoveTo; It.X1 = 22; return It; }());
  struct Case {
    TRChart* Chart;
    double X1[3];
  } Cases[] = {{&A, {11, 2, 10}}, {&B, {1, 22, 20}}, {&C, {11, 2, 10}}};
  for (const Case& K : Cases) {
    ASSERT_EQ(K.Chart->ItemCount(), 3);
    for (int I = 0; I < 3; ++I) {
      TChartItem It;
      K.Chart->GetItem(I, It);
      EXPECT_EQ(It.X1, K.X1[I]) << "chart " << (K.Chart == &A ? "A" : K.Chart == &B ? "B" : "C") << " item " << I;
    }
  }
  // The charts left behind by a destroyed owner each keep the items, and write apart too.
  Charts[0].reset();
  C.DrawTo(30, 30);
  TChartItem It;
  B.GetItem(2, It);
  EXPECT_EQ(It.X1, 20);
  C.GetItem(3, It);
  EXPECT_EQ(It.X1, 30);
}

// A chart that left a group keeps its items also when a chart still in the group, not its
// owner, is the first to write.
TEST_F(SharingTest, ASharerWritingFirstLeavesTheItemsOfAChartThatLeftAlone) {
  TRChart &A = *Charts[0], &B = *Charts[1], &C = *Charts[2];
  A.MoveTo(1, 1);
  A.MoveTo(2, 2);
  B.SetUseDataOf(&A);
  C.SetUseDataOf(&A);
  C.SetUseDataOf(nullptr);
  TChartItem It;
  It.Kind = tkMoveTo;
  It.X1 = 22;
  B.ReplaceItem(1, It);
  for (TRChart* Member : {&A, &B}) {
    Member->GetItem(1, It);
    EXPECT_EQ(It.X1, 22) << "the group sees the change";
  }
  C.GetItem(1, It);
  EXPECT_EQ(It.X1, 2) << "the chart that left does not";
}

TEST(ChartItems, StorageStaysWithinNinetySixBytesPerItem) {
  TRChart C(nullptr);
  C.SetAllocSize(1000000);
  for (int I = 0; I < 1000000; ++I) C.DrawTo(I, I);
  EXPECT_LE(static_cast<double>(C.ItemStorageBytes()) / C.Capacity(), 96.0);
}

TEST(ChartItems, VisibilityTablesIgnoreIndexesOutOfRange) {
  TRChart C(nullptr);
  C.SetClassVisible(300, false);
  C.SetLayerVisible(0, false);
  C.SetLayerVisible(17, false);
  EXPECT_FALSE(C.ClassVisible(300));
  EXPECT_TRUE(C.ClassVisible(255));
  C.SetLayerVisible(16, false);
  EXPECT_FALSE(C.LayerVisible(16));
  EXPECT_TRUE(C.LayerVisible(1));
  C.SetActiveLayer(17);
  EXPECT_EQ(C.ActiveLayer(), 1);
}

}  // namespace
}  // namespace zyl
