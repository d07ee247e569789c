/*
 * Holds the common state of a control: its bounds, parent link, visibility, alignment and anchors,
 * font inheritance and coordinate conversion. State changes end in Invalidate, which here forwards
 * to the parent. Changing the parent tells the form, destroys or creates the window handle of a
 * windowed control, and realigns aligned siblings. The mouse and click handlers only raise their
 * events.
 */
#include "platform/ui/TControl.h"

#include "platform/core/Exception.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TWinControl.h"

#include <algorithm>

namespace zyl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // Any edit to the font clears ParentFont, except while ParentFontChanged copies the parent's
  // font (FFontFromParent is set).
  FFont.OnChange = [this](TObject*) {
    if (!FFontFromParent) FParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // The font callback captures this, so it is cleared before teardown continues.
  FFont.OnChange = nullptr;
  SetParent(nullptr);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes become 0, and larger sizes are capped at MaxControlSize.
  AWidth = std::clamp(AWidth, 0, MaxControlSize);
  AHeight = std::clamp(AHeight, 0, MaxControlSize);
  // Comparing after clamping means an oversize request equal to the current clamped size does
  // nothing.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  // Invalidating the parent before the move lets the area the control leaves be repainted too.
  if (FParent != nullptr) FParent->Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // OnResize is raised before the parent realigns, and only when the width or height changed.
  if (Resized) Resize();
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
  Invalidate();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // The walk starts at AParent and climbs its ancestors. Making a panel the child of its own child
  // throws before anything is changed.
  for (TWinControl* P = AParent; P != nullptr; P = P->Parent())
    if (P == this) throw Exception("A control cannot be its own parent");
  if (FParent != nullptr) {
    // The form is told first, while ParentForm can still reach it through the old parent. The
    // handle is destroyed and the old parent repainted before the link is cut.
    if (TForm* Form = ParentForm()) Form->ControlGone(*this);
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->DestroyHandle();
    FParent->Invalidate();
    FParent->RemoveControl(*this);
    FParent = nullptr;
  }
  if (AParent != nullptr) {
    FParent = AParent;
    AParent->InsertControl(*this);
    if (FParentFont) ParentFontChanged();
    // A window handle is created only if the new parent already has one.
    if (auto* W = dynamic_cast<TWinControl*>(this); W != nullptr && AParent->HandleAllocated()) W->HandleNeeded();
    if (FAlign != alNone) AParent->Realign();
    Invalidate();
  }
}

TForm* TControl::ParentForm() const {
  const TControl* C = this;
  while (C->FParent != nullptr) C = C->FParent;
  return dynamic_cast<TForm*>(const_cast<TControl*>(C));
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  // The form is told before FVisible changes. A form hiding itself is skipped.
  if (!Value)
    if (TForm* Form = ParentForm(); Form != nullptr && Form != this) Form->ControlGone(*this);
  FVisible = Value;
  if (FParent != nullptr) {
    if (FAlign != alNone) FParent->Realign();
    FParent->Invalidate();
  }
  Invalidate();
}

bool TControl::Showing() const {
  for (const TControl* C = this; C != nullptr; C = C->FParent) {
    if (!C->FVisible) return false;
    // A visible chain counts as showing only when it ends at a form.
    if (C->FParent == nullptr) return dynamic_cast<const TForm*>(C) != nullptr;
  }
  return false;
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  EnabledChanged();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent != nullptr) FParent->Realign();
}

namespace {

// New start and length of a control along one axis of a parent that changed by Delta.
void FollowAnchors(bool Start, bool End, int Delta, int& Pos, int& Size) {
  // If both edges are anchored, the control stretches. If only the end is anchored, it moves by
  // the full change, and if neither is, it moves by half. If only the start is anchored, nothing
  // changes. For DW = -5 with no left or right anchor, Left moves by -2, since integer division
  // truncates toward zero.
  if (Start && End) Size += Delta;
  else if (End) Pos += Delta;
  else if (!Start) Pos += Delta / 2;
}

}  // namespace

void TControl::ParentResized(int DW, int DH) {
  // Aligned controls ignore anchors.
  if (FAlign != alNone || (DW == 0 && DH == 0)) return;
  int L = FLeft, T = FTop, W = FWidth, H = FHeight;
  FollowAnchors(FAnchors & AnchorBit(akLeft), FAnchors & AnchorBit(akRight), DW, L, W);
  FollowAnchors(FAnchors & AnchorBit(akTop), FAnchors & AnchorBit(akBottom), DH, T, H);
  SetBounds(L, T, W, H);
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  // Only a control on a form triggers a cursor update.
  if (TForm* Form = ParentForm()) Form->UpdateCursor();
}

void TControl::SetParentFont(bool Value) {
  // Turning ParentFont off keeps the current font, while turning it on copies the parent's font at
  // once.
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || FParent == nullptr) return;
  // The flag brackets Assign so that the font's OnChange does not clear FParentFont.
  FFontFromParent = true;
  FFont.Assign(&FParent->Font());
  FFontFromParent = false;
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  TextChanged();
}

// A plain control draws on its parent's surface, so repainting means repainting the parent.
void TControl::Invalidate() {
  if (FParent != nullptr) FParent->Invalidate();
}

void TControl::Repaint() {
  if (FParent != nullptr) FParent->Repaint();
}

TPoint TControl::ClientToForm(TPoint P) const {
  // The offsets of this control and each ancestor are added, but not the root's, because the loop
  // stops at the control without a parent. A button at (10, 5) on a panel at (20, 30) on a form
  // maps (0, 0) to (30, 35).
  for (const TControl* C = this; C->FParent != nullptr; C = C->FParent) {
    P.X += C->FLeft;
    P.Y += C->FTop;
  }
  return P;
}

TPoint TControl::FormToClient(TPoint P) const {
  const TPoint Origin = ClientToForm({0, 0});
  return {P.X - Origin.X, P.Y - Origin.Y};
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool Handled = false;
  // OnMouseWheel goes first. The up or down event runs only if it did not handle the wheel, and a
  // zero delta raises neither.
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
  if (!Handled) {
    if (WheelDelta > 0 && OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
    if (WheelDelta < 0 && OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
  }
  return Handled;
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// Each default reaction to a property change is just a repaint.
void TControl::FontChanged() { Invalidate(); }
void TControl::ColorChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }
void TControl::Paint() {}

}  // namespace zyl
