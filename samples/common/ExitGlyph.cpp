/*
 * Draws the Exit button's glyph once into a function-local static bitmap and hands out a reference
 * to that same bitmap on every call.
 */
#include "samples/common/ExitGlyph.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"

#include <array>

namespace zyl::samples {

namespace {

// The button face colour is filled in as a resolved RGB value. A brown door from x 9 to 17 is
// drawn over it, and a lime arrow with a green outline points right through the door.
void DrawExitGlyph(TBitmap& B) {
  TCanvas& C = B.Canvas();
  C.Brush().SetColor(ColorToRGB(clBtnFace));
  C.FillRect({0, 0, 18, 18});
  C.Pen().SetColor(clBlack);
  C.Brush().SetColor(RGB(160, 110, 60));
  C.Rectangle(9, 1, 17, 17);
  C.Pen().SetColor(clGreen);
  C.Brush().SetColor(clLime);
  const std::array<TPoint, 7> Arrow{{{1, 7}, {7, 7}, {7, 4}, {12, 9}, {7, 14}, {7, 11}, {1, 11}}};
  C.Polygon(Arrow);
}

}  // namespace

const TBitmap& ExitGlyph() {
  static TBitmap Glyph(18, 18);
  // The comma expression runs the drawing only on the first call; later calls return the bitmap as
  // already drawn.
  static const bool Drawn = (DrawExitGlyph(Glyph), true);
  (void)Drawn;
  return Glyph;
}

}  // namespace zyl::samples
