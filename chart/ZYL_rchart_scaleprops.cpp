// Axis property objects of the chart's layers, the layer coupling and the background
// image settings.

#include "chart/ZYL_rchart.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zyl {

namespace {
// Lower limit for logarithmic axes: SetLogarithmic needs both range ends above it, SetMinRange
// ignores values at or below it, and on a logarithmic axis the range setters refuse ends below it.
constexpr double LogFloor = 1e-100;
}

TScaleProps::TScaleProps() : FDateFormat(std::make_unique<TDTLabel>()), FFont(std::make_unique<TFont>()) {
  FDateFormat->SetTimeFormat(tfHHMMSS);
  FDateFormat->SetDateSeparator('-');
  FDateFormat->SetTimeSeparator(':');
  FDateFormat->SetYearLength(ylYYYY);
  FDateFormat->SetMonthName(true);
  FDateFormat->SetDateOrder(doDDMMYY);
  FDateFormat->SetDateForTime(dtOnePerDay);
  // Font edits are passed on as Changed, so OnChange sees them like any setter's change.
  FFont->OnChange = [this](TObject*) { Changed(); };
}

TScaleProps::~TScaleProps() = default;

// Every setter ends here even when it refused the value; without an OnChange handler nothing
// happens.
void TScaleProps::Changed() {
  if (OnChange) OnChange(this);
}

void TScaleProps::SetCaption(const std::string& Value) { FCaption = Value; Changed(); }
void TScaleProps::SetCaptionPosX(int Value) { FCaptionPosX = Value; Changed(); }
void TScaleProps::SetCaptionPosY(int Value) { FCaptionPosY = Value; Changed(); }
void TScaleProps::SetCaptionAlignment(TAlignment Value) { FCaptionAlignment = Value; Changed(); }
void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) { FCaptionAnchor = Value; Changed(); }
void TScaleProps::SetColorScale(TColor Value) { FColorScale = Value; Changed(); }
// Limited to -3..12, so 20 is stored as 12.
void TScaleProps::SetDecPlaces(int Value) { FDecPlaces = std::clamp(Value, -3, 12); Changed(); }
void TScaleProps::SetMinTicks(int Value) { FMinTicks = Value; Changed(); }
void TScaleProps::SetShortTicks(bool Value) { FShortTicks = Value; Changed(); }
void TScaleProps::SetScaleInscript(const std::string& Value) { FScaleInscript = Value; Changed(); }
void TScaleProps::SetScalePos(int Value) { FScalePos = Value; Changed(); }
void TScaleProps::SetUserTickText(const std::string& Value) { FUserTickText = Value; Changed(); }
void TScaleProps::SetVisible(bool Value) { FVisible = Value; Changed(); }

// Switching on is refused unless loading, or both range ends exceed LogFloor and labels are not
// date-time; a refused call keeps the old flag but still calls Changed.
void TScaleProps::SetLogarithmic(bool Value) {
  if (!Value)
    FLogarithmic = false;
  else if (Loading() || (FRangeLow > LogFloor && FRangeHigh > LogFloor && FLabelType != ftDateTime))
    FLogarithmic = true;
  Changed();
}

// Date-time labels force a linear axis; time labels reset the decimal places to 4.
void TScaleProps::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == ftDateTime) FLogarithmic = false;
  if (Value == ftTime) FDecPlaces = 4;
  Changed();
}

// If the current span is narrower than the new minimum, it is widened about its centre: low 2,
// high 3, minimum 4 gives centre 2.5 and range 0.5..4.5.
void TScaleProps::SetMinRange(double Value) {
  if (Value > LogFloor) {
    FMinRange = Value;
    if (std::fabs(FRangeHigh - FRangeLow) < Value) {
      const double C = (FRangeHigh + FRangeLow) / 2;
      FRangeLow = C - Value / 2;
      FRangeHigh = C + Value / 2;
    }
  }
  Changed();
}

// A low end within FMinRange of the high end, on either side, drags the high end to Value +
// FMinRange: minimum 1, high 5, Value 4.5 gives 4.5..5.5. Otherwise NaN, and values below LogFloor
// on a logarithmic axis, are ignored.
void TScaleProps::SetRangeLow(double Value) {
  if (std::fabs(FRangeHigh - Value) < FMinRange) {
    FRangeLow = Value;
    FRangeHigh = Value + FMinRange;
  } else if (!(FLogarithmic && Value < LogFloor) && !std::isnan(Value)) {
    FRangeLow = Value;
  }
  Changed();
}

// Mirrors SetRangeLow, dragging the low end to Value - FMinRange.
void TScaleProps::SetRangeHigh(double Value) {
  if (std::fabs(FRangeLow - Value) < FMinRange) {
    FRangeHigh = Value;
    FRangeLow = Value - FMinRange;
  } else if (!(FLogarithmic && Value < LogFloor) && !std::isnan(Value)) {
    FRangeHigh = Value;
  }
  Changed();
}

// ---- TJointLayers ----

TJointLayers::TJointLayers(TCustomRChart* Chart) : FChart(Chart) {
  // FX and FY hold 1-based layer numbers; a layer controlled by itself is not joined.
  for (int L = 0; L < 16; ++L) FX[static_cast<std::size_t>(L)] = FY[static_cast<std::size_t>(L)] = L + 1;
}

// Layers outside 1..16 give 0.
int TJointLayers::XControlledBy(int Layer) const {
  return Layer >= 1 && Layer <= 16 ? FX[static_cast<std::size_t>(Layer - 1)] : 0;
}

int TJointLayers::YControlledBy(int Layer) const {
  return Layer >= 1 && Layer <= 16 ? FY[static_cast<std::size_t>(Layer - 1)] : 0;
}

void TJointLayers::SetXControlledBy(int Layer, int Dest) { SetControlledBy(true, Layer, Dest); }
void TJointLayers::SetYControlledBy(int Layer, int Dest) { SetControlledBy(false, Layer, Dest); }

// Refusals are errors of the chart that owns the coupling, so they name it.
void TJointLayers::Refuse(const std::string& Text) const {
  throw EZYLRChartError(FChart != nullptr ? ComponentErrorText(*FChart, Text) : Text);
}

// A layer outside 1..16 is ignored, but a bad destination throws. Joining a layer to itself
// unjoins it. The destination must be free and no other layer may follow this one, so joins never
// chain. The map entry is written before the range update, so it stays even if that update throws.
void TJointLayers::SetControlledBy(bool IsX, int Layer, int Dest) {
  if (Layer < 1 || Layer > 16) return;
  std::array<int, 16>& A = IsX ? FX : FY;
  if (Dest < 1 || Dest > 16) Refuse("Destination layer " + std::to_string(Dest) + " is out of range");
  if (Dest == Layer) {
    A[static_cast<std::size_t>(Layer - 1)] = Layer;
    return;
  }
  if (A[static_cast<std::size_t>(Dest - 1)] != Dest)
    Refuse("Destination layer " + std::to_string(Dest) + " is already joined");
  std::string Joined;
  for (int K = 1; K <= 16; ++K)
    if (K != Layer && A[static_cast<std::size_t>(K - 1)] == Layer) Joined += (Joined.empty() ? "" : ", ") + std::to_string(K);
  if (!Joined.empty())
    Refuse("Layer " + std::to_string(Layer) + " is joined by other layers (" + Joined + ")");
  A[static_cast<std::size_t>(Layer - 1)] = Dest;
  if (FChart == nullptr) return;
  // For an X join of layer 3 to layer 1, the X range comes from layer 1 and the Y range from layer
  // 3 itself; RangeStep then applies both to layer 3.
  const TScaleProps& DX = FChart->ScalePropsX(IsX ? Dest : Layer);
  const TScaleProps& DY = FChart->ScalePropsY(IsX ? Layer : Dest);
  FChart->RangeStep(Layer, false, false, DX.RangeLow(), DY.RangeLow(), DX.RangeHigh(), DY.RangeHigh());
  FChart->RepaintIfAuto();
}

void TJointLayers::Assign(const TPersistent* Source) {
  const auto* S = dynamic_cast<const TJointLayers*>(Source);
  // Sources of other types go to the base Assign.
  if (S == nullptr) return TPersistent::Assign(Source);
  FX = S->FX;
  FY = S->FY;
  if (FChart != nullptr) FChart->RepaintIfAuto();
}

// ---- TBakGndImg ----

void TBakGndImg::Changed() {
  // Unlike TScaleProps, these settings have no OnChange; a change only asks the owning chart to
  // repaint.
  if (FChart != nullptr) FChart->RepaintIfAuto();
}

// Without IncludePath only the file name part is kept.
void TBakGndImg::SetName(const std::string& Value) {
  FName = FIncludePath ? Value : ExtractFileName(Value);
  Changed();
}

void TBakGndImg::SetIncludePath(bool Value) {
  FIncludePath = Value;
  // Turning the flag off strips the stored path; turning it on again does not bring it back.
  if (!Value) FName = ExtractFileName(FName);
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill Value) { FFillMode = Value; Changed(); }
void TBakGndImg::SetAreaMode(TBGAreaMode Value) { FAreaMode = Value; Changed(); }
void TBakGndImg::SetAreaColor(TColor Value) { FAreaColor = Value; Changed(); }
void TBakGndImg::SetAreaLeft(double Value) { FAreaLeft = Value; Changed(); }
void TBakGndImg::SetAreaRight(double Value) { FAreaRight = Value; Changed(); }
void TBakGndImg::SetAreaTop(double Value) { FAreaTop = Value; Changed(); }
void TBakGndImg::SetAreaBottom(double Value) { FAreaBottom = Value; Changed(); }

}  // namespace zyl
