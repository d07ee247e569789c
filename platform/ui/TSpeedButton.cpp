/*
 * Keeps two states that both draw the button sunken: FDown, which stays latched within a group,
 * and FPressed, which lasts while the left button is held. ForGroup visits the siblings under the
 * same parent that share a nonzero group index. It is used to release the others when one goes
 * down and to share AllowAllUp. Click toggles through SetDown before raising the inherited click.
 */
#include "platform/ui/TSpeedButton.h"

#include "platform/ui/Paint3D.h"

namespace zyl {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

template <class F>
void TSpeedButton::ForGroup(F&& Fn) {
  // With no parent or group 0, nothing is visited; the button itself is always skipped.
  if (Parent() == nullptr || FGroupIndex == 0) return;
  for (int I = 0; I < Parent()->ControlCount(); ++I)
    if (auto* B = dynamic_cast<TSpeedButton*>(Parent()->Controls(I)); B != nullptr && B != this && B->FGroupIndex == FGroupIndex)
      Fn(*B);
}

void TSpeedButton::SetGroupIndex(int Value) {
  FGroupIndex = Value < 0 ? 0 : Value;
  // Leaving the group releases this button without touching the others.
  if (FGroupIndex == 0) FDown = false;
  Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
  // Group 0 forces the value to false, so SetDown(true) does nothing there.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // A down button cannot be released while AllowAllUp is false, not even by its own click. Only
  // another group member going down releases it.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  // Siblings are released through their fields directly, bypassing their SetDown and its
  // AllowAllUp check.
  if (Value) ForGroup([](TSpeedButton& B) {
      if (B.FDown) {
        B.FDown = false;
        B.Invalidate();
      }
    });
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  // The value is copied to the current group members only; a button that joins later keeps its own
  // value.
  ForGroup([Value](TSpeedButton& B) { B.FAllowAllUp = Value; });
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& Value) {
  FGlyph.Assign(&Value);
  Invalidate();
}

void TSpeedButton::Click() {
  if (FGroupIndex != 0) SetDown(!FDown);
  TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FPressed = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::MouseEnter() {
  FMouseInControl = true;
  if (FFlat) Invalidate();
  TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
  FMouseInControl = false;
  if (FFlat) Invalidate();
  TGraphicControl::MouseLeave();
}

void TSpeedButton::Paint() {
  TCanvas& C = Canvas();
  TRect R = ClientRect();
  const bool Sunken = FPressed || FDown;
  if (FDown) {
    C.Brush().SetColor(clBtnHighlight);
    C.FillRect(R);
  }
  // DrawEdge3D returns the inner rectangle. Flat buttons skip the edge while idle and the mouse is
  // elsewhere.
  if (!FFlat || Sunken || FMouseInControl) R = DrawEdge3D(C, R, !Sunken);
  // Sunken content is shifted one pixel right and down.
  if (Sunken) R = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  if (FGlyph.Empty()) {
    DrawCentredText(C, R, Caption());
    return;
  }
  const int Gap = Caption().empty() ? 0 : 4;
  const int Total = FGlyph.Width() + Gap + C.TextWidth(Caption());
  // The glyph and caption are centred together as one block across the button, and the glyph is
  // centred vertically.
  const int X = R.Left + (R.Width() - Total) / 2;
  C.Draw(X, R.Top + (R.Height() - FGlyph.Height()) / 2, FGlyph);
  DrawLeftText(C, {X + FGlyph.Width() + Gap, R.Top, R.Right, R.Bottom}, Caption());
}

}  // namespace zyl
