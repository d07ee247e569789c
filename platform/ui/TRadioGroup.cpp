/*
 * Draws and runs a radio group whose items come from a TStrings; that list's change hook clears a
 * choice that has fallen past the end and repaints. ItemRect is the one layout routine, used by
 * Paint, by mouse hit testing and by the focus frame, so a layout change there applies to all
 * three. Every change of choice passes through SetItemIndex, which repaints and raises the base
 * class's click, since this class's own Click override is empty.
 */
#include "platform/ui/TRadioGroup.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>

namespace zyl {

TRadioGroup::TRadioGroup(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 185, 105);
  SetTabStop(true);
  // Deleting items can leave FItemIndex past the end; it is reset to -1 here without raising a
  // click.
  FItems.OnChange = [this](TObject*) {
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    Invalidate();
  };
}

void TRadioGroup::SetItemIndex(int Value) {
  // Out-of-range and unchanged values return early, so setting the same index twice raises the
  // click only once.
  if (Value < -1 || Value >= FItems.Count() || Value == FItemIndex) return;
  FItemIndex = Value;
  Invalidate();
  // Calls the base Click directly because the override in this class does nothing; no click is
  // raised while csLoading is set.
  if (!HasState(csLoading)) TCustomControl::Click();
}

void TRadioGroup::SetColumns(int Value) {
  FColumns = std::clamp(Value, 1, 16);
  Invalidate();
}

// The font height counts as at least 1 pixel, plus a 4-pixel margin.
int TRadioGroup::TitleHeight() const { return std::max(Font().Height(), 1) + 4; }

TRect TRadioGroup::ItemRect(int Index) const {
  const int N = FItems.Count();
  if (Index < 0 || Index >= N) return {};
  // Rows is rounded up: 5 items in 2 columns give 3 rows. Filling is column-major, so item 4 lands
  // in Col 1, Row 1.
  const int Rows = (N + FColumns - 1) / FColumns;
  const int Top = TitleHeight(), Bottom = Height() - 4;
  // 8 pixels of margin on each side leave Width - 16 to share among the columns.
  const int ColWidth = (Width() - 16) / FColumns;
  const int Col = Index / Rows, Row = Index % Rows;
  // Row edges come from the totals rather than from a fixed row height, so rounding is spread over
  // the rows instead of piling up at the bottom.
  const int RowTop = Top + (Bottom - Top) * Row / Rows;
  const int RowBottom = Top + (Bottom - Top) * (Row + 1) / Rows;
  return {8 + Col * ColWidth, RowTop, 8 + (Col + 1) * ColWidth, RowBottom};
}

void TRadioGroup::Paint() {
  TCanvas& C = Canvas();
  const int Half = TitleHeight() / 2;
  C.Brush().SetStyle(bsClear);
  C.Pen().SetColor(clBtnShadow);
  // Two rectangles offset by one pixel give an etched frame whose top runs through the middle of
  // the title.
  C.Rectangle(0, Half, Width() - 1, Height() - 1);
  C.Pen().SetColor(clBtnHighlight);
  C.Rectangle(1, Half + 1, Width(), Height());
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  if (!Caption().empty()) {
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(Color());
    // A solid brush in the control's colour blanks the frame line behind the caption.
    C.TextOut(8, 0, Caption());
    C.Brush().SetStyle(bsClear);
  }
  for (int I = 0; I < FItems.Count(); ++I) {
    const TRect R = ItemRect(I);
    const int Cy = (R.Top + R.Bottom) / 2;
    C.Pen().SetColor(clBtnShadow);
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clWindow);
    C.Ellipse(R.Left, Cy - 6, R.Left + 12, Cy + 6);
    if (I == FItemIndex) {
      C.Pen().SetColor(clWindowText);
      C.Brush().SetColor(clWindowText);
      C.Ellipse(R.Left + 4, Cy - 2, R.Left + 8, Cy + 2);
    }
    C.Brush().SetStyle(bsClear);
    DrawLeftText(C, {R.Left + 16, R.Top, R.Right, R.Bottom}, FItems.Strings(I));
  }
  if (Focused() && FItemIndex >= 0) {
    const TRect R = ItemRect(FItemIndex);
    C.Brush().SetColor(clGray);
    // The focus frame runs from just left of the text to its end, and never past the item's right
    // edge.
    C.FrameRect({R.Left + 14, R.Top, std::min(R.Right, R.Left + 18 + C.TextWidth(FItems.Strings(FItemIndex))), R.Bottom});
  }
}

void TRadioGroup::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // The first item whose rectangle holds the point is chosen; a click outside every item changes
  // nothing.
  for (int I = 0; I < FItems.Count(); ++I)
    if (ItemRect(I).Contains({X, Y})) {
      SetItemIndex(I);
      return;
    }
}

void TRadioGroup::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Key is cleared even when the choice is already at the end, so arrow keys are always consumed.
  // With no choice (-1), Down or Right picks item 0, and Up or Left does nothing.
  if (Key == vkUp || Key == vkLeft) {
    if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
    Key = 0;
  } else if (Key == vkDown || Key == vkRight) {
    if (FItemIndex + 1 < FItems.Count()) SetItemIndex(FItemIndex + 1);
    Key = 0;
  }
}

}  // namespace zyl
