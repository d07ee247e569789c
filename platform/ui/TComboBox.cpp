/*
 * Paints a combo box and its drop-down list. Paint draws the closed box and PaintList draws the
 * open list into FListSurface. Both draw items through DrawItemOn, which points Canvas() at the
 * surface being drawn so that DrawItem or OnDrawItem draws there. SetDroppedDown and CloseUp open
 * and close the list. Choose is the user's path and raises Click and Change, while SetItemIndex
 * raises neither. Any change to Items drops a selection that is now out of range and repaints the
 * open list.
 */
#include "platform/ui/TComboBox.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>

namespace zyl {

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
  // Only the upper end is checked. With 3 items and ItemIndex 2, removing one item makes Count 2,
  // so the selection becomes -1.
  FItems.OnChange = [this](TObject*) {
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    if (FDroppedDown) PaintList();
    Invalidate();
  };
}

// The Items callback captures this, so it is cleared before the members are torn down.
TComboBox::~TComboBox() { FItems.OnChange = nullptr; }

void TComboBox::SetStyle(TComboBoxStyle Value) {
  FStyle = Value;
  Invalidate();
}

void TComboBox::SetItemIndex(int Value) {
  // Out-of-range values and the current index are ignored, and no Click or Change is raised.
  if (Value < -1 || Value >= FItems.Count() || Value == FItemIndex) return;
  FItemIndex = Value;
  if (FDroppedDown) PaintList();
  Invalidate();
}

void TComboBox::SetDropDownCount(int Value) { FDropDownCount = std::max(Value, 1); }

void TComboBox::SetItemHeight(int Value) {
  FItemHeight = std::max(Value, 1);
  Invalidate();
}

TCanvas& TComboBox::Canvas() { return FItemCanvas != nullptr ? *FItemCanvas : TWinControl::Canvas(); }

void TComboBox::SetDroppedDown(bool Value) {
  if (Value == FDroppedDown) return;
  if (Value) {
    // DropDown runs while FDroppedDown is still false. Items that OnDropDown adds therefore do not
    // repaint a list that is not open yet, and the list is sized only afterwards by PaintList.
    DropDown();
    FDroppedDown = true;
    PaintList();
  } else {
    CloseUp(-1);
  }
  Invalidate();
}

void TComboBox::CloseUp(int Index) {
  // OnCloseUp runs before Choose, so its handler still sees the old ItemIndex. Only a valid index
  // is chosen.
  if (!FDroppedDown) return;
  FDroppedDown = false;
  // Releasing the picture is why ListSurface is only valid while the list is open.
  FListSurface.SetSize(0, 0);
  Invalidate();
  if (OnCloseUp) OnCloseUp(this);
  if (Index >= 0 && Index < FItems.Count()) Choose(Index);
}

void TComboBox::Choose(int Index) {
  // Picking the item that is already selected raises neither Click nor Change.
  if (Index == FItemIndex) return;
  SetItemIndex(Index);
  Click();
  Change();
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

TRect TComboBox::ListItemRect(int Index) const {
  return {1, 1 + Index * FItemHeight, Width() - 1, 1 + (Index + 1) * FItemHeight};
}

// Each item gets fresh canvas state so that one item's drawing does not leak into the next. A
// disabled control's grey text overrides the highlight text colour.
void TComboBox::PrepareItemCanvas(TCanvas& C, TOwnerDrawState State) {
  C.Font().Assign(&Font());
  C.Pen().SetColor(clBlack);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetStyle(bsSolid);
  const bool Selected = (State & odSelected) != 0;
  C.Brush().SetColor(Selected ? clHighlight : Color());
  if (Selected) C.Font().SetColor(clHighlightText);
  if (!Enabled()) C.Font().SetColor(clGrayText);
}

void TComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  // An owner-drawn style without an OnDrawItem handler falls back to plain text.
  if (OwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas& C = Canvas();
  C.FillRect(Rect);
  DrawLeftText(C, {Rect.Left + 2, Rect.Top, Rect.Right, Rect.Bottom}, FItems.Strings(Index));
}

// The list is painted whole whenever it is open and something in it changes.
void TComboBox::PaintList() {
  // Lines is the smaller of DropDownCount and the item count, but at least 1. For example, 8 and 3
  // items give 3 lines, and an empty list still gets one line.
  const int Lines = std::max(1, std::min(FDropDownCount, FItems.Count()));
  // The extra 2 pixels are the top and bottom border.
  FListSurface.SetSize(Width(), Lines * FItemHeight + 2);
  TCanvas& C = FListSurface.Canvas();
  C.ResetClipRect();
  C.Brush().SetColor(Color());
  C.Brush().SetStyle(bsSolid);
  C.Pen().SetColor(clBlack);
  C.Rectangle(0, 0, FListSurface.Width(), FListSurface.Height());
  // The selected line is kept in view.
  const int First = std::clamp(FItemIndex - Lines + 1, 0, std::max(FItems.Count() - Lines, 0));
  for (int I = First; I < FItems.Count() && I < First + Lines; ++I)
    DrawItemOn(C, I, ListItemRect(I - First), I == FItemIndex ? (odSelected | odFocused) : 0);
}

void TComboBox::DrawItemOn(TCanvas& Target, int Index, const TRect& Rect, TOwnerDrawState State) {
  PrepareItemCanvas(Target, State);
  Target.SetClipRect(Rect);
  // While DrawItem runs, Canvas() returns Target.
  FItemCanvas = &Target;
  try {
    DrawItem(Index, Rect, State);
  } catch (...) {
    FItemCanvas = nullptr;
    Target.ResetClipRect();
    throw;
  }
  FItemCanvas = nullptr;
  Target.ResetClipRect();
}

void TComboBox::Paint() {
  TCanvas& C = TWinControl::Canvas();
  // R is the rectangle that DrawEdge3D returns for the area inside the sunken edge.
  TRect R = DrawEdge3D(C, ClientRect(), false);
  // The button is a square at the right end, sized by the smaller side of R.
  const int Button = std::min(R.Height(), R.Width());
  const TRect ButtonRect{R.Right - Button, R.Top, R.Right, R.Bottom};
  const TRect TextRect{R.Left + 1, R.Top + 1, ButtonRect.Left - 1, R.Bottom - 1};
  // The closed box shows the selected item with odComboBoxEdit. It looks selected only while the
  // control has focus.
  if (FItemIndex >= 0)
    DrawItemOn(C, FItemIndex, TextRect, odComboBoxEdit | (Focused() ? odSelected | odFocused : 0));
  C.Brush().SetColor(clBtnFace);
  C.Brush().SetStyle(bsSolid);
  C.FillRect(ButtonRect);
  // The edge flips with FDroppedDown, so the button looks different while the list is open.
  DrawEdge3D(C, ButtonRect, !FDroppedDown);
  C.Pen().SetColor(Enabled() ? clBtnText : clGrayText);
  const int Cx = (ButtonRect.Left + ButtonRect.Right) / 2, Cy = (ButtonRect.Top + ButtonRect.Bottom) / 2;
  // Each row is one pixel narrower on both sides than the row above, which draws a four-row
  // triangle pointing down.
  for (int I = 0; I < 4; ++I) {
    C.MoveTo(Cx - 3 + I, Cy - 1 + I);
    C.LineTo(Cx + 4 - I, Cy - 1 + I);
  }
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  // Any left press toggles the list, both opening and closing it.
  if (Button == mbLeft && Enabled()) SetDroppedDown(!FDroppedDown);
}

void TComboBox::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // Alt+Down is tested before plain Down so that it opens the list instead of moving to the next
  // item. Escape and Return act only while the list is open.
  if (Key == vkDown && (Shift & ssAlt) != 0) {
    SetDroppedDown(true);
  } else if (Key == vkEscape && FDroppedDown) {
    CloseUp(-1);
  } else if (Key == vkReturn && FDroppedDown) {
    // Return closes the list on the current item. Choose then sees the same index, so OnCloseUp is
    // raised but Click and Change are not.
    CloseUp(FItemIndex);
  } else if (Key == vkUp && FItemIndex > 0) {
    // On the first or last item the arrow key falls through to return, and Key is left unconsumed.
    Choose(FItemIndex - 1);
  } else if (Key == vkDown && FItemIndex + 1 < FItems.Count()) {
    Choose(FItemIndex + 1);
  } else {
    return;
  }
  Key = 0;
}

}  // namespace zyl
