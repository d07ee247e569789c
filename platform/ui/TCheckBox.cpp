/*
 * Draws a check box and keeps its checked state. Clicks and Space both go through SetChecked,
 * which stores the state, repaints and then raises the inherited click with FToggling set, so that
 * the overridden Click does not toggle a second time.
 */
#include "platform/ui/TCheckBox.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>
#include <array>

namespace zyl {

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Invalidate();
  // While the form is loading, the value is only stored and OnClick is not raised.
  if (!HasState(csLoading)) {
    // If the base click or an OnClick handler calls Click again, the flag makes that call return
    // instead of toggling the box back.
    FToggling = true;
    TWinControl::Click();
    FToggling = false;
  }
}

void TCheckBox::Click() {
  if (FToggling) return;
  SetChecked(!FChecked);
}

void TCheckBox::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  if (Key == vkSpace) {
    Key = 0;
    Click();
  }
}

void TCheckBox::Paint() {
  TCanvas& C = Canvas();
  const int Box = 13;
  // The 13-pixel box is centred vertically. For the default height of 17, Top is 2 and the box
  // covers rows 2 to 15.
  const int Top = (Height() - Box) / 2;
  C.Brush().SetColor(Enabled() ? clWindow : clBtnFace);
  C.Pen().SetColor(clBtnShadow);
  C.Rectangle(0, Top, Box, Top + Box);
  if (FChecked) {
    C.Pen().SetColor(Enabled() ? clWindowText : clGrayText);
    C.Pen().SetWidth(2);
    // The tick points are relative to the box top and form a short stroke down and a long stroke
    // up.
    const std::array<TPoint, 3> Tick{TPoint{3, Top + 6}, TPoint{5, Top + 9}, TPoint{10, Top + 3}};
    C.Polyline(Tick);
    C.Pen().SetWidth(1);
  }
  C.Brush().SetColor(Color());
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  DrawLeftText(C, {Box + 4, 0, Width(), Height()}, Caption());
  if (Focused() && !Caption().empty()) {
    C.Brush().SetColor(clGray);
    // The focus frame surrounds the caption but is cut off at the control's right edge.
    C.FrameRect({Box + 2, 0, std::min(Width(), Box + 6 + C.TextWidth(Caption())), Height()});
  }
}

}  // namespace zyl
