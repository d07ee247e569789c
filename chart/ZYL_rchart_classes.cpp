// Published properties of the chart and its sub-objects, for form descriptions.

#include "chart/ZYL_rchart.h"
#include "platform/core/Properties.h"
#include "platform/ui/ColorNames.h"

#include <string>

namespace zyl {

namespace {

// Shared by the crosshair's LineType and the chart's PenStyle, so both read and write the same
// seven pen style names.
inline constexpr std::array<std::string_view, 7> PenStyleNames{
    "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};

// Always written: the chart's layouts give its axis objects start values of their own, so
// no single default would let a form description restore them.
template <class P>
void AxisProperties(TClassRegistrar<P>&& R) {
  // None of these passes a default, unlike the chart parts below; ColorScale passes std::nullopt
  // only to reach its ColorIdents argument. ScaleLocation at the end picks its name table by the
  // axis type at compile time: horizontal names for TScalePropsHoriz, vertical names for the other
  // type registered with this function.
  R.String("Caption", &P::Caption, &P::SetCaption)
      .Integer("CaptionPosX", &P::CaptionPosX, &P::SetCaptionPosX)
      .Integer("CaptionPosY", &P::CaptionPosY, &P::SetCaptionPosY)
      .Enum("CaptionAlignment", AlignmentNames, &P::CaptionAlignment, &P::SetCaptionAlignment)
      .Enum("CaptionAnchor", ScaleUnitAnchorNames, &P::CaptionAnchor, &P::SetCaptionAnchor)
      .Integer("ColorScale", &P::ColorScale, &P::SetColorScale, std::nullopt, ColorIdents())
      .template Object<TDTLabel>("DateFormat", [](P& S) -> TDTLabel& { return S.DateFormat(); })
      .template Object<TFont>("Font", [](P& S) -> TFont& { return S.Font(); })
      .Boolean("Logarithmic", &P::Logarithmic, &P::SetLogarithmic)
      .Enum("LabelType", FigTypeNames, &P::LabelType, &P::SetLabelType)
      // after LabelType, whose ftTime sets the decimals
      .Integer("DecPlaces", &P::DecPlaces, &P::SetDecPlaces)
      .Integer("MinTicks", &P::MinTicks, &P::SetMinTicks)
      .Double("MinRange", &P::MinRange, &P::SetMinRange)
      .Double("RangeLow", &P::RangeLow, &P::SetRangeLow)
      .Double("RangeHigh", &P::RangeHigh, &P::SetRangeHigh)
      .Boolean("ShortTicks", &P::ShortTicks, &P::SetShortTicks)
      .String("ScaleInscript", &P::ScaleInscript, &P::SetScaleInscript)
      .Integer("ScalePos", &P::ScalePos, &P::SetScalePos)
      .String("UserTickText", &P::UserTickText, &P::SetUserTickText)
      .Boolean("Visible", &P::Visible, &P::SetVisible)
      .Enum("ScaleLocation", std::is_same_v<P, TScalePropsHoriz> ? std::span<const std::string_view>(ScaleLocationHorizNames)
                                                                  : std::span<const std::string_view>(ScaleLocationVertNames),
            &P::ScaleLocation, &P::SetScaleLocation);
}

// Registers 32 integer properties, one per axis and layer from 1 to 16. Each property's default is
// its own layer number, so a layer controlled by itself is the default. For example, Axis 1 and L
// 3 give "L03yControlledBy" with default 3.
void RegisterJointLayers() {
  // Kept in a variable because the properties are added one at a time inside the loops rather than
  // in one chain.
  auto R = RegisterClass<TJointLayers>("TJointLayers");
  for (int Axis = 0; Axis < 2; ++Axis)
    for (int L = 1; L <= 16; ++L) {
      // Layers below 10 get a leading zero, so every name carries a two-digit number from L01 to
      // L16.
      const std::string Name = std::string("L") + (L < 10 ? "0" : "") + std::to_string(L) + (Axis == 0 ? "x" : "y") +
                               "ControlledBy";
      // The two branches differ only in which accessor pair they bind. Each lambda captures L by
      // value, so every property keeps its own layer after the loop moves on.
      if (Axis == 0)
        R.Integer(Name, [L](const TJointLayers& J) { return J.XControlledBy(L); },
                  [L](TJointLayers& J, int V) { J.SetXControlledBy(L, V); }, L);
      else
        R.Integer(Name, [L](const TJointLayers& J) { return J.YControlledBy(L); },
                  [L](TJointLayers& J, int V) { J.SetYControlledBy(L, V); }, L);
    }
}

// Called by RegisterRChartClasses before RegisterChart. It covers the classes that the chart
// exposes through its Object properties.
void RegisterChartParts() {
  // Every crosshair property except Layer names a default, so Layer is the only one with no
  // default value.
  RegisterClass<TCrossHair>("TCrossHair")
      .Double("PosX", &TCrossHair::PosX, &TCrossHair::SetPosX, 0.0)
      .Double("PosY", &TCrossHair::PosY, &TCrossHair::SetPosY, 0.0)
      .Integer("Color", &TCrossHair::Color, &TCrossHair::SetColor, clBlack, ColorIdents())
      .Integer("Layer", &TCrossHair::Layer, &TCrossHair::SetLayer)
      .Enum("Mode", CrossHModeNames, &TCrossHair::Mode, &TCrossHair::SetMode, chOff)
      .Enum("LineType", PenStyleNames, &TCrossHair::LineType, &TCrossHair::SetLineType, psSolid)
      .Integer("LineWid", &TCrossHair::LineWid, &TCrossHair::SetLineWid, 1);
  // IncludePath first: read after Name, it would come too late to keep the directory.
  RegisterClass<TBakGndImg>("TBakGndImg")
      .Boolean("IncludePath", &TBakGndImg::IncludePath, &TBakGndImg::SetIncludePath, false)
      .String("Name", &TBakGndImg::Name, &TBakGndImg::SetName, std::string())
      .Enum("FillMode", BkgFillNames, &TBakGndImg::FillMode, &TBakGndImg::SetFillMode, bfStretch)
      .Enum("AreaMode", BGAreaModeNames, &TBakGndImg::AreaMode, &TBakGndImg::SetAreaMode, bamNone)
      .Integer("AreaColor", &TBakGndImg::AreaColor, &TBakGndImg::SetAreaColor, 0xDDDDDD, ColorIdents())
      .Double("AreaLeft", &TBakGndImg::AreaLeft, &TBakGndImg::SetAreaLeft, -1.0)
      .Double("AreaRight", &TBakGndImg::AreaRight, &TBakGndImg::SetAreaRight, 1.0)
      .Double("AreaTop", &TBakGndImg::AreaTop, &TBakGndImg::SetAreaTop, 1.0)
      .Double("AreaBottom", &TBakGndImg::AreaBottom, &TBakGndImg::SetAreaBottom, -1.0);
  // The same property list serves both axis classes. The registrar is handed over as a temporary,
  // matching the rvalue parameter of AxisProperties.
  AxisProperties(RegisterClass<TScalePropsHoriz>("TScalePropsHoriz"));
  AxisProperties(RegisterClass<TScalePropsVert>("TScalePropsVert"));
  RegisterJointLayers();
}

// Registers the chart itself. Sub-objects are reached through accessor lambdas, and indexed
// sub-objects are added in loops after the main chain.
void RegisterChart() {
  using C = TRChart;
  // TRChart is registered with "TCustomControl" as its parent name. R is kept so the loops below
  // can add to it between the chains.
  auto R = RegisterClass<C>("TRChart", "TCustomControl");
  // LRim, RRim, TRim and BRim go through the same getters and setters as the four Margin
  // properties, with the same defaults. A description that uses either name therefore sets the
  // same margin.
  R.Integer("AllocSize", &C::AllocSize, &C::SetAllocSize)
      .Boolean("AutoRedraw", &C::AutoRedraw, &C::SetAutoRedraw)
      // The defaults are the margins of a new chart (after its first layout): a margin
      // left out of the description must read back as the value it had.
      .Integer("MarginLeft", &C::MarginLeft, &C::SetMarginLeft, 50)
      .Integer("MarginRight", &C::MarginRight, &C::SetMarginRight, 20)
      .Integer("MarginTop", &C::MarginTop, &C::SetMarginTop, 20)
      .Integer("MarginBottom", &C::MarginBottom, &C::SetMarginBottom, 40)
      .Integer("LRim", &C::MarginLeft, &C::SetMarginLeft, 50)
      .Integer("RRim", &C::MarginRight, &C::SetMarginRight, 20)
      .Integer("TRim", &C::MarginTop, &C::SetMarginTop, 20)
      .Integer("BRim", &C::MarginBottom, &C::SetMarginBottom, 40)
      .Object<TBakGndImg>("BackGroundImg", [](C& X) -> TBakGndImg& { return X.BackGroundImg(); })
      .Integer("ClassDefault", &C::ClassDefault, &C::SetClassDefault)
      .Enum("GridStyle", GridStyleNames, &C::GridStyle, &C::SetGridStyle)
      .Double("GridDx", &C::GridDx, &C::SetGridDx)
      .Double("GridDy", &C::GridDy, &C::SetGridDy)
      .Boolean("Isometric", &C::Isometric, &C::SetIsometric)
      .Integer("DataColor", &C::DataColor, &C::SetDataColor, clBlack, ColorIdents())
      .Enum("PenStyle", PenStyleNames, &C::PenStyle, &C::SetPenStyle, psSolid)
      .Integer("ChartFrameColor", &C::ChartFrameColor, &C::SetChartFrameColor, clBlack, ColorIdents())
      .Integer("FillColor", &C::FillColor, &C::SetFillColor, 12632256, ColorIdents())
      .Integer("ChartColor", &C::ChartColor, &C::SetChartColor, 16777215, ColorIdents())
      .Integer("WindColor", &C::WindColor, &C::SetWindColor, clBtnFace, ColorIdents())
      .Integer("GridColor", &C::GridColor, &C::SetGridColor, clBlack, ColorIdents())
      .Object<TJointLayers>("JointLayers", [](C& X) -> TJointLayers& { return X.JointLayers(); })
      .Integer("LineWidth", &C::LineWidth, &C::SetLineWidth, 1)
      .Integer("CaptionPosX", &C::CaptionPosX, &C::SetCaptionPosX)
      .Integer("CaptionPosY", &C::CaptionPosY, &C::SetCaptionPosY)
      .Enum("CaptionAlignment", AlignmentNames, &C::CaptionAlignment, &C::SetCaptionAlignment)
      .Enum("CaptionAnchorHoriz", CaptionAnchorHorizNames, &C::CaptionAnchorHoriz, &C::SetCaptionAnchorHoriz)
      .Enum("CaptionAnchorVert", CaptionAnchorVertNames, &C::CaptionAnchorVert, &C::SetCaptionAnchorVert);
  // Adds CrossHair1 up to CrossHair followed by MaxCrossHairs. K is captured by value so each
  // property returns its own crosshair.
  for (int K = 1; K <= TCustomRChart::MaxCrossHairs; ++K)
    R.Object<TCrossHair>("CrossHair" + std::to_string(K), [K](C& X) -> TCrossHair& { return X.CrossHair(K); });
  R.Enum("MouseAction", MouseActModeNames, &C::MouseAction, &C::SetMouseAction)
      .Boolean("MouseCursorFixed", &C::MouseCursorFixed, &C::SetMouseCursorFixed);
  // Adds the axes interleaved: Scale1X, Scale1Y, Scale2X and so on up to Scale4Y. X names map to
  // horizontal scale objects and Y names to vertical ones.
  for (int L = 1; L <= 4; ++L) {
    R.Object<TScalePropsHoriz>("Scale" + std::to_string(L) + "X", [L](C& X) -> TScalePropsHoriz& { return X.ScalePropsX(L); });
    R.Object<TScalePropsVert>("Scale" + std::to_string(L) + "Y", [L](C& X) -> TScalePropsVert& { return X.ScalePropsY(L); });
  }
  // NotStored follows StandardLayout in the chain and marks that property. TextFontStyle is
  // handled as a bit set: the getter returns the style bits, and the setter rebuilds the style set
  // from them.
  R.Enum("StandardLayout", rcLayoutNames, &C::StandardLayout, &C::SetStandardLayout)
      .NotStored()
      .Integer("ShadowWidth", &C::ShadowWidth, &C::SetShadowWidth, 0)
      .Enum("ShadowStyle", ShadowStyleNames, &C::ShadowStyle, &C::SetShadowStyle)
      .Integer("ShadowColor", &C::ShadowColor, &C::SetShadowColor, std::nullopt, ColorIdents())
      .Integer("ShadowBakColor", &C::ShadowBakColor, &C::SetShadowBakColor, std::nullopt, ColorIdents())
      .Reference<TCustomRChart>("UseDataOf", &C::UseDataOf, &C::SetUseDataOf)
      .Set("TextFontStyle", FontStyleNames, [](const C& X) -> std::uint64_t { return X.TextFontStyle().Bits(); },
           [](C& X, std::uint64_t V) {
             // Starts from an empty set, so any bit that is clear leaves its style out.
             TFontStyles S;
             // Only bits 0 to 3 are examined. For example, V = 5 includes styles 0 and 2, and any
             // bit above 3 is ignored.
             for (int B = 0; B < 4; ++B)
               if (V & (1u << B)) S.Include(static_cast<TFontStyle>(B));
             // The whole set is passed in a single call, once all bits have been examined.
             X.SetTextFontStyle(S);
           })
      .Enum("TextBkStyle", TextBkgNames, &C::TextBkStyle, &C::SetTextBkStyle)
      .Integer("TextBkColor", &C::TextBkColor, &C::SetTextBkColor, std::nullopt, ColorIdents())
      .Enum("TextAlignment", AlignmentNames, &C::TextAlignment, &C::SetTextAlignment);
}

}  // namespace

// Safe to call any number of times, because the registration inside runs only once.
void RegisterRChartClasses() {
  // A function-local static is initialized exactly once, even when first reached from several
  // threads at the same moment. If the lambda throws, initialization is tried again on the next
  // call.
  static const bool Done = [] {
    // Scale classes are registered first, then the chart parts, then the chart itself.
    RegisterScaleClasses();
    RegisterChartParts();
    RegisterChart();
    // The value exists only to drive the static initialization. It is discarded on the next line.
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
