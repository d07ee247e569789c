/*
 * Fills the controls gallery page with three columns of numeric labels, one row per display type:
 * normal, disabled, and transparent over a striped control. Below them come an overflow row, five
 * numeric input fields each echoed by a label, and a colour selector whose colour is shown in hex.
 * Helpers create each control with the same owner and parent. The only live links are OnChange
 * handlers that copy a field's value or the selector's colour into a label.
 */
#include "samples/gallery/ControlsPage.h"

#include "controls/ZYL_Colsel.h"
#include "controls/ZYL_NumIO.h"
#include "controls/ZYL_NumLab.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/TLabel.h"

#include <string>

namespace zyl {

namespace {

// Diagonal stripes, so that a transparent label shows what lies beneath it.
class TStripes : public TCustomControl {
public:
  explicit TStripes(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
  void Paint() override {
    TCanvas& C = Canvas();
    C.Brush().SetColor(0xF0E8D8);
    C.FillRect(ClientRect());
    C.Pen().SetColor(0xB0D8F0);
    C.Pen().SetWidth(3);
    // Lines at 45°, 12 pixels apart; starting at X = −Height covers the lower-left corner as well.
    for (int X = -Height(); X < Width(); X += 12) {
      C.MoveTo(X, Height());
      C.LineTo(X + Height(), 0);
    }
  }
};

// One row of the label table: display type, precision, shown value and the unit used as right
// text.
struct TSample {
  TDisplay Type;
  int Precision;
  double Value;
  const char* Unit;
};

TLabel& Caption(TWinControl& Parent, int Left, int Top, const std::string& Text) {
  auto* L = new TLabel(&Parent);
  L->SetParent(&Parent);
  L->SetLeft(Left);
  L->SetTop(Top);
  L->SetCaption(Text);
  return *L;
}

TNumLab& NewLabel(TWinControl& Parent, int Left, int Top, const TSample& S, std::size_t Row) {
  // The frame cycles through these six by row: row 7 gets Frames[1], fsRaised.
  static constexpr TFrameStyle Frames[] = {fsLowered, fsRaised, fsEmbossed, fsEngraved, fsSimple, fsNone};
  auto* L = new TNumLab(&Parent);
  L->SetParent(&Parent);
  L->SetBounds(Left, Top, 300, 26);
  L->SetLeftSpace(96);
  L->SetLabelWidth(160);
  L->SetLeftText(std::string(DisplayNames[S.Type]));
  L->SetRightText(S.Unit);
  L->SetDisplayType(S.Type);
  L->SetPrecision(S.Precision);
  // Set on every label whatever its display type.
  L->SetDTFormat("yyyy-mm-dd hh:nn");
  L->SetStateText("running");
  L->SetFrameStyle(Frames[Row % 6]);
  L->SetValue(S.Value);
  return *L;
}

TNumIO& NewField(TWinControl& Parent, int Top, const std::string& Text, TInFormat Format, double Low, double High,
                 const std::string& Start) {
  Caption(Parent, 10, Top + 4, Text);
  auto* F = new TNumIO(&Parent);
  F->SetParent(&Parent);
  F->SetBounds(230, Top, 160, 24);
  F->SetInputFormat(Format);
  F->SetDecPlaceSep(dsDot);
  F->SetFixPointDecPlaces(3);
  F->SetRangeLow(Low);
  F->SetRangeHigh(High);
  F->SetBeep(true);
  F->SetText(Start);
  // A label beside the field echoes its value as it is typed.
  auto* Echo = new TNumLab(&Parent);
  Echo->SetParent(&Parent);
  Echo->SetBounds(400, Top - 2, 260, 28);
  Echo->SetLeftSpace(60);
  Echo->SetLabelWidth(150);
  Echo->SetLeftText("Value");
  Echo->SetDisplayType(dtFloat);
  Echo->SetPrecision(8);
  // Set by hand once, because OnChange is assigned only after SetText has already run.
  Echo->SetValue(F->Value());
  F->OnChange = [F, Echo](TObject*) { Echo->SetValue(F->Value()); };
  return *F;
}

}  // namespace

void AddControlsPage(TWinControl& Page) {
  const TSample Samples[] = {
      {dtFloat, 4, 12345.678, ""},     {dtFixP, 2, 3.14159, "V"},        {dtExp, 3, 0.000123, "s"},
      {dtHex, 4, 48879, ""},           {dtZeroInt, 6, 42, "pcs"},        {dtInt, 0, 3e9, "B"},
      {dtDateTime, 0, EncodeDate(2026, 12, 13) + 0.6, ""},              {dtState, 0, 0, ""},
      {dtBin, 8, 165, ""},             {dtOct, 4, 511, ""},              {dtDeg, 3, 47.5, "N"},
      {dtDegMin, 2, -12.5125, "E"},    {dtDegMinSec, 1, 12.5125, "E"},  {dtEEng, 3, 0.00472, "A"},
      {dtEEngNoDP, 3, 4700, "Ohm"}};
  // Rows are 29 pixels apart from 26, so the 15 samples end at row 26+14·29 = 432 and the overflow
  // label takes the next row, 461.
  constexpr int Top = 26, Step = 29;
  Caption(Page, 10, 6, "Numeric labels");
  Caption(Page, 336, 6, "disabled");
  Caption(Page, 662, 6, "transparent over a pattern");
  auto* Stripes = new TStripes(&Page);
  Stripes->SetParent(&Page);
  // Height 15·29+6 = 441, starting 4 pixels above the first row, spans all 15 rows.
  Stripes->SetBounds(652, Top - 4, 320, Step * 15 + 6);
  for (std::size_t I = 0; I < std::size(Samples); ++I) {
    const int Y = Top + static_cast<int>(I) * Step;
    NewLabel(Page, 10, Y, Samples[I], I);
    NewLabel(Page, 336, Y, Samples[I], I).SetEnabled(false);
    TNumLab& T = NewLabel(*Stripes, 10, Y - Top + 4, Samples[I], I);
    T.SetTransparent(true);
  }
  // 5e9 is more than 32 bits hold, so this hex label shows the overflow case.
  TNumLab& Overflow = NewLabel(Page, 10, Top + 15 * Step, {dtHex, 4, 5e9, "(5e9)"}, 0);
  Overflow.SetLeftText("overflow");

  // The inputs start below the overflow row: 26+16·29+16 = 506, with the fields at 530, 562, 594,
  // 626 and 658.
  int Y = Top + 16 * Step + 16;
  Caption(Page, 10, Y, "Numeric input fields (type into them: invalid keys are refused with a beep)");
  Y += 24;
  NewField(Page, Y, "itFloat, -10 .. 10", itFloat, -10, 10, "1.5");
  NewField(Page, Y += 32, "itFixPoint, 3 decimals, 0 .. 1000", itFixPoint, 0, 1000, "12.5");
  NewField(Page, Y += 32, "itDynamic ($hex, %bin, &oct, 1e3)", itDynamic, -1e9, 1e9, "$FF");
  NewField(Page, Y += 32, "itExp, any value", itExp, -1.7e308, 1.7e308, "6.02e23");
  NewField(Page, Y += 32, "itInt, 0 .. 100", itInt, 0, 100, "42");

  // SelTop is also 530, level with the first field, but at x 690, right of the echo labels that
  // end at 660.
  const int SelTop = Top + 16 * Step + 40;
  Caption(Page, 690, SelTop - 24, "Colour selector (entry 1 is editable:");
  Caption(Page, 690, SelTop - 8, "click its colour bar)");
  auto* Sel = new TColSel(&Page);
  Sel->SetParent(&Page);
  Sel->SetBounds(690, SelTop + 12, 180, 24);
  // Only entry 1 is made editable.
  Sel->SetNumColors(47);
  Sel->SetDropDownCount(12);
  Sel->SetEditable(1, true);
  Sel->SetSelColor(clTeal);
  auto* Shown = new TNumLab(&Page);
  Shown->SetParent(&Page);
  Shown->SetBounds(690, SelTop + 44, 260, 28);
  Shown->SetLeftSpace(70);
  Shown->SetLabelWidth(100);
  Shown->SetLeftText("SelColor $");
  Shown->SetDisplayType(dtHex);
  Shown->SetPrecision(8);
  Shown->SetValue(Sel->SelColor());
  Sel->OnChange = [Sel, Shown](TObject*) { Shown->SetValue(ColorToRGB(Sel->SelColor())); };
}

}  // namespace zyl
