// Published properties of the scale control, its date format and the text label.

#include "platform/core/Properties.h"
#include "platform/ui/ColorNames.h"
#include "platform/ui/UIClasses.h"
#include "scales/ZYL_Scale.h"
#include "scales/ZYL_TextLabel.h"

namespace zyl {

namespace {

// Separator characters are stored as one-character texts; an unset separator (0) as "".
std::string CharText(char C) { return C == 0 ? std::string() : std::string(1, C); }
// Reverses CharText: an empty text gives 0, the unset separator, and a longer text keeps only its
// first character, so "--" is read back as '-'.
char TextChar(const std::string& S) { return S.empty() ? char(0) : S[0]; }

// Registers TDTLabel's published properties; the two separator properties are converted through
// CharText and TextChar, and the others use the label's own getters and setters.
void RegisterDTLabel() {
  // The class is registered once; a second call, or a call after the class is already known,
  // returns here without adding the properties again.
  if (FindClass("TDTLabel") != nullptr) return;
  // Stored defaults are those of a new object; the owners' own start values are written.
  RegisterClass<TDTLabel>("TDTLabel")
      .Enum("TimeFormat", TimeFormatNames, &TDTLabel::TimeFormat, &TDTLabel::SetTimeFormat, tfHHMMSS)
      .String("DateSeparator", [](const TDTLabel& L) { return CharText(L.DateSeparator()); },
              [](TDTLabel& L, const std::string& S) { L.SetDateSeparator(TextChar(S)); }, std::string())
      .String("TimeSeparator", [](const TDTLabel& L) { return CharText(L.TimeSeparator()); },
              [](TDTLabel& L, const std::string& S) { L.SetTimeSeparator(TextChar(S)); }, std::string())
      .Enum("YearLength", YearLengthNames, &TDTLabel::YearLength, &TDTLabel::SetYearLength, ylNone)
      .Boolean("MonthName", &TDTLabel::MonthName, &TDTLabel::SetMonthName, false)
      .Enum("DateOrder", DateOrderNames, &TDTLabel::DateOrder, &TDTLabel::SetDateOrder, doMMDDYY)
      .Enum("DateForTime", DateForTimeNames, &TDTLabel::DateForTime, &TDTLabel::SetDateForTime, dtNone);
}

// Registers TScale with TCustomControl named as its parent class. DateFormat is an object property
// with no setter: the accessor hands out the scale's own TDTLabel, whose fields follow the
// TDTLabel registration, which RegisterScaleClasses makes first.
void RegisterScale() {
  // The stored defaults lie inside the ranges the setters enforce: MinTicks 3 (0 or 2 to 10),
  // DecPlaces -2 (-3 to 12) and margins of 20 (at least 0).
  RegisterClass<TScale>("TScale", "TCustomControl")
      .Integer("CaptionPosX", &TScale::CaptionPosX, &TScale::SetCaptionPosX, 4)
      .Integer("CaptionPosY", &TScale::CaptionPosY, &TScale::SetCaptionPosY, 4)
      .Enum("CaptionAlignment", AlignmentNames, &TScale::CaptionAlignment, &TScale::SetCaptionAlignment, taCenter)
      .Enum("CaptionAnchor", ScaleUnitAnchorNames, &TScale::CaptionAnchor, &TScale::SetCaptionAnchor, uaSclTopLft)
      .Integer("ColorBackGnd", &TScale::ColorBackGnd, &TScale::SetColorBackGnd, clBtnFace, ColorIdents())
      .Integer("ColorScale", &TScale::ColorScale, &TScale::SetColorScale, clBlack, ColorIdents())
      .Enum("ColorScheme", ColorSchemeNames, &TScale::ColorScheme, &TScale::SetColorScheme, csBWG)
      .Object<TDTLabel>("DateFormat", [](TScale& S) -> TDTLabel& { return S.DateFormat(); })
      .Integer("DecPlaces", &TScale::DecPlaces, &TScale::SetDecPlaces, -2)
      .Enum("FrameStyle", FrameStyleNames, &TScale::FrameStyle, &TScale::SetFrameStyle, fsLowered)
      .Enum("LabelType", FigTypeNames, &TScale::LabelType, &TScale::SetLabelType, ftNum)
      .Boolean("Logarithmic", &TScale::Logarithmic, &TScale::SetLogarithmic, false)
      .Integer("MarginTop", &TScale::MarginTop, &TScale::SetMarginTop, 20)
      .Integer("MarginBottom", &TScale::MarginBottom, &TScale::SetMarginBottom, 20)
      .Integer("MarginLeft", &TScale::MarginLeft, &TScale::SetMarginLeft, 20)
      .Integer("MarginRight", &TScale::MarginRight, &TScale::SetMarginRight, 20)
      .Integer("MinTicks", &TScale::MinTicks, &TScale::SetMinTicks, 3)
      .Double("RangeLow", &TScale::RangeLow, &TScale::SetRangeLow, 0.0)
      .Double("RangeHigh", &TScale::RangeHigh, &TScale::SetRangeHigh, 100.0)
      .Boolean("ShortTicks", &TScale::ShortTicks, &TScale::SetShortTicks, true)
      .Boolean("ShowBaseLine", &TScale::ShowBaseLine, &TScale::SetShowBaseLine, true)
      .String("ScaleInscript", &TScale::ScaleInscript, &TScale::SetScaleInscript, std::string())
      .Enum("ScaleType", ScaleTypeNames, &TScale::ScaleType, &TScale::SetScaleType, sctXB)
      .Boolean("Transparent", &TScale::Transparent, &TScale::SetTransparent, false)
      .String("UserTickText", &TScale::UserTickText, &TScale::SetUserTickText, std::string());
}

// Unlike RegisterDTLabel this has no FindClass guard and runs only through RegisterScaleClasses;
// Font, like the scale's DateFormat, is an object property reached through a reference accessor.
void RegisterTextLabel() {
  RegisterClass<TTextLabel>("TTextLabel")
      .Double("PosX", &TTextLabel::PosX, &TTextLabel::SetPosX, 100.0)
      .Double("PosY", &TTextLabel::PosY, &TTextLabel::SetPosY, 10.0)
      .Integer("Layer", &TTextLabel::Layer, &TTextLabel::SetLayer, 1)
      .Integer("ShadowDx", &TTextLabel::ShadowDx, &TTextLabel::SetShadowDx, 0)
      .Integer("ShadowDy", &TTextLabel::ShadowDy, &TTextLabel::SetShadowDy, 0)
      .Integer("ColorShadow", &TTextLabel::ColorShadow, &TTextLabel::SetColorShadow, clGray, ColorIdents())
      .Enum("Alignment", AlignmentNames, &TTextLabel::Alignment, &TTextLabel::SetAlignment, taCenter)
      .Enum("VerticalAlignment", VerticalAlignmentNames, &TTextLabel::VerticalAlignment,
            &TTextLabel::SetVerticalAlignment, vaBottom)
      .Enum("AttachToData", TxtLblAttachModeNames, &TTextLabel::AttachToData, &TTextLabel::SetAttachToData,
            tlamNone)
      .Integer("ColorBkg", &TTextLabel::ColorBkg, &TTextLabel::SetColorBkg, clSilver, ColorIdents())
      .Integer("ColorBorder", &TTextLabel::ColorBorder, &TTextLabel::SetColorBorder, clBlack, ColorIdents())
      .Boolean("Transparent", &TTextLabel::Transparent, &TTextLabel::SetTransparent, false)
      .Object<TFont>("Font", [](TTextLabel& L) -> TFont& { return L.Font(); })
      .String("Caption", &TTextLabel::Caption, &TTextLabel::SetCaption, std::string())
      .Enum("Mode", TxtLblModeNames, &TTextLabel::Mode, &TTextLabel::SetMode, tlsimple)
      .Boolean("Visible", &TTextLabel::Visible, &TTextLabel::SetVisible, true);
}

}  // namespace

// Registers the UI classes and the three classes of this file in one go; every later call does
// nothing.
void RegisterScaleClasses() {
  // A function-local static is initialised once even with concurrent callers; if a registration
  // throws, Done stays uninitialised and the next call runs the whole lambda again.
  static const bool Done = [] {
    // The UI classes go first, since TScale names TCustomControl as its parent and TTextLabel
    // holds a TFont.
    RegisterUIClasses();
    // TDTLabel comes before TScale, whose DateFormat property is of that class.
    RegisterDTLabel();
    RegisterScale();
    RegisterTextLabel();
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
