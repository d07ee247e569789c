/*
 * Exercises the landmark list and landmark drawing of TGeoMap through its public calls. It covers
 * storage growth and reset, search and removal by class, radius and rectangle, the veto callback,
 * painting on a calibrated control, and the figure drawn for each symbol kind. The list fixture
 * suppresses painting, so those tests look only at stored data. The paint fixture calibrates a
 * small equirectangular map, so each landmark's position maps back to a known pixel. Symbol tests
 * draw with DrawLandMarkSymbolOnCanvas on a fresh bitmap and compare it pixel by pixel against
 * lines drawn by hand on a second bitmap.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zyl {
namespace {

// The const_cast lets a const bitmap reach Canvas(), which is called here through a non-const
// reference.
TColor At(const TBitmap& B, int x, int y) { return const_cast<TBitmap&>(B).Canvas().Pixel(x, y); }

class GeoMapLandmarks : public ::testing::Test {
protected:
  // Painting is suppressed so that these tests depend only on the stored list.
  GeoMapLandmarks() { Map.SetSuppressPaint(true); }
  // Each test gives its landmarks distinct latitudes, so the latitudes in number order (1..N) show
  // which landmarks remain and where they now sit.
  std::vector<double> Latitudes() {
    std::vector<double> R;
    for (int i = 1; i <= Map.NumLandMarks(); ++i) R.push_back(Map.GetLandMarkData(i).Latitude);
    return R;
  }
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapLandmarks, StorageGrowsInBlocksAndResets) {
  // Capacity starts at one block of 1000, holds exactly 1000 landmarks, grows by another block on
  // the 1001st, and goes back to one block when the list is emptied.
  EXPECT_EQ(Map.LandMarkCapacity(), 1000);
  for (int i = 0; i < 1000; ++i) Map.AddLandMark(i, 0, 0);
  EXPECT_EQ(Map.LandMarkCapacity(), 1000);
  Map.AddLandMark(1000, 0, 0);
  EXPECT_EQ(Map.LandMarkCapacity(), 2000);
  EXPECT_EQ(Map.NumLandMarks(), 1001);
  Map.RemoveAllLandMarks();
  EXPECT_EQ(Map.NumLandMarks(), 0);
  EXPECT_EQ(Map.LandMarkCapacity(), 1000);

  // The short forms copy the default; the identifier keeps 15 characters.
  TLandMark Def;
  Def.ClassFlag = 7;
  Def.SymbolProps.Kind = lmSpade;
  Map.SetLandMarkDefault(Def);
  // The 20-character identifier is cut to its first 15 characters; the short form takes the class
  // and symbol kind from the default set above.
  Map.AddLandMark(1, 2, 3, TLMIdentifier("ABCDEFGHIJKLMNOPQRST"), 44000.5);
  const TLandMark LM = Map.GetLandMarkData(1);
  EXPECT_EQ(LM.Identifier.Str(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(LM.ClassFlag, 7);
  EXPECT_EQ(LM.SymbolProps.Kind, lmSpade);
  EXPECT_EQ(LM.Time, 44000.5);
  // Number 2 lies past the single stored landmark, so the default comes back, which class 7
  // identifies.
  EXPECT_EQ(Map.GetLandMarkData(2).ClassFlag, 7);  // outside: the default
}

// Long lists live in blocks mapped from the system: what was added survives the growth
// into them, removals and being emptied, and the list can be filled again.
TEST_F(GeoMapLandmarks, LongListsKeepTheirLandmarksThroughGrowthAndReset) {
  constexpr int Count = 60000;  // several megabytes of landmarks
  const TLMIdentifier Id("LM");
  for (int Round = 0; Round < 2; ++Round) {
    for (int i = 0; i < Count; ++i)
      Map.AddLandMark(i * 1e-3, -i * 1e-3, 0, lmSquare, static_cast<std::uint8_t>(i % 7), Id, i, i,
                      clRed, clBlue, 3, false, 0, 10);
    ASSERT_EQ(Map.NumLandMarks(), Count);
    // 60000 is a whole number of 1000-blocks, so capacity equals the count exactly.
    EXPECT_EQ(Map.LandMarkCapacity(), Count);
    for (int i : {0, 1, 23831, 32768, Count - 1}) {
      const TLandMark LM = Map.GetLandMarkData(i + 1);
      EXPECT_EQ(LM.Tag, i);
      EXPECT_EQ(LM.Latitude, i * 1e-3);
      EXPECT_EQ(LM.ClassFlag, i % 7);
    }
    // Classes run i % 7, so class 3 covers i = 3, 10, …, 59997, which is 8571 landmarks, equal to
    // (60000 + 3) / 7.
    Map.RemoveAllLandMarks(3);
    EXPECT_EQ(Map.NumLandMarks(), Count - (Count + 3) / 7);
    // The last landmark, i = 59999, has class 59999 % 7 = 2, so it survives the class-3 removal
    // and is still found at its own position.
    EXPECT_EQ(Map.FindLandMark((Count - 1) * 1e-3, -(Count - 1) * 1e-3, -1) > 0, (Count - 1) % 7 != 3);
    Map.RemoveAllLandMarks();
    EXPECT_EQ(Map.NumLandMarks(), 0);
    // The second round refills the list after the reset, showing the emptied storage can be used
    // again.
    EXPECT_EQ(Map.LandMarkCapacity(), 1000);
  }
}

// Fill gives classes 2 - i % 2, so landmarks 1, 3 and 5 are class 1 and landmarks 2 and 4 are
// class 2.
TEST_F(GeoMapLandmarks, FindAndRemoveByClassRadiusAndRectangle) {
  // Latitudes 1..5, classes 1, 2, 1, 2, 1, all on longitude 0.
  auto Fill = [&] {
    Map.RemoveAllLandMarks();
    for (int i = 1; i <= 5; ++i)
      Map.AddLandMark(i, 0, 0, lmCross, static_cast<std::uint8_t>(2 - i % 2), TLMIdentifier(), 0, 0,
                      clBlue, clWhite, 7, false, 0, 10);
  };
  Fill();
  EXPECT_EQ(Map.FindLandMark(2.2, 0, -1), 2);
  EXPECT_EQ(Map.FindLandMark(2.2, 0, 300), 2);  // out of range: every class
  // Restricted to class 1 (latitudes 1, 3, 5), the nearest to 2.2 is latitude 3 (distance 0.8)
  // rather than latitude 1 (distance 1.2).
  EXPECT_EQ(Map.FindLandMark(2.2, 0, 1), 3);
  EXPECT_EQ(Map.FindLandMark(2.5, 0, -1), 2);   // ties: the lowest number
  // No landmark has class 9, so 0 means none found.
  EXPECT_EQ(Map.FindLandMark(2.2, 0, 9), 0);

  struct Case {
    const char* What;
    std::function<int()> Remove;
    int Removed;
    std::vector<double> Left;
  };
  // A removal moves the last landmark into the gap, which gives the orders in Left. Removing 2 and
  // 4 turns 1,2,3,4,5 into 1,5,3,4, then 1,5,3. Removal needs a distance strictly inside the
  // radius: radius 0 removes nothing, and radius 1.0 removes only landmark 3, keeping 2 and 4 on
  // the edge. The rectangle takes latitudes 2 to 4, which lie between 1.5 and 4.5.
  // RemoveAllLandMarks returns nothing, so that lambda returns 0.
  const Case Cases[] = {
      {"radius 0", [&] { return Map.RemoveLandMark(3, 0, -1, 0.0); }, 0, {1, 2, 3, 4, 5}},
      {"radius, class 2", [&] { return Map.RemoveLandMark(3, 0, 2, 1.5); }, 2, {1, 5, 3}},
      {"radius on the edge", [&] { return Map.RemoveLandMark(3, 0, 300, 1.0); }, 1, {1, 2, 5, 4}},
      {"nearest", [&] { return Map.RemoveLandMark(1.9, 0, -1); }, 1, {1, 5, 3, 4}},
      {"rectangle", [&] { return Map.RemoveLandMark(TRectDouble{-1, 4.5, 1, 1.5}, -1); }, 3, {1, 5}},
      {"all of class 1", [&] { Map.RemoveAllLandMarks(1); return 0; }, 0, {4, 2}},
  };
  // Each case starts from a fresh list of five.
  for (const Case& C : Cases) {
    Fill();
    EXPECT_EQ(C.Remove(), C.Removed) << C.What;
    EXPECT_EQ(Latitudes(), C.Left) << C.What;
  }
  Fill();
  // Removing the last landmark leaves the others in place.
  Map.RemoveLastLandMark();
  EXPECT_EQ(Latitudes(), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(GeoMapLandmarks, VetoMakesAddAndRemoveNoOps) {
  Map.AddLandMark(1, 1, 0);
  std::vector<TLandMarkAction> Asked;
  // Each action offered is recorded, and every one is refused.
  Map.OnLandMarkAction = [&](TObject*, bool& Allowed, TLandMarkAction A, const TLandMark&) {
    Asked.push_back(A);
    Allowed = false;
  };
  Map.AddLandMark(2, 2, 0);
  // A refused removal reports 0 removed, both for the nearest landmark and within a radius.
  EXPECT_EQ(Map.RemoveLandMark(1, 1, -1), 0);
  EXPECT_EQ(Map.RemoveLandMark(1, 1, -1, 5.0), 0);
  Map.RemoveLastLandMark();
  EXPECT_EQ(Map.NumLandMarks(), 1);
  // Exactly one callback per call, in call order: the add and then the three removals.
  EXPECT_EQ(Asked, (std::vector<TLandMarkAction>{lmaAdd, lmaRemove, lmaRemove, lmaRemove}));
  // Emptying the list goes ahead even though the callback vetoes everything else.
  Map.RemoveAllLandMarks();  // without asking
  EXPECT_EQ(Map.NumLandMarks(), 0);
}

// A 64 x 48 map, 0.01 degree per pixel, top left at 48 N 11 E, in a control of that size.
class GeoMapLandmarkPaint : public ::testing::Test {
protected:
  GeoMapLandmarkPaint() {
    // The bitmap sets the map image size. The four corner calibration points make pixel (x, y)
    // correspond to latitude 48 - 0.01 y and longitude 11 + 0.01 x.
    Map.SetBounds(0, 0, 64, 48);
    Map.SetFrameStyle(fsNone);
    TBitmap Bmp(64, 48);
    Map.SetMapBitmap(Bmp);
    Map.SetCalibModel(cmEquiRect);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}})
      Map.AddCalibPoint(48.0 - 0.01 * y, 11.0 + 0.01 * x, x, y);
  }
  void AddAt(int x, int y, std::uint8_t Class = 0) {
    // The landmark is a red size-3 transparent cross placed at that pixel's position.
    Map.AddLandMark(48.0 - 0.01 * y, 11.0 + 0.01 * x, 0, lmCross, Class, TLMIdentifier(), 0, 0,
                    clRed, clWhite, 3, true, 0, 10);
  }
  TColor Px(int x, int y) { return At(Map.Surface(), x, y); }
  TGeoMap Map{nullptr};
};

TEST_F(GeoMapLandmarkPaint, DrawsVisibleLandmarksInsideTheControl) {
  AddAt(20, 20);
  EXPECT_EQ(Px(20, 20), clRed);
  // The cross arm of size 3 reaches pixel (23, 20), three pixels right of the centre.
  EXPECT_EQ(Px(23, 20), clRed);
  AddAt(0, 30);  // on the left edge: not drawn
  // A landmark at x = 0 is skipped, so even the arm pixel at (1, 30) stays unpainted.
  EXPECT_NE(Px(1, 30), clRed);
  Map.SetClassVisibility(0, false);
  EXPECT_NE(Px(20, 20), clRed);
  EXPECT_FALSE(Map.GetClassVisibility(0));
  Map.SetClassVisibility(0, true);
  Map.SetHighLightProperties(clLime, clYellow, true);
  Map.SetHighLightLandMark(1);
  EXPECT_EQ(Px(20, 20), clLime);
  // Only two landmarks exist, so 5 clears the highlight, and landmark 1 is drawn red again.
  Map.SetHighLightLandMark(5);  // out of range: none
  EXPECT_EQ(Map.HighLightLandMark(), 0);
  EXPECT_EQ(Px(20, 20), clRed);
}

TEST_F(GeoMapLandmarkPaint, ThinsToTheThresholdAtRandom) {
  Map.SetSuppressPaint(true);
  for (int i = 0; i < 3000; ++i) AddAt(10 + i % 40, 10 + i / 100);
  // 2000 of the 3000 landmarks is the threshold, so each landmark is drawn with chance 2/3 on each
  // pass.
  Map.SetLMRandomDisplayThreshold(2000);
  Map.SetLMRandomDisplayThreshold(500);  // too small: ignored
  EXPECT_EQ(Map.LMRandomDisplayThreshold(), 2000);
  int Drawn = 0;
  // The handler counts each landmark offered for drawing and marks it handled.
  Map.OnDrawLandmark = [&](TObject*, bool& Handled, TCanvas&, TPoint, const TLandMark&) {
    ++Drawn;
    Handled = true;
  };
  Map.SetSuppressPaint(false);
  for (int k = 1; k < 10; ++k) Map.Repaint();
  // 30 000 chances of 2/3: 20 000 expected, standard deviation about 82.
  EXPECT_NEAR(Drawn, 20000, 600);
}

TEST(GeoMapSymbols, EveryKindDrawsItsFigure) {
  struct Case {
    TLandMarkElement Kind;
    bool Transparent;
    int Direction;
    TPoint Probe;
    TColor Expected;
  };
  // Centre (20, 20), size 5, length 12; FG red, BG yellow, canvas white.
  const Case Cases[] = {
      {lmCross, true, 0, {20, 25}, clRed},
      {lmCross, false, 0, {21, 24}, clYellow},  // halo
      {lmSquare, true, 0, {15, 18}, clRed},
      {lmSquare, true, 0, {20, 20}, clWhite},
      {lmSquare, false, 0, {20, 20}, clYellow},
      {lmSquare, false, 0, {16, 18}, clRed},
      {lmTriangle, false, 0, {20, 20}, clYellow},
      {lmTriangle, true, 0, {20, 20}, clWhite},
      {lmCircle, false, 0, {20, 20}, clYellow},
      {lmCircle, true, 0, {20, 20}, clWhite},
      {lmArrowFrom, true, 90, {26, 20}, clRed},  // shaft to the right
      {lmArrowTo, true, 180, {20, 26}, clRed},   // shaft downwards
      {lmCrossBox, true, 0, {18, 18}, clRed},
      {lmCrossBox, false, 0, {19, 19}, clRed},
      {lmSpade, false, 0, {20, 20}, clYellow},
      {lmSpade, true, 0, {23, 22}, clRed},
      {lmUserDef, false, 0, {20, 20}, clWhite},
  };
  // Each case draws on a new 40 x 40 bitmap. The cross arm ends at (20, 25), size 5 below the
  // centre, and an arrow shaft of length 12 reaches (26, 20) or (20, 26) only partly.
  for (const Case& C : Cases) {
    TBitmap B(40, 40);
    DrawLandMarkSymbolOnCanvas(B.Canvas(), 20, 20, C.Kind, clRed, clYellow, 5, C.Direction, 12,
                               C.Transparent);
    // The message names the kind through LMTypeNames, indexed by the kind.
    EXPECT_EQ(At(B, C.Probe.X, C.Probe.Y), C.Expected)
        << LMTypeNames[C.Kind] << (C.Transparent ? " transparent" : " opaque");
  }
}

// The halo of an opaque cross is the cross drawn at its eight neighbour positions in the
// background colour: whatever the size, near the edges and under a clip, the symbol shows
// exactly those pixels under the foreground cross.
TEST(LandMarkSymbols, OpaqueCrossHaloIsTheCrossAtEveryNeighbour) {
  struct Case {
    int X, Y, Size;
    TRect Clip;
  };
  // The cases include size 0, a negative size, sizes larger than the bitmap, centres on or past
  // the edges, and a clip that cuts the cross.
  const Case Cases[] = {
      {20, 20, 0, {0, 0, 40, 40}},  {20, 20, 1, {0, 0, 40, 40}},  {20, 20, 8, {0, 0, 40, 40}},
      {1, 3, 5, {0, 0, 40, 40}},    {39, 38, 6, {0, 0, 40, 40}},  {-1, 20, 4, {0, 0, 40, 40}},
      {20, 40, 7, {0, 0, 40, 40}},  {20, 20, 19, {0, 0, 40, 40}}, {20, 20, 30, {0, 0, 40, 40}},
      {12, 14, 6, {10, 15, 30, 21}}, {20, 20, -3, {0, 0, 40, 40}},
  };
  for (const Case& K : Cases) {
    TBitmap Got(40, 40), Want(40, 40);
    Got.Canvas().SetClipRect(K.Clip);
    DrawLandMarkSymbolOnCanvas(Got.Canvas(), K.X, K.Y, lmCross, clRed, clYellow, K.Size, 0, 12, false);
    TCanvas& C = Want.Canvas();
    C.SetClipRect(K.Clip);
    // LineTo to Size + 1 past the centre makes each arm cover Size pixels on both sides, with the
    // line's final point left undrawn.
    const auto Cross = [&](int X, int Y) {
      C.MoveTo(X, Y - K.Size);
      C.LineTo(X, Y + K.Size + 1);
      C.MoveTo(X - K.Size, Y);
      C.LineTo(X + K.Size + 1, Y);
    };
    // The nine yellow crosses go first, so the red cross drawn last overwrites the centre lines
    // they share.
    C.Pen().SetColor(clYellow);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) Cross(K.X + dx, K.Y + dy);
    C.Pen().SetColor(clRed);
    Cross(K.X, K.Y);
    for (int Y = 0; Y < 40; ++Y)
      for (int X = 0; X < 40; ++X)
        ASSERT_EQ(At(Got, X, Y), At(Want, X, Y)) << "cross at " << K.X << "," << K.Y << " size " << K.Size
                                                 << " pixel " << X << "," << Y;
  }
}

// Whatever the pen and brush the host left on the canvas (wide, patterned, XOR, hatched)
// and under an origin and a clip, the opaque cross shows the nine background crosses and
// the foreground cross drawn with a solid one-pixel-or-wider pen in copy mode; the host's
// brush style comes back.
TEST(LandMarkSymbols, OpaqueCrossHaloWhateverTheHostLeftOnTheCanvas) {
  struct Host {
    const char* Name;
    int PenWidth;
    TPenStyle PenStyle;
    TPenMode PenMode;
    TBrushStyle Brush;
    TPoint Origin;
    bool Clip;
  };
  const Host Hosts[] = {
      {"plain", 1, psSolid, pmCopy, bsSolid, {0, 0}, false},
      {"xor dotted pen, hatched brush", 1, psDot, pmXor, bsCross, {0, 0}, false},
      {"shifted and clipped", 1, psSolid, pmNotXor, bsClear, {1, -2}, true},
      {"two-pixel pen", 2, psDash, pmXor, bsDiagCross, {0, 0}, false},
      {"three-pixel pen, clipped", 3, psSolid, pmCopy, bsSolid, {-1, 1}, true},
      {"four-pixel inside-frame pen", 4, psInsideFrame, pmNot, bsHorizontal, {0, 0}, false},
  };
  for (const Host& H : Hosts)
    for (int Size = -2; Size <= 16; ++Size)
      for (const TPoint At : {TPoint{14, 15}, TPoint{0, 3}, TPoint{28, 29}, TPoint{-2, 12}, TPoint{9, 31}}) {
        TBitmap Got(30, 30), Want(30, 30);
        for (int Y = 0; Y < 30; ++Y)
          for (int X = 0; X < 30; ++X) Got.ScanLine(Y)[X] = static_cast<std::uint32_t>(X * 0x0A0B01 + Y * 0x010C0D);
        Want.Assign(&Got);
        // Both bitmaps receive the same host pen, brush, origin and clip.
        for (TBitmap* B : {&Got, &Want}) {
          TCanvas& C = B->Canvas();
          C.Pen().SetWidth(H.PenWidth);
          C.Pen().SetStyle(H.PenStyle);
          C.Pen().SetMode(H.PenMode);
          C.Brush().SetStyle(H.Brush);
          C.SetOrigin(H.Origin);
          if (H.Clip) C.SetClipRect({4, 7, 21, 25});
        }
        DrawLandMarkSymbolOnCanvas(Got.Canvas(), At.X, At.Y, lmCross, clRed, clYellow, Size, 0, 12, false);
        TCanvas& C = Want.Canvas();
        // The expected lines keep the host's pen width, origin and clip, but use a solid pen in
        // copy mode.
        C.Pen().SetStyle(psSolid);
        C.Pen().SetMode(pmCopy);
        const auto Cross = [&](int X, int Y) {
          C.MoveTo(X, Y - Size);
          C.LineTo(X, Y + Size + 1);
          C.MoveTo(X - Size, Y);
          C.LineTo(X + Size + 1, Y);
        };
        C.Pen().SetColor(clYellow);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) Cross(At.X + dx, At.Y + dy);
        C.Pen().SetColor(clRed);
        Cross(At.X, At.Y);
        for (int Y = 0; Y < 30; ++Y)
          ASSERT_TRUE(std::equal(Got.ScanLine(Y), Got.ScanLine(Y) + 30, Want.ScanLine(Y)))
              << H.Name << ", size " << Size << " at " << At.X << "," << At.Y << ": row " << Y;
        // The brush style the host set must be in place again after the symbol is drawn.
        EXPECT_EQ(Got.Canvas().Brush().Style(), H.Brush) << H.Name;
      }
}

// Triangles and arrows at every direction of two turns either way, whole turns included,
// and of sizes from a few pixels to the largest kept: corners where sine and cosine of the
// direction in radians put them, rounded half to even.
TEST(LandMarkSymbols, TrianglesAndArrowsPointWhereSineAndCosineSay) {
  // These are 20 degrees and one third of a turn (120 degrees) in radians, and pi.
  const double Deg20 = 0.3490658503988659154, Third = 2.0943951023931954923, Pi = 3.14159265358979323846;
  // nearbyint follows the current rounding mode, which by default rounds half to even.
  const auto Round = [](double V) { return static_cast<int>(std::nearbyint(V)); };
  const int X = 20, Y = 20;
  for (const int Size : {3, 13, 40, 100000, 1 << 27})
    for (int Direction = -720; Direction <= 720; ++Direction)
      for (const TLandMarkElement Kind : {lmTriangle, lmArrowFrom, lmArrowTo}) {
        const int Length = 2 * Size + 3;
        volatile int Runtime = Direction;  // the expected corners come from sin and cos at run time
        // Directions are degrees clockwise from up: x grows with sin and y shrinks with cos, so 0
        // points up and 90 points right.
        const double a = Runtime * Pi / 180;
        TBitmap Got(40, 40), Want(40, 40);
        DrawLandMarkSymbolOnCanvas(Got.Canvas(), X, Y, Kind, clRed, clYellow, Size, Direction, Length, true);
        TCanvas& C = Want.Canvas();
        C.Pen().SetColor(clRed);
        const auto Line = [&](TPoint A, TPoint B) {
          C.MoveTo(A.X, A.Y);
          C.LineTo(B.X, B.Y);
        };
        if (Kind == lmTriangle) {
          // The corners lie Size from the centre at a and a ± 120 degrees. The polyline draws two
          // sides and Line closes the third.
          const TPoint P[] = {{Round(X + Size * std::sin(a)), Round(Y - Size * std::cos(a))},
                              {Round(X + Size * std::sin(a + Third)), Round(Y - Size * std::cos(a + Third))},
                              {Round(X + Size * std::sin(a - Third)), Round(Y - Size * std::cos(a - Third))}};
          C.Polyline(P);
          Line(P[2], P[0]);
        } else {
          // For example, direction 90 and length 13 put the tip at (33, 20).
          const TPoint Tip{Round(X + Length * std::sin(a)), Round(Y - Length * std::cos(a))};
          const TPoint Centre{X, Y};
          // An lmArrowFrom head sits at the tip with barbs turned back (Sign -1); an lmArrowTo
          // head sits at the centre with barbs towards the tip. For direction 0 and size 5,
          // lmArrowTo barbs land at (22, 15) and (18, 15), since 5 sin 20° ≈ 1.71 and 5 cos 20° ≈
          // 4.70.
          const TPoint Head = Kind == lmArrowFrom ? Tip : Centre;
          const int Sign = Kind == lmArrowFrom ? -1 : 1;
          const TPoint H1{Head.X + Sign * Round(Size * std::sin(a + Deg20)), Head.Y - Sign * Round(Size * std::cos(a + Deg20))};
          const TPoint H2{Head.X + Sign * Round(Size * std::sin(a - Deg20)), Head.Y - Sign * Round(Size * std::cos(a - Deg20))};
          // The shaft always runs towards the head and both barbs start from the head, matching
          // which end points are left undrawn.
          if (Kind == lmArrowFrom)
            Line(Centre, Tip);
          else
            Line(Tip, Centre);
          Line(Head, H1);
          Line(Head, H2);
        }
        // Comparing the whole bitmap means even a size of 1 << 27 must clip to exactly the
        // expected pixels.
        for (int Row = 0; Row < 40; ++Row)
          ASSERT_TRUE(std::equal(Got.ScanLine(Row), Got.ScanLine(Row) + 40, Want.ScanLine(Row)))
              << LMTypeNames[Kind] << " size " << Size << " direction " << Direction << ": row " << Row;
      }
}

}  // namespace
}  // namespace zyl
