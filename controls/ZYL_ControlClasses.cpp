// Published properties of the numeric label, the numeric input field and the colour
// selector, for form descriptions.

#include "controls/ZYL_Colsel.h"
#include "controls/ZYL_NumIO.h"
#include "controls/ZYL_NumLab.h"
#include "platform/core/Properties.h"
#include "platform/ui/ColorNames.h"
#include "platform/ui/UIClasses.h"

namespace zyl {

void RegisterNumLabClass() {
  // The static local runs the lambda once, on the first call, so the class is registered only once
  // however often this function is called.
  static const bool Done = [] {
    // Registers the UI classes first, including the base class named in the next call.
    RegisterUIClasses();
    // Each chained call binds a stored property to its getter and setter, with the last value as
    // its default. Enum properties take their name tables, and colour properties also get
    // ColorIdents.
    RegisterClass<TNumLab>("TNumLab", "TGraphicControl")
        .Enum("Alignment", AlignmentNames, &TNumLab::Alignment, &TNumLab::SetAlignment, taCenter)
        .Integer("ColorLabBakG", &TNumLab::ColorLabBakG, &TNumLab::SetColorLabBakG, clBtnFace, ColorIdents())
        .Integer("ColorLabText", &TNumLab::ColorLabText, &TNumLab::SetColorLabText, clBlack, ColorIdents())
        .Integer("ColorOutBakG", &TNumLab::ColorOutBakG, &TNumLab::SetColorOutBakG, clBtnFace, ColorIdents())
        .Integer("ColorOutText", &TNumLab::ColorOutText, &TNumLab::SetColorOutText, clBlack, ColorIdents())
        .Enum("ColorScheme", ColorSchemeNames, &TNumLab::ColorScheme, &TNumLab::SetColorScheme, csBWG)
        .Boolean("Comma", &TNumLab::Comma, &TNumLab::SetComma, false)
        .Enum("DisplayType", DisplayNames, &TNumLab::DisplayType, &TNumLab::SetDisplayType, dtFixP)
        .String("DTFormat", &TNumLab::DTFormat, &TNumLab::SetDTFormat, std::string("mmm-dd, yyyy"))
        .Boolean("Empty", &TNumLab::Empty, &TNumLab::SetEmpty, false)
        .Boolean("ForcePlusSign", &TNumLab::ForcePlusSign, &TNumLab::SetForcePlusSign, false)
        .Enum("FrameStyle", FrameStyleNames, &TNumLab::FrameStyle, &TNumLab::SetFrameStyle, fsLowered)
        .Integer("LabelWidth", &TNumLab::LabelWidth, &TNumLab::SetLabelWidth, 80)
        .Integer("LeftSpace", &TNumLab::LeftSpace, &TNumLab::SetLeftSpace, 35)
        .String("LeftText", &TNumLab::LeftText, &TNumLab::SetLeftText, std::string())
        .Enum("LeftTextAlignment", AlignmentNames, &TNumLab::LeftTextAlignment, &TNumLab::SetLeftTextAlignment,
              taRightJustify)
        .String("OverflowIndicator", &TNumLab::OverflowIndicator, &TNumLab::SetOverflowIndicator,
                std::string("*********"))
        .Integer("Precision", &TNumLab::Precision, &TNumLab::SetPrecision, 2)
        .String("RightText", &TNumLab::RightText, &TNumLab::SetRightText, std::string())
        .Enum("RightTextAlignment", AlignmentNames, &TNumLab::RightTextAlignment, &TNumLab::SetRightTextAlignment,
              taLeftJustify)
        .String("StateText", &TNumLab::StateText, &TNumLab::SetStateText, std::string("undefined"))
        .Boolean("Transparent", &TNumLab::Transparent, &TNumLab::SetTransparent, false)
        .Double("Value", &TNumLab::Value, &TNumLab::SetValue, 0.0);
    return true;
  }();
  (void)Done;
}

// The stored range defaults are those of a field made at run time, so that a designed
// field's wide range is written with the form.
void RegisterNumIOClass() {
  static const bool Done = [] {
    // TEdit must be registered before TNumIO names it as its base class.
    RegisterUIClasses();
    RegisterClass<TNumIO>("TNumIO", "TEdit")
        .Enum("InputFormat", InFormatNames, &TNumIO::InputFormat, &TNumIO::SetInputFormat, itDynamic)
        .Enum("DecPlaceSep", DecPSepNames, &TNumIO::DecPlaceSep, &TNumIO::SetDecPlaceSep, dsSystem)
        .Integer("FixPointDecPlaces", &TNumIO::FixPointDecPlaces, &TNumIO::SetFixPointDecPlaces, 2)
        .Double("RangeLow", &TNumIO::RangeLow, &TNumIO::SetRangeLow, 0.0)
        .Double("RangeHigh", &TNumIO::RangeHigh, &TNumIO::SetRangeHigh, 0.0)
        .Boolean("Beep", &TNumIO::Beep, &TNumIO::SetBeep, false);
    return true;
  }();
  (void)Done;
}

// SelColor is stored after NumColors, so that the colour is searched among the stored
// number of entries.
void RegisterColSelClass() {
  static const bool Done = [] {
    RegisterUIClasses();
    // The defaults 30 and 20 match the initial values of FColorBarWidth and FNumColors. The
    // SelColor default clBlack is the colour of entry 1, which a new selector selects.
    RegisterClass<TColSel>("TColSel", "TComboBox")
        .Integer("ColorBarWidth", &TColSel::ColorBarWidth, &TColSel::SetColorBarWidth, 30)
        .Integer("NumColors", &TColSel::NumColors, &TColSel::SetNumColors, 20)
        .Integer("SelColor", &TColSel::SelColor, &TColSel::SetSelColor, clBlack, ColorIdents());
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
