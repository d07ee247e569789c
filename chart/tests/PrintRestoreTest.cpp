// Printing lays the chart out at the target's size for the time of the print only: on
// every target (tiny, huge, without room for a plot area, at any resolution), and also
// when drawing throws, the chart keeps every property and its screen picture.

#include "chart/tests/ChartFixture.h"
#include "platform/core/FormDescription.h"
#include "platform/graphics/PngCodec.h"
#include "platform/ui/TClipboard.h"

#include <stdexcept>
#include <string>

namespace zyl {
namespace {

using testing_support::ChartTest;

// Builds a fully configured chart: shadow, caption, grid, a cross-hair in both directions, four
// visible labels covering every attach mode, a polyline, a box, an offset text, and two range
// changes in the zoom history. Counters record any change events that a print would fire.
class PrintRestore : public ChartTest {
protected:
  void SetUp() override {
    ChartTest::SetUp();
    Chart->SetName("Chart1");
    Chart->SetShadowWidth(6);
    Chart->SetCaption("Printed");
    Chart->SetCaptionPosX(30);
    Chart->SetGridStyle(gsLines);
    Chart->CrossHair(2).SetMode(chBoth);
    Chart->CrossHair(2).SetPosX(3);
    Chart->CrossHair(2).SetLayer(1);
    const TTxtLblAttachMode Attach[] = {tlamNone, tlamXOnly, tlamYOnly, tlamBoth};
    for (int N = 1; N <= 4; ++N) {
      TTextLabel& L = *Chart->TextLabel(N);
      L.SetCaption("Label");
      L.SetAttachToData(Attach[N - 1]);
      // Label 1, attached to nothing, gets 120, 80; the others get 4, -3, so every attach mode
      // holds a position that a print-size layout could move.
      L.SetPosX(N == 1 ? 120 : 4);
      L.SetPosY(N == 1 ? 80 : -3);
      L.SetVisible(true);
      L.OnChange = [this](TObject*) { ++LabelChanges; };
    }
    Chart->SetDataColor(clRed);
    Chart->MoveTo(-8, -8);
    for (int I = -8; I <= 8; ++I) Chart->DrawTo(I, (I * I) % 5 - 2);
    Chart->BoxAt(2, 2, 5, 4, false);
    Chart->TextAtOffset(0, 0, 10, -10, 10, "t");
    Chart->SetLayerRanges(1, true, false, -10, -10, 10, 10);
    // A second range call leaves a zoom history position that Unchanged compares.
    Chart->SetLayerRanges(1, true, false, -9, -9, 9, 9);
    Chart->ScalePropsX(1).OnChange = [this](TObject*) { ++AxisChanges; };
    Chart->ScalePropsY(1).OnChange = [this](TObject*) { ++AxisChanges; };
    Chart->OnZoomPan = [this](TObject*) { ++AxisChanges; };
    // Paints once, so ControlBitmap holds the screen picture before the first snapshot.
    Chart->Paint();
  }

  // Captures the serialized properties, the screen pixels, where a fixed world point maps to, and
  // the zoom history position.
  struct Snapshot {
    std::string Form;
    TBitmap Screen;
    TPoint Mapped;
    int HistoryPos = 0;
  };
  void Take(Snapshot& S) {
    S.Form = WriteComponentText(*Chart);
    S.Screen.Assign(&Chart->ControlBitmap());
    S.Mapped = Px(3.5, -2.25);
    S.HistoryPos = Chart->ZoomHistoryPos();
  }
  ::testing::AssertionResult Unchanged(const Snapshot& Before) {
    if (WriteComponentText(*Chart) != Before.Form) return ::testing::AssertionFailure() << WriteComponentText(*Chart);
    if (Chart->ZoomHistoryPos() != Before.HistoryPos) return ::testing::AssertionFailure() << "zoom history";
    const TPoint P = Px(3.5, -2.25);
    if (P.X != Before.Mapped.X || P.Y != Before.Mapped.Y) return ::testing::AssertionFailure() << "mapping";
    // Repaints so that anything the print left in the layout would show up in the pixels.
    Chart->Paint();
    const TBitmap& Now = Chart->ControlBitmap();
    if (Now.Width() != Before.Screen.Width() || Now.Height() != Before.Screen.Height())
      return ::testing::AssertionFailure() << "screen size";
    for (int Y = 0; Y < Now.Height(); ++Y)
      for (int X = 0; X < Now.Width(); ++X)
        if ((Now.ScanLine(Y)[X] & 0xFFFFFF) != (Before.Screen.ScanLine(Y)[X] & 0xFFFFFF))
          return ::testing::AssertionFailure() << "screen pixel " << X << ", " << Y;
    TBitmap Copy;
    Chart->CopyToBitmap(Copy);
    for (int Y = 0; Y < Now.Height(); ++Y)
      for (int X = 0; X < Now.Width(); ++X)
        if ((Copy.ScanLine(Y)[X] & 0xFFFFFF) != (Now.ScanLine(Y)[X] & 0xFFFFFF))
          return ::testing::AssertionFailure() << "copy pixel " << X << ", " << Y << ": " << std::hex << Copy.ScanLine(Y)[X] << " on screen " << Now.ScanLine(Y)[X];
    return ::testing::AssertionSuccess();
  }
  int LabelChanges = 0;
  int AxisChanges = 0;
};

TEST_F(PrintRestore, EveryTargetLeavesThePropertiesAndTheScreenAsTheyWere) {
  struct Target {
    int Width, Height, PixelsPerInch;
  } Targets[] = {{1, 1, 96}, {3, 2, 600}, {60, 40, 150}, {559, 437, 96}, {2000, 300, 300}, {3400, 4400, 600}};
  Snapshot Before;
  Take(Before);
  for (const Target& T : Targets) {
    TBitmap Page(T.Width + 20, T.Height + 20);
    Page.Canvas().SetIsPrinter(true);
    Page.Canvas().SetPixelsPerInch(T.PixelsPerInch);
    Chart->PrintOn(Page.Canvas(), {10, 10, 10 + T.Width, 10 + T.Height});
    ASSERT_TRUE(Unchanged(Before)) << T.Width << " x " << T.Height;
  }
  // Label and axis change events must stay silent during printing.
  EXPECT_EQ(LabelChanges, 0) << "moving labels for the print is no change the host hears of";
  EXPECT_EQ(AxisChanges, 0) << "nor is laying out the axes";
}

// A chart without room for its plot area, on screen or at all, copies like the screen
// (a cross-hair has no line to draw outside the plot area) and prints without harm.
TEST_F(PrintRestore, ChartsWithoutAPlotAreaCopyAndPrintLikeTheScreen) {
  struct Case {
    int Width, Height, MarginLeft, MarginTop;
  } Cases[] = {{0, 0, 50, 20}, {1, 1, 50, 20}, {559, 437, 600, 20}, {559, 437, 50, 500}, {559, 437, 534, 20}};
  for (const Case& K : Cases) {
    Chart->SetBounds(0, 0, K.Width, K.Height);
    Chart->SetMarginLeft(K.MarginLeft);
    Chart->SetMarginTop(K.MarginTop);
    Chart->Paint();
    Snapshot Before;
    Take(Before);
    // Checked before printing as well: without a plot area, the copy must still match the screen.
    EXPECT_TRUE(Unchanged(Before)) << "before printing: " << K.Width << " x " << K.Height << ", margins " << K.MarginLeft << ", " << K.MarginTop;
    TBitmap Page(820, 620);
    Page.Canvas().SetIsPrinter(true);
    Page.Canvas().SetPixelsPerInch(300);
    Chart->PrintOn(Page.Canvas(), {10, 10, 810, 610});
    EXPECT_TRUE(Unchanged(Before)) << K.Width << " x " << K.Height << ", margins " << K.MarginLeft << ", " << K.MarginTop;
  }
}

// The clipboard and the lossless image files hold the screen's picture, pixel for pixel.
TEST_F(PrintRestore, ClipboardAndImageFilesMatchTheScreen) {
  const TBitmap& Screen = Chart->ControlBitmap();
  // Returns -1 when the size differs, otherwise the count of pixels whose colour differs, ignoring
  // alpha.
  auto Differ = [&Screen](const TBitmap& B) {
    if (B.Width() != Screen.Width() || B.Height() != Screen.Height()) return -1;
    int Diff = 0;
    for (int Y = 0; Y < B.Height(); ++Y)
      for (int X = 0; X < B.Width(); ++X) Diff += (B.ScanLine(Y)[X] & 0xFFFFFF) != (Screen.ScanLine(Y)[X] & 0xFFFFFF);
    return Diff;
  };
  Chart->CopyToClipboard();
  TBitmap Clip;
  ASSERT_TRUE(Clipboard().GetBitmap(Clip));
  EXPECT_EQ(Differ(Clip), 0) << "clipboard";
  const std::string Png = ::testing::TempDir() + "restore.png", Bmp = ::testing::TempDir() + "restore.bmp";
  // The file extension picks the format, and both formats must keep every colour.
  Chart->SaveAs(Png);
  Chart->SaveAs(Bmp);
  TBitmap FromPng, FromBmp;
  LoadPngFromFile(FromPng, Png);
  FromBmp.LoadFromFile(Bmp);
  EXPECT_EQ(Differ(FromPng), 0) << "PNG";
  EXPECT_EQ(Differ(FromBmp), 0) << "BMP";
}

// A chart sharing another's data prints the owner's items and stays as it was.
TEST_F(PrintRestore, ASharerPrintsTheOwnersItems) {
  TRChart Sharer(nullptr);
  Sharer.SetBounds(0, 0, 300, 200);
  Sharer.SetLayerRanges(1, false, false, -10, -10, 10, 10);
  Sharer.SetUseDataOf(Chart.get());
  // The sharer has no window, so painting is turned on by hand.
  Sharer.SetSuppressPaint(false);
  Sharer.Paint();
  TBitmap Screen;
  Screen.Assign(&Sharer.ControlBitmap());
  TBitmap Page(620, 420);
  Page.Canvas().SetIsPrinter(true);
  Page.Canvas().SetPixelsPerInch(300);
  Sharer.PrintOn(Page.Canvas(), {10, 10, 610, 410});
  int Red = 0;
  for (int Y = 0; Y < Page.Height(); ++Y)
    for (int X = 0; X < Page.Width(); ++X) Red += PixelOf(Page, X, Y) == clRed;
  EXPECT_GT(Red, 100) << "the owner's red polyline";
  Sharer.Paint();
  int Diff = 0;
  // Compared with alpha included, since the same chart paints both pictures.
  for (int Y = 0; Y < Screen.Height(); ++Y)
    for (int X = 0; X < Screen.Width(); ++X) Diff += Screen.ScanLine(Y)[X] != Sharer.ControlBitmap().ScanLine(Y)[X];
  EXPECT_EQ(Diff, 0);
  EXPECT_EQ(Sharer.ItemCount(), Chart->ItemCount());
}

TEST_F(PrintRestore, DrawingThatThrowsLeavesThePropertiesAndTheScreenAsTheyWere) {
  Snapshot Before;
  Take(Before);
  struct Hook {
    const char* Name;
    // A pointer to an event member lets one loop install the throwing handler on each of the three
    // render hooks in turn.
    TRenderEvent TCustomRChart::*Event;
  } Hooks[] = {{"before data", &TCustomRChart::OnBeforeRenderData},
               {"after data", &TCustomRChart::OnDataRendered},
               {"after scales", &TCustomRChart::OnScalesRendered}};
  for (const Hook& H : Hooks) {
    bool Printing = false;
    // Throws only while Printing is set, so the repaint inside Unchanged runs normally.
    Chart.get()->*H.Event = [&Printing](TObject*, TCanvas*&, int, int) {
      if (Printing) throw std::runtime_error("no paper");
    };
    TBitmap Page(1200, 900);
    Page.Canvas().SetIsPrinter(true);
    Page.Canvas().SetPixelsPerInch(300);
    Printing = true;
    // The target is twice the 559 by 437 screen size.
    EXPECT_THROW(Chart->PrintOn(Page.Canvas(), {0, 0, 1118, 874}), std::runtime_error) << H.Name;
    Printing = false;
    EXPECT_TRUE(Unchanged(Before)) << H.Name;
    // The page is not left clipped to the plot area.
    Page.Canvas().SetPixel(1190, 890, clRed);
    EXPECT_EQ(PixelOf(Page, 1190, 890), clRed) << H.Name;
    // A copy that throws keeps the control bitmap that the screen shows.
    TBitmap Copy;
    Printing = true;
    EXPECT_THROW(Chart->CopyToBitmap(Copy), std::runtime_error) << H.Name;
    Printing = false;
    for (int Y = 0; Y < Before.Screen.Height(); ++Y)
      for (int X = 0; X < Before.Screen.Width(); ++X)
        ASSERT_EQ(Chart->ControlBitmap().ScanLine(Y)[X] & 0xFFFFFF, Before.Screen.ScanLine(Y)[X] & 0xFFFFFF) << H.Name << " " << X << ", " << Y;
    // Clears the hook so the next iteration starts with only one throwing handler.
    Chart.get()->*H.Event = nullptr;
  }
}

}  // namespace
}  // namespace zyl
