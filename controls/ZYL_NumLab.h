#pragma once
// Module ZYL_NumLab: a framed field that shows one number, with a caption to its left and
// a unit to its right.

#include "base/ZYL_zylbase.h"
#include "platform/ui/TWinControl.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zyl {

/// How TNumLab turns its Value into text (P = Precision, V = Value; "round" is to the
/// nearest integer, halves to the even neighbour):
///
///   dtFloat      general form with max(P, 2) significant digits: fixed notation when the
///                decimal exponent e (V = 0.d1d2... * 10^e) lies in -3..max(P, 2), else
///                d.dddEx ("1.23E4", "1.2E-5"); no trailing zeros
///   dtFixP       P decimals ("3.14"); |V| >= 1e18 in the general form with 18 digits
///   dtExp        d.ddd with max(P, 2) digits, "E", sign, at least three exponent digits
///                ("1.23E+004")
///   dtHex        the last min(P, 8) upper-case hex digits of the 32-bit round(V)
///   dtZeroInt    round(V) zero-padded to at least P digits ("00042")
///   dtInt        round(V) in decimal
///   dtDateTime   V as a date/time value written by DTFormat
///   dtState      StateText, whatever V is
///   dtBin        the min(P, 32) lowest bits of round(V), most significant first
///   dtOct        the lowest min(P, 11) octal digits of the 32-bit round(V)
///   dtDeg        degrees with P (0..8) decimals and the degree sign ("12.50°")
///   dtDegMin     whole degrees and minutes with P decimals ("12° 30.00'")
///   dtDegMinSec  degrees, minutes and seconds with P decimals ("12° 30' 45.0"")
///   dtEEng       engineering notation with an SI prefix letter ("12.3k", "1.23m")
///   dtEEngNoDP   as dtEEng, the prefix letter standing for the decimal point ("12k3")
///
/// dtHex, dtBin and dtOct accept -2147483648 <= V <= 4294967295 and dtZeroInt
/// -2147483648 <= V <= 2147483647; dtInt accepts |V| < 2^63. Outside its range, and for
/// NaN and infinities, a type shows the overflow indicator.
enum TDisplay {
  dtFloat, dtFixP, dtExp, dtHex, dtZeroInt, dtInt, dtDateTime, dtState, dtBin, dtOct,
  dtDeg, dtDegMin, dtDegMinSec, dtEEng, dtEEngNoDP
};
inline constexpr std::array<std::string_view, 15> DisplayNames{
    "dtFloat", "dtFixP",  "dtExp", "dtHex", "dtZeroInt", "dtInt",    "dtDateTime",  "dtState",
    "dtBin",   "dtOct",   "dtDeg", "dtDegMin", "dtDegMinSec", "dtEEng", "dtEEngNoDP"};

/// The number text of one display type as described at TDisplay, with a point as decimal
/// separator and no plus sign; std::nullopt when V is outside the type's range or cannot
/// be written (the caller then shows its overflow indicator). Precision is taken as it
/// comes (TNumLab keeps it within 0..15). Never throws.
std::optional<std::string> FormatNumLabValue(double Value, TDisplay Type, int Precision,
                                             std::string_view DTFormat, std::string_view StateText);

/// Lets the host change the final text before it is measured and drawn.
using TBeforeDisplayEvent = std::function<void(TObject* Sender, std::string& Text)>;

/// Shows Value in a framed number field between a left and a right text.
///
/// The control is split horizontally: the left text area from x = 0 to LeftSpace, the
/// number field from LeftSpace to LeftSpace + LabelWidth + 2, and the right text area
/// from there to the control's right edge. The number is written by DisplayType; a text
/// wider than LabelWidth - 6 pixels, or a value the type cannot show, is replaced by
/// OverflowIndicator (a long StateText is clipped instead).
///
/// Every setter stores its value and repaints at once, but only when the value changed.
/// The picture is drawn into an off-screen bitmap and copied in one step; a Transparent
/// label combines it with what lies beneath by a bitwise AND, so its white parts let the
/// parent show through. No setter throws. Created 160 × 28 pixels.
class TNumLab : public TGraphicControl {
public:
  explicit TNumLab(TComponent* AOwner);

  /// Position of the number in its field (default taCenter).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  /// Background of the number field (default clBtnFace).
  TColor ColorLabBakG() const { return FColorLabBakG; }
  void SetColorLabBakG(TColor Value);
  /// Colour of the number (default clBlack).
  TColor ColorLabText() const { return FColorLabText; }
  void SetColorLabText(TColor Value);
  /// Background outside the field (default clBtnFace).
  TColor ColorOutBakG() const { return FColorOutBakG; }
  void SetColorOutBakG(TColor Value);
  /// Colour of the left and right texts (default clBlack).
  TColor ColorOutText() const { return FColorOutText; }
  void SetColorOutText(TColor Value);
  /// Colours of the field's 3-D frame: csBWG clGray shadow and clWhite highlight,
  /// csSystem clBtnShadow and clBtnHighlight; the dark edge is black in both.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  /// Decimal separator "," instead of "." (not for dtHex, dtBin, dtDateTime, dtState).
  bool Comma() const { return FComma; }
  void SetComma(bool Value);
  TDisplay DisplayType() const { return FDisplayType; }
  void SetDisplayType(TDisplay Value);
  /// Date/time pattern of dtDateTime (default "mmm-dd, yyyy"), see FormatDateTime.
  const std::string& DTFormat() const { return FDTFormat; }
  void SetDTFormat(const std::string& Value);
  /// Shows the frame without a number.
  bool Empty() const { return FEmpty; }
  void SetEmpty(bool Value);
  /// "+" before positive numbers (not for dtHex, dtBin, dtDateTime, dtState).
  bool ForcePlusSign() const { return FForcePlusSign; }
  void SetForcePlusSign(bool Value);
  /// Frame of the number field (default fsLowered).
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  /// Width of the number field in pixels (default 80), clamped to 0..MaxControlSize.
  int LabelWidth() const { return FLabelWidth; }
  void SetLabelWidth(int Value);
  /// Width of the left text area in pixels (default 35); negative values are ignored,
  /// values beyond the control's width are cut to it.
  int LeftSpace() const { return FLeftSpace; }
  void SetLeftSpace(int Value);
  const std::string& LeftText() const { return FLeftText; }
  void SetLeftText(const std::string& Value);
  /// Position of the left text in its area (default taRightJustify).
  TAlignment LeftTextAlignment() const { return FLeftTextAlignment; }
  void SetLeftTextAlignment(TAlignment Value);
  /// Shown instead of a number that does not fit or cannot be written (default
  /// "*********").
  const std::string& OverflowIndicator() const { return FOverflowIndicator; }
  void SetOverflowIndicator(const std::string& Value);
  /// Digits parameter of the display type (default 2); negative values are ignored,
  /// values above 15 become 15.
  int Precision() const { return FPrecision; }
  void SetPrecision(int Value);
  const std::string& RightText() const { return FRightText; }
  void SetRightText(const std::string& Value);
  /// Position of the right text (default taLeftJustify).
  TAlignment RightTextAlignment() const { return FRightTextAlignment; }
  void SetRightTextAlignment(TAlignment Value);
  /// Text of dtState (default "undefined").
  const std::string& StateText() const { return FStateText; }
  void SetStateText(const std::string& Value);
  /// The parts outside the number field let the parent show through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  double Value() const { return FValue; }
  void SetValue(double Value);

  /// Where the mouse was last moved: 0 over the left text area, 1 over the number field,
  /// 2 over the right text area. Set before OnMouseMove runs.
  int MouseArea() const { return FMouseArea; }

  /// The text the field shows now: the formatted, post-processed number after
  /// OnBeforeDisplay, or OverflowIndicator; empty when Empty is set.
  std::string DisplayText();

  /// From another TNumLab: copies LeftSpace, Empty, LabelWidth, Precision, the texts,
  /// FrameStyle, the three alignments, OverflowIndicator, Value, StateText,
  /// Transparent, the colours, ColorScheme and DisplayType (not Comma, ForcePlusSign,
  /// DTFormat, Enabled or the event), then repaints. Other sources as
  /// TPersistent::Assign.
  void Assign(const TPersistent* Source) override;

  TBeforeDisplayEvent OnBeforeDisplay;

protected:
  void Paint() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  /// Disabled labels draw embossed gray texts and a gray number.
  void EnabledChanged() override;

private:
  struct TFieldText {
    std::string Text;
    int Width = 0;  ///< width of the text that decided the position
  };
  /// The number text and the width that positions it, measured on Canvas.
  TFieldText FieldText(TCanvas& Canvas);
  void Changed();
  template <typename T>
  void Store(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }

  TAlignment FAlignment = taCenter;
  TColor FColorLabBakG = clBtnFace;
  TColor FColorLabText = clBlack;
  TColor FColorOutBakG = clBtnFace;
  TColor FColorOutText = clBlack;
  TColorScheme FColorScheme = csBWG;
  TColor FColorDark = clBlack;
  TColor FColorShadow = clGray;
  TColor FColorHighlight = clWhite;
  bool FComma = false;
  TDisplay FDisplayType = dtFixP;
  std::string FDTFormat = "mmm-dd, yyyy";
  bool FEmpty = false;
  bool FForcePlusSign = false;
  TFrameStyle FFrameStyle = fsLowered;
  int FLabelWidth = 80;
  int FLeftSpace = 35;
  std::string FLeftText;
  TAlignment FLeftTextAlignment = taRightJustify;
  std::string FOverflowIndicator = "*********";
  int FPrecision = 2;
  std::string FRightText;
  TAlignment FRightTextAlignment = taLeftJustify;
  std::string FStateText = "undefined";
  bool FTransparent = false;
  double FValue = 0;
  int FMouseArea = 0;
};

/// Registers TNumLab with its published properties for form descriptions. Runs once.
void RegisterNumLabClass();

}  // namespace zyl
