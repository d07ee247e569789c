// Frames and marker symbols, pixel by pixel.
#include "base/ZYL_zylbase.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zyl {
namespace {

constexpr TColor Paper = 0x123456;  // never drawn by the routines under test
constexpr TColor Ink = 0x0000C8;

using Pixels = std::set<std::pair<int, int>>;

// A bitmap filled with Paper whose canvas draws with a solid Ink pen.
struct Sheet {
  explicit Sheet(int W = 21, int H = 21) : Bmp(W, H), C(Bmp.Canvas()) {
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(Paper);
    C.FillRect({0, 0, W, H});
    C.Pen().SetColor(Ink);
  }
  // Pixels not left at Paper, relative to (CX, CY).
  Pixels Marked(int CX, int CY) const {
    Pixels P;
    for (int Y = 0; Y < Bmp.Height(); ++Y)
      for (int X = 0; X < Bmp.Width(); ++X)
        if (C.Pixel(X, Y) != Paper) P.insert({X - CX, Y - CY});
    return P;
  }
  TBitmap Bmp;
  TCanvas& C;
};

enum : TColor { White = 0xFFFFFF, Silver = 0xC0C0C0, Gray = 0x808080, Black = 0x010101, Simple = 0x00FF00 };

void Frame(TCanvas& C, TFrameStyle S, int L, int T, int R, int B) {
  DrawFrame(C, S, L, T, R, B, White, Silver, Gray, Black, Simple);
}

TEST(DrawFrame, LoweredRingsOfATenPixelSquare) {
  Sheet S(12, 12);
  Frame(S.C, fsLowered, 0, 0, 9, 9);
  // G gray, W white, K black, S silver, . untouched; the rings as stated for this frame.
  const std::map<TColor, char> Name{{Gray, 'G'}, {White, 'W'}, {Black, 'K'}, {Silver, 'S'}, {Paper, '.'}};
  std::vector<std::string> Want(12, std::string(12, '.'));
  for (int I = 0; I <= 9; ++I) Want[0][I] = 'G';  // row 0, columns 0..9
  for (int I = 1; I <= 8; ++I) Want[I][0] = 'G';  // column 0, rows 1..8
  for (int I = 1; I <= 9; ++I) Want[I][9] = 'W';  // column 9, rows 1..9
  for (int I = 0; I <= 9; ++I) Want[9][I] = 'W';  // row 9, columns 0..9
  for (int I = 1; I <= 8; ++I) Want[1][I] = 'K';  // row 1, columns 1..8
  for (int I = 2; I <= 7; ++I) Want[I][1] = 'K';  // column 1, rows 2..7
  for (int I = 2; I <= 8; ++I) Want[I][8] = 'S';  // column 8, rows 2..8
  for (int I = 1; I <= 8; ++I) Want[8][I] = 'S';  // row 8, columns 1..8
  std::vector<std::string> Got(12, std::string(12, '?'));
  for (int Y = 0; Y < 12; ++Y)
    for (int X = 0; X < 12; ++X) {
      const auto It = Name.find(S.C.Pixel(X, Y));
      Got[Y][X] = It == Name.end() ? '?' : It->second;
    }
  EXPECT_EQ(Got, Want);
  EXPECT_EQ(S.C.Pen().Color(), Silver);  // left at the last colour used
}

// Every 3-D style against the ring rule, on a frame away from the bitmap edges.
TEST(DrawFrame, ThreeDStylesColourTheirRings) {
  struct Case { TFrameStyle Style; TColor A, B, C, D; };
  const Case Cases[] = {
      {fsLowered, Gray, White, Black, Silver},
      {fsRaised, White, Black, Silver, Gray},
      {fsEmbossed, White, Gray, Gray, White},
      {fsEngraved, Gray, White, White, Gray},
  };
  const int L = 3, T = 2, R = 12, B = 8;
  for (const Case& K : Cases) {
    Sheet S(16, 12);
    Frame(S.C, K.Style, L, T, R, B);
    for (int Y = 0; Y < 12; ++Y)
      for (int X = 0; X < 16; ++X) {
        TColor Want = Paper;
        if ((Y == T && X >= L && X <= R) || (X == L && Y > T && Y < B)) Want = K.A;
        else if ((X == R && Y > T && Y <= B) || (Y == B && X >= L && X <= R)) Want = K.B;
        else if ((Y == T + 1 && X > L && X < R) || (X == L + 1 && Y > T + 1 && Y < B - 1)) Want = K.C;
        else if ((X == R - 1 && Y > T + 1 && Y < B) || (Y == B - 1 && X > L && X < R)) Want = K.D;
        EXPECT_EQ(S.C.Pixel(X, Y), Want) << "style " << K.Style << " at " << X << "," << Y;
      }
  }
}

TEST(DrawFrame, SimpleIsTheOuterRingAndUnknownStylesDrawNothing) {
  Sheet S(12, 12);
  Frame(S.C, fsSimple, 1, 1, 8, 6);
  Pixels Ring;
  for (int X = 1; X <= 8; ++X) Ring.insert({X, 1}), Ring.insert({X, 6});
  for (int Y = 2; Y <= 5; ++Y) Ring.insert({1, Y}), Ring.insert({8, Y});
  EXPECT_EQ(S.Marked(0, 0), Ring);
  EXPECT_EQ(S.C.Pixel(1, 1), Simple);

  Sheet N(12, 12);
  Frame(N.C, fsNone, 1, 1, 8, 6);
  Frame(N.C, static_cast<TFrameStyle>(17), 1, 1, 8, 6);
  EXPECT_TRUE(N.Marked(0, 0).empty());
  EXPECT_EQ(N.C.Pen().Color(), Ink);
}

TEST(DrawFrame, FarCoordinatesAreClipped) {
  Sheet S(8, 8);
  Frame(S.C, fsRaised, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Frame(S.C, fsLowered, INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  Frame(S.C, fsSimple, -5, -5, 3, 3);
  EXPECT_EQ(S.C.Pixel(3, 0), Simple);
}

TEST(DrawMarker, SmallPlusIsAStampOnBitmapsAndLinesOnPaper) {
  Sheet Screen;
  DrawMarker(Screen.C, 1, 10, 10);
  EXPECT_EQ(Screen.Marked(10, 10), (Pixels{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(Screen.C.Pixel(10, 10), Ink);

  Sheet Paper;
  Paper.C.SetIsPrinter(true);
  DrawMarker(Paper.C, 1, 10, 10);
  // Arms of 2 pixels drawn as lines, whose end pixels stay out.
  EXPECT_EQ(Paper.Marked(10, 10),
            (Pixels{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {0, -2}, {0, -1}, {0, 1}}));
}

// The checkerboard looks the same on both devices: squares where dx + dy is even.
TEST(DrawMarker, CheckerboardOnBitmapAndPaper) {
  Pixels Board;
  for (int Dy = -3; Dy <= 3; ++Dy)
    for (int Dx = -3; Dx <= 3; ++Dx)
      if ((Dx + Dy) % 2 == 0) Board.insert({Dx, Dy});
  for (const bool Printer : {false, true}) {
    Sheet S;
    S.C.SetIsPrinter(Printer);
    DrawMarker(S.C, 18, 10, 10);
    EXPECT_EQ(S.Marked(10, 10), Board) << (Printer ? "printer" : "bitmap");
  }
}

TEST(DrawMarker, StampedGlyphsFollowTheBitOrder) {
  Sheet S;
  DrawMarker(S.C, 25, 10, 10);  // rows 63 77 3E 1C 3E 77 63
  const Pixels P = S.Marked(10, 10);
  EXPECT_TRUE(P.count({-3, -3}) && P.count({3, -3}) && P.count({0, 0}) && P.count({-2, -2}));
  EXPECT_FALSE(P.count({0, -3}) || P.count({-3, 0}) || P.count({3, 0}));
  EXPECT_EQ(P.size(), 33u);
}

TEST(DrawMarker, FilledSquareWithClearBrushIsOnlyItsOutline) {
  Sheet S;
  S.C.Brush().SetColor(clYellow);
  S.C.Brush().SetStyle(bsClear);
  DrawMarker(S.C, 9, 10, 10);
  Pixels Outline;
  for (int I = -3; I <= 3; ++I) Outline.insert({I, -3}), Outline.insert({I, 3}), Outline.insert({-3, I}), Outline.insert({3, I});
  EXPECT_EQ(S.Marked(10, 10), Outline);
  EXPECT_EQ(S.C.Brush().Color(), clYellow);
  EXPECT_EQ(S.C.Brush().Style(), bsClear);

  Sheet F;
  F.C.Brush().SetColor(clYellow);
  DrawMarker(F.C, 9, 10, 10);
  EXPECT_EQ(F.Marked(10, 10).size(), 49u);
  EXPECT_EQ(F.C.Pixel(10, 10), Ink);  // filled in the pen colour
  EXPECT_EQ(F.C.Brush().Color(), clYellow);
}

TEST(DrawMarker, HollowSymbolsAndStarsLeaveTheBrushSolid) {
  for (const int Type : {31, 16, 48, 50, 51}) {
    Sheet S;
    S.C.Brush().SetColor(clYellow);
    S.C.Brush().SetStyle(bsClear);
    DrawMarker(S.C, static_cast<std::uint8_t>(Type), 10, 10);
    EXPECT_EQ(S.C.Brush().Style(), bsSolid) << Type;
    EXPECT_EQ(S.C.Brush().Color(), clYellow) << Type;
  }
  Sheet T;
  DrawMarker(T.C, 31, 10, 10);
  EXPECT_EQ(T.C.Pixel(10, 11), Paper);  // the inside of the open triangle stays
  EXPECT_EQ(T.C.Pixel(10, 12), Ink);
}

TEST(DrawMarker, CharacterCellIsCentredOnThePoint) {
  for (const std::uint8_t Code : {std::uint8_t{65}, std::uint8_t{176}}) {
    const std::string Text = Code == 65 ? "A" : "\xC2\xB0";
    Sheet Marker(40, 40), Direct(40, 40);
    Marker.C.Brush().SetColor(clYellow);
    Direct.C.Brush().SetColor(clYellow);
    DrawMarker(Marker.C, Code, 20, 20);
    const int W = Direct.C.TextWidth(Text), H = Direct.C.TextHeight(Text);
    ASSERT_GT(W, 1);
    Direct.C.TextOut(20 - W / 2, 20 - H / 2, Text);
    EXPECT_EQ(Marker.Marked(0, 0), Direct.Marked(0, 0)) << int(Code);
    // The brush fills the whole text cell: its corners show where it lies.
    EXPECT_EQ(Marker.C.Pixel(20 - W / 2, 20 - H / 2), clYellow);
    EXPECT_EQ(Marker.C.Pixel(20 - W / 2 - 1, 20 - H / 2), Paper);
    EXPECT_EQ(Marker.C.Pixel(20 - W / 2 + W - 1, 20 - H / 2 + H - 1), clYellow);
  }
}

TEST(DrawMarker, EveryTypeDrawsSomethingAndClipsAtTheEdges) {
  for (int Type = 0; Type <= 255; ++Type) {
    Sheet S;
    S.C.Brush().SetColor(clYellow);  // makes the cells of blank characters visible
    DrawMarker(S.C, static_cast<std::uint8_t>(Type), 10, 10);
    EXPECT_FALSE(S.Marked(0, 0).empty()) << Type;
    for (const bool Printer : {false, true}) {
      Sheet E(3, 3);
      E.C.SetIsPrinter(Printer);
      DrawMarker(E.C, static_cast<std::uint8_t>(Type), 0, 2);
      DrawMarker(E.C, static_cast<std::uint8_t>(Type), INT_MAX, INT_MIN);
    }
  }
}

}  // namespace
}  // namespace zyl
