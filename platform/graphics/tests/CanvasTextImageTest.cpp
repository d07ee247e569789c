// Text and image drawing of the canvas.
#include "platform/graphics/tests/CanvasTestUtil.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

using test::Picture;
using Pic = std::vector<std::string>;

// Bounding box of the pixels that are not white.
TRect Inked(const TBitmap& B) {
  // Starts inverted (Left at the width, Right at 0) so the first inked pixel sets all four edges.
  // A blank bitmap returns this inverted rectangle, whose Right is not greater than its Left.
  TRect R{B.Width(), B.Height(), 0, 0};
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if ((B.ScanLine(Y)[X] & 0xFFFFFF) != 0xFFFFFF) {
        R.Left = std::min(R.Left, X);
        R.Top = std::min(R.Top, Y);
        // Right and Bottom are exclusive, one past the last inked pixel, so the box compares
        // directly with a cell such as {2, 3, 2 + W, 3 + H}.
        R.Right = std::max(R.Right, X + 1);
        R.Bottom = std::max(R.Bottom, Y + 1);
      }
  return R;
}

TEST(CanvasText, MetricsGrowWithTheFontAndTextStaysInItsCell) {
  TBitmap B(120, 40);
  TCanvas& C = B.Canvas();
  // A clear brush leaves the cell background unpainted, so only the glyphs count as ink.
  C.Brush().SetStyle(bsClear);
  const int W = C.TextWidth("Hello"), H = C.TextHeight("Hello");
  EXPECT_GT(W, 15);
  EXPECT_GE(H, C.Font().Height());
  EXPECT_EQ(C.TextWidth(""), 0);
  // The test requires widths to add up, so these two letters must not change each other's width.
  EXPECT_EQ(C.TextWidth("ab") , C.TextWidth("a") + C.TextWidth("b"));
  C.TextOut(10, 5, "Hello");
  const TRect Ink = Inked(B);
  EXPECT_GE(Ink.Left, 10);
  // One pixel past the advance width is allowed for a glyph that overhangs its cell.
  EXPECT_LE(Ink.Right, 10 + W + 1);
  EXPECT_GE(Ink.Top, 5);
  EXPECT_LE(Ink.Bottom, 5 + H);
  // TextOut leaves the pen at the end of the text's advance, at the same Y it started from.
  EXPECT_EQ(C.PenPos(), (TPoint{10 + W, 5}));
  C.Font().SetSize(20);
  EXPECT_GT(C.TextWidth("Hello"), 2 * W);
  C.Font().SetStyle({fsBold});
  EXPECT_GT(C.TextWidth("Hello"), 0);
}

TEST(CanvasText, OpaqueBrushFillsTheCellAndTextRectClips) {
  TBitmap B(60, 30);
  TCanvas& C = B.Canvas();
  C.Brush().SetColor(clRed);
  C.Font().SetColor(clBlue);
  C.TextOut(2, 3, "x");
  const int W = C.TextWidth("x"), H = C.TextHeight("x");
  // With the default opaque brush the whole cell is painted red, so the ink box is exactly the
  // text cell.
  EXPECT_EQ(Inked(B), (TRect{2, 3, 2 + W, 3 + H}));
  C.Brush().SetColor(clWhite);
  C.FillRect({0, 0, 60, 30});
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(clBlack);
  // The text starts left of and above the clip rectangle, so it must be cut off on every side of
  // {5, 5, 12, 9}.
  C.TextRect({5, 5, 12, 9}, 3, 2, "WWWW");
  const TRect Ink = Inked(B);
  EXPECT_GE(Ink.Left, 5);
  EXPECT_GE(Ink.Top, 5);
  EXPECT_LE(Ink.Right, 12);
  EXPECT_LE(Ink.Bottom, 9);
  // Something must still be drawn inside the clip.
  EXPECT_FALSE(Ink.Right <= Ink.Left);
}

TEST(CanvasText, UnknownFaceFallsBackToTheDefaultAndBadUtf8IsDrawn) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  const int Default = C.TextWidth("Scale 12.5");
  C.Font().SetName("No Such Face At All");
  EXPECT_EQ(C.TextWidth("Scale 12.5"), Default);
  EXPECT_GT(C.TextWidth("\xff\xfe\xc3"), 0);
  EXPECT_GT(C.TextWidth("\xc3\x84\xe2\x82\xac"), 0);  // Ä€
}

TEST(CanvasImage, DrawStretchAndCopyRect) {
  TBitmap Src(2, 2);
  Src.ScanLine(0)[0] = 0x000000;
  Src.ScanLine(0)[1] = 0xFF0000;
  Src.ScanLine(1)[0] = 0x0000FF;
  Src.ScanLine(1)[1] = 0x00FF00;
  TBitmap B(6, 4);
  TCanvas& C = B.Canvas();
  // At x = -1 the source's left column falls outside and is clipped, and its right column lands at
  // x = 0.
  C.Draw(-1, 1, Src);
  EXPECT_EQ(Picture(B), (Pic{"......", "r.....", "g.....", "......"}));
  // Each source pixel becomes a 2 x 2 block, while columns 0 and 1 keep the earlier drawing.
  C.StretchDraw({2, 0, 6, 4}, Src);
  EXPECT_EQ(Picture(B), (Pic{"..##rr", "r.##rr", "g.bbgg", "..bbgg"}));
  C.StretchDraw({6, 0, 2, 4}, Src);  // reversed edges mirror
  EXPECT_EQ(Picture(B), (Pic{"..rr##", "r.rr##", "g.ggbb", "..ggbb"}));
  // CopyRect within one bitmap reads the pixels as they were before the copy.
  C.CopyRect({3, 0, 6, 4}, C, {2, 0, 5, 4});
  EXPECT_EQ(Picture(B), (Pic{"..rrr#", "r.rrr#", "g.gggb", "..gggb"}));
  C.Brush().SetColor(clWhite);
  C.FillRect({0, 0, 6, 4});
  // AND with the white background gives the source itself, and each pixel becomes a 3 x 2 block.
  // The mode is reset before the check so later draws are plain copies.
  C.SetCopyMode(cmSrcAnd);
  C.StretchDraw({0, 0, 6, 4}, Src);
  C.SetCopyMode(cmSrcCopy);
  EXPECT_EQ(Picture(B), (Pic{"###rrr", "###rrr", "bbbggg", "bbbggg"}));
}

TEST(CanvasImage, SmoothScalingAveragesAreas) {
  TBitmap Src(4, 2);
  const std::uint32_t Row0[] = {0x000000, 0xFFFFFF, 0x102030, 0x102030};
  const std::uint32_t Row1[] = {0xFFFFFF, 0x000000, 0x506070, 0x506070};
  std::copy(Row0, Row0 + 4, Src.ScanLine(0));
  std::copy(Row1, Row1 + 4, Src.ScanLine(1));
  TBitmap B(2, 1);
  // true selects area averaging. The second result pixel averages 0x10, 0x10, 0x50, 0x50 into 0x30
  // for red, and likewise 0x40 and 0x50 for the other channels.
  B.Canvas().StretchDraw({0, 0, 2, 1}, Src, true);
  EXPECT_EQ(B.ScanLine(0)[0], 0x808080u);  // (0 + 255 + 255 + 0) / 4 rounded
  EXPECT_EQ(B.ScanLine(0)[1], 0x304050u);
  // Non-integer ratio: 3 source pixels onto 2; the middle one is shared half and half.
  TBitmap S3(3, 1);
  S3.ScanLine(0)[0] = 0x000000;
  S3.ScanLine(0)[1] = 0x000090;
  S3.ScanLine(0)[2] = 0x0000F0;
  TBitmap D2(2, 1);
  D2.Canvas().StretchDraw({0, 0, 2, 1}, S3, true);
  EXPECT_EQ(D2.ScanLine(0)[0], 0x000030u);  // (0·1 + 0x90·½) / 1.5
  EXPECT_EQ(D2.ScanLine(0)[1], 0x0000D0u);  // (0x90·½ + 0xF0·1) / 1.5
  // Whole-number ratios of several box sizes give the rounded box averages.
  for (const auto& [FX, FY] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{2, 5}}) {
    TBitmap Noise(4 * FX, 2 * FY);
    // The seed differs for each box size. The local bitmap named Noise hides the helper, so the
    // call is qualified.
    test::Noise(Noise, static_cast<std::uint32_t>(FX * 10 + FY));
    TBitmap Small(4, 2);
    Small.Canvas().StretchDraw({0, 0, 4, 2}, Noise, true);
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 4; ++X)
        for (int Shift : {0, 8, 16}) {
          int Sum = 0;
          for (int V = 0; V < FY; ++V)
            for (int U = 0; U < FX; ++U) Sum += (Noise.ScanLine(Y * FY + V)[X * FX + U] >> Shift) & 0xFF;
          const int Count = FX * FY;
          // Rounds halves up. With a 3 x 3 box, Count is 9 and a Sum of 40 gives (40 + 4) / 9 = 4.
          ASSERT_EQ(static_cast<int>((Small.ScanLine(Y)[X] >> Shift) & 0xFF), (Sum + Count / 2) / Count)
              << FX << "x" << FY << " box at " << X << "," << Y;
        }
  }
  // Enlarging smoothly keeps flat areas flat.
  TBitmap Big(8, 4);
  Big.Canvas().StretchDraw({0, 0, 8, 4}, Src, true);
  // Both source pixels in the lower right corner are 0x506070, so the enlarged corner must keep
  // that exact value.
  EXPECT_EQ(Big.ScanLine(3)[7], 0x506070u);
}

}  // namespace
}  // namespace zyl
