/*
 * Checks the ways a TGeoMap renders outside its own window: into a region of a given bitmap, as
 * the whole map on the clipboard, as print extents, as printed pages and a PDF, and onto a printer
 * document the caller has opened. The fixture puts a 500 x 400 control on a form over a 2000 x
 * 1000 synthetic image, calibrated as a plate carree with graticule lines and 40 landmarks. Most
 * checks compare exported pixels one by one with Surface() or MapBitmap() and confirm the view's
 * top left and magnification are unchanged.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/ui/TClipboard.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPrinter.h"
#include "platform/ui/TScreen.h"

#include <memory>

namespace zyl {
namespace {

// Values read here hold red in the high byte, as the checks against clLime (0x00FF00) and the red
// landmark (0xFF0000) show.
std::uint32_t Px(const TBitmap& B, int x, int y) { return B.ScanLine(y)[x]; }

// A 2000 x 1000 plate carree map (latitude 50 - y/100, longitude x/100) in a 500 x 400
// control, with a graticule and a few landmarks.
class GeoMapExport : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 400);
    Map = new TGeoMap(Form.get());
    Map->SetParent(Form.get());
    Map->SetBounds(0, 0, 500, 400);
    TBitmap Bmp(2000, 1000);
    // Colours change per 8 x 8 block and are kept to 24 bits, so an export shifted by one block
    // shows as a difference.
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 2000; ++x)
        Bmp.ScanLine(y)[x] = static_cast<std::uint32_t>(((x / 8) * 0x0A0B0C + (y / 8) * 0x030201) & 0xFFFFFF);
    // Painting stays off while image, calibration, graticule and landmarks are set, and is
    // switched back on at the end.
    Map->SetSuppressPaint(true);
    Map->SetMapBitmap(Bmp);
    Map->SetCalibModel(cmEquiRect);
    // The corner pixels give latitude 50 - y/100 and longitude x/100, e.g. (1999, 999) at 40.01,
    // 19.99.
    for (TPoint P : {TPoint{0, 0}, TPoint{1999, 0}, TPoint{0, 999}, TPoint{1999, 999}})
      Map->AddCalibPoint(50 - P.Y / 100.0, P.X / 100.0, P.X, P.Y);
    Map->SetShowGraticule(sgLines);
    // Landmark i sits at latitude 49.5 - 0.2 i and longitude 0.5 + 0.45 i; the first, at 49.5,
    // 0.5, is pixel (50, 50).
    for (int i = 0; i < 40; ++i)
      Map->AddLandMark(49.5 - i * 0.2, 0.5 + i * 0.45, 0, static_cast<TLandMarkElement>(i % 8), 0,
                       TLMIdentifier(), 0, 0, clRed, clYellow, 6, i % 2 == 0, i * 30, 15);
    Map->SetSuppressPaint(false);
  }
  std::unique_ptr<TForm> Form;
  TGeoMap* Map = nullptr;
};

TEST_F(GeoMapExport, CopyToBMPDrawsWhatThePaintDrawsWithoutChangingTheView) {
  struct Case {
    double Mag;
    TPoint TopLeft;
  };
  const Case Cases[] = {{1, {300, 200}}, {0.5, {100, 50}}, {2.5, {1000, 500}}, {1, {-40, -30}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Mag);
    Map->SetMagnification(C.Mag);
    Map->SetTopLeft(C.TopLeft);
    const TBitmap& Screen = Map->Surface();
    // A bigger bitmap with a frame of its own colour, which the copy must leave alone.
    TBitmap Dest(540, 430);
    Dest.Canvas().Brush().SetColor(clLime);
    Dest.Canvas().FillRect(TRect{0, 0, 540, 430});
    // The 500 x 400 view goes to offset (20, 10) in Dest; the interior is compared with the screen
    // and the lime frame is tested one pixel beyond each edge.
    Map->CopyToBMP(Dest, C.TopLeft, C.Mag, 20, 10, 500, 400);
    EXPECT_EQ(Map->TopLeft(), C.TopLeft);
    EXPECT_EQ(Map->Magnification(), C.Mag);
    int Differ = 0;
    for (int y = 1; y < 399; ++y)  // the screen's border is not exported
      for (int x = 1; x < 499; ++x) Differ += Px(Dest, x + 20, y + 10) != Px(Screen, x, y);
    EXPECT_EQ(Differ, 0);
    EXPECT_EQ(Px(Dest, 19, 200), 0x00FF00u);
    EXPECT_EQ(Px(Dest, 520, 200), 0x00FF00u);
    EXPECT_EQ(Px(Dest, 100, 9), 0x00FF00u);
    EXPECT_EQ(Px(Dest, 100, 410), 0x00FF00u);
  }
  // Windows reaching out of the bitmap, empty sizes and odd magnifications are clipped or
  // ignored.
  TBitmap Small(50, 40);
  Map->CopyToBMP(Small, TPoint{0, 0}, 1, -30, -20, 500, 400);
  // At magnification 1 and top left (0, 0), a window starting at (-30, -20) puts map pixel (30,
  // 20) at Small's origin.
  EXPECT_EQ(Px(Small, 0, 0), Px(Map->MapBitmap(), 30, 20));
  // x + width lies beyond the range of int; the call must return without drawing outside Small.
  Map->CopyToBMP(Small, TPoint{0, 0}, 1, 2147483000, 0, 100000, 10);
  Map->CopyToBMP(Small, TPoint{0, 0}, 1e300, 0, 0, 0, 10);
  Map->CopyToBMP(Small, TPoint{0, 0}, std::nan(""), 0, 0, 10, 10);
  Map->CopyToBMP(Small, TPoint{0, 0}, 1e300, 0, 0, 10, 10);  // clamped to 10
}

TEST_F(GeoMapExport, EntireMapOnTheClipboard) {
  Map->SetMagnification(0.5);
  Map->CopyEntireMapToClipboard();
  TBitmap Clip;
  ASSERT_TRUE(Clipboard().GetBitmap(Clip));
  ASSERT_EQ(Clip.Width(), 2000);
  ASSERT_EQ(Clip.Height(), 1000);
  // The copy is at full size whatever the magnification, and landmarks are drawn onto it but not
  // into MapBitmap.
  EXPECT_EQ(Px(Clip, 1990, 3), Px(Map->MapBitmap(), 1990, 3));
  // Landmark 1 (a cross) at latitude 49.5, longitude 0.5: map pixel (50, 50).
  EXPECT_EQ(Px(Clip, 50, 50), 0xFF0000u);
  EXPECT_NE(Px(Map->MapBitmap(), 50, 50), 0xFF0000u);
  EXPECT_EQ(Map->Magnification(), 0.5);

  TGeoMap Empty(nullptr);
  Clipboard().Clear();
  Empty.CopyEntireMapToClipboard();
  EXPECT_FALSE(Clipboard().HasBitmap());
}

TEST_F(GeoMapExport, ExtentsOfAPrint) {
  // At 150 dots per inch against 96 screen pixels, 200 pixels at scale 100 give 200 * 150 / 96 =
  // 312.5 dots, rounded to 312; a reversed rectangle gives the same, and a scale of 0 or below
  // gives 0 by 0.
  Printer().SetResolution(150);
  ASSERT_EQ(Screen().PixelsPerInch(), 96);
  struct Case {
    TRect Window;
    int Scale, W, H;
  };
  const Case Cases[] = {
      {{0, 0, 200, 100}, 100, 312, 156},  // 312.5 rounds to even
      {{200, 100, 0, 0}, 100, 312, 156},
      {{0, 0, 200, 100}, 50, 156, 78},
      {{10, 10, 10, 50}, 100, 0, 62},
      {{0, 0, 200, 100}, 0, 0, 0},
      {{0, 0, 200, 100}, -5, 0, 0},
  };
  for (const Case& C : Cases) {
    int W = -1, H = -1;
    Map->CalcExtentsOfPrint(C.Window, C.Scale, W, H);
    EXPECT_EQ(W, C.W);
    EXPECT_EQ(H, C.H);
  }
}

TEST_F(GeoMapExport, PrintingReachesPagesAndAPdf) {
  testutil::TTempDir Dir;
  Printer().SetResolution(96);  // one dot per screen pixel keeps the arithmetic plain
  Map->SetTopLeft(TPoint{300, 200});
  Map->PrintIt(1.0);
  ASSERT_FALSE(Printer().Printing());
  ASSERT_EQ(Printer().PageCount(), 1);
  const TBitmap& Page = Printer().Pages(0);
  // The view is centred across the page and starts 48 dots down; its first column is the black
  // outline.
  const int X0 = (Printer().PageWidth() - 500) / 2, Y0 = 48;
  EXPECT_EQ(Px(Page, X0, Y0 + 100), 0u) << "outline";
  EXPECT_EQ(Px(Page, X0 - 1, Y0 + 100), 0xFFFFFFu);
  int Differ = 0;
  for (int y = 1; y < 399; ++y)
    for (int x = 1; x < 499; ++x) Differ += Px(Page, X0 + x, Y0 + y) != Px(Map->Surface(), x, y);
  EXPECT_EQ(Differ, 0);
  Printer().SaveAsPDF(Dir.File("map.pdf"));
  EXPECT_EQ(testutil::ReadAll(Dir.File("map.pdf")).substr(0, 5), "%PDF-");

  // On an open page: the view moves the position on, the window forms print where asked.
  Printer().BeginDoc();
  int x = 10, y = 20;
  Map->CopyToOpenPrinter(x, y, 0.5);
  // At scale 0.5 the view takes 250 x 200 dots, and x and y move on by that: 10 to 260, 20 to 220.
  EXPECT_EQ(x, 260);
  EXPECT_EQ(y, 220);
  // Map window 900..1000 by 400..500, corners in either order, at scale 200 fills dots from (300,
  // 400); dot (302, 403) shows map pixel (900 + 2/2, 400 + 3/2) = (901, 401).
  Map->CopyToOpenPrinter(TRect{1000, 500, 900, 400}, 200, 300, 400);  // 200 x 200 dots
  // A 50 x 30 window from map (0, 0) at scale 100, placed at (10, 700): dot (12, 703) is map pixel
  // (2, 3), and dot 60 lies past its right edge.
  Map->CopyToOpenPrinter(TPoint{0, 0}, 100, 10, 700, 50, 30);
  Printer().EndDoc();
  const TBitmap& P2 = Printer().Pages(0);
  EXPECT_EQ(Px(P2, 300, 400), 0u);
  EXPECT_EQ(Px(P2, 499, 599), 0u);
  EXPECT_EQ(Px(P2, 500, 600), 0xFFFFFFu);
  EXPECT_EQ(Px(P2, 302, 403), Px(Map->MapBitmap(), 901, 401));
  EXPECT_EQ(Px(P2, 12, 703), Px(Map->MapBitmap(), 2, 3));
  EXPECT_EQ(Px(P2, 60, 703), 0xFFFFFFu);
  EXPECT_EQ(Map->TopLeft(), (TPoint{300, 200}));

  // Without an open document the printer says so; a failing host drawing aborts the print.
  EXPECT_THROW(Map->CopyToOpenPrinter(x, y, 1.0), Exception);
  Map->OnDataRendered = [](TObject*, TCanvas&) { throw Exception("host failed"); };
  // An exception from the host's drawing aborts the document and leaves the view as it was.
  EXPECT_THROW(Map->PrintIt(1.0), Exception);
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(Printer().Aborted());
  EXPECT_EQ(Map->TopLeft(), (TPoint{300, 200}));
  EXPECT_EQ(Map->Magnification(), 1.0);
  Map->OnDataRendered = nullptr;
  // Puts the resolution back to the 150 used by ExtentsOfPrint.
  Printer().SetResolution(150);
}

}  // namespace
}  // namespace zyl
