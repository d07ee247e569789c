#include "platform/rtl/DateTime.h"
#include "scales/tests/ScaleFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace zyl {
namespace {

using namespace testing_support;

class ScaleDraw : public ScaleOnBitmap {
protected:
  void SetUp() override {
    ScaleOnBitmap::SetUp();
    Scale->SetTransparent(true);
    Scale->SetShowBaseLine(false);
  }
  // Rows of column X that carry ink, from Y0 going by Dir, until the first white pixel.
  int RunLength(int X, int Y0, int DY, int DX = 0) {
    int N = 0;
    while (Ink(X + N * DX, Y0 + N * DY)) ++N;
    return N;
  }
};

TEST_F(ScaleDraw, TickLengthsOfEveryType) {
  // 0..100 with three ticks: long ticks every 20, short ticks every 5.
  struct Case { TScaleType Type; int Long, Short; };
  for (Case C : {Case{sctXB, 7, 4}, Case{sctXT, 7, 4}, Case{sctYL, 6, 4}, Case{sctYR, 6, 4}}) {
    const bool Horizontal = C.Type == sctXB || C.Type == sctXT;
    Size(Horizontal ? 400 : 60, Horizontal ? 60 : 400);
    Scale->SetScaleType(C.Type);
    Scale->SetLabelType(ftNoFigs);
    Paint();
    const int P20 = Scale->ValueToPixel(20), P5 = Scale->ValueToPixel(5);
    switch (C.Type) {
      case sctXB:  // base row 39, ticks upwards
        EXPECT_EQ(RunLength(P20, 39, -1), C.Long);
        EXPECT_EQ(RunLength(P5, 39, -1), C.Short);
        break;
      case sctXT:  // base row 20, ticks downwards
        EXPECT_EQ(RunLength(P20, 20, 1), C.Long);
        EXPECT_EQ(RunLength(P5, 20, 1), C.Short);
        break;
      case sctYL:  // base column 20, ticks to the right
        EXPECT_EQ(RunLength(20, P20, 0, 1), C.Long);
        EXPECT_EQ(RunLength(20, P5, 0, 1), C.Short);
        break;
      case sctYR:  // base column 39, ticks to the left
        EXPECT_EQ(RunLength(39, P20, 0, -1), C.Long);
        EXPECT_EQ(RunLength(39, P5, 0, -1), C.Short);
        break;
    }
  }
}

TEST_F(ScaleDraw, MappingPutsTheRangeBetweenTheMargins) {
  Size(400, 60);
  EXPECT_EQ(Scale->ValueToPixel(0), 20);
  EXPECT_EQ(Scale->ValueToPixel(100), 379);
  Scale->SetScaleType(sctYL);
  Size(60, 400);
  EXPECT_EQ(Scale->ValueToPixel(100), 20);
  EXPECT_EQ(Scale->ValueToPixel(0), 379);
  Scale->SetRangeHigh(0);  // reversed: 1..0
  EXPECT_EQ(Scale->ValueToPixel(0), 20);
  EXPECT_EQ(Scale->ValueToPixel(1), 379);
}

TEST_F(ScaleDraw, HorizontalLabelsSitBeyondTheTicksAndInsideTheControl) {
  Size(400, 80);
  Scale->SetScaleType(sctXT);
  Scale->SetShortTicks(false);
  Scale->Font().SetHeight(30);
  Paint();
  // Base row 20; labels from row 27 down.
  TCanvas& C = Bitmap.Canvas();
  C.Font().Assign(&Scale->Font());
  const int TH = C.TextHeight("100");
  const auto [Lo, Hi] = InkColumns(27, 27 + TH);
  EXPECT_EQ(InkColumns(0, 20).first, -1);
  EXPECT_GE(Lo, 2);
  EXPECT_LE(Hi, 400 - 2);
  // The last label "100" at column 379 is pulled in so that it ends before column 398.
  const int HW = C.TextWidth("100") / 2;
  ASSERT_GE(379 + HW, 398);
  const auto [L100, H100] = InkColumns(27, 27 + TH, 340);
  EXPECT_GE(L100, 400 - 2 * HW - 2);
  // A middle label is centred on its tick.
  const int P40 = Scale->ValueToPixel(40);
  const auto [L40, H40] = InkColumns(27, 27 + TH, P40 - 20, P40 + 20);
  EXPECT_NEAR((L40 + H40) / 2.0, P40, 2.0);
}

TEST_F(ScaleDraw, LabelsOfTicksPointingUpGoAbove) {
  Size(400, 60);
  Scale->SetShortTicks(false);
  Paint();
  // sctXB: base row 39, long ticks up to row 33, labels end at row 31.
  TCanvas& C = Bitmap.Canvas();
  C.Font().Assign(&Scale->Font());
  const int TH = C.TextHeight("0");
  EXPECT_NE(InkColumns(32 - TH, 32).first, -1);
  EXPECT_EQ(InkColumns(40, 60).first, -1);
}

TEST_F(ScaleDraw, VerticalLabelsBesideTheTicks) {
  Scale->SetScaleType(sctYR);
  Size(100, 400);
  Scale->SetShortTicks(false);
  Paint();
  // Base column 79; labels end 8 pixels left of it.
  const auto [Lo, Hi] = InkColumns(0, 400, 0, 79 - 6);
  EXPECT_NE(Lo, -1);
  EXPECT_LE(Hi, 79 - 8);
}

TEST_F(ScaleDraw, TickListAndEventsOfShortAndLongTicks) {
  // 0..10 with three ticks: 21 short ticks every 0.5 and 6 long ticks every 2.
  for (auto [Type, Recorded] : {std::pair{sctXB, 21}, std::pair{sctYL, 27}}) {
    Scale->SetScaleType(Type);
    Size(Type == sctXB ? 400 : 60, Type == sctXB ? 60 : 400);
    Scale->SetRangeLow(0);
    Scale->SetRangeHigh(10);
    std::vector<double> Events;
    Scale->OnScaleTickDrawn = [&](TObject* Sender, TCanvas*& C, TScaleType T, double V, int X, int Y) {
      EXPECT_EQ(Sender, Scale.get());
      EXPECT_EQ(C, &Bitmap.Canvas());
      EXPECT_EQ(T, Type);
      if (Type == sctXB) {
        EXPECT_EQ(Y, 39);
        EXPECT_EQ(X, Scale->ValueToPixel(V));
      } else {
        EXPECT_EQ(X, 20);
        EXPECT_EQ(Y, Scale->ValueToPixel(V));
      }
      Events.push_back(V);
    };
    Paint();
    EXPECT_EQ(Events.size(), 27u);
    EXPECT_EQ(Scale->NumTicks(), Recorded);
    EXPECT_DOUBLE_EQ(Scale->TickPos(2), 0.5);
    EXPECT_EQ(Scale->TickPos(0), 0);
    EXPECT_EQ(Scale->TickPos(Recorded + 1), 0);
    Scale->OnScaleTickDrawn = nullptr;  // Events goes out of scope
  }
}

// A first long tick a hair before the range start is drawn, so the tick list must hold it
// too: a chart draws its grid from that list.
TEST_F(ScaleDraw, FirstLongTickBeforeTheRangeIsRecorded) {
  Size(400, 60);
  Scale->SetRangeLow(2.0005);
  Scale->SetRangeHigh(10);
  Paint();
  std::vector<double> Ticks;
  for (int I = 1; I <= Scale->NumTicks(); ++I) Ticks.push_back(Scale->TickPos(I));
  EXPECT_EQ(std::count(Ticks.begin(), Ticks.end(), 2.0), 1);
  // Positions the short pass reported are not recorded twice.
  EXPECT_EQ(std::count(Ticks.begin(), Ticks.end(), 4.0), 1);
}

TEST_F(ScaleDraw, AtMost250TicksAreRecordedButAllAreDrawn) {
  Size(400, 60);
  Scale->SetMinTicks(0);  // one tick per integer
  Scale->SetShortTicks(false);
  Scale->SetRangeLow(0);
  Scale->SetRangeHigh(299);
  int Events = 0;
  Scale->OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int, int) { ++Events; };
  Paint();
  EXPECT_EQ(Events, 300);
  EXPECT_EQ(Scale->NumTicks(), 250);
  EXPECT_EQ(Scale->TickPos(250), 249);
  EXPECT_EQ(Scale->TickPos(251), 0);
}

TEST_F(ScaleDraw, HorizontalDrawingClampsMinTicks) {
  Size(400, 60);
  Scale->SetMinTicks(10);
  Paint();
  EXPECT_EQ(Scale->MinTicks(), 10);
  Scale->SetMinTicks(0);
  Paint();
  EXPECT_EQ(Scale->MinTicks(), 0);
}

TEST_F(ScaleDraw, DateTimeBelowOneSecond) {
  const double T = EncodeDate(2024, 3, 10) + 0.5;
  Size(400, 60);
  Scale->SetScaleType(sctXT);
  Scale->SetLabelType(ftDateTime);
  Scale->SetRangeLow(T);
  Scale->SetRangeHigh(T + 2.0 / 86400);
  Paint();
  EXPECT_EQ(Scale->NumTicks(), 0);
  // The message is centred on the middle of the scale, below the line.
  TCanvas& C = Bitmap.Canvas();
  C.Font().Assign(&Scale->Font());
  const int W = C.TextWidth("DateTime range is below 1 second");
  const auto [Lo, Hi] = InkColumns(27, 60);
  const int Mid = Scale->ValueToPixel(T + 1.0 / 86400);
  EXPECT_GE(Lo, Mid - W / 2);
  EXPECT_LE(Hi, Mid + W / 2 + 1);
  EXPECT_NEAR((Lo + Hi) / 2.0, Mid, 3);
  EXPECT_EQ(InkColumns(0, 27).first, -1);

  // The same range on a vertical scale draws hundredths ticks.
  Scale->SetScaleType(sctYL);
  Size(100, 400);
  Paint();
  EXPECT_GT(Scale->NumTicks(), 4);
}

TEST_F(ScaleDraw, VerticalMessageIsAStackOfWords) {
  Scale->SetScaleType(sctYL);
  Size(100, 400);
  Scale->SetLabelType(ftDateTime);
  Scale->SetRangeLow(10);
  Scale->SetRangeHigh(5);  // reversed: invalid for dates
  Paint();
  TCanvas& C = Bitmap.Canvas();
  C.Font().Assign(&Scale->Font());
  const int TH = C.TextHeight("T");
  const int Mid = Scale->ValueToPixel(7.5);
  // Three lines: ink from about Mid - TH to Mid + 2 TH, starting at column 22.
  const auto [Lo, Hi] = InkColumns(Mid - TH, Mid + 2 * TH);
  EXPECT_GE(Lo, 22);
  EXPECT_LE(Lo, 24);
  EXPECT_EQ(InkColumns(0, Mid - TH).first, -1);
  EXPECT_EQ(InkColumns(Mid + 2 * TH, 400).first, -1);
}

TEST_F(ScaleDraw, CaptionByAnchorAndAlignment) {
  Size(400, 60);
  Scale->SetLabelType(ftNoFigs);
  Scale->SetShortTicks(false);
  Scale->SetMinTicks(0);
  Scale->SetRangeHigh(0.5);  // a single long tick at 0
  Scale->SetCaption("Wg");
  TCanvas& C = Bitmap.Canvas();
  C.Font().Assign(&Scale->Font());
  const int W = C.TextWidth("Wg");
  struct Case { TScaleUnitAnchor Anchor; TAlignment Align; int Left; };
  for (Case K : {Case{uaSclTopLft, taLeftJustify, 20 + 4}, Case{uaSclCenter, taCenter, 20 + 180 + 4 - W / 2},
                 Case{uaSclBotRgt, taRightJustify, 380 + 4 - W}}) {
    Scale->SetCaptionAnchor(K.Anchor);
    Scale->SetCaptionAlignment(K.Align);
    Paint();
    // Caption rows start at base row 39 + 4; the tick ends above.
    const auto [Lo, Hi] = InkColumns(43, 60);
    EXPECT_GE(Lo, K.Left) << K.Anchor;
    EXPECT_LE(Hi, K.Left + W) << K.Anchor;
    EXPECT_LE(Lo, K.Left + 2) << K.Anchor;
  }
}

}  // namespace
}  // namespace zyl
