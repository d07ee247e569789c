/*
 * Drawing helpers the standard controls share. DrawEdge3D puts back only the pen mode it found,
 * leaving the pen solid, one pixel wide and in the dark colour. The two text functions draw with a
 * clear brush and restore the brush style afterwards.
 */
#include "platform/ui/Paint3D.h"

#include "platform/graphics/Color.h"

#include <array>

namespace zyl {

TRect DrawEdge3D(TCanvas& Canvas, TRect R, bool Raised) {
  // An empty or inverted rectangle draws nothing and comes back unshrunk.
  if (R.Width() <= 0 || R.Height() <= 0) return R;
  const TColor Light = Raised ? clBtnHighlight : clBtnShadow;
  const TColor Dark = Raised ? clBtnShadow : clBtnHighlight;
  const TPenMode Mode = Canvas.Pen().Mode();
  Canvas.Pen().SetMode(pmCopy);
  Canvas.Pen().SetStyle(psSolid);
  Canvas.Pen().SetWidth(1);
  Canvas.Pen().SetColor(Light);
  // For R = {0,0,10,5}, the light line runs (0,4) to (0,0) to (10,0). The dark line then runs
  // (9,0) to (9,4) to (-1,4), drawn second so that it covers the corners both lines share.
  const std::array<TPoint, 3> TopLeft{TPoint{R.Left, R.Bottom - 1}, TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}};
  Canvas.Polyline(TopLeft);
  Canvas.Pen().SetColor(Dark);
  const std::array<TPoint, 3> BottomRight{TPoint{R.Right - 1, R.Top}, TPoint{R.Right - 1, R.Bottom - 1},
                                          TPoint{R.Left - 1, R.Bottom - 1}};
  Canvas.Polyline(BottomRight);
  Canvas.Pen().SetMode(Mode);
  // For R = {0,0,10,5} the inside returned is {1,1,9,4}.
  return {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

void DrawCentredText(TCanvas& Canvas, const TRect& R, std::string_view Text) {
  if (Text.empty()) return;
  const TBrushStyle Old = Canvas.Brush().Style();
  Canvas.Brush().SetStyle(bsClear);
  const int W = Canvas.TextWidth(Text), H = Canvas.TextHeight(Text);
  // Halving the spare room centres the text; R 100 wide with text 40 wide starts the text at Left
  // + 30. Text wider than R gives a negative offset, and TextRect clips it to R.
  Canvas.TextRect(R, R.Left + (R.Width() - W) / 2, R.Top + (R.Height() - H) / 2, Text);
  Canvas.Brush().SetStyle(Old);
}

void DrawLeftText(TCanvas& Canvas, const TRect& R, std::string_view Text) {
  if (Text.empty()) return;
  const TBrushStyle Old = Canvas.Brush().Style();
  Canvas.Brush().SetStyle(bsClear);
  Canvas.TextRect(R, R.Left, R.Top + (R.Height() - Canvas.TextHeight(Text)) / 2, Text);
  Canvas.Brush().SetStyle(Old);
}

}  // namespace zyl
