// The pixel rules of the canvas: lines, rectangles, ellipses, polygons, pen styles and modes.
#include "platform/graphics/tests/CanvasTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace zyl {
namespace {

using test::Picture;
using Pic = std::vector<std::string>;

class CanvasTest : public ::testing::Test {
protected:
  // Bmp is declared before C so the bitmap exists when C binds to its canvas; swapping the two
  // fields would bind C to a bitmap not yet constructed.
  TBitmap Bmp{10, 8};
  TCanvas& C = Bmp.Canvas();
};

TEST_F(CanvasTest, LineToLeavesTheEndPixelOut) {
  struct Case {
    TPoint From, To;
    Pic Expected;
  };
  // The start pixel is drawn and the end pixel is not, in either direction. In the (0,7)-(9,4)
  // case there are nine steps of one column each, and the row rises after steps 2, 5 and 8: y is
  // 7,7,6,6,6,5,5,5,4 for x 0 to 8. A zero-length line draws nothing.
  const Case Cases[] = {
      {{1, 1}, {6, 1}, {"..........", ".#####....", "..........", "..........", "..........", "..........",
                        "..........", ".........."}},
      {{6, 1}, {1, 1}, {"..........", "..#####...", "..........", "..........", "..........", "..........",
                        "..........", ".........."}},
      {{0, 0}, {4, 4}, {"#.........", ".#........", "..#.......", "...#......", "..........", "..........",
                        "..........", ".........."}},
      {{0, 7}, {9, 4}, {"..........", "..........", "..........", "..........", "........#.", ".....###..",
                        "..###.....", "##........"}},
      {{2, 0}, {3, 7}, {"..#.......", "..#.......", "..#.......", "..#.......", "...#......", "...#......",
                        "...#......", ".........."}},
      {{3, 3}, {3, 3}, {"..........", "..........", "..........", "..........", "..........", "..........",
                        "..........", ".........."}},
  };
  // The fixture's bitmap is shared by every case, so each one repaints it before drawing.
  for (const Case& K : Cases) {
    C.Brush().SetColor(clWhite);
    C.FillRect({0, 0, 10, 8});
    C.MoveTo(K.From.X, K.From.Y);
    C.LineTo(K.To.X, K.To.Y);
    EXPECT_EQ(Picture(Bmp), K.Expected) << "line (" << K.From.X << "," << K.From.Y << ")-(" << K.To.X << "," << K.To.Y << ")";
    // The pen still moves to the undrawn end point, so the next LineTo continues from there.
    EXPECT_EQ(C.PenPos(), K.To);
  }
}

TEST_F(CanvasTest, PolylineDrawsEverySegmentButItsLastPoint) {
  const TPoint Points[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  // The three segments run (1,1)-(5,1), (5,1)-(5,4) and (5,4)-(1,4). Each later segment draws the
  // corner that the previous one left out. Only the final point (1,4) stays blank, so row 4 covers
  // columns 2 to 5.
  C.Polyline(Points);
  EXPECT_EQ(Picture(Bmp), (Pic{"..........", ".#####....", ".....#....", ".....#....", "..####....", "..........",
                               "..........", ".........."}));
}

// A clipped line must colour exactly the pixels the unclipped line colours inside the
// clip: compare lines with far-away end points against the same lines on a big bitmap.
TEST(CanvasClip, ClippedLinesKeepTheirPixels) {
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int> Coord(-60, 70);
  TBitmap Small(10, 10), Big(200, 200);
  // With origin (100,100), logical (0,0) falls on Big's device pixel (100,100). End points in
  // -60..70 then stay inside Big's logical range -100..99, so Big draws the full line while Small
  // clips it.
  Big.Canvas().SetOrigin({100, 100});
  for (int N = 0; N < 400; ++N) {
    const int X0 = Coord(Rng), Y0 = Coord(Rng), X1 = Coord(Rng), Y1 = Coord(Rng);
    Small.Canvas().FillRect({0, 0, 10, 10});
    Big.Canvas().FillRect({-100, -100, 100, 100});
    for (TCanvas* Canvas : {&Small.Canvas(), &Big.Canvas()}) {
      // Odd iterations use a dash-dot pen, so the pattern's phase must also survive clipping.
      Canvas->Pen().SetStyle(N % 2 ? psDashDot : psSolid);
      Canvas->MoveTo(X0, Y0);
      Canvas->LineTo(X1, Y1);
    }
    for (int Y = 0; Y < 10; ++Y)
      for (int X = 0; X < 10; ++X)
        ASSERT_EQ(Small.ScanLine(Y)[X], Big.ScanLine(Y + 100)[X + 100])
            << "line (" << X0 << "," << Y0 << ")-(" << X1 << "," << Y1 << ") at " << X << "," << Y;
  }
}

TEST(CanvasClip, AbsurdCoordinatesAreClippedWithoutHarm) {
  TBitmap B(6, 4);
  TCanvas& C = B.Canvas();
  C.MoveTo(INT_MIN, 2);
  C.LineTo(INT_MAX, 2);
  // A line spanning the whole int range still reaches every column of row 2.
  EXPECT_EQ(Picture(B)[2], "######");
  C.MoveTo(INT_MIN, INT_MIN);
  C.LineTo(INT_MAX, INT_MAX);
  C.Pen().SetWidth(5);
  C.LineTo(INT_MIN, INT_MAX);
  C.Pen().SetWidth(1);
  C.Brush().SetColor(clRed);
  C.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  C.Polygon(std::vector<TPoint>{{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}});
  C.TextOut(INT_MAX, INT_MAX, "far");
  C.TextOut(INT_MIN, INT_MIN, "far");
  C.StretchDraw({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, B, true);
  // The origin plus these coordinates lie far outside int range, which the drawing code must
  // absorb.
  C.SetOrigin({INT_MAX, INT_MIN});
  C.Rectangle(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  C.SetOrigin({0, 0});
  C.Pen().SetStyle(psClear);
  C.Brush().SetColor(clBlue);
  // With a clear pen this rectangle paints only brush, covering the whole bitmap. The final
  // picture therefore does not depend on anything the earlier calls drew.
  C.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(Picture(B), (Pic{"bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb"}));
  // Pixel reads outside the bitmap give clNone.
  EXPECT_EQ(C.Pixel(INT_MAX, 0), clNone);
}

TEST_F(CanvasTest, RectangleCoversColumnsX1ToX2MinusOne) {
  C.Brush().SetColor(clRed);
  // The outline sits on columns 1 and 5 and rows 1 and 4. The brush fills columns 2 to 4 of rows 2
  // and 3.
  C.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Picture(Bmp), (Pic{"..........", ".#####....", ".#rrr#....", ".#rrr#....", ".#####....", "..........",
                               "..........", ".........."}));
  // Corners in any order give the same box; a clear brush leaves the inside alone.
  C.Brush().SetStyle(bsClear);
  C.Pen().SetColor(clBlue);
  // Corners (9,7)-(6,4) are ordered into the box from column 6 to 8 and row 4 to 6. Its top edge
  // lands on row 4 beside the first rectangle's bottom edge.
  C.Rectangle(9, 7, 6, 4);
  EXPECT_EQ(Picture(Bmp)[4], ".#####bbb.");
  EXPECT_EQ(Picture(Bmp)[5], "......b.b.");
  EXPECT_EQ(Picture(Bmp)[6], "......bbb.");
}

TEST_F(CanvasTest, WidePensAndInsideFrame) {
  // A wide line is a band with round caps: its ends reach half the width beyond the points.
  C.Pen().SetWidth(3);
  C.MoveTo(2, 3);
  C.LineTo(7, 3);
  // Width 3 covers rows 2 to 4. The round caps add one pixel beyond each end, giving columns 1 to
  // 8, so unlike a width-1 line the end point is drawn.
  EXPECT_EQ(Picture(Bmp), (Pic{"..........", "..........", ".########.", ".########.", ".########.", "..........",
                               "..........", ".........."}));
  C.FillRect({0, 0, 10, 8});
  C.Pen().SetWidth(2);
  // An inside-frame pen keeps its two-pixel band within the box (columns and rows 1 to 6), leaving
  // only columns and rows 3 to 4 for the brush.
  C.Pen().SetStyle(psInsideFrame);
  C.Brush().SetColor(clRed);
  C.Rectangle(1, 1, 7, 7);
  EXPECT_EQ(Picture(Bmp), (Pic{"..........", ".######...", ".######...", ".##rr##...", ".##rr##...", ".######...",
                               ".######...", ".........."}));
}

TEST(CanvasEllipse, CirclesMatchTheirPixelPatterns) {
  struct Case {
    int Size;
    Pic Expected;
  };
  const Case Cases[] = {
      {4, {".##.", "#rr#", "#rr#", ".##."}},
      {5, {".###.", "#rrr#", "#rrr#", "#rrr#", ".###."}},
      {7, {"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}},
  };
  for (const Case& K : Cases) {
    TBitmap B(K.Size, K.Size);
    B.Canvas().Brush().SetColor(clRed);
    // The pen outlines the inscribed circle and the brush fills the rest. For size 4 the corners
    // stay outside.
    B.Canvas().Ellipse(0, 0, K.Size, K.Size);
    EXPECT_EQ(Picture(B), K.Expected) << "size " << K.Size;
  }
  TBitmap B(9, 5);
  B.Canvas().Brush().SetStyle(bsClear);
  B.Canvas().Ellipse(0, 0, 9, 5);
  EXPECT_EQ(Picture(B), (Pic{"..#####..", "##.....##", "#.......#", "##.....##", "..#####.."}));
}

TEST(CanvasPolygon, FillsByTheAlternateRuleAndOutlines) {
  TBitmap B(7, 7);
  TCanvas& C = B.Canvas();
  C.Brush().SetColor(clRed);
  C.Polygon(std::vector<TPoint>{{0, 0}, {6, 0}, {6, 6}, {0, 6}});
  // With an outline, the right and bottom edges at column and row 6 are drawn, so the figure
  // covers all 7x7 pixels.
  EXPECT_EQ(Picture(B), (Pic{"#######", "#rrrrr#", "#rrrrr#", "#rrrrr#", "#rrrrr#", "#rrrrr#", "#######"}));
  // A small filled diamond: fill and outline meet without gaps.
  C.Brush().SetColor(clWhite);
  C.FillRect({0, 0, 7, 7});
  C.Brush().SetColor(clBlue);
  C.Polygon(std::vector<TPoint>{{1, 3}, {3, 5}, {5, 3}, {3, 1}});
  EXPECT_EQ(Picture(B), (Pic{".......", "...#...", "..#b#..", ".#bbb#.", "..#b#..", "...#...", "......."}));
  // Without an outline the fill leaves out the right and bottom edges.
  C.Brush().SetColor(clWhite);
  C.FillRect({0, 0, 7, 7});
  C.Pen().SetStyle(psClear);
  C.Brush().SetColor(clBlue);
  C.Polygon(std::vector<TPoint>{{1, 1}, {5, 1}, {5, 4}, {1, 4}});
  // The box (1,1)-(5,4) fills columns 1 to 4 and rows 1 to 3 only.
  EXPECT_EQ(Picture(B), (Pic{".......", ".bbbb..", ".bbbb..", ".bbbb..", ".......", ".......", "......."}));
  // Two overlapping squares drawn as one figure: the overlap is outside by the alternate rule.
  C.Brush().SetColor(clWhite);
  C.FillRect({0, 0, 7, 7});
  C.Brush().SetColor(clBlue);
  // The shared square, columns and rows 2 to 3, is crossed by both outlines. It is counted twice
  // and so falls outside.
  C.Polygon(std::vector<TPoint>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}});
  EXPECT_EQ(Picture(B), (Pic{"bbbb...", "bbbb...", "bb..bb.", "bb..bb.", "..bbbb.", "..bbbb.", "......."}));
}

TEST(CanvasModes, XorTwiceRestoresThePicture) {
  // Each of these modes undoes itself when applied twice with the same colour: (D^P)^P,
  // ~(~(D^P)^P) and ~~D all return D.
  for (TPenMode Mode : {pmXor, pmNotXor, pmNot}) {
    TBitmap B(40, 30);
    test::Noise(B);
    TBitmap Before;
    Before.Assign(&B);
    TCanvas& C = B.Canvas();
    C.Pen().SetMode(Mode);
    C.Pen().SetColor(clWhite);
    C.Brush().SetColor(RGB(10, 200, 30));
    for (int Pass = 0; Pass < 2; ++Pass) {
      // Width and style are reset at the start of each pass because the pass ends at width 4. This
      // makes the second pass repeat the first one's pixels exactly.
      C.Pen().SetWidth(1);
      C.Pen().SetStyle(psDot);
      C.Rectangle(3, 3, 30, 20);
      C.Pen().SetStyle(psSolid);
      C.MoveTo(-5, 2);
      C.LineTo(50, 27);
      C.Ellipse(5, 5, 38, 28);
      C.Polygon(std::vector<TPoint>{{2, 25}, {20, 0}, {39, 29}});
      C.Pen().SetWidth(4);
      C.MoveTo(0, 15);
      C.LineTo(39, 10);
    }
    for (int Y = 0; Y < B.Height(); ++Y)
      for (int X = 0; X < B.Width(); ++X)
        ASSERT_EQ(B.ScanLine(Y)[X] & 0xFFFFFF, Before.ScanLine(Y)[X] & 0xFFFFFF) << "mode " << int(Mode);
  }
}

TEST(CanvasModes, CombineWithThePixelBelow) {
  TBitmap B(1, 1);
  TCanvas& C = B.Canvas();
  C.SetPixel(0, 0, RGB(0x0F, 0xF0, 0x33));
  C.Pen().SetColor(RGB(0xFF, 0x0F, 0x00));
  C.Pen().SetMode(pmXor);
  C.MoveTo(0, 0);
  C.LineTo(1, 0);
  // Xor per channel: 0x0F^0xFF=0xF0, 0xF0^0x0F=0xFF, 0x33^0x00=0x33.
  EXPECT_EQ(C.Pixel(0, 0), RGB(0xF0, 0xFF, 0x33));
  C.Pen().SetMode(pmMask);
  C.MoveTo(0, 0);
  C.LineTo(1, 0);
  // Mask ANDs 0xF0FF33 with the pen 0xFF0F00 channel by channel.
  EXPECT_EQ(C.Pixel(0, 0), RGB(0xF0, 0x0F, 0x00));
  C.Pen().SetMode(pmNotCopy);
  C.MoveTo(0, 0);
  C.LineTo(1, 0);
  // NotCopy writes the complement of the pen colour, here 0x00, 0xF0 and 0xFF.
  EXPECT_EQ(C.Pixel(0, 0), RGB(0x00, 0xF0, 0xFF));
  // The complement must leave the byte above the colour at zero.
  EXPECT_EQ(B.ScanLine(0)[0] >> 24, 0u);
}

TEST(CanvasPenStyle, GapsTakeTheSolidBrushAndStayUntouchedWithClearBrush) {
  TBitmap B(14, 2);
  TCanvas& C = B.Canvas();
  C.Pen().SetStyle(psDot);
  C.Brush().SetColor(clRed);
  C.MoveTo(0, 0);
  C.LineTo(7, 0);
  C.LineTo(14, 0);  // the pattern runs on across LineTo
  C.Brush().SetStyle(bsClear);
  C.MoveTo(0, 1);
  C.LineTo(14, 1);
  // Dots are three pixels on and three off. The pattern carries on from column 7 rather than
  // restarting, and its gaps take the solid red brush. On row 1, with a clear brush, the gaps stay
  // blank.
  EXPECT_EQ(Picture(B), (Pic{"###rrr###rrr##", "###...###...##"}));
  C.Pen().SetStyle(psDash);
  C.MoveTo(0, 0);
  C.LineTo(14, 0);
  // The brush is still clear here, so any gap would leave the red pixels of row 0 showing; the
  // expected row has none.
  EXPECT_EQ(Picture(B)[0], "##############");
}

TEST(CanvasClip, ClipRectAndOriginLimitDrawing) {
  TBitmap B(8, 4);
  TCanvas& C = B.Canvas();
  C.SetOrigin({2, 1});
  C.SetClipRect({0, 0, 3, 2});
  // ClipRect reports in logical coordinates; on the device the clip covers columns 2 to 4 and rows
  // 1 to 2.
  EXPECT_EQ(C.ClipRect(), (TRect{0, 0, 3, 2}));
  C.Brush().SetColor(clBlack);
  C.FillRect({-10, -10, 10, 10});
  EXPECT_EQ(Picture(B), (Pic{"........", "..###...", "..###...", "........"}));
  C.ResetClipRect();
  // After a reset the clip is the whole bitmap, shifted by the origin (2,1).
  EXPECT_EQ(C.ClipRect(), (TRect{-2, -1, 6, 3}));
  C.SetPixel(-2, -1, clRed);
  EXPECT_EQ(C.Pixel(-2, -1), clRed);
  // Logical (-3,0) maps to device column -1, outside the bitmap.
  EXPECT_EQ(B.Canvas().Pixel(-3, 0), clNone);
}

TEST(CanvasBrush, FrameRectAndHatches) {
  TBitmap B(8, 8);
  TCanvas& C = B.Canvas();
  C.Brush().SetColor(clBlue);
  // FrameRect draws a one-pixel border in the brush colour.
  C.FrameRect({1, 1, 5, 4});
  EXPECT_EQ(Picture(B)[1], ".bbbb...");
  EXPECT_EQ(Picture(B)[2], ".b..b...");
  EXPECT_EQ(Picture(B)[3], ".bbbb...");
  C.Brush().SetStyle(bsBDiagonal);
  C.Brush().SetColor(clBlack);
  C.FillRect({0, 0, 8, 8});
  // (0,0) and (7,1) lie on lines of constant x+y eight apart, and the hatch colours both; (1,0),
  // between them, stays white.
  EXPECT_EQ(B.ScanLine(0)[0] & 0xFFFFFF, 0u);
  EXPECT_EQ(B.ScanLine(1)[7] & 0xFFFFFF, 0u);
  EXPECT_EQ(B.ScanLine(0)[1] & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace zyl
