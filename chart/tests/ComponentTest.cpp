// The chart as a component (stored properties, repaint policy, internal scales) and the
// parts of its rendering pipeline around the items: shadow, background image and area,
// grid from the scale ticks, the plot-only path, the rendering events and cross-hair
// clipping.

#include "chart/tests/ChartFixture.h"
#include "platform/core/FormDescription.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zyl {
namespace {

using testing_support::ChartTest;

// ---- Form description ----

TEST(ChartComponent, MarginsAndSizeSurviveAFormDescription) {
  // The chart classes are registered before a description is read back.
  RegisterRChartClasses();
  // Margins left, right, top and bottom, then the width and height given to SetBounds.
  struct Case {
    int L, R, T, B, W, H;
  } Cases[] = {
      {10, 10, 16, 32, 100, 70},   // the margins of a chart before its first layout, a small chart
      {50, 20, 20, 40, 150, 80},   // a new chart's margins at their minimum size
      {120, 60, 50, 90, 400, 300},
  };
  for (const Case& K : Cases) {
    TRChart Src(nullptr);
    Src.SetName("RC");
    Src.SetMarginLeft(K.L);
    Src.SetMarginRight(K.R);
    Src.SetMarginTop(K.T);
    Src.SetMarginBottom(K.B);
    // The margins are set before the bounds. The two assertions confirm each size stands as given,
    // so the round trip checks the requested values.
    Src.SetBounds(0, 0, K.W, K.H);
    ASSERT_EQ(Src.Width(), K.W);
    ASSERT_EQ(Src.Height(), K.H);
    // The text goes through a fresh chart. Writing that chart again must produce identical text.
    const std::string Text = WriteComponentText(Src);
    TRChart Dst(nullptr);
    ReadComponentText(Text, Dst);
    EXPECT_EQ(Dst.MarginLeft(), K.L) << K.L;
    EXPECT_EQ(Dst.MarginRight(), K.R) << K.L;
    EXPECT_EQ(Dst.MarginTop(), K.T) << K.L;
    EXPECT_EQ(Dst.MarginBottom(), K.B) << K.L;
    EXPECT_EQ(Dst.Width(), K.W) << K.L;
    EXPECT_EQ(Dst.Height(), K.H) << K.L;
    EXPECT_EQ(WriteComponentText(Dst), Text);
  }
  // A size below the minimum of the stored margins is still raised after loading.
  TRChart Dst(nullptr);
  // A width of 20 rises to MarginLeft 30 + MarginRight 20 + 80 = 130. A height of 20 rises to 20 +
  // 40 + 20 = 80.
  ReadComponentText("object RC: TRChart\n  Width = 20\n  Height = 20\n  MarginLeft = 30\nend\n", Dst);
  EXPECT_EQ(Dst.Width(), 30 + 20 + 80);
  EXPECT_EQ(Dst.Height(), 20 + 40 + 20);
}

// An isometric chart with unequal X and Y spans must write the same text after being read back.
TEST(ChartComponent, AnIsometricChartReadsBackWithTheSameRanges) {
  RegisterRChartClasses();
  TRChart Src(nullptr);
  Src.SetName("RC");
  Src.SetBounds(0, 0, 333, 271);
  Src.SetLayerRanges(1, false, false, -1.1, 0.3, 2.7, 0.9);
  Src.SetIsometric(true);
  const std::string Text = WriteComponentText(Src);
  TRChart Dst(nullptr);
  ReadComponentText(Text, Dst);
  EXPECT_EQ(WriteComponentText(Dst), Text);
}

TEST(ChartComponent, ABackgroundImageKeepsItsDirectoryThroughAFormDescription) {
  RegisterRChartClasses();
  TRChart Src(nullptr);
  Src.SetName("RC");
  Src.SetAutoRedraw(false);  // the file does not exist: a paint would clear the name
  Src.BackGroundImg().SetIncludePath(true);
  Src.BackGroundImg().SetName("/pictures/sky.bmp");
  Src.BackGroundImg().SetFillMode(bfTile);
  const std::string Text = WriteComponentText(Src);
  TRChart Dst(nullptr);
  Dst.SetAutoRedraw(false);
  ReadComponentText(Text, Dst);
  // The directory, the name and the fill mode all survive reading.
  EXPECT_TRUE(Dst.BackGroundImg().IncludePath());
  EXPECT_EQ(Dst.BackGroundImg().Name(), "/pictures/sky.bmp");
  EXPECT_EQ(Dst.BackGroundImg().FillMode(), bfTile);
}

// A default chart must leave out the first list and write the second. The second list includes
// CaptionPosY with its value.
TEST(ChartComponent, OnlyTheListedPropertiesAreLeftOutAtTheirDefaults) {
  RegisterRChartClasses();
  TRChart C(nullptr);
  C.SetName("RC");
  const std::string Text = WriteComponentText(C);
  // The two leading spaces match the margin names only at the start of a top-level line, so longer
  // names that end in them do not count.
  for (const char* Omitted : {"  MarginLeft", "  MarginRight", "  MarginTop", "  MarginBottom", "LRim", "RRim", "TRim",
                              "BRim", "DataColor", "PenStyle", "ChartFrameColor", "FillColor", "ChartColor", "WindColor",
                              "GridColor", "LineWidth", "ShadowWidth", "StandardLayout"})
    EXPECT_EQ(Text.find(Omitted), std::string::npos) << Omitted;
  for (const char* Written : {"AllocSize", "AutoRedraw", "ClassDefault", "GridStyle", "GridDx", "GridDy", "Isometric",
                              "CaptionPosY = -16", "CaptionAlignment", "CaptionAnchorHoriz", "CaptionAnchorVert",
                              "MouseAction", "MouseCursorFixed", "ShadowStyle", "ShadowColor", "ShadowBakColor",
                              "TextFontStyle", "TextBkStyle", "TextBkColor", "TextAlignment", "Scale4Y.Visible"})
    EXPECT_NE(Text.find(Written), std::string::npos) << Written;
}

// Each layout sets margins, the caption's place and anchors, and the number of visible X and Y
// axes over layers 1 to 4.
TEST(ChartComponent, StandardLayoutsSetMarginsCaptionAndAxes) {
  TRChart C(nullptr);
  struct Case {
    TrcLayout Layout;
    int L, R, T, B, CapY;
    TAlignment Align;
    TCaptionAnchorHoriz Anchor;
    int VisibleAxes;  // of layers 1..4
  } Cases[] = {
      {rcl_X1Bottom_Y1Left, 50, 20, 20, 40, -16, taRightJustify, cahChartRight, 2},
      {rcl_X1Bottom_Y2Left, 100, 20, 24, 40, -16, taRightJustify, cahChartRight, 3},
      {rcl_X1Bottom_Y3Left, 150, 20, 24, 40, -16, taRightJustify, cahChartRight, 4},
      {rcl_X1Bottom_Y4Left, 200, 20, 24, 40, -16, taRightJustify, cahChartRight, 5},
      {rcl_X1Bottom_Y2Both, 50, 50, 24, 40, -20, taCenter, cahChartCenter, 3},
      {rcl_X2Bottom_Y2Left, 100, 20, 24, 70, -16, taRightJustify, cahChartRight, 4},
      {rcl_X2Both_Y2Both, 50, 50, 48, 40, -46, taCenter, cahChartCenter, 4},
  };
  for (const Case& K : Cases) {
    // Axis 9 is made visible and the caption anchored at the bottom before each layout. The checks
    // then show the layout resets both.
    C.ScalePropsX(9).SetVisible(true);
    C.SetCaptionAnchorVert(cavChartBottom);
    C.SetStandardLayout(K.Layout);
    EXPECT_EQ(C.MarginLeft(), K.L) << K.Layout;
    EXPECT_EQ(C.MarginRight(), K.R) << K.Layout;
    EXPECT_EQ(C.MarginTop(), K.T) << K.Layout;
    EXPECT_EQ(C.MarginBottom(), K.B) << K.Layout;
    EXPECT_EQ(C.CaptionPosX(), 0) << K.Layout;
    EXPECT_EQ(C.CaptionPosY(), K.CapY) << K.Layout;
    EXPECT_EQ(C.CaptionAlignment(), K.Align) << K.Layout;
    EXPECT_EQ(C.CaptionAnchorHoriz(), K.Anchor) << K.Layout;
    EXPECT_EQ(C.CaptionAnchorVert(), cavChartTop) << K.Layout;
    EXPECT_FALSE(C.ScalePropsX(9).Visible()) << K.Layout;
    int Visible = 0;
    // Counts the visible X and Y axes of layers 1 to 4, one for each visible axis.
    for (int L = 1; L <= 4; ++L) Visible += C.ScalePropsX(L).Visible() + C.ScalePropsY(L).Visible();
    EXPECT_EQ(Visible, K.VisibleAxes) << K.Layout;
    // The internal scale of X1 takes the layout's left margin too.
    EXPECT_EQ(C.InternalScaleX(1).MarginLeft(), K.L) << "the scales follow";
  }
  // Axes that differ from the rest in the last two layouts.
  const TScalePropsHoriz& X2 = C.ScalePropsX(2);
  EXPECT_EQ(X2.ScaleLocation(), slTop);
  EXPECT_EQ(X2.CaptionPosX(), -20);
  EXPECT_EQ(X2.CaptionPosY(), -24);
  EXPECT_EQ(C.ScalePropsY(2).ScaleLocation(), slRight);
  EXPECT_EQ(C.ScalePropsY(2).CaptionAlignment(), taLeftJustify);
  EXPECT_EQ(C.ScalePropsY(1).CaptionPosY(), -40);
  EXPECT_FALSE(C.ScalePropsY(3).Visible());
  EXPECT_EQ(C.ScalePropsY(3).CaptionPosY(), -23);
  // Switching layouts moves X2 back to the bottom with an outward shift of 30. X3, which no
  // checked layout lists, keeps CaptionPosY 100.
  C.SetStandardLayout(rcl_X2Bottom_Y2Left);
  EXPECT_EQ(C.ScalePropsX(2).ScaleLocation(), slBottom);
  EXPECT_EQ(C.ScalePropsX(2).ScalePos(), 30);
  EXPECT_EQ(C.ScalePropsX(1).CaptionAnchor(), uaSclTopLft);
  EXPECT_EQ(C.ScalePropsX(3).CaptionPosY(), 100) << "an unlisted axis";
  EXPECT_EQ(C.ScalePropsX(3).CaptionAnchor(), uaSclCenter);
  // Back in the first layout, Y1's caption is left justified and X1's sits 22 down.
  C.SetStandardLayout(rcl_X1Bottom_Y1Left);
  EXPECT_EQ(C.ScalePropsY(1).CaptionAlignment(), taLeftJustify);
  EXPECT_EQ(C.ScalePropsX(1).CaptionPosY(), 22);
}

// ---- Repaint policy ----

class RepaintPolicy : public ChartTest {
protected:
  // OnScalesRendered runs during a full paint, so the counter tells whether a setter repainted.
  void SetUp() override {
    ChartTest::SetUp();
    Chart->OnScalesRendered = [this](TObject*, TCanvas*&, int, int) { ++Paints; };
  }
  int Paints = 0;
};

TEST_F(RepaintPolicy, AppearanceRepaintsWithAutoRedrawOrAtDesignTimeAndAxisChangesAlways) {
  // Appearance settings repaint with AutoRedraw or at design time, drawing-state settings never,
  // and axis and layout settings in every mode.
  enum TKind { Appearance, DrawingState, Always };
  TCrossHair Other;
  Other.SetMode(chBoth);
  struct Case {
    const char* Name;
    TKind Kind;
    std::function<void(TRChart&)> Set;
  } Cases[] = {
      {"WindColor", Appearance, [](TRChart& C) { C.SetWindColor(clNavy); }},
      {"ChartColor", Appearance, [](TRChart& C) { C.SetChartColor(clYellow); }},
      {"ChartFrameColor", Appearance, [](TRChart& C) { C.SetChartFrameColor(clRed); }},
      {"GridStyle", Appearance, [](TRChart& C) { C.SetGridStyle(gsLines); }},
      {"GridColor", Appearance, [](TRChart& C) { C.SetGridColor(clGray); }},
      {"GridDx", Appearance, [](TRChart& C) { C.SetGridDx(2); }},
      {"GridDy", Appearance, [](TRChart& C) { C.SetGridDy(2); }},
      {"ShadowStyle", Appearance, [](TRChart& C) { C.SetShadowStyle(ssBox); }},
      {"ShadowColor", Appearance, [](TRChart& C) { C.SetShadowColor(clRed); }},
      {"ShadowBakColor", Appearance, [](TRChart& C) { C.SetShadowBakColor(clRed); }},
      {"Caption", Appearance, [](TRChart& C) { C.SetCaption("Title"); }},
      {"CaptionPosX", Appearance, [](TRChart& C) { C.SetCaptionPosX(3); }},
      {"CaptionAnchorVert", Appearance, [](TRChart& C) { C.SetCaptionAnchorVert(cavChartBottom); }},
      {"TextBkColor", Appearance, [](TRChart& C) { C.SetTextBkColor(clRed); }},
      {"TextAlignment", Appearance, [](TRChart& C) { C.SetTextAlignment(taLeftJustify); }},
      {"Font", Appearance, [](TRChart& C) { C.Font().SetSize(14); }},
      {"MarginLeft", Appearance, [](TRChart& C) { C.SetMarginLeft(60); }},
      {"ShadowWidth", Appearance, [](TRChart& C) { C.SetShadowWidth(4); }},
      {"Isometric", Appearance, [](TRChart& C) { C.SetIsometric(true); }},
      {"JointLayers", Appearance, [](TRChart& C) { C.JointLayers().SetXControlledBy(2, 1); }},
      {"BackGroundImg", Appearance, [](TRChart& C) { C.BackGroundImg().SetAreaMode(bamLeft); }},
      {"CrossHair", Appearance, [](TRChart& C) { C.CrossHair(1).SetColor(clRed); }},
      {"CrossHair2 assigned", Appearance, [&Other](TRChart& C) { C.SetCrossHair(2, Other); }},
      {"TextLabel", Appearance, [](TRChart& C) { C.TextLabel(3)->SetCaption("x"); }},
      {"DataColor", DrawingState, [](TRChart& C) { C.SetDataColor(clRed); }},
      {"FillColor", DrawingState, [](TRChart& C) { C.SetFillColor(clRed); }},
      {"PenStyle", DrawingState, [](TRChart& C) { C.SetPenStyle(psDot); }},
      {"LineWidth", DrawingState, [](TRChart& C) { C.SetLineWidth(3); }},
      {"ClassDefault", DrawingState, [](TRChart& C) { C.SetClassDefault(7); }},
      {"Scale2X.Caption", Always, [](TRChart& C) { C.ScalePropsX(2).SetCaption("t"); }},
      {"Scale1Y.DateFormat", Always, [](TRChart& C) { C.ScalePropsY(1).DateFormat().SetMonthName(false); }},
      {"StandardLayout", Always, [](TRChart& C) { C.SetStandardLayout(rcl_X2Both_Y2Both); }},
  };
  for (const Case& K : Cases)
    for (int Mode = 0; Mode < 3; ++Mode) {  // AutoRedraw; neither; design time
      // A fresh chart comes with every case and mode. The counter is reset after the mode is set,
      // because setting the mode may itself paint.
      SetUp();
      Chart->SetAutoRedraw(Mode == 0);
      Chart->SetDesigning(Mode == 2);
      Paints = 0;
      K.Set(*Chart);
      // For example, DataColor in mode 0 expects no paint, and WindColor in mode 1 expects none
      // either.
      const bool Want = K.Kind == Always || (K.Kind == Appearance && Mode != 1);
      EXPECT_EQ(Paints > 0, Want) << K.Name << " mode " << Mode;
    }
}

TEST_F(RepaintPolicy, WithoutAutoRedrawTheNextPaintShowsTheNewColour) {
  Chart->SetAutoRedraw(false);
  Chart->SetChartColor(clYellow);
  // The colour is stored but not shown until the explicit Paint.
  EXPECT_EQ(Plot(100, 100), clWhite);
  Chart->Paint();
  EXPECT_EQ(Plot(100, 100), clYellow);
}

// ---- Internal scales ----

TEST(ChartScales, CrossHairsAndLabelsStartWithTheChartsValues) {
  // The chart font is enlarged before the cross-hairs are read.
  TRChart C(nullptr);
  C.Font().SetSize(13);
  for (int N = 1; N <= 4; ++N) {
    const TCrossHair& CH = C.CrossHair(N);
    EXPECT_EQ(CH.Layer(), N);
    EXPECT_EQ(CH.PosX(), 0);
    EXPECT_EQ(CH.PosY(), 0);
    EXPECT_EQ(CH.Color(), clBlack);
    EXPECT_EQ(CH.Mode(), chOff);
    EXPECT_EQ(CH.LineType(), psSolid);
    EXPECT_EQ(CH.LineWid(), 1);
  }
  // Labels are numbered from 1. Both 1 and 30 exist, and 0 gives null.
  TRChart Fresh(nullptr);
  for (int N : {1, 30}) {
    const TTextLabel& L = *Fresh.TextLabel(N);
    EXPECT_EQ(L.PosX(), 0);
    EXPECT_EQ(L.PosY(), 0);
    EXPECT_EQ(L.Layer(), 1);
    EXPECT_EQ(L.AttachToData(), tlamBoth);
    EXPECT_EQ(L.Alignment(), taCenter);
    EXPECT_EQ(L.VerticalAlignment(), vaBottom);
    EXPECT_EQ(L.ColorBkg(), clWhite);
    EXPECT_EQ(L.ColorBorder(), clBlack);
    EXPECT_EQ(L.ShadowDx(), 3);
    EXPECT_EQ(L.ShadowDy(), 3);
    EXPECT_EQ(L.ColorShadow(), 8421504);
    EXPECT_FALSE(L.Transparent());
    EXPECT_EQ(L.Caption(), "");
    // A new label takes the size of the chart's font.
    EXPECT_EQ(L.Font().Size(), Fresh.Font().Size());
    EXPECT_FALSE(L.Visible());
    EXPECT_EQ(L.Mode(), tlOff);
  }
  EXPECT_EQ(Fresh.TextLabel(0), nullptr);
}

// Every property set on ScalePropsX(2) must reach InternalScaleX(2) unchanged. This includes a low
// end above the high end.
TEST(ChartScales, InternalScalesCarryEveryAxisSetting) {
  TRChart C(nullptr);
  TScalePropsHoriz& P = C.ScalePropsX(2);
  P.SetLabelType(ftTime);
  P.SetDecPlaces(1);  // after the time type, which set 4
  P.SetCaption("t");
  P.SetCaptionPosX(4);
  P.SetCaptionAlignment(taLeftJustify);
  P.SetCaptionAnchor(uaSclBotRgt);
  P.SetShortTicks(false);
  P.SetMinTicks(5);
  P.SetScaleInscript("s");
  P.SetUserTickText("a|b");
  P.Font().SetColor(clRed);
  P.DateFormat().SetDateOrder(doYYMMDD);
  P.SetRangeLow(5);
  P.SetRangeHigh(-5);
  P.SetVisible(true);
  const TScale& S = C.InternalScaleX(2);
  EXPECT_EQ(S.LabelType(), ftTime);
  EXPECT_EQ(S.DecPlaces(), 1);
  EXPECT_EQ(S.Caption(), "t");
  EXPECT_EQ(S.CaptionPosX(), 4);
  EXPECT_EQ(S.CaptionAlignment(), taLeftJustify);
  EXPECT_EQ(S.CaptionAnchor(), uaSclBotRgt);
  EXPECT_EQ(S.ColorScale(), clMaroon);
  EXPECT_FALSE(S.ShortTicks());
  EXPECT_EQ(S.MinTicks(), 5);
  EXPECT_EQ(S.ScaleInscript(), "s");
  EXPECT_EQ(S.UserTickText(), "a|b");
  EXPECT_EQ(S.Font().Color(), clRed);
  EXPECT_EQ(S.DateFormat().DateOrder(), doYYMMDD);
  EXPECT_EQ(S.RangeLow(), 5);
  EXPECT_EQ(S.RangeHigh(), -5);
  EXPECT_TRUE(S.Visible());
  // Location and outward shift: the axis lies on the plot edge moved out by ScalePos.
  C.SetBounds(0, 0, 400, 300);
  C.SetShadowWidth(5);
  // A scale on one side is positioned through the opposite margin. Top and left subtract 1, bottom
  // and right subtract the shadow width, and ScalePos is added.
  struct Place {
    int Layer;
    bool Horizontal;
    int Location;  // 0 top/left, 1 bottom/right
    int Pos;
    TScaleType Type;
    int Margin;  // the margin the location sets
  } Places[] = {
      {3, true, 0, 7, sctXB, 300 - 20 - 1 + 7},       // top: MarginBottom
      {3, true, 1, 7, sctXT, 300 - 40 - 5 + 7},       // bottom: MarginTop
      {3, false, 1, 9, sctYL, 400 - 20 - 5 + 9},      // right: MarginLeft
      {3, false, 0, 9, sctYR, 400 - 50 - 1 + 9},      // left: MarginRight
  };
  for (const Place& K : Places) {
    TScale& T = K.Horizontal ? C.InternalScaleX(K.Layer) : C.InternalScaleY(K.Layer);
    if (K.Horizontal) {
      C.ScalePropsX(K.Layer).SetScaleLocation(K.Location == 0 ? slTop : slBottom);
      C.ScalePropsX(K.Layer).SetScalePos(K.Pos);
    } else {
      C.ScalePropsY(K.Layer).SetScaleLocation(K.Location == 0 ? slLeft : slRight);
      C.ScalePropsY(K.Layer).SetScalePos(K.Pos);
    }
    EXPECT_EQ(T.ScaleType(), K.Type);
    const int Got = K.Horizontal ? (K.Location == 0 ? T.MarginBottom() : T.MarginTop())
                                 : (K.Location == 0 ? T.MarginRight() : T.MarginLeft());
    EXPECT_EQ(Got, K.Margin) << K.Type;
    EXPECT_EQ(T.Width(), 400);
    EXPECT_EQ(T.Height(), 300);
    EXPECT_TRUE(T.Transparent());
  }
  // An axis that was never placed follows the chart: left 50, top 20, and bottom 40 + 5 − 1 = 44.
  EXPECT_EQ(C.InternalScaleX(9).MarginLeft(), 50);
  EXPECT_EQ(C.InternalScaleY(9).MarginTop(), 20);
  EXPECT_EQ(C.InternalScaleY(9).MarginBottom(), 40 + 5 - 1);
}

// ---- Surroundings ----

TEST(ChartSurroundings, ShadowStylesLeaveTheirCornersFree) {
  TRChart C(nullptr);
  C.SetBounds(0, 0, 200, 150);
  C.SetSuppressPaint(false);
  C.SetShadowWidth(8);
  C.SetShadowColor(clNavy);
  C.SetShadowBakColor(clYellow);
  // The control area spans 0 to W − S across and 0 to H − S down. The shadow lies in the S pixels
  // beyond it.
  const int W = 200, H = 150, S = 8;
  auto At = [&](int X, int Y) { return ChartTest::PixelOf(C.ControlBitmap(), X, Y); };
  // Both styles: the free corners at the top right and bottom left, the outline of the
  // control area and the shadow along the bottom and the right.
  for (TShadowStyle Style : {ssFlying, ssBox}) {
    C.SetShadowStyle(Style);
    // The top-right and bottom-left corners show ShadowBakColor.
    EXPECT_EQ(At(W - 1, 0), clYellow) << Style;
    EXPECT_EQ(At(0, H - 1), clYellow) << Style;
    // The black outline of the control area lies at W − S and at H − S.
    EXPECT_EQ(At(W - S, 50), clBlack) << Style;
    EXPECT_EQ(At(100, H - S), clBlack) << Style;
    EXPECT_EQ(At(100, H - 3), clNavy) << Style;
    EXPECT_EQ(At(W - 3, 50), clNavy) << Style;
  }
  // A flying shadow starts with a vertical edge S − 1 in; a box shadow runs diagonally
  // from the corner of the control area, outlined in black.
  C.SetShadowStyle(ssFlying);
  // A flying shadow keeps the corner before S − 1 free but fills the column at S − 1.
  EXPECT_EQ(At(S - 3, H - 3), clYellow);
  EXPECT_EQ(At(S - 1, H - 2), clNavy);
  EXPECT_EQ(At(W - 3, S - 3), clYellow);
  C.SetShadowStyle(ssBox);
  // At S − 1 the box shadow is navy. One column from the left on the same row it is still
  // background.
  EXPECT_EQ(At(1, H - S + 2), clYellow) << "below the diagonal";
  EXPECT_EQ(At(S - 1, H - S + 2), clNavy);
  EXPECT_EQ(At(W - 2, H - 2), clBlack) << "outlined in black";
}

TEST_F(ChartTest, CaptionAlignmentsHangTheTextFromItsReference) {
  Chart->SetCaption("WWW");
  Chart->SetCaptionAnchorHoriz(cahChartCenter);
  // Scans the columns from 100 rightward across the top margin. It returns the first column
  // holding a pixel unlike the top-left background, or -1.
  auto InkLeft = [&] {
    const TBitmap& B = Chart->ControlBitmap();
    for (int X = 100; X < B.Width(); ++X)  // right of the labels of the Y scale
      for (int Y = 0; Y < Chart->MarginTop(); ++Y)
        if (PixelOf(B, X, Y) != PixelOf(B, 0, 0)) return X;
    return -1;
  };
  Chart->SetCaptionAlignment(taLeftJustify);
  const int Left = InkLeft();
  TBitmap Measure;
  Measure.Canvas().Font().Assign(&Chart->Font());
  // The caption's width in the chart font is measured on a separate bitmap.
  const int W = Measure.Canvas().TextWidth("WWW");
  Chart->SetCaptionAlignment(taRightJustify);
  // Right justification moves the ink left by the full width, centring by half. With Left 260 and
  // W 30, for example, the results are 230 and 245.
  EXPECT_EQ(InkLeft(), Left - W);
  Chart->SetCaptionAlignment(taCenter);
  EXPECT_EQ(InkLeft(), Left - W / 2);
}

// ---- Plot background ----

class BackgroundImage : public ChartTest {
protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The image file lives in the test framework's temporary directory.
    File = ::testing::TempDir() + "chart_background.bmp";
  }
  // W × H pixels, the second column red and the rest blue (a 1 × 1 image is red).
  void Write(int W, int H) {
    TBitmap B;
    B.SetSize(W, H);
    // A 1 × 1 image is red throughout, because the red column from 1 to 2 falls outside it.
    B.Canvas().Brush().SetColor(W > 1 ? clBlue : clRed);
    B.Canvas().FillRect({0, 0, W, H});
    B.Canvas().Brush().SetColor(clRed);
    B.Canvas().FillRect({1, 0, 2, H});
    B.SaveToFile(File);
  }
  // AutoRedraw is off, so the image shows only at the explicit Paint, after all its settings are
  // made.
  void Show(TBkgFill Mode) {
    Chart->SetAutoRedraw(false);
    Chart->BackGroundImg().SetIncludePath(true);
    Chart->BackGroundImg().SetName(File);
    Chart->BackGroundImg().SetFillMode(Mode);
    Chart->BackGroundImg().SetAreaMode(bamRect);  // ignored with an image
    Chart->Paint();
  }
  std::string File;
};

TEST_F(BackgroundImage, SimpleTileAndStretchPlaceTheImage) {
  Write(4, 3);
  Show(bfSimple);
  // Simple mode draws the image once from the plot origin: column 1 is red, column 2 is blue, and
  // column 6 lies beyond the 4-pixel width.
  EXPECT_EQ(Plot(1, 1), clRed);
  EXPECT_EQ(Plot(2, 2), clBlue);
  EXPECT_EQ(Plot(6, 2), clWhite) << "beside the image: ChartColor";
  EXPECT_EQ(Plot(245, 200), clWhite) << "no area with an image";
  Show(bfTile);
  // Tiles repeat every 4 columns, so each column 4I + 1 is red.
  for (int I = 0; I < 5; ++I) {
    EXPECT_EQ(Plot(4 * I + 1, 5), clRed) << I;
    EXPECT_EQ(Plot(4 * I + 2, 5), clBlue) << I;
  }
  const int BW = Chart->PlotBitmap().Width(), BH = Chart->PlotBitmap().Height();
  EXPECT_NE(Plot(BW - 2, BH - 2), clWhite) << "tiles reach the far corner";
  Write(1, 1);
  Show(bfStretch);
  // Stretching the red 1 × 1 image covers the whole plot area.
  EXPECT_EQ(Plot(245, 200), clRed);
  EXPECT_EQ(Plot(BW - 2, BH - 2), clRed);
  // A file that loads keeps its name. A corrupt one loses it, as checked further down.
  EXPECT_EQ(Chart->BackGroundImg().Name(), File);
}

// Copies draw the plot area at its offset on the target: image, labels of every kind of
// attachment, cross-hairs and surroundings land where the screen has them.
TEST_F(BackgroundImage, ACopyShowsWhatTheScreenShows) {
  // A 7 × 5 image, a shadow, a caption, cross-hair 2, four labels with different attachments and a
  // data line together cover everything a copy must place.
  Write(7, 5);
  Chart->SetShadowWidth(6);
  Chart->SetCaption("Copy");
  Chart->CrossHair(2).SetMode(chBoth);
  Chart->CrossHair(2).SetPosX(3);
  Chart->CrossHair(2).SetLayer(1);
  struct Label {
    TTxtLblAttachMode Attach;
    TTxtLblMode Mode;
    double X, Y;
  } Labels[] = {{tlamNone, tlShadow, 120, 80}, {tlamXOnly, tlUnderline, -4, 300}, {tlamYOnly, tlBox, 400, 5},
                {tlamBoth, tlsimple, 6, -6}};
  int N = 1;
  for (const Label& K : Labels) {
    TTextLabel& L = *Chart->TextLabel(N++);
    L.SetCaption("Label\nline two");
    L.SetAttachToData(K.Attach);
    L.SetMode(K.Mode);
    L.SetPosX(K.X);
    L.SetPosY(K.Y);
    L.SetVisible(true);
  }
  Chart->SetDataColor(clRed);
  Chart->MoveTo(-8, -8);
  Chart->DrawTo(8, 3);
  for (TBkgFill Mode : {bfSimple, bfTile, bfStretch}) {
    Show(Mode);
    TBitmap Copy;
    // The copy must equal the control bitmap pixel for pixel in each fill mode.
    Chart->CopyToBitmap(Copy);
    const TBitmap& Screen = Chart->ControlBitmap();
    ASSERT_EQ(Copy.Width(), Screen.Width());
    ASSERT_EQ(Copy.Height(), Screen.Height());
    int Diff = 0;
    for (int Y = 0; Y < Copy.Height(); ++Y)
      for (int X = 0; X < Copy.Width(); ++X) Diff += PixelOf(Copy, X, Y) != PixelOf(Screen, X, Y);
    EXPECT_EQ(Diff, 0) << Mode;
  }
}

TEST_F(BackgroundImage, NameKeepsItsDirectoryOnlyWithIncludePath) {
  Chart->SetAutoRedraw(false);
  TBakGndImg& I = Chart->BackGroundImg();
  // Without IncludePath the directory is dropped when the name is set.
  I.SetName("/some/dir/pic.bmp");
  EXPECT_EQ(I.Name(), "pic.bmp");
  I.SetIncludePath(true);
  I.SetName("/some/dir/pic.bmp");
  EXPECT_EQ(I.Name(), "/some/dir/pic.bmp");
  // Turning IncludePath off strips a directory that was already kept.
  I.SetIncludePath(false);
  EXPECT_EQ(I.Name(), "pic.bmp");
  // A corrupt file is treated as a missing one.
  {
    // The file starts like a bitmap but holds none. After a paint the name is cleared, and
    // ChartColor fills the plot as for a missing file.
    std::FILE* F = std::fopen(File.c_str(), "wb");
    ASSERT_NE(F, nullptr);
    std::fputs("BM not really a bitmap", F);
    std::fclose(F);
  }
  Chart->SetChartColor(clYellow);
  I.SetIncludePath(true);
  I.SetName(File);
  Chart->Paint();
  EXPECT_EQ(I.Name(), "");
  EXPECT_EQ(Plot(100, 100), clYellow);
}

TEST_F(ChartTest, AreaModesFillTheirPartOfThePlotArea) {
  TBakGndImg& I = Chart->BackGroundImg();
  I.SetAreaColor(clYellow);
  I.SetAreaLeft(-4);
  I.SetAreaRight(2);
  I.SetAreaTop(6);
  I.SetAreaBottom(-2);
  // The area's world corners become plot-bitmap pixels by subtracting the margins.
  const int ML = Chart->MarginLeft(), MT = Chart->MarginTop();
  const int X1 = Px(-4, 6).X - ML, Y1 = Px(-4, 6).Y - MT, X2 = Px(2, -2).X - ML, Y2 = Px(2, -2).Y - MT;
  const int BW = Chart->PlotBitmap().Width(), BH = Chart->PlotBitmap().Height();
  struct Case {
    TBGAreaMode Mode;
    TRect Area;
  } Cases[] = {
      {bamNone, {0, 0, 0, 0}},        {bamLeft, {0, 0, X1, BH}},   {bamRight, {X2, 0, BW, BH}},
      {bamTop, {0, 0, BW, Y1}},       {bamBottom, {0, Y2, BW, BH}}, {bamVStripe, {X1, 0, X2, BH}},
      {bamHStripe, {0, Y1, BW, Y2}},  {bamRect, {X1, Y1, X2, Y2}},
  };
  for (const Case& K : Cases) {
    I.SetAreaMode(K.Mode);
    int Wrong = 0;
    // Inside the plot frame.
    for (int Y = 1; Y < BH - 2; Y += 3)
      for (int X = 1; X < BW - 2; X += 3) {
        const bool In = X >= K.Area.Left && X < K.Area.Right && Y >= K.Area.Top && Y < K.Area.Bottom;
        Wrong += Plot(X, Y) != (In ? clYellow : clWhite);
      }
    EXPECT_EQ(Wrong, 0) << K.Mode;
  }
  // Corners far outside are clamped, not wrapped.
  I.SetAreaLeft(-1e300);
  I.SetAreaRight(1e300);
  I.SetAreaMode(bamVStripe);
  EXPECT_EQ(Plot(1, 100), clYellow);
  EXPECT_EQ(Plot(BW - 2, 100), clYellow);
}

TEST_F(ChartTest, AnEmptyPlotAreaHasNoPlotBitmap) {
  // The plot bitmap is one larger than the plot: 559 − 50 − 20 = 489 plus 1, and 437 − 20 − 40 =
  // 377 plus 1.
  EXPECT_EQ(Chart->PlotBitmap().Width(), 490);
  EXPECT_EQ(Chart->PlotBitmap().Height(), 378);
  // Items, grid and area are set so that a paint would have something to draw in the plot.
  Chart->MoveTo(0, 0);
  Chart->DrawTo(1, 1);
  Chart->SetGridStyle(gsLines);
  Chart->BackGroundImg().SetAreaMode(bamRect);
  struct Case {
    int MarginRight, MarginBottom;
  } Cases[] = {{509, 40}, {20, 417}, {600, 500}};  // no width; no height; both negative
  for (const Case& K : Cases) {
    Chart->SetMarginRight(K.MarginRight);
    Chart->SetMarginBottom(K.MarginBottom);
    EXPECT_EQ(Chart->PlotBitmap().Width(), 0) << K.MarginRight;
    EXPECT_EQ(Chart->PlotBitmap().Height(), 0) << K.MarginRight;
    TBitmap Copy;
    Chart->CopyToBitmap(Copy);
    // The copy still has the full control width even though the plot bitmap is empty.
    EXPECT_EQ(Copy.Width(), 559);
  }
}

// ---- Grid ----

TEST_F(ChartTest, GridAtTheTicksFollowsReversedAxesToo) {
  Chart->SetGridColor(clRed);
  Chart->SetGridStyle(gsVertLines);
  // Lists the red columns of row 100 inside the frame, in control coordinates.
  auto RedColumns = [&] {
    std::vector<int> Cols;
    for (int X = 1; X < Chart->PlotBitmap().Width() - 1; ++X)
      if (Plot(X, 100) == clRed) Cols.push_back(X + Chart->MarginLeft());
    return Cols;
  };
  // Gives the pixel column of each X tick lying strictly inside the frame. They are sorted so that
  // a reversed axis, whose ticks run right to left, compares in the same order.
  auto TickColumns = [&] {
    std::vector<int> Cols;
    const TScale& S = Chart->InternalScaleX(1);
    for (int K = 1; K <= S.NumTicks(); ++K) {
      const int X = Px(S.TickPos(K), 0).X;
      if (X > Chart->MarginLeft() && X < Chart->MarginLeft() + Chart->PlotWidth()) Cols.push_back(X);
    }
    std::sort(Cols.begin(), Cols.end());
    return Cols;
  };
  Chart->Paint();
  ASSERT_GT(Chart->InternalScaleX(1).NumTicks(), 3);
  const std::vector<int> Forward = RedColumns();
  EXPECT_EQ(Forward, TickColumns());
  // Reversing the X range must move the lines with the ticks and keep their number.
  Range(1, 10, -10, -10, 10);
  Chart->Paint();
  EXPECT_EQ(RedColumns(), TickColumns());
  EXPECT_EQ(RedColumns().size(), Forward.size()) << "as many lines as on the forward axis";
  // Points: one per X and Y tick value.
  Chart->SetGridStyle(gsPoints);
  Chart->SetGridColor(clBlue);
  Range(1, -10, 10, -10, 10);
  int Points = 0;
  // Counts the blue grid points inside the frame. Each must sit at an X tick and a Y tick.
  for (int Y = 1; Y < Chart->PlotBitmap().Height() - 1; ++Y)
    for (int X = 1; X < Chart->PlotBitmap().Width() - 1; ++X) Points += Plot(X, Y) == clBlue;
  EXPECT_EQ(Points, 19 * 19) << "ticks -9..9: -10 lies on the frame and 10 is the upper end";
}

TEST_F(ChartTest, HorizontalAndDottedGridLines) {
  Chart->SetGridColor(clRed);
  Chart->SetGridDy(5);
  Chart->SetGridStyle(gsHorizLines);
  // The row of Y = 5 in plot-bitmap coordinates, where the grid line with GridDy 5 is expected.
  const int Row = Px(0, 5).Y - Chart->MarginTop();
  int Red = 0;
  for (int X = 1; X < Chart->PlotBitmap().Width() - 1; ++X) Red += Plot(X, Row) == clRed;
  // The interior columns 1 to width − 2 of a bitmap that is PlotWidth + 1 wide number PlotWidth −
  // 1. A solid line fills every one of them.
  EXPECT_EQ(Red, Chart->PlotWidth() - 1);
  Chart->SetGridStyle(gsHorizDotLines);
  Red = 0;
  for (int X = 1; X < Chart->PlotBitmap().Width() - 1; ++X) Red += Plot(X, Row) == clRed;
  EXPECT_GT(Red, 0);
  EXPECT_LT(Red, Chart->PlotWidth() - 1) << "dotted: gaps in ChartColor";
}

// ---- Plot-only path ----

TEST_F(ChartTest, ShowItemsRendersOnlyThePlotArea) {
  // The first caption is on screen. The second is set with AutoRedraw off, so only a full paint
  // would show it.
  Chart->SetCaption("First");
  TBitmap Before;
  Before.Assign(&Chart->ControlBitmap());
  // Change what the surroundings show without a repaint, then show new data.
  Chart->SetAutoRedraw(false);
  Chart->SetCaption("Second, which only a full paint shows");
  Chart->SetAutoRedraw(true);
  // DataColor is a drawing-state setter, so nothing is repainted before ShowItems.
  Chart->SetDataColor(clRed);
  Chart->MoveTo(-5, 0);
  Chart->DrawTo(5, 0);
  Chart->ShowItems();
  const int ML = Chart->MarginLeft(), MT = Chart->MarginTop();
  const int R = ML + Chart->PlotWidth(), B = MT + Chart->PlotHeight();
  int Outside = 0, Inside = 0;
  for (int Y = 0; Y < Before.Height(); ++Y)
    for (int X = 0; X < Before.Width(); ++X) {
      const bool Same = ChartTest::PixelOf(Before, X, Y) == PixelOf(Chart->ControlBitmap(), X, Y);
      // The plot rectangle is taken inclusively, frame included.
      const bool Plot = X >= ML && X <= R && Y >= MT && Y <= B;
      (Plot ? Inside : Outside) += !Same;
    }
  EXPECT_EQ(Outside, 0) << "caption and scales untouched";
  EXPECT_GT(Inside, 0);
  // The data line crosses (0, 0) in red, both in the control bitmap and on the surface that is
  // shown.
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), Px(0, 0).X, Px(0, 0).Y), clRed);
  EXPECT_EQ(PixelOf(Chart->Surface(), Px(0, 0).X, Px(0, 0).Y), clRed) << "shown";
}

// ---- Rendering events ----

TEST_F(ChartTest, RenderEventsGiveTheOffsetOfTheirCanvas) {
  Chart->SetGridStyle(gsDotLines);
  std::vector<std::pair<int, int>> Data;
  int Ticks = 0;
  TCanvas* ScalesCanvas = nullptr;
  // Top and Left give the canvas's offset from the control, so a control pixel minus the offset is
  // the canvas pixel. Only the two marked pixels are checked afterwards.
  Chart->OnBeforeRenderData = [&](TObject*, TCanvas*& C, int Top, int Left) {
    Data.push_back({Top, Left});
    const TPoint P = Px(2.5, 3.5);
    C->SetPixel(P.X - Left, P.Y - Top, clRed);
    C->Pen().SetColor(clLime);
    C->Brush().SetColor(clLime);
  };
  Chart->OnDataRendered = [&](TObject*, TCanvas*& C, int Top, int Left) {
    Data.push_back({Top, Left});
    const TPoint P = Px(-2.5, -3.5);
    C->SetPixel(P.X - Left, P.Y - Top, clBlue);
  };
  Chart->OnScalesRendered = [&](TObject*, TCanvas*& C, int Top, int Left) {
    ScalesCanvas = C;
    EXPECT_EQ(Top, 0);
    EXPECT_EQ(Left, 0);
  };
  Chart->OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int, int) { ++Ticks; };
  Chart->Paint();
  // On screen both data events get the plot's offset, MarginTop 20 and MarginLeft 50. The scales
  // event draws on the control bitmap at 0, 0.
  EXPECT_EQ(Data, (std::vector<std::pair<int, int>>{{20, 50}, {20, 50}}));
  ASSERT_NE(ScalesCanvas, nullptr);
  EXPECT_EQ(&ScalesCanvas->Target(), &Chart->ControlBitmap());
  EXPECT_GT(Ticks, 10);
  const TPoint A = Px(2.5, 3.5), B = Px(-2.5, -3.5);
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), A.X, A.Y), clRed);
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), B.X, B.Y), clBlue);
  Data.clear();
  TBitmap Copy;
  Chart->CopyToBitmap(Copy);
  // During a copy the data events get offset 0, 0, yet the marked pixels land at the same control
  // positions in the copy.
  EXPECT_EQ(Data, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
  EXPECT_EQ(PixelOf(Copy, A.X, A.Y), clRed);
  EXPECT_EQ(PixelOf(Copy, B.X, B.Y), clBlue);
}

// ---- Cross-hairs ----

TEST_F(ChartTest, CrossHairsStayInsideThePlotFrame) {
  TCrossHair& CH = Chart->CrossHair(1);
  CH.SetColor(clRed);
  CH.SetMode(chHoriz);
  const int ML = Chart->MarginLeft(), MT = Chart->MarginTop();
  const int Right = ML + Chart->PlotWidth(), Bottom = MT + Chart->PlotHeight();
  struct Case {
    int Row;
    bool Drawn;
  } Cases[] = {{MT, false}, {MT + 1, true}, {200, true}, {Bottom - 1, true}, {Bottom, false}};
  for (const Case& K : Cases) {
    double X, Y;
    // Each case's row becomes a Y value. The assertion then confirms that Y maps back to the same
    // row, so each case hits the row it names.
    Chart->PixelToWorld(1, 100, K.Row, X, Y);
    CH.SetPosY(Y);
    ASSERT_EQ(Px(0, Y).Y, K.Row);
    const TBitmap& B = Chart->ControlBitmap();
    // The columns just inside the frame show the line when it is drawn. The frame columns ML and
    // Right never do.
    EXPECT_EQ(PixelOf(B, ML + 1, K.Row) == clRed, K.Drawn) << K.Row;
    EXPECT_EQ(PixelOf(B, Right - 1, K.Row) == clRed, K.Drawn) << K.Row;
    EXPECT_NE(PixelOf(B, ML, K.Row), clRed) << K.Row;
    EXPECT_NE(PixelOf(B, Right, K.Row), clRed) << K.Row;
  }
  // A wide cross-hair keeps half its width away from the frame.
  CH.SetLineWid(5);
  CH.SetMode(chVert);
  CH.SetLayer(2);
  Range(2, 0, 100, 0, 100);
  double X, Y;
  Chart->PixelToWorld(2, ML + 2, 100, X, Y);
  CH.SetPosX(X);
  EXPECT_NE(PixelOf(Chart->ControlBitmap(), ML + 2, 200), clRed) << "too close to the frame";
  Chart->PixelToWorld(2, ML + 3, 100, X, Y);
  CH.SetPosX(X);
  EXPECT_EQ(PixelOf(Chart->ControlBitmap(), ML + 3, 200), clRed);
}

}  // namespace
}  // namespace zyl
