/*
 * Each setter stores a value and raises OnChange only when the value really differs, so listeners
 * get one notification per real change. Assign copies every field from a source of the same type
 * and notifies once; any other source goes to TPersistent::Assign.
 */
#include "platform/graphics/PenBrush.h"

namespace zyl {

void TPen::Changed() {
  if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // The width is clamped before the comparison, so SetWidth(0) on a 1-pixel pen raises no event.
  if (Value < 1) Value = 1;
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

void TPen::Assign(const TPersistent* Source) {
  if (const auto* P = dynamic_cast<const TPen*>(Source)) {
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    FMode = P->FMode;
    // Assign notifies even when every copied value equals the old one.
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}

void TBrush::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(const TPersistent* Source) {
  if (const auto* B = dynamic_cast<const TBrush*>(Source)) {
    FColor = B->FColor;
    FStyle = B->FStyle;
    // As with the pen, the brush notifies after Assign even when nothing differs.
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace zyl
