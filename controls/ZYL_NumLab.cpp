// The numeric label control: properties, text post-processing and painting.

#include "controls/ZYL_NumLab.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

namespace zyl {

namespace {

// The sample that fixes the text row: it reaches the font's full ascent and descent.
constexpr std::string_view HeightSample = "(8g]}\xC3\x9C\xC3\x84\xC2\xA7";

// Hexadecimal, binary, date and state texts keep their characters as they are.
bool PostProcessed(TDisplay Type) {
  // Every other type, dtOct, dtZeroInt and dtInt included, gets the separator swap and the
  // optional plus sign in FieldText.
  return Type != dtHex && Type != dtDateTime && Type != dtState && Type != dtBin;
}

}  // namespace

// Only the size is set here; all other properties come from the member initializers, so a new
// label shows 0 as dtFixP with two decimals.
TNumLab::TNumLab(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 160, 28); }

void TNumLab::Changed() { Repaint(); }

// Each setter goes through Store, which compares with the current value first, so setting an equal
// value causes no repaint.
void TNumLab::SetAlignment(TAlignment Value) { Store(FAlignment, Value); }
void TNumLab::SetColorLabBakG(TColor Value) { Store(FColorLabBakG, Value); }
void TNumLab::SetColorLabText(TColor Value) { Store(FColorLabText, Value); }
void TNumLab::SetColorOutBakG(TColor Value) { Store(FColorOutBakG, Value); }
void TNumLab::SetColorOutText(TColor Value) { Store(FColorOutText, Value); }
void TNumLab::SetComma(bool Value) { Store(FComma, Value); }
void TNumLab::SetDisplayType(TDisplay Value) { Store(FDisplayType, Value); }
void TNumLab::SetDTFormat(const std::string& Value) { Store(FDTFormat, Value); }
void TNumLab::SetEmpty(bool Value) { Store(FEmpty, Value); }
void TNumLab::SetForcePlusSign(bool Value) { Store(FForcePlusSign, Value); }
void TNumLab::SetFrameStyle(TFrameStyle Value) { Store(FFrameStyle, Value); }
void TNumLab::SetLeftText(const std::string& Value) { Store(FLeftText, Value); }
void TNumLab::SetLeftTextAlignment(TAlignment Value) { Store(FLeftTextAlignment, Value); }
void TNumLab::SetOverflowIndicator(const std::string& Value) { Store(FOverflowIndicator, Value); }
void TNumLab::SetRightText(const std::string& Value) { Store(FRightText, Value); }
void TNumLab::SetRightTextAlignment(TAlignment Value) { Store(FRightTextAlignment, Value); }
void TNumLab::SetStateText(const std::string& Value) { Store(FStateText, Value); }
void TNumLab::SetValue(double Value) { Store(FValue, Value); }

// Store is not used because two derived frame colours follow the scheme; FColorDark stays black in
// both schemes.
void TNumLab::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  FColorShadow = Value == csSystem ? clBtnShadow : clGray;
  FColorHighlight = Value == csSystem ? clBtnHighlight : clWhite;
  Changed();
}

// The cut uses the width at the time of setting, and a later resize does not shorten it again:
// width 160 and value 200 store 160.
void TNumLab::SetLeftSpace(int Value) {
  if (Value < 0) return;
  Store(FLeftSpace, std::min(Value, Width()));
}

// Unlike LeftSpace and Precision, a negative width is not ignored but becomes 0.
void TNumLab::SetLabelWidth(int Value) { Store(FLabelWidth, std::clamp(Value, 0, MaxControlSize)); }

// 20 is stored as 15, while -1 leaves the old value in place.
void TNumLab::SetPrecision(int Value) {
  if (Value < 0) return;
  Store(FPrecision, std::min(Value, 15));
}

// Becoming transparent needs the parent's picture beneath, so the whole parent is redrawn
// later; becoming opaque covers it anyway.
void TNumLab::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  if (Value) Invalidate();
  else Repaint();
}

void TNumLab::EnabledChanged() { Changed(); }

void TNumLab::MouseMove(TShiftState Shift, int X, int Y) {
  // Bounds are inclusive: with LeftSpace 35 and LabelWidth 80, x = 35 is area 0, x = 115 area 1
  // and x = 116 area 2, so the field's two frame pixels on the right count as area 2.
  FMouseArea = X <= FLeftSpace ? 0 : X <= FLeftSpace + FLabelWidth ? 1 : 2;
  TGraphicControl::MouseMove(Shift, X, Y);
}

TNumLab::TFieldText TNumLab::FieldText(TCanvas& Canvas) {
  TFieldText R;
  // A nullopt goes straight to the indicator, skipping the separator swap and the plus sign.
  if (auto Formatted = FormatNumLabValue(FValue, FDisplayType, FPrecision, FDTFormat, FStateText)) {
    R.Text = std::move(*Formatted);
    if (PostProcessed(FDisplayType)) {
      // Replaces one separator character by the other throughout: "3.14" becomes "3,14" with Comma
      // set.
      std::replace(R.Text.begin(), R.Text.end(), FComma ? '.' : ',', FComma ? ',' : '.');
      // Only strictly positive values get the sign, so 0 with dtFixP stays "0.00".
      if (FForcePlusSign && FValue > 0) R.Text.insert(0, 1, '+');
    }
  } else {
    R.Text = FOverflowIndicator;
  }
  // The handler sees the text after post-processing and may replace it, even when it is the
  // overflow indicator; the width is measured after it.
  if (OnBeforeDisplay) OnBeforeDisplay(this, R.Text);
  R.Width = Canvas.TextWidth(R.Text);
  // The indicator keeps the position of the text it replaces; the field clips it.
  if (R.Width > FLabelWidth - 6 && FDisplayType != dtState) R.Text = FOverflowIndicator;
  return R;
}

// A 1×1 bitmap with the control's font gives a canvas to measure on, so the overflow is decided
// just as in Paint.
std::string TNumLab::DisplayText() {
  // Returns before formatting, so OnBeforeDisplay is not called.
  if (FEmpty) return {};
  TBitmap Measure(1, 1);
  Measure.Canvas().Font().Assign(&Font());
  return FieldText(Measure.Canvas()).Text;
}

void TNumLab::Paint() {
  const int W = Width(), H = Height();
  const int FieldRight = FLeftSpace + FLabelWidth;
  TBitmap Picture(W, H);
  TCanvas& C = Picture.Canvas();
  C.Font().Assign(&Font());
  // Every text is placed on one row whose height comes from the sample, whatever its own
  // characters: H 28 and a 16-pixel row give Y = 6.
  const int Y = (H - C.TextHeight(HeightSample)) / 2;

  // White is used because the AND copy leaves the parent's pixels unchanged beneath it.
  const TColor Back = FTransparent ? clWhite : FColorOutBakG;
  C.Pen().SetColor(Back);
  C.Brush().SetColor(Back);
  C.Rectangle(0, 0, W, H);

  // Disabled texts are embossed: a white copy offset towards the bottom right (bottom
  // left for a right-justified right text, which has no room on its right) under gray.
  C.Brush().SetStyle(bsClear);
  const auto SideText = [&](const std::string& Text, int X, int ShadowDx) {
    if (Enabled()) {
      C.Font().SetColor(FColorOutText);
    } else {
      C.Font().SetColor(clWhite);
      C.TextOut(X + ShadowDx, Y + 1, Text);
      C.Font().SetColor(clGray);
    }
    C.TextOut(X, Y, Text);
  };
  const int Lw = C.TextWidth(FLeftText);
  // Right-justified, LeftSpace 35 and a 20-pixel text give x = 10; centered gives x = 7.
  const int LeftX = FLeftTextAlignment == taLeftJustify    ? 7
                    : FLeftTextAlignment == taRightJustify ? FLeftSpace - Lw - 5
                                                           : (FLeftSpace - Lw) / 2;
  SideText(FLeftText, LeftX, 1);
  const int Rw = C.TextWidth(FRightText);
  // Centered, FieldRight 115, W 160 and a 25-pixel text give (160 - 140) / 2 + 116 = 126.
  const int RightX = FRightTextAlignment == taLeftJustify    ? FieldRight + 7
                     : FRightTextAlignment == taRightJustify ? W - Rw - 6
                                                             : (W - (FieldRight + Rw)) / 2 + FieldRight + 1;
  SideText(FRightText, RightX, FRightTextAlignment == taRightJustify ? -1 : 1);

  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(FColorLabBakG);
  // With fsNone the outline has the field's own background colour, so no frame shows.
  C.Pen().SetColor(FFrameStyle == fsNone ? FColorLabBakG : FFrameStyle == fsEmbossed ? FColorHighlight : FColorShadow);
  // fsNone and fsSimple draw only this rectangle; the other styles draw it one pixel shorter and
  // add two-coloured edges, fsEmbossed keeping the shadow colour on both.
  if (FFrameStyle == fsNone || FFrameStyle == fsSimple) {
    C.Rectangle(FLeftSpace, 0, FieldRight + 2, H);
  } else {
    C.Rectangle(FLeftSpace, 0, FieldRight + 2, H - 1);
    TColor TopLeft = FColorShadow, BottomRight = FColorShadow;
    switch (FFrameStyle) {
      case fsRaised: TopLeft = FColorHighlight, BottomRight = FColorDark; break;
      case fsLowered: TopLeft = FColorDark, BottomRight = FColorHighlight; break;
      case fsEngraved: TopLeft = BottomRight = FColorHighlight; break;
      default: break;
    }
    C.Pen().SetColor(TopLeft);
    C.MoveTo(FLeftSpace + 1, H - 3);
    C.LineTo(FLeftSpace + 1, 1);
    C.LineTo(FieldRight + 1, 1);
    C.Pen().SetColor(BottomRight);
    C.MoveTo(FLeftSpace + 1, H - 1);
    C.LineTo(FieldRight + 2, H - 1);
    C.LineTo(FieldRight + 2, 0);
  }

  if (!FEmpty) {
    const TFieldText T = FieldText(C);
    C.Font().SetColor(Enabled() ? FColorLabText : clGray);
    // Right-justified, FieldRight 115 and a 40-pixel text give x = 73; centered gives 35 + 20 + 2
    // = 57.
    const int X = FAlignment == taLeftJustify    ? FLeftSpace + 4
                  : FAlignment == taRightJustify ? FieldRight - T.Width - 2
                                                 : FLeftSpace + (FLabelWidth - T.Width) / 2 + 2;
    // The rectangle clips the text to the inside of the frame, so a long state text cannot
    // overwrite it.
    C.TextRect({FLeftSpace + 3, 2, FieldRight - 1, H - 3}, X, Y, T.Text);
  }

  TCanvas& Screen = Canvas();
  if (!FTransparent) {
    Screen.Draw(0, 0, Picture);
    return;
  }
  Screen.Brush().SetStyle(bsSolid);
  // A white fill makes the AND copy reproduce the field's pixels exactly; with black number text
  // the field background is used as the fill instead.
  Screen.Brush().SetColor(FColorLabText != clBlack ? clWhite : FColorLabBakG);
  Screen.FillRect({FLeftSpace + 2, 2, FieldRight, H - 2});
  const TCopyMode Mode = Screen.CopyMode();
  // The mode is saved and restored so the screen canvas keeps its own setting for later drawing.
  Screen.SetCopyMode(cmSrcAnd);
  Screen.Draw(0, 0, Picture);
  Screen.SetCopyMode(Mode);
}

// Fields are copied directly, without the setters' checks or their repaints, and the single
// Changed call below paints once.
void TNumLab::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TNumLab*>(Source);
  if (S == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FLeftSpace = S->FLeftSpace;
  FEmpty = S->FEmpty;
  FLabelWidth = S->FLabelWidth;
  FPrecision = S->FPrecision;
  FLeftText = S->FLeftText;
  FRightText = S->FRightText;
  FFrameStyle = S->FFrameStyle;
  FAlignment = S->FAlignment;
  FLeftTextAlignment = S->FLeftTextAlignment;
  FRightTextAlignment = S->FRightTextAlignment;
  FOverflowIndicator = S->FOverflowIndicator;
  FValue = S->FValue;
  FStateText = S->FStateText;
  FTransparent = S->FTransparent;
  FColorLabBakG = S->FColorLabBakG;
  FColorLabText = S->FColorLabText;
  FColorOutBakG = S->FColorOutBakG;
  FColorOutText = S->FColorOutText;
  FColorDark = S->FColorDark;
  FColorShadow = S->FColorShadow;
  FColorHighlight = S->FColorHighlight;
  FColorScheme = S->FColorScheme;
  FDisplayType = S->FDisplayType;
  Changed();
}

}  // namespace zyl
