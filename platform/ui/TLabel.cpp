/*
 * Paints the caption and, while AutoSize is on, sizes the label to its text; changes of text, font
 * or AutoSize and the end of loading each call AdjustSize.
 */
#include "platform/ui/TLabel.h"

namespace zyl {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  AdjustSize();
}

void TLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TLabel::TextChanged() {
  AdjustSize();
  TGraphicControl::TextChanged();
}

void TLabel::FontChanged() {
  AdjustSize();
  TGraphicControl::FontChanged();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustSize();
}

void TLabel::AdjustSize() {
  // Skipped during loading; Loaded calls it again once the properties are in.
  if (!FAutoSize || HasState(csLoading)) return;
  // Measures on a 1×1 bitmap set to the label's font.
  TBitmap Measure(1, 1);
  TCanvas& C = Measure.Canvas();
  C.Font().Assign(&Font());
  // An empty caption gives width 0 but the height of "X", so the label keeps a line's height.
  const std::string Sample = Caption().empty() ? std::string("X") : Caption();
  SetBounds(Left(), Top(), Caption().empty() ? 0 : C.TextWidth(Sample), C.TextHeight(Sample));
}

void TLabel::Paint() {
  TCanvas& C = Canvas();
  if (!FTransparent) C.FillRect(ClientRect());
  if (Caption().empty()) return;
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  const int W = C.TextWidth(Caption());
  // In a label 65 wide with text 41 wide, centred text starts at 12 and right-aligned text at 24;
  // text wider than the label gives a negative start, which TextRect clips.
  const int X = FAlignment == taLeftJustify ? 0 : FAlignment == taRightJustify ? Width() - W : (Width() - W) / 2;
  C.Brush().SetStyle(bsClear);
  C.TextRect(ClientRect(), X, 0, Caption());
}

}  // namespace zyl
