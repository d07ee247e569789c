/*
 * Paints the outer bevel and then the inner one, each BevelWidth steps inward, then draws the
 * caption centred vertically in the rectangle left inside them. Each setter stores its value and
 * invalidates, and BevelWidth is clamped to 1..64.
 */
#include "platform/ui/TPanel.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>

namespace zyl {

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  Invalidate();
}

void TPanel::SetBevelWidth(int Value) {
  FBevelWidth = std::clamp(Value, 1, 64);
  Invalidate();
}

void TPanel::Paint() {
  TCanvas& C = Canvas();
  TRect R = ClientRect();
  for (TBevelCut Cut : {FBevelOuter, FBevelInner}) {
    if (Cut == bvNone) continue;
    // Each step shrinks R: bvSpace by one pixel on every side without drawing, the other cuts by
    // what DrawEdge3D returns.
    for (int I = 0; I < FBevelWidth; ++I)
      R = Cut == bvSpace ? TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1} : DrawEdge3D(C, R, Cut == bvRaised);
  }
  if (Caption().empty()) return;
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  const int W = C.TextWidth(Caption());
  // Left and right alignment keep 2 pixels clear of the bevel.
  const int X = FAlignment == taLeftJustify    ? R.Left + 2
                : FAlignment == taRightJustify ? R.Right - 2 - W
                                               : R.Left + (R.Width() - W) / 2;
  C.Brush().SetStyle(bsClear);
  C.TextRect(R, X, R.Top + (R.Height() - C.TextHeight(Caption())) / 2, Caption());
}

}  // namespace zyl
