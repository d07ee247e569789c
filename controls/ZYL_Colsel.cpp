// The colour selector: its colour table, the drawing of one line and the colour dialog.

#include "controls/ZYL_Colsel.h"

#include "platform/ui/ColorNames.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zyl {

namespace {

constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// Fills entries 1..47 in this order. The constructor gives every later entry clBlack.
constexpr std::array<TColor, 47> Predefined{
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, clYellow,
    clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray,
    clActiveBorder, clActiveCaption, clAppWorkSpace, clBackground, clBtnFace, clBtnHighlight, clBtnShadow,
    clBtnText, clCaptionText, clDefault, clGrayText, clHighlight, clHighlightText, clInactiveBorder,
    clInactiveCaption, clInactiveCaptionText, clInfoBk, clInfoText, clMenu, clMenuText, clNone, clScrollBar,
    cl3DDkShadow, cl3DLight, clWindow, clWindowFrame, clWindowText};

}  // namespace

TColSel::TColSel(TComponent* AOwner) : TComboBox(AOwner) {
  SetStyle(csOwnerDrawFixed);
  for (std::size_t I = 0; I < FEntries.size(); ++I) {
    FEntries[I].Color = I < Predefined.size() ? Predefined[I] : clBlack;
    // Names the stored colour as given, so entries holding named colours show their identifiers.
    // Overwrite, by contrast, names an entry after its RGB value.
    FEntries[I].Name = ColorToString(FEntries[I].Color);
  }
  FillList();
}

void TColSel::FillList() {
  std::vector<std::string> Names;
  for (int I = 0; I < FNumColors; ++I) Names.push_back(FEntries[static_cast<std::size_t>(I)].Name);
  Items().Assign(Names);
  // FSelected is 1-based and the item index is 0-based. A selected entry beyond the listed ones
  // leaves the list with no selection (−1).
  SetItemIndex(FSelected <= FNumColors ? FSelected - 1 : -1);
}

void TColSel::Loaded() {
  TComboBox::Loaded();
  // Rebuilds the list after the stored properties are applied, so the lines and the item index
  // match NumColors and FSelected.
  FillList();
}

void TColSel::SetColorBarWidth(int Value) {
  if (Value < 0) return;
  FColorBarWidth = std::min(Value, MaxControlSize);
  Invalidate();
}

void TColSel::SetNumColors(int Value) {
  if (Value < 1 || Value > MaxColors) return;
  FNumColors = Value;
  // The old selection may no longer be listed, so entry 1 is selected instead.
  FSelected = 1;
  FillList();
}

TColor TColSel::EntryColor(int Index) const {
  return Index >= 1 && Index <= MaxColors ? FEntries[static_cast<std::size_t>(Index - 1)].Color : clBlack;
}

std::string TColSel::EntryName(int Index) const {
  return Index >= 1 && Index <= MaxColors ? FEntries[static_cast<std::size_t>(Index - 1)].Name : std::string();
}

bool TColSel::Editable(int Index) const {
  return Index >= 1 && Index <= MaxColors && FEntries[static_cast<std::size_t>(Index - 1)].Editable;
}

void TColSel::SetEditable(int Index, bool Value) {
  if (Index < 1 || Index > MaxColors) return;
  FEntries[static_cast<std::size_t>(Index - 1)].Editable = Value;
  Invalidate();
}

void TColSel::Overwrite(int Index, TColor Value) {
  // No range check. Every caller passes FSelected, which is kept within 1..255 by SetNumColors,
  // Click and SetSelColor. Only a listed entry also updates its line text.
  TEntry& E = FEntries[static_cast<std::size_t>(Index - 1)];
  E.Color = Value;
  E.Name = ColorToString(ColorToRGB(Value));
  if (Index <= FNumColors) Items().SetStrings(Index - 1, E.Name);
}

void TColSel::SetSelColor(TColor Value) {
  const TColor Rgb = ColorToRGB(Value);
  for (int I = 1; I <= FNumColors; ++I) {
    TEntry& E = FEntries[static_cast<std::size_t>(I - 1)];
    // Both sides are converted to RGB, so system colours match by their current value. For
    // example, SetSelColor(clRed) with the default table selects entry 10, item index 9.
    if (ColorToRGB(E.Color) != Rgb) continue;
    FSelected = I;
    E.Name = ColorToString(E.Color);
    Items().SetStrings(I - 1, E.Name);
    SetItemIndex(I - 1);
    Invalidate();
    return;
  }
  // No listed entry matches, so the selected entry's own colour is replaced and its previous
  // colour is lost.
  Overwrite(FSelected, Value);
  Invalidate();
}

void TColSel::MouseMove(TShiftState Shift, int X, int Y) {
  // Remembered for DropDown, which opens the colour dialog only when the pointer was over the bar.
  FMouseOverBar = X < FColorBarWidth;
  TComboBox::MouseMove(Shift, X, Y);
}

void TColSel::Click() {
  // Keeps FSelected in step with the line the user picked.
  if (ItemIndex() >= 0) FSelected = ItemIndex() + 1;
  TComboBox::Click();
}

void TColSel::DropDown() {
  if (FMouseOverBar && Editable(FSelected)) {
    TColorDialog Dialog(nullptr);
    Dialog.SetColor(SelColor());
    if (Dialog.Execute()) {
      Overwrite(FSelected, Dialog.Color());
      Invalidate();
    }
  }
  // The list opens in every case, after the dialog if one was shown.
  TComboBox::DropDown();
}

void TColSel::DrawItem(int Index, const TRect& R, TOwnerDrawState) {
  // Lines are asked for by index from outside (a window system drawing its own list);
  // one that is not listed has no entry to show.
  if (Index < 0 || Index >= FNumColors) return;
  TCanvas& C = Canvas();
  const TColor OldBrush = C.Brush().Color();
  const TColor OldFont = C.Font().Color();
  const TEntry& E = FEntries[static_cast<std::size_t>(Index)];
  if (FColorBarWidth > 0) {
    if (Enabled()) {
      C.Pen().SetColor(clBlack);
      C.Brush().SetColor(E.Color);
    } else {
      C.Pen().SetColor(clSilver);
      C.Brush().SetColor(clSilver);
      // When disabled, a silver rectangle one pixel larger than the bar area blanks it before the
      // gray outline is drawn.
      C.Rectangle(R.Left - 1, R.Top - 1, R.Left + FColorBarWidth + 3, R.Bottom + 1);
      C.Pen().SetColor(clGray);
    }
    C.Rectangle(R.Left + 3, R.Top + 2, R.Left + FColorBarWidth + 3, R.Bottom - 2);
  }
  if (E.Editable && FColorBarWidth > 11 && Enabled()) {
    // The mark contrasts with the bar: black on light colours, white on dark ones.
    const TColor Rgb = ColorToRGB(E.Color);
    const double Red = GetRValue(Rgb), Green = GetGValue(Rgb), Blue = GetBValue(Rgb);
    // Green counts double. White gives √(4 · 255²) / 2 = 255, above 180, so the mark is black;
    // pure blue gives 255 / 2 = 127.5, so the mark is white.
    const double Brightness = std::sqrt(Red * Red + Blue * Blue + 2 * Green * Green) / 2;
    C.Pen().SetColor(Brightness > 180 ? clBlack : clWhite);
    const int L = R.Left, T = R.Top, B = R.Bottom;
    // The closed outline repeats its first point and reaches L + 11, which is why it is drawn only
    // when the bar is wider than 11 pixels.
    const TPoint Mark[] = {{L + 5, T + 4}, {L + 5, B - 5}, {L + 8, B - 5}, {L + 11, B - 8},
                           {L + 11, T + 7}, {L + 8, T + 4}, {L + 5, T + 4}};
    C.Polyline(Mark);
    C.Pen().SetColor(clBlack);
  }
  C.Font().SetColor(Enabled() ? clBlack : clGray);
  C.Brush().SetColor(Enabled() ? Color() : clSilver);
  C.Brush().SetStyle(bsSolid);
  const TRect TextArea{R.Left + FColorBarWidth + 3, R.Top, R.Right, R.Bottom};
  // The name starts 3 pixels after the bar area and is centred vertically in the line.
  C.TextRect(TextArea, TextArea.Left + 3, R.Top + (R.Bottom - R.Top - C.TextHeight(E.Name)) / 2, E.Name);
  // Restores the brush and font colours that were set on entry, so later drawing on this canvas is
  // not affected by this line's colours.
  C.Brush().SetColor(OldBrush);
  C.Font().SetColor(OldFont);
}

}  // namespace zyl
