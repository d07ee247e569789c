/*
 * Tests TNumLab, a control that shows a left caption and a framed number field, placed at the
 * top-left corner of a 200x40 red form. The fixture creates the form and the label, and it counts
 * every call of OnBeforeDisplay in Paints. Px repaints the whole form and reads one pixel. Count
 * only reads the pixels of the last painting, so each test calls Px once before it counts. The
 * tests check the defaults, range handling, text formatting, the overflow indicator, repaint
 * triggers, frame drawing, colour schemes, transparency, the disabled look, clipping, mouse areas
 * and Assign.
 */
#include "controls/ZYL_NumLab.h"

#include "platform/ui/TForm.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace zyl {
namespace {

// A label at the top-left corner of a red form, so form and label pixels coincide.
class NumLab : public ::testing::Test {
protected:
  // The label gets the form both as its constructor argument and as its parent, and the fixture
  // never deletes it itself; only Form is released, through the unique_ptr.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 40);
    Form->SetColor(clRed);
    Lab = new TNumLab(Form.get());
    Lab->SetParent(Form.get());
    // Counts each call of the handler; DisplayText runs the handler too, so only tests that avoid
    // DisplayText read Paints as a count of paintings.
    Lab->OnBeforeDisplay = [this](TObject*, std::string&) { ++Paints; };
  }
  // Repainting first makes every read reflect the settings made just before it, at the cost of one
  // painting per call.
  TColor Px(int X, int Y) {
    Form->Repaint();
    return Form->Surface().Canvas().Pixel(X, Y);
  }
  /// Pixels of the rectangle (Left..Right-1, Top..Bottom-1) of the last painting whose
  /// channels all lie within 0x20 of those of C (glyphs are anti-aliased).
  int Count(TRect R, TColor C) {
    // Compares the low, middle and high byte of the colours; for example P = 0x101010 against C =
    // 0 differs by 16 in each channel, which is within 0x20, so it counts.
    const auto Near = [C](TColor P) {
      for (int Shift : {0, 8, 16})
        if (std::abs(((P >> Shift) & 0xFF) - ((C >> Shift) & 0xFF)) > 0x20) return false;
      return true;
    };
    int N = 0;
    // Top and Left are included and Right and Bottom are excluded, so {0, 0, 35, 28} covers the
    // 35x28 caption area to the left of the field.
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) N += Near(Form->Surface().Canvas().Pixel(X, Y));
    return N;
  }

  std::unique_ptr<TForm> Form;
  TNumLab* Lab = nullptr;
  int Paints = 0;
};

TEST_F(NumLab, StartsWithItsDefaults) {
  EXPECT_EQ(Lab->Width(), 160);
  EXPECT_EQ(Lab->Height(), 28);
  EXPECT_EQ(Lab->DisplayType(), dtFixP);
  EXPECT_EQ(Lab->Precision(), 2);
  EXPECT_EQ(Lab->LabelWidth(), 80);
  EXPECT_EQ(Lab->LeftSpace(), 35);
  EXPECT_EQ(Lab->FrameStyle(), fsLowered);
  EXPECT_EQ(Lab->DTFormat(), "mmm-dd, yyyy");
  EXPECT_EQ(Lab->OverflowIndicator(), "*********");
  EXPECT_EQ(Lab->StateText(), "undefined");
  EXPECT_EQ(Lab->DisplayText(), "0.00");
}

// Precision 20 is cut to 15 and -1 is ignored. LeftSpace -4 is ignored, and 500 is cut to the
// control width of 160. A LabelWidth of INT_MAX becomes MaxControlSize, and -3 becomes 0.
TEST_F(NumLab, ClampsOrIgnoresOutOfRangeSettings) {
  Lab->SetPrecision(20);
  EXPECT_EQ(Lab->Precision(), 15);
  Lab->SetPrecision(-1);
  EXPECT_EQ(Lab->Precision(), 15);
  Lab->SetLeftSpace(-4);
  EXPECT_EQ(Lab->LeftSpace(), 35);
  Lab->SetLeftSpace(500);
  EXPECT_EQ(Lab->LeftSpace(), 160);
  // Widths that no window can have would overflow the field's coordinates.
  Lab->SetLeftSpace(35);
  Lab->SetLabelWidth(INT_MAX);
  EXPECT_EQ(Lab->LabelWidth(), MaxControlSize);
  Lab->SetLabelWidth(-3);
  EXPECT_EQ(Lab->LabelWidth(), 0);
  // Formats and paints once with the clamped widths; the test only requires that this does not
  // fail.
  Lab->SetValue(1);
}

// The comma replaces the decimal point, and ForcePlusSign adds "+" only to non-negative values.
// The value 10 in octal gives "+12", but the hex form "0A" gets no sign. A state text stays
// exactly as set even with the comma on.
TEST_F(NumLab, PostProcessesNumbersButNotWordsDatesOrStates) {
  Lab->SetValue(3.14159);
  EXPECT_EQ(Lab->DisplayText(), "3.14");
  Lab->SetComma(true);
  EXPECT_EQ(Lab->DisplayText(), "3,14");
  Lab->SetComma(false);
  Lab->SetForcePlusSign(true);
  EXPECT_EQ(Lab->DisplayText(), "+3.14");
  Lab->SetValue(-3.14159);
  EXPECT_EQ(Lab->DisplayText(), "-3.14");
  Lab->SetValue(10);
  Lab->SetDisplayType(dtOct);
  EXPECT_EQ(Lab->DisplayText(), "+12");
  Lab->SetDisplayType(dtHex);
  EXPECT_EQ(Lab->DisplayText(), "0A");
  Lab->SetDisplayType(dtState);
  Lab->SetStateText("x.y");
  Lab->SetComma(true);
  EXPECT_EQ(Lab->DisplayText(), "x.y");
  // The indicator is shown as it is, without a plus sign.
  Lab->SetDisplayType(dtHex);
  Lab->SetValue(5e9);
  EXPECT_EQ(Lab->DisplayText(), "*********");
}

// With an 80-pixel-narrower field of 40, "123456789.00" does not fit and shows the indicator,
// while "12.00" fits. State texts are never replaced, however long, and an empty label shows
// nothing.
TEST_F(NumLab, TooWideTextsShowTheIndicatorExceptStates) {
  Lab->SetLabelWidth(40);
  Lab->SetValue(123456789);
  EXPECT_EQ(Lab->DisplayText(), "*********");
  Lab->SetValue(12);
  EXPECT_EQ(Lab->DisplayText(), "12.00");
  Lab->SetDisplayType(dtState);
  Lab->SetStateText("a very long state text");
  EXPECT_EQ(Lab->DisplayText(), "a very long state text");
  Lab->SetEmpty(true);
  EXPECT_EQ(Lab->DisplayText(), "");
}

// The handler's result is what gets measured, so 60 characters of 'W' overflow the field and turn
// into the indicator.
TEST_F(NumLab, BeforeDisplayChangesTheTextBeforeItIsMeasured) {
  Lab->SetValue(1);
  Lab->OnBeforeDisplay = [](TObject*, std::string& T) { T = "<" + T + ">"; };
  EXPECT_EQ(Lab->DisplayText(), "<1.00>");
  Lab->OnBeforeDisplay = [](TObject*, std::string& T) { T.assign(60, 'W'); };
  EXPECT_EQ(Lab->DisplayText(), "*********");
}

// Setting a property to the value it already has does not paint; changing the precision paints
// exactly once.
TEST_F(NumLab, RepaintsOnlyWhenAValueChanges) {
  Lab->SetValue(2);
  const int After = Paints;
  EXPECT_GT(After, 0);
  Lab->SetValue(2);
  Lab->SetPrecision(2);
  Lab->SetLeftText("");
  Lab->SetFrameStyle(fsLowered);
  EXPECT_EQ(Paints, After);
  Lab->SetPrecision(3);
  EXPECT_EQ(Paints, After + 1);
}

// The table traces the lowered frame from the outside in. Silver is outside, x = 35 and y = 0 is
// the gray outer edge, x = 36 and y = 1 is the black inner edge, y = 26 is the gray inner bottom,
// y = 27 and x = 117 are the white outer edge, x = 118 is silver again, and the inside is yellow.
TEST_F(NumLab, DrawsTheLoweredFrameOfTheField) {
  Lab->SetEmpty(true);
  Lab->SetColorLabBakG(clYellow);
  Lab->SetColorOutBakG(clSilver);
  // Rectangle (35, 0)-(117, 27) in the shadow colour, dark top-left edge, highlight
  // bottom-right edge.
  struct {
    int X, Y;
    TColor C;
  } const Expected[] = {
      {0, 0, clSilver},  {34, 14, clSilver}, {35, 0, clGray},   {35, 14, clGray},   {116, 14, clGray},
      {60, 0, clGray},   {60, 26, clGray},   {36, 14, clBlack}, {60, 1, clBlack},   {36, 25, clBlack},
      {36, 26, clGray},  {60, 27, clWhite},  {117, 14, clWhite}, {117, 0, clSilver}, {60, 14, clYellow},
      {118, 14, clSilver}};
  for (const auto& E : Expected) EXPECT_EQ(Px(E.X, E.Y), E.C) << E.X << "," << E.Y;

  // Raised swaps the inner colours, with white on the left and black on the right. Simple keeps
  // only the gray outer line, so x = 36 is already background. None draws no frame, so x = 35 is
  // background.
  Lab->SetFrameStyle(fsRaised);
  EXPECT_EQ(Px(36, 14), clWhite);
  EXPECT_EQ(Px(117, 14), clBlack);
  Lab->SetFrameStyle(fsSimple);
  EXPECT_EQ(Px(36, 14), clYellow);
  EXPECT_EQ(Px(35, 27), clGray);
  Lab->SetFrameStyle(fsNone);
  EXPECT_EQ(Px(35, 14), clYellow);
}

TEST_F(NumLab, SystemSchemeUsesTheButtonColours) {
  Lab->SetEmpty(true);
  Lab->SetColorScheme(csSystem);
  // The canvas holds RGB values, so the system colours are converted with ColorToRGB before they
  // are compared.
  EXPECT_EQ(Px(35, 14), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Px(60, 27), ColorToRGB(clBtnHighlight));
}

// Outside the field, at (5, 5) in the caption area and (150, 20) to its right, the red form shows
// through, while the field keeps its yellow background. A blue number colour changes nothing while
// the label is empty. The black caption text is drawn without any white halo.
TEST_F(NumLab, TransparentLabelLetsTheParentShowThroughItsWhiteParts) {
  Lab->SetEmpty(true);
  Lab->SetColorLabBakG(clYellow);
  Lab->SetTransparent(true);
  EXPECT_EQ(Px(5, 5), clRed);
  EXPECT_EQ(Px(150, 20), clRed);
  EXPECT_EQ(Px(60, 14), clYellow);
  // Black text is combined with the field background beneath it.
  Lab->SetColorLabText(clBlue);
  EXPECT_EQ(Px(60, 14), clYellow);
  Lab->SetLeftText("ABC");
  Lab->SetColorOutText(clBlack);
  Px(0, 0);
  EXPECT_GT(Count({0, 0, 35, 28}, clBlack), 0);
  EXPECT_EQ(Count({0, 0, 35, 28}, clWhite), 0);
}

// Enabled, the caption has black pixels. Disabled, both the caption and the number lose all black
// and are drawn in gray, and the caption also gets white embossing.
TEST_F(NumLab, DisabledTextsAreEmbossedInGray) {
  Lab->SetLeftText("ABC");
  Lab->SetValue(88);
  Px(0, 0);
  EXPECT_GT(Count({0, 0, 35, 28}, clBlack), 0);
  Lab->SetEnabled(false);
  Px(0, 0);
  EXPECT_EQ(Count({0, 0, 35, 28}, clBlack), 0);
  EXPECT_GT(Count({0, 0, 35, 28}, clGray), 0);
  EXPECT_GT(Count({0, 0, 35, 28}, clWhite), 0);
  EXPECT_EQ(Count({38, 3, 114, 25}, clBlack), 0);
  EXPECT_GT(Count({38, 3, 114, 25}, clGray), 0);
}

// A state text of 40 'W' characters is not replaced by the indicator, so its black pixels must
// stay inside the field interior (38..113, 3..24), not in the caption area or to the right of the
// field.
TEST_F(NumLab, NumberIsClippedToTheField) {
  Lab->SetDisplayType(dtState);
  Lab->SetStateText(std::string(40, 'W'));
  Lab->SetColorOutBakG(clSilver);
  Px(0, 0);
  EXPECT_EQ(Count({0, 0, 35, 28}, clBlack), 0);
  EXPECT_EQ(Count({118, 0, 160, 28}, clBlack), 0);
  EXPECT_GT(Count({38, 3, 114, 25}, clBlack), 0);
}

// The label sits at the form origin, so form coordinates are label coordinates. Area 0 covers x up
// to 35, area 1 covers 36..115, and area 2 starts at 116.
TEST_F(NumLab, MouseAreaIsKnownWhenOnMouseMoveRuns) {
  std::vector<int> Seen;
  Lab->OnMouseMove = [&](TObject*, TShiftState, int, int) { Seen.push_back(Lab->MouseArea()); };
  for (int X : {10, 35, 36, 115, 116, 150}) Form->HandleMouseMove(0, X, 10);
  EXPECT_EQ(Seen, (std::vector<int>{0, 0, 1, 1, 2, 2}));
}

// Assign takes the value, precision, caption and colour scheme, but not the comma, the plus sign,
// the date format or the enabled state. The result is "42.5", with one decimal, a point and no
// sign.
TEST_F(NumLab, AssignCopiesTheDisplayButNotTheSeparatorSignFormatOrState) {
  TNumLab Other(nullptr);
  Other.SetValue(42.5);
  Other.SetPrecision(1);
  Other.SetLeftText("U");
  Other.SetColorScheme(csSystem);
  Other.SetComma(true);
  Other.SetForcePlusSign(true);
  Other.SetDTFormat("yyyy");
  Other.SetEnabled(false);
  Lab->Assign(&Other);
  EXPECT_EQ(Lab->Value(), 42.5);
  EXPECT_EQ(Lab->Precision(), 1);
  EXPECT_EQ(Lab->LeftText(), "U");
  EXPECT_EQ(Lab->ColorScheme(), csSystem);
  EXPECT_FALSE(Lab->Comma());
  EXPECT_FALSE(Lab->ForcePlusSign());
  EXPECT_EQ(Lab->DTFormat(), "mmm-dd, yyyy");
  EXPECT_TRUE(Lab->Enabled());
  EXPECT_EQ(Lab->DisplayText(), "42.5");
}

}  // namespace
}  // namespace zyl
