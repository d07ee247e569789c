/*
 * Checks colour conversion, pen change notification and font sizing. System colours map through a
 * lookup table while plain colours pass through, and a pen raises OnChange only when a value
 * really changes. A font keeps its point size when the resolution changes and works out its pixel
 * height again, e.g. 10 points at 96 pixels per inch gives 13 pixels.
 */
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

TEST(Color, SystemColoursResolveThroughTheTableAndRgbPassesThrough) {
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack);  // beyond the table
  // RGB packs red into the low byte. ColorToPixel turns a colour into the 0xRRGGBB order that
  // bitmap pixels use.
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), 0x030201);
  EXPECT_EQ(ColorToPixel(clRed), 0xFF0000u);
  EXPECT_EQ(ColorToPixel(clBlue), 0x0000FFu);
  EXPECT_EQ(PixelToColor(0x123456), RGB(0x12, 0x34, 0x56));
}

TEST(Pen, RaisesOnChangeOnlyForRealChangesAndClampsWidth) {
  TPen Pen;
  int Changes = 0;
  Pen.OnChange = [&](TObject*) { ++Changes; };
  Pen.SetColor(clBlack);
  EXPECT_EQ(Changes, 0);
  Pen.SetColor(clRed);
  Pen.SetWidth(-3);
  // The width was already 1, so clamping -3 to 1 raises no change.
  EXPECT_EQ(Pen.Width(), 1);
  EXPECT_EQ(Changes, 1);
  TPen Other;
  Other.SetMode(pmXor);
  Pen.Assign(&Other);
  EXPECT_EQ(Pen.Mode(), pmXor);
  EXPECT_EQ(Pen.Color(), clBlack);
  EXPECT_EQ(Changes, 2);
}

TEST(Font, PointSizeSurvivesAChangeOfResolution) {
  TFont Font;
  EXPECT_EQ(Font.Name(), "DejaVu Sans");
  EXPECT_EQ(Font.Height(), 11);
  Font.SetPixelsPerInch(96);
  Font.SetSize(10);
  EXPECT_EQ(Font.Height(), 13);
  Font.SetPixelsPerInch(600);  // the printer's resolution: same points, more pixels
  EXPECT_EQ(Font.Size(), 10);
  EXPECT_EQ(Font.Height(), 83);
  Font.SetHeight(-13);  // a negative height means the same as a positive one
  EXPECT_EQ(Font.Height(), 13);
  Font.SetStyle({fsBold, fsUnderline});
  EXPECT_TRUE(Font.Style().Contains(fsUnderline));
  EXPECT_FALSE(Font.Style().Contains(fsItalic));
}

}  // namespace
}  // namespace zyl
