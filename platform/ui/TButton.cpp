/*
 * Implements push buttons. The mouse and key handlers track the pressed state and call Click,
 * which also ends the modal showing of the parent form when ModalResult is set. Paint draws a
 * frame and a 3-D edge, then hands the inside to PaintFace. TBitBtn overrides PaintFace to put a
 * glyph left of the caption.
 */
#include "platform/ui/TButton.h"

#include "platform/ui/Paint3D.h"
#include "platform/ui/TForm.h"

namespace zyl {

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::Click() {
  // The base Click runs first, so everything it does happens before the form's modal result is
  // set.
  TWinControl::Click();
  if (FModalResult == mrNone) return;
  // A form that is not shown modally gets no modal result.
  if (TForm* Form = ParentForm(); Form != nullptr && Form->Modal()) Form->SetModalResult(FModalResult);
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FPressed = true;
    Invalidate();
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only a release that follows a left press clears the state and repaints.
  if (Button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TWinControl::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // Key is zeroed only after the base handler has seen it, so the base still receives Space and
  // Enter.
  if (Key == vkSpace || Key == vkReturn) {
    Key = 0;
    Click();
  }
}

void TButton::Paint() {
  TCanvas& C = Canvas();
  TRect R = ClientRect();
  C.Brush().SetStyle(bsClear);
  C.Pen().SetColor(Focused() ? clBlack : clBtnShadow);
  C.Rectangle(R);
  // For ClientRect {0,0,75,25}, the frame leaves {1,1,74,24} and the edge leaves {2,2,73,23}. A
  // pressed button shifts the face to {3,3,74,24}, one pixel right and down.
  R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  R = DrawEdge3D(C, R, !FPressed);
  if (FPressed) R = {R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  PaintFace(C, R);
}

void TButton::PaintFace(TCanvas& Canvas, const TRect& R) { DrawCentredText(Canvas, R, Caption()); }

void TBitBtn::SetGlyph(const TBitmap& Value) {
  FGlyph.Assign(&Value);
  Invalidate();
}

void TBitBtn::PaintFace(TCanvas& Canvas, const TRect& R) {
  if (FGlyph.Empty()) {
    TButton::PaintFace(Canvas, R);
    return;
  }
  const int Gap = Caption().empty() ? 0 : 4;
  // With a 16-wide glyph, the 4-pixel gap and a 30-wide caption, Total is 50, so in a 71-wide face
  // the glyph starts 10 pixels right of R.Left.
  const int Total = FGlyph.Width() + Gap + Canvas.TextWidth(Caption());
  const int X = R.Left + (R.Width() - Total) / 2;
  Canvas.Draw(X, R.Top + (R.Height() - FGlyph.Height()) / 2, FGlyph);
  // The caption starts after the glyph and the gap and is centred vertically on its own.
  DrawLeftText(Canvas, {X + FGlyph.Width() + Gap, R.Top, R.Right, R.Bottom}, Caption());
}

}  // namespace zyl
