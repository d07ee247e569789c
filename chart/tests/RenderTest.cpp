/*
 * Pixel-exact tests of the chart renderer. Drawing calls such as Rectangle, DrawTo or PlaceMarker
 * only queue items, and nothing appears until Paint (Render here) or DrawData draws them into a
 * bitmap, which the tests then read pixel by pixel. PixelChart maps world units one to one onto
 * plot pixels, so every expected coordinate can be written down directly. The ChartTest fixture
 * supplies Px, Plot, Range and Printer for the tests of grids, captions, backgrounds, copies,
 * files and printing. The remaining tests compare reduced and full polyline drawing, and feed
 * every drawing call non-finite and huge values.
 */
#include "chart/tests/ChartFixture.h"

#include "platform/ui/TPrinter.h"

#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testing_support::ChartTest;

// Margins 0 and world = plot pixels: X 0..100 to columns 0..100, Y 0..40 to rows 0..40.
class PixelChart : public ::testing::Test {
protected:
  void SetUp() override {
    Chart = std::make_unique<TRChart>(nullptr);
    Chart->SetMarginLeft(0);
    Chart->SetMarginRight(0);
    Chart->SetMarginTop(0);
    Chart->SetMarginBottom(0);
    Chart->SetBounds(0, 0, 100, 40);
    // With zero margins on a 100 × 40 control, this call gives the identity mapping described
    // above, so a world point such as (20, 15) is plot pixel (20, 15).
    Chart->SetLayerRanges(1, false, false, 0, 40, 100, 0);
    Chart->SetChartFrameColor(clWhite);
    Chart->SetSuppressPaint(false);
  }
  void Render() { Chart->Paint(); }
  // Reads the plot bitmap rather than the control bitmap. Its coordinates are therefore plot
  // columns and rows, which here equal world coordinates.
  TColor At(int X, int Y) { return ChartTest::PixelOf(Chart->PlotBitmap(), X, Y); }
  // Collects every pixel that is not white. Masking with 0xFFFFFF compares only the RGB part of
  // each scanline value, so whatever is in the top byte never counts as ink.
  std::set<std::pair<int, int>> Ink(const TBitmap& B) {
    std::set<std::pair<int, int>> S;
    for (int Y = 0; Y < B.Height(); ++Y)
      for (int X = 0; X < B.Width(); ++X)
        if ((B.ScanLine(Y)[X] & 0xFFFFFF) != 0xFFFFFF) S.insert({X, Y});
    return S;
  }
  std::unique_ptr<TRChart> Chart;
};

// Rectangle outlines include both corner pixels. The interior takes the fill colour unless the
// trailing true argument makes the rectangle transparent. A rectangle whose two corners coincide
// inks exactly one pixel.
TEST_F(PixelChart, RectanglesIncludeBothCornersAndCollapseToOnePixel) {
  Chart->SetDataColor(clRed);
  Chart->SetFillColor(clBlue);
  Chart->Rectangle(10, 10, 20, 15);
  Chart->Rectangle(30, 30, 30, 30);
  Chart->Rectangle(40, 10, 50, 20, true);
  Render();
  EXPECT_EQ(At(10, 10), clRed);
  EXPECT_EQ(At(20, 15), clRed);
  EXPECT_EQ(At(21, 15), clWhite);
  EXPECT_EQ(At(15, 12), clBlue);
  // Only pixel (30, 30) is tested for ink here; the next two checks prove that its right and lower
  // neighbours stay white.
  EXPECT_EQ(Ink(Chart->PlotBitmap()).count({30, 30}), 1u);
  EXPECT_EQ(At(31, 30), clWhite);
  EXPECT_EQ(At(30, 31), clWhite);
  EXPECT_EQ(At(45, 15), clWhite) << "transparent: outline only";
  EXPECT_EQ(At(50, 20), clRed);
}

// Trace: the line (0,0)→(1,1) leaves the pen at (1,1). MoveToRel(5,0) moves it to (6,1), so (5,1)
// stays white. DrawToRel(10,0) inks (6,1) through (16,1), end included, and DrawTo(16,10) starts
// at (16,1).
TEST_F(PixelChart, RelativeMovesStartFromThePenAndRelativeLinesIncludeTheirEnd) {
  Chart->SetDataColor(clRed);
  Chart->MoveTo(0, 0);
  Chart->DrawTo(1, 1);
  Chart->MoveToRel(5, 0);
  Chart->DrawToRel(10, 0);
  Chart->DrawTo(16, 10);
  Render();
  EXPECT_EQ(At(5, 1), clWhite);
  EXPECT_EQ(At(6, 1), clRed);
  EXPECT_EQ(At(16, 1), clRed) << "the extra pixel of a relative line";
  EXPECT_EQ(At(16, 5), clRed) << "the next line starts at the end of the relative one";
  EXPECT_EQ(At(17, 1), clWhite);
}

// Arrow draws from (0,20) to the head at (10,20) with head size 8. The default closed head is
// filled with the fill colour, and the extra true argument draws it open.
TEST_F(PixelChart, ArrowHeadsAndBarFaces) {
  Chart->SetDataColor(clRed);
  Chart->SetFillColor(clRed);
  Chart->Arrow(0, 20, 10, 20, 8);
  Render();
  EXPECT_EQ(At(2, 17), clRed);
  EXPECT_EQ(At(2, 23), clRed);
  EXPECT_EQ(At(3, 19), clRed) << "closed head is filled";
  // Clears the queued items so that the next render shows only the new arrow.
  Chart->ClearItems();
  Chart->Arrow(0, 20, 10, 20, 8, true);
  Render();
  EXPECT_EQ(At(4, 18), clRed);
  EXPECT_EQ(At(2, 17), clWhite) << "a line leaves out its end pixel";
  EXPECT_EQ(At(3, 19), clWhite) << "open head";
  Chart->ClearItems();
  Chart->SetFillColor(clBlue);
  // Each Bar3D call has depth 10, one at angle 30 and one at angle 120. The angle decides on which
  // side the side and top faces are drawn.
  Chart->Bar3D(20, 20, 30, 35, 10, 30);
  Chart->Bar3D(60, 20, 70, 35, 10, 120);
  Render();
  // The front's top-right corner (30, 20) plus the shift (9, -5) lands at (39, 15), and one column
  // further right stays white.
  EXPECT_EQ(At(39, 15), clRed) << "top-right corner of the faces shifted by (9, -5)";
  EXPECT_EQ(At(40, 15), clWhite);
  EXPECT_EQ(At(56, 20), clBlue) << "angle 120: the side face is on the left";
  EXPECT_EQ(At(71, 25), clWhite);
}

// BoxAt(60, 20, 3, 2) spans 57..63 by 18..22, that is, the centre plus or minus each size, so the
// outline holds (57,18) and (63,22) while (64,22) is outside. Ellipse(40, 20, 5, 5) has its top
// outline at (40,15) and is filled at its centre.
TEST_F(PixelChart, FramesEllipsesBoxesTextsAndMarkers) {
  Chart->SetFillColor(clBlue);
  Chart->FramedRectangle(10, 10, 20, 20, fsLowered, clRed, clLime);
  Chart->SetDataColor(clRed);
  Chart->Ellipse(40, 20, 5, 5);
  Chart->BoxAt(60, 20, 3, 2);
  Chart->PlaceMarker(90, 5, 7);
  Chart->TextAt(80, 20, 10, "Hi");
  Render();
  EXPECT_EQ(At(10, 15), clRed) << "left edge of a lowered frame";
  EXPECT_EQ(At(20, 15), clLime) << "right edge";
  EXPECT_EQ(At(15, 15), clBlue);
  EXPECT_EQ(At(40, 20), clBlue);
  EXPECT_EQ(At(40, 15), clRed);
  EXPECT_EQ(At(57, 18), clRed);
  EXPECT_EQ(At(63, 22), clRed);
  EXPECT_EQ(At(64, 22), clWhite);
  // Glyph shapes depend on the font, so the text check only requires more than ten non-white
  // pixels in a 20 × 16 window to the left of the point passed to TextAt.
  int TextInk = 0;
  for (int X = 70; X < 90; ++X)
    for (int Y = 12; Y < 28; ++Y) TextInk += At(X, Y) != clWhite;
  EXPECT_GT(TextInk, 10);
  EXPECT_EQ(At(90, 5), clRed);
}

TEST_F(PixelChart, MonochromeDrawsBlackWithSilverFills) {
  Chart->SetDataColor(clRed);
  Chart->SetFillColor(clRed);
  Chart->Rectangle(10, 10, 20, 20);
  // Sized 101 × 41 so that the last column 100 and the last row 40 of the plot also fit.
  TBitmap B(101, 41);
  // Draws the queued items directly onto an outside canvas without painting. With the flags used
  // here, a red outline comes out black and a red fill comes out silver.
  Chart->DrawData(B.Canvas(), 0, 0, true, true);
  EXPECT_EQ(ChartTest::PixelOf(B, 10, 10), clBlack);
  EXPECT_EQ(ChartTest::PixelOf(B, 15, 15), clSilver);
}

// Polyline 0,0 → 50,30 → 90,10 with a class-3 marker queued between the two segments. First the
// marker's class is hidden, and its ink becomes the reference.
TEST_F(PixelChart, HiddenItemsDoNotBreakAPolyline) {
  Chart->SetDataColor(clRed);
  Chart->MoveTo(0, 0);
  Chart->DrawTo(50, 30);
  Chart->SetClassDefault(3);
  Chart->PlaceMarker(20, 20, 7);
  Chart->SetClassDefault(0);
  Chart->DrawTo(90, 10);
  Chart->SetClassVisible(3, false);
  Render();
  const auto With = Ink(Chart->PlotBitmap());
  TChartItem It;
  // Item 2 is rewritten as kind 0 and class 3 is shown again. The second render must match the
  // hidden-class render exactly, with the two lines still meeting at (50,30).
  Chart->GetItem(2, It);
  It.Kind = 0;  // kind 0 draws nothing and keeps the polyline as well
  Chart->ReplaceItem(2, It);
  Chart->SetClassVisible(3, true);
  Render();
  EXPECT_EQ(Ink(Chart->PlotBitmap()), With);
  EXPECT_EQ(At(50, 30), clRed) << "the joint of the two lines";
}

// 1000 DrawTo calls without a MoveTo start from (0,0), so Pts holds 1001 points. The chart must
// split them into 6 polylines whose joints give the same dashes as the reference.
TEST_F(PixelChart, AThousandLinePointsMakeSixPolylinesJoinedExactly) {
  Chart->SetPenStyle(psDash);
  std::vector<TPoint> Pts{{0, 0}};
  for (int I = 0; I < 1000; ++I) {
    const TPoint P{I % 100, (I * 7) % 40};
    Chart->DrawTo(P.X, P.Y);
    Pts.push_back(P);
  }
  Render();
  EXPECT_EQ(Chart->PolylinesDrawn(), 6);
  TBitmap Ref(101, 41);
  TCanvas& C = Ref.Canvas();
  C.Pen().SetStyle(psDash);
  C.Brush().SetColor(clSilver);
  // The reference chunks start every 199 points and take up to 200, so neighbouring chunks share
  // one point. The starts are 0, 199, 398, 597, 796 and 995, and the last chunk has min(200, 1001
  // − 995) = 6 points. That makes 6 chunks, matching PolylinesDrawn.
  for (std::size_t From = 0; From + 1 < Pts.size(); From += 199)
    C.Polyline(std::span(Pts).subspan(From, std::min<std::size_t>(200, Pts.size() - From)));
  auto Got = Ink(Chart->PlotBitmap());
  auto Want = Ink(Ref);
  // The plot frame (here white) is drawn over the edges.
  for (int X = 0; X <= 100; ++X) Got.erase({X, 0}), Want.erase({X, 0}), Got.erase({X, 40}), Want.erase({X, 40});
  for (int Y = 0; Y <= 40; ++Y) Got.erase({0, Y}), Want.erase({0, Y}), Got.erase({100, Y}), Want.erase({100, Y});
  EXPECT_EQ(Got, Want);
}

// Each picture is drawn with the column reduction and with every segment; the bitmaps
// must match pixel for pixel.
TEST(ChartReduction, ReducedPolylinesDrawTheSamePixelsAsEverySegment) {
  // A fixed seed makes every run draw the same pictures. The noise does not need to repeat anyway,
  // because both drawings of one picture use the same queued items.
  std::mt19937 Rng(7);
  std::uniform_real_distribution<double> U(0, 1);
  struct Picture {
    const char* Name;
    int N;
    std::function<std::pair<double, double>(int, int)> Point;
  } Pictures[] = {
      {"dense chirp", 200000,
       [&](int I, int N) {
         // X runs from 0 to 1 over the N points. The sine's frequency rises with X, and a random
         // offset of up to ±0.1 is added to it, so many points share each pixel column.
         const double X = static_cast<double>(I) / (N - 1);
         return std::pair(X, std::sin(2 * 3.14159265358979 * (X + 19.5 * X * X)) + 0.2 * (U(Rng) - 0.5));
       }},
      {"long chirp, reduced in two halves", 600000,
       [&](int I, int N) {
         const double X = static_cast<double>(I) / (N - 1);
         return std::pair(X, std::sin(2 * 3.14159265358979 * (X + 19.5 * X * X)) + 0.2 * (U(Rng) - 0.5));
       }},
      {"random walk", 5000, [&](int, int) { return std::pair(U(Rng), 2.5 * U(Rng) - 1.25); }},
      {"one column", 3000, [&](int I, int) { return std::pair(0.5, I % 2 ? 1.0 : -1.0 + I * 1e-4); }},
      {"stairs back and forth", 4000,
       [&](int I, int) { return std::pair(((I / 7) % 50) / 50.0, ((I * 13) % 17) / 8.0 - 1); }},
      {"far away and bad values", 2000,
       [&](int I, int) {
         const double Bad[] = {1e300, -1e300, std::nan(""), INFINITY, -INFINITY};
         // Every tenth point has a huge or non-finite X. The others get X in −1..2, partly outside
         // the layer. Bad[I % 5] * 0 is 0 for the two finite entries but NaN for NaN and the
         // infinities, so Y is NaN whenever I % 5 is 2, 3 or 4.
         return I % 10 == 0 ? std::pair(Bad[(I / 10) % 5], U(Rng)) : std::pair(U(Rng) * 3 - 1, Bad[I % 5] * 0 + U(Rng));
       }},
  };
  for (const Picture& P : Pictures) {
    TRChart C(nullptr);
    C.SetBounds(0, 0, 300, 200);
    C.SetLayerRanges(1, false, false, 0, -1.25, 1, 1.25);
    C.SetDataColor(clBlue);
    for (int I = 0; I < P.N; ++I) {
      const auto [X, Y] = P.Point(I, P.N);
      C.DrawTo(X, Y);
    }
    // Each bitmap is one pixel larger than the plot in each direction, so the inclusive far edges
    // are compared as well.
    TBitmap Fast(C.PlotWidth() + 1, C.PlotHeight() + 1), Slow(C.PlotWidth() + 1, C.PlotHeight() + 1);
    // The first drawing uses the reduction, which is on until SetReducedPolylines(false) turns it
    // off for the second drawing of the same items.
    C.DrawData(Fast.Canvas(), 0, 0, false, true);
    C.SetReducedPolylines(false);
    C.DrawData(Slow.Canvas(), 0, 0, false, true);
    int Diff = 0;
    for (int Y = 0; Y < Fast.Height(); ++Y)
      for (int X = 0; X < Fast.Width(); ++X) Diff += (Fast.ScanLine(Y)[X] & 0xFFFFFF) != (Slow.ScanLine(Y)[X] & 0xFFFFFF);
    EXPECT_EQ(Diff, 0) << P.Name;
  }
}

TEST_F(ChartTest, GridLinesStopBeforeTheUpperEndAndFollowLogarithmicSteps) {
  Chart->SetGridColor(clRed);
  Chart->SetGridStyle(gsVertLines);
  Chart->SetGridDx(5);
  Chart->Paint();
  // Samples row 100 of the plot bitmap and adds MarginLeft, so the red columns are in control
  // coordinates, as Px returns them.
  auto RedColumns = [&] {
    std::vector<int> Cols;
    for (int X = 0; X < Chart->PlotBitmap().Width(); ++X)
      if (Plot(X, 100) == clRed) Cols.push_back(X + Chart->MarginLeft());
    return Cols;
  };
  // The line at -10 lies under the plot frame.
  EXPECT_EQ(RedColumns(), (std::vector<int>{Px(-5, 0).X, Px(0, 0).X, Px(5, 0).X}));
  // X now spans 1..1000 on a logarithmic scale. Negative grid steps choose logarithmic step sets:
  // −1 decades, −2 the 1-2-5 sequence without 1, and −3 every integer multiple within each decade.
  Range(1, 1, 1000, -10, 10);
  Chart->ScalePropsX(1).SetLogarithmic(true);
  struct Case {
    double Step;
    std::vector<double> Values;
  } Cases[] = {
      {-1, {1, 10, 100}},
      {-2, {2, 5, 10, 20, 50, 100, 200, 500}},
      {-3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900}},
  };
  for (const Case& K : Cases) {
    Chart->SetGridDx(K.Step);
    std::vector<int> Want;
    for (double V : K.Values)
      if (Px(V, 0).X > Chart->MarginLeft()) Want.push_back(Px(V, 0).X);
    EXPECT_EQ(RedColumns(), Want) << K.Step;
  }
  Chart->SetGridDx(-4);
  // −4 is rejected, so GridDx keeps −3 from the last case.
  EXPECT_EQ(Chart->GridDx(), -3) << "steps below -3 are ignored";
}

TEST_F(ChartTest, CaptionAnchorsPlaceTheCaptionReference) {
  Chart->SetCaption("W");
  Chart->SetCaptionAlignment(taLeftJustify);
  Chart->SetCaptionPosY(0);
  // Copies the control bitmap while the caption is empty and restores the caption before scanning.
  // The differing pixels are therefore exactly the caption's, and their smallest column and row
  // give the top-left of its ink.
  auto InkTopLeft = [&] {
    const TBitmap& B = Chart->ControlBitmap();
    TBitmap Without;
    const std::string Cap = Chart->Caption();
    Chart->SetCaption("");
    Without.Assign(&B);
    Chart->SetCaption(Cap);
    // 1 << 30 serves as "nothing found yet", larger than any column or row.
    int Left = 1 << 30, Top = 1 << 30;
    for (int Y = 0; Y < B.Height(); ++Y)
      for (int X = 0; X < B.Width(); ++X)
        if (B.ScanLine(Y)[X] != Without.ScanLine(Y)[X]) Left = std::min(Left, X), Top = std::min(Top, Y);
    return TPoint{Left, Top};
  };
  // The shadow width of 5 is part of the reference values below, such as 437 − 40 − 5 and 559 − 20
  // − 5.
  Chart->SetShadowWidth(5);
  const int PW = Chart->PlotWidth(), PH = Chart->PlotHeight();
  // Positions that keep the caption off the plot area, which is drawn over it.
  struct Case {
    TCaptionAnchorHoriz H;
    TCaptionAnchorVert V;
    int PosX, PosY, RefX, RefY;
  } Cases[] = {
      {cahControlLeft, cavControlTop, 10, 0, 0, 0},
      {cahChartLeft, cavChartTop, 0, -16, 50, 20},
      {cahControlLeft, cavChartCenter, 10, 0, 0, 20 + PH / 2},
      {cahChartCenter, cavChartBottom, 0, 2, 50 + PW / 2, 437 - 40 - 5},
      {cahChartRight, cavControlBottom, 0, -14, 559 - 20 - 5, 437},
      {cahControlRight, cavControlTop, -20, 0, 559, 0},
  };
  TPoint Base;
  for (const Case& K : Cases) {
    Chart->SetCaptionPosX(K.PosX);
    Chart->SetCaptionPosY(K.PosY);
    Chart->SetCaptionAnchorHoriz(K.H);
    Chart->SetCaptionAnchorVert(K.V);
    const TPoint P = InkTopLeft();
    // The first case puts the caption 10 pixels right of the control's top-left, so Base is the
    // ink offset of the glyph itself. Subtracting it from later cases leaves only the anchor
    // reference plus PosX and PosY.
    if (&K == &Cases[0]) Base = {P.X - 10, P.Y};
    EXPECT_EQ(P.X - Base.X, K.RefX + K.PosX) << K.H;
    EXPECT_EQ(P.Y - Base.Y, K.RefY + K.PosY) << K.V;
  }
}

TEST_F(ChartTest, BackgroundAreaAndAMissingImage) {
  Chart->BackGroundImg().SetAreaMode(bamVStripe);
  Chart->BackGroundImg().SetAreaColor(clYellow);
  // Subtracting 50, the left margin, turns a control column from Px into a plot bitmap column. The
  // vertical stripe covers X = 0 but not ±1.5.
  EXPECT_EQ(Plot(Px(0, 0).X - 50, 100), clYellow);
  EXPECT_EQ(Plot(Px(-1.5, 0).X - 50, 100), clWhite);
  EXPECT_EQ(Plot(Px(1.5, 0).X - 50, 100), clWhite);
  Chart->BackGroundImg().SetName("/no/such/dir/picture.bmp");
  // A file that cannot be found clears the name. After that the stripe at X = 0 reads white as
  // well.
  EXPECT_EQ(Chart->BackGroundImg().Name(), "") << "not found: the name is cleared";
  EXPECT_EQ(Plot(Px(0, 0).X - 50, 100), clWhite);
  EXPECT_EQ(Chart->PlotBitmap().Width(), 490);
}

TEST_F(ChartTest, CrossHairsAndLabelsAreDrawn) {
  Chart->CrossHair(1).SetMode(chBoth);
  Chart->CrossHair(1).SetColor(clRed);
  TTextLabel& L = *Chart->TextLabel(1);
  L.SetCaption("A\nBB");
  L.SetPosX(-5);
  L.SetPosY(5);
  L.SetMode(tlBox);
  L.SetVisible(true);
  const TPoint C = Px(0, 0);
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), C.X, 100), clRed);
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), 100, C.Y), clRed);
  const TPoint P = Px(-5, 5);
  int Rows = 0;
  // Searches 40 rows above the label point and 30 columns around it, counting rows that contain
  // black. Two lines of text inside a box cover more than 15 such rows.
  for (int Y = P.Y - 40; Y < P.Y; ++Y) {
    bool Ink = false;
    for (int X = P.X - 15; X < P.X + 15; ++X) Ink |= PixelOf(Chart->ControlBitmap(), X, Y) == clBlack;
    Rows += Ink;
  }
  EXPECT_GT(Rows, 15) << "two lines of text in a box";
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

using testing_support::ChartTest;

TEST_F(ChartTest, CopiesDrawnAtAnOffsetMatchTheScreenAndPrintToPdf) {
  Chart->SetGridStyle(gsLines);
  Chart->SetDataColor(clRed);
  Chart->MoveTo(-20, -3);
  for (int I = -9; I <= 9; ++I) Chart->DrawTo(I, (I * I) % 7 - 3);
  Chart->PlaceMarker(2, 2, 16);
  Chart->CrossHair(1).SetMode(chHoriz);
  Chart->Paint();
  TBitmap Copy;
  // The copy must be the control bitmap pixel for pixel (RGB only) at the control's full width of
  // 559.
  Chart->CopyToBitmap(Copy);
  ASSERT_EQ(Copy.Width(), 559);
  int Diff = 0;
  for (int Y = 0; Y < Copy.Height(); ++Y)
    for (int X = 0; X < Copy.Width(); ++X)
      Diff += (Copy.ScanLine(Y)[X] & 0xFFFFFF) != (Chart->ControlBitmap().ScanLine(Y)[X] & 0xFFFFFF);
  EXPECT_EQ(Diff, 0);

  const std::string Dir = ::testing::TempDir();
  for (const char* Ext : {".png", ".bmp", ".jpg"}) {
    const std::string File = Dir + "chart" + Ext;
    Chart->SaveAs(File);
    std::ifstream F(File, std::ios::binary);
    EXPECT_TRUE(F.good()) << Ext;
  }
  // Only the three extensions above are written; .gif throws EZYLRChartError.
  EXPECT_THROW(Chart->SaveAs(Dir + "chart.gif"), EZYLRChartError);

  Printer().SetTitle("Chart (test)");
  Printer().BeginDoc();
  // The destination is offset by 100 and doubled in size. The screen point (50, 200), the plot
  // frame's left edge at its lower part, therefore lands at (200, 500) on the page.
  Chart->PrintOn(Printer().Canvas(), {100, 100, 100 + 2 * 559, 100 + 2 * 437});
  Printer().EndDoc();
  EXPECT_NE(PixelOf(Printer().Pages(0), 100 + 2 * 50, 100 + 2 * 200), clWhite) << "the plot frame";
  const std::string Pdf = Dir + "chart.pdf";
  Printer().SaveAsPDF(Pdf);
  std::ifstream F(Pdf, std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text.rfind("%PDF-1.4", 0), 0u);
  // The title's parentheses must appear escaped with backslashes, as PDF literal strings require.
  EXPECT_NE(Text.find("/Title (Chart \\(test\\))"), std::string::npos);
  // Every cross-reference entry points at its object.
  const std::size_t XRef = std::stoul(Text.substr(Text.rfind("startxref") + 10));
  ASSERT_EQ(Text.compare(XRef, 4, "xref"), 0);
  for (int Obj = 1; Obj <= 6; ++Obj) {
    // Skips "xref" and its line break (5 characters), then a 4-character subsection line, then 20
    // bytes per entry, with object 0 first. The first 10 digits of each entry are the object's
    // byte offset.
    const std::size_t Offset = std::stoul(Text.substr(XRef + 5 + 4 + 20 * Obj, 10));
    // The offset must point at "N 0 obj", whose length is the digits of N plus the 6 characters of
    // " 0 obj".
    EXPECT_EQ(Text.compare(Offset, std::to_string(Obj).size() + 6, std::to_string(Obj) + " 0 obj"), 0) << Obj;
  }
}

// Printing lays the chart out at the size of the target: stretched twice over on a
// 300 dpi page, the caption is as tall as its point size at 300 dpi, not twice its height
// on screen, and the plot frame lands where the stretched layout puts it.
TEST_F(ChartTest, PrintedTextKeepsItsPointSizeAtThePrintersResolution) {
  Chart->SetWindColor(clWhite);
  Chart->Font().SetSize(12);
  Chart->Font().SetColor(clRed);
  Chart->SetCaption("H");
  Chart->SetCaptionAnchorHoriz(cahControlLeft);
  Chart->SetCaptionAnchorVert(cavControlTop);
  Chart->SetCaptionAlignment(taLeftJustify);
  Chart->SetCaptionPosX(10);
  Chart->SetCaptionPosY(2);
  Chart->SetMarginTop(60);
  Chart->SetGridStyle(gsLines);
  Chart->SetDataColor(clBlue);
  Chart->MoveTo(-10, -10);
  Chart->DrawTo(10, 10);
  Chart->BoxAt(-5, 5, 6, 6, false);
  Chart->Paint();
  TBitmap Screen;
  Screen.Assign(&Chart->ControlBitmap());
  // Rows holding ink within a rectangle of a white picture.
  auto InkRows = [](const TBitmap& B, const TRect& R) {
    int Rows = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      bool Ink = false;
      for (int X = R.Left; X < R.Right && !Ink; ++X) Ink = ChartTest::PixelOf(B, X, Y) != clWhite;
      Rows += Ink;
    }
    return Rows;
  };
  TBitmap Reference(200, 100);
  TCanvas& RC = Reference.Canvas();
  RC.Brush().SetColor(clWhite);
  RC.FillRect({0, 0, 200, 100});
  RC.Font().Assign(&Chart->Font());
  // 12 points at 300 pixels per inch is 12 / 72 × 300 = 50 pixels per em. The reference "H" is
  // therefore far taller than 30 rows, which the next assertion checks.
  RC.Font().SetPixelsPerInch(300);
  RC.TextOut(0, 0, "H");
  const int Expected = InkRows(Reference, {0, 0, 200, 100});
  ASSERT_GT(Expected, 30) << "12 points at 300 dpi";

  Printer().SetResolution(300);
  Printer().BeginDoc();
  const TRect Dest{100, 100, 100 + 2 * 559, 100 + 2 * 437};
  Chart->PrintOn(Printer().Canvas(), Dest);
  Printer().EndDoc();
  const TBitmap& Page = Printer().Pages(0);
  // The caption's corner of the page, above the tick label at the top of the Y axis.
  EXPECT_EQ(InkRows(Page, {Dest.Left, Dest.Top, Dest.Left + 90, Dest.Top + 90}), Expected);
  // The left margin of 50 and the top margin of 60, both doubled by the stretch, give the frame's
  // edges at Dest + 100 and Dest + 120.
  EXPECT_EQ(PixelOf(Page, Dest.Left + 2 * 50, Dest.Top + 2 * 200), clBlack) << "the plot frame's left edge";
  EXPECT_EQ(PixelOf(Page, Dest.Left + 2 * 200, Dest.Top + 2 * 60), clBlack) << "the plot frame's top edge";
  // A box of fixed pixel size grows with the layout: its fill, 10 pixels wide on screen,
  // is about twice that (less the wider outline).
  const TPoint Box = Px(-5, 5);
  int Filled = 0;
  // Scans 80 columns around the box centre on the doubled layout, 3 rows below the centre, and
  // counts silver fill pixels.
  for (int X = Dest.Left + 2 * Box.X - 40; X < Dest.Left + 2 * Box.X + 40; ++X)
    Filled += PixelOf(Page, X, Dest.Top + 2 * Box.Y + 3) == clSilver;
  EXPECT_GT(Filled, 15);
  // The chart on screen is as it was.
  int Diff = 0;
  // Printing must leave the screen layout unchanged: the same pixels, the same left margin and the
  // same copy width.
  for (int Y = 0; Y < Screen.Height(); ++Y)
    for (int X = 0; X < Screen.Width(); ++X)
      Diff += Screen.ScanLine(Y)[X] != Chart->ControlBitmap().ScanLine(Y)[X];
  EXPECT_EQ(Diff, 0);
  EXPECT_EQ(Chart->MarginLeft(), 50);
  TBitmap Again;
  Chart->CopyToBitmap(Again);
  EXPECT_EQ(Again.Width(), 559);
  Printer().SetResolution(150);
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

// Every kind with values no caller should send: nothing may crash or hang.
TEST(ChartBadInput, NonFiniteAndHugeValuesAndEmptyPlotAreas) {
  // Every value goes to every coordinate of every kind, and 0 is included so that zero sizes and
  // degenerate shapes are exercised too.
  const double Bad[] = {std::nan(""), INFINITY, -INFINITY, 1e308, -1e308, 0};
  TRChart C(nullptr);
  C.SetSuppressPaint(false);
  for (double V : Bad) {
    C.MoveTo(V, 1);
    C.DrawTo(1, V);
    C.PlaceMarker(V, V, 200);
    C.TextAt(V, 0, 8, "x");
    C.Line(V, 0, 0, V);
    C.Rectangle(V, V, -V, -V);
    C.FramedRectangle(V, 0, 1, V, fsEmbossed, clRed, clBlue);
    C.Bar3D(0, 0, V, V, 10, 30);
    C.Ellipse(0, 0, V, V);
    // Relative moves of ±2·10⁹ pixels push the pen past the int range when they are added up.
    C.MoveToRel(2000000000, -2000000000);
    C.DrawToRel(-2000000000, 5);
    C.Arrow(0, 0, V, V, 2000000000);
    C.TextAtOffset(V, V, 2000000000, 5, 8, "y");
    C.BoxAt(V, V, 2000000000, -2000000000);
  }
  TChartItem It;
  C.GetItem(3, It);
  // Item 3 becomes a text item with an unknown layer, pen style, width and size. Item 4 gets kind
  // 200, which matches no known kind.
  It.Layer = 99;
  It.PenStyle = static_cast<TPenStyle>(200);
  It.LineWidth = 2000000000;
  It.Size = 2000000000;
  It.Kind = tkText;
  C.ReplaceItem(3, It);
  It.Kind = 200;
  C.ReplaceItem(4, It);
  C.Paint();
  // A NaN low end and an infinite high end, then a span of about 10⁶⁰⁰, must both leave Paint
  // working.
  C.SetLayerRanges(1, true, false, std::nan(""), 0, INFINITY, 1);
  C.SetLayerRanges(1, true, false, 1e-300, -1e308, 1e300, 1e308);
  C.Paint();
  // A left margin wider than the control leaves a plot bitmap of width 0.
  C.SetMarginLeft(5000);  // no plot area at all
  C.Paint();
  EXPECT_EQ(C.PlotBitmap().Width(), 0);
  double D;
  EXPECT_GE(C.FindNearestItem(10, 255, std::nan(""), 0, D), -1);
  // A NaN lower range is rejected, so RangeLow keeps a number.
  C.ScalePropsX(1).SetRangeLow(std::nan(""));
  EXPECT_FALSE(std::isnan(C.ScalePropsX(1).RangeLow()));
}

}  // namespace
}  // namespace zyl
