/*
 * Helpers that give the sample forms a shared look. They set up a form's name, caption, bounds and
 * font; build an Exit button with its glyph and bold heading labels; set a chart's margins,
 * captions and scales; and create number labels with a fixed set of colours and formats. Each New*
 * helper creates a control owned by Owner and shown inside Parent, applies the settings, and
 * returns it.
 */
#include "samples/common/FormParts.h"

#include "chart/ZYL_rchart.h"
#include "controls/ZYL_NumLab.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "samples/common/ExitGlyph.h"

namespace zyl::samples {

// Every form passed in gets the name "Form1", and its font is set to the given name with a height
// of 13.
void SetFormLook(TForm& Form, const std::string& Caption, int Left, int Top, int Width, int Height) {
  Form.SetName("Form1");
  Form.SetCaption(Caption);
  Form.SetBounds(Left, Top, Width, Height);
  Form.SetColor(clBtnFace);
  Form.Font().SetName("MS Sans Serif");
  Form.Font().SetHeight(13);
}

// Every button made here is named "BButExit" and shows the shared ExitGlyph bitmap.
TBitBtn* NewExitButton(TComponent* Owner, TWinControl* Parent, int Left, int Top, int Width, int Height) {
  auto* B = NewControl<TBitBtn>(Owner, Parent, "BButExit", Left, Top, Width, Height);
  B->SetCaption("Exit");
  B->SetGlyph(ExitGlyph());
  return B;
}

// AutoSize is turned off before SetBounds, so the label keeps the given width and height instead
// of fitting its caption.
TLabel* NewHeading(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height,
                   const char* Caption) {
  auto* L = new TLabel(Owner);
  L->SetName(Name);
  L->SetParent(Parent);
  L->SetAutoSize(false);
  L->SetBounds(Left, Top, Width, Height);
  L->SetCaption(Caption);
  L->Font().SetStyle({fsBold});
  return L;
}

void SetChartLook(TRChart& Chart) {
  Chart.SetMarginLeft(50);
  Chart.SetMarginRight(20);
  Chart.SetMarginTop(20);
  Chart.SetMarginBottom(40);
  Chart.SetCaptionPosX(0);
  Chart.SetCaptionPosY(-16);
  Chart.SetCaptionAlignment(taRightJustify);
  Chart.SetCaptionAnchorHoriz(cahChartRight);
  Chart.SetCaptionAnchorVert(cavChartTop);
  Chart.SetShadowStyle(ssFlying);
  Chart.SetShadowColor(clGrayText);
  Chart.SetShadowBakColor(clBtnFace);
  Chart.SetTextBkStyle(tbClear);
  Chart.SetTextBkColor(clWhite);
  Chart.SetTextAlignment(taCenter);
  TScalePropsHoriz& X1 = Chart.ScalePropsX(1);
  X1.SetVisible(true);
  X1.SetScaleLocation(slBottom);
  X1.SetCaptionPosX(0);
  X1.SetCaptionPosY(22);
  X1.SetCaptionAlignment(taCenter);
  X1.SetCaptionAnchor(uaSclCenter);
  TScalePropsVert& Y1 = Chart.ScalePropsY(1);
  Y1.SetVisible(true);
  Y1.SetScaleLocation(slLeft);
  Y1.SetCaptionPosX(0);
  Y1.SetCaptionPosY(-16);
  Y1.SetCaptionAlignment(taLeftJustify);
  Y1.SetCaptionAnchor(uaSclTopLft);
  Chart.SetLayerRanges(2, false, false, 0, 0, 1, 1);
  // Both pointers are cast to the common TScaleProps base so that one initializer list can hold
  // the horizontal and the vertical scale. The second X and Y scales are hidden and coloured
  // maroon.
  for (TScaleProps* Hidden : {static_cast<TScaleProps*>(&Chart.ScalePropsX(2)), static_cast<TScaleProps*>(&Chart.ScalePropsY(2))}) {
    Hidden->SetVisible(false);
    Hidden->SetColorScale(clMaroon);
  }
}

// Display, Precision, LabelWidth and LeftSpace come from the caller. All other settings are fixed,
// so every label made here has the same colours, frame, alignments and date format.
TNumLab* NewNumLab(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height,
                   TDisplay Display, int Precision, int LabelWidth, int LeftSpace) {
  TNumLab* L = NewControl<TNumLab>(Owner, Parent, Name, Left, Top, Width, Height);
  L->SetDisplayType(Display);
  L->SetPrecision(Precision);
  L->SetLabelWidth(LabelWidth);
  L->SetLeftSpace(LeftSpace);
  L->SetColorLabBakG(clBtnFace);
  L->SetColorLabText(clBlack);
  L->SetAlignment(taCenter);
  L->SetColorOutBakG(clBtnFace);
  L->SetColorOutText(clBlack);
  L->SetColorScheme(csBWG);
  L->SetComma(false);
  L->SetDTFormat("mmm-dd, yyyy");
  L->SetEmpty(false);
  L->SetForcePlusSign(false);
  L->SetFrameStyle(fsLowered);
  L->SetLeftTextAlignment(taRightJustify);
  L->SetOverflowIndicator("*********");
  L->SetRightTextAlignment(taLeftJustify);
  L->SetStateText("undefined");
  L->SetTransparent(false);
  return L;
}

}  // namespace zyl::samples
