// TScale: properties and their rules, value-to-pixel mapping, repaint requests, painting
// and assignment.

#include "platform/graphics/Bitmap.h"
#include "scales/ZYL_Scale.h"

#include <algorithm>
#include <cmath>

namespace zyl {

// Gives the owned date format start values that differ from TDTLabel's stored defaults. The 400 by
// 400 bounds are set before UpdateMapping, which reads Width() and Height().
TScale::TScale(TComponent* AOwner) : TCustomControl(AOwner), FDateFormat(std::make_unique<TDTLabel>()) {
  FTicks.reserve(MaxRecordedTicks);
  FDateFormat->SetTimeFormat(tfHHMMSS);
  FDateFormat->SetDateSeparator('-');
  FDateFormat->SetTimeSeparator(':');
  FDateFormat->SetYearLength(ylYYYY);
  FDateFormat->SetMonthName(true);
  FDateFormat->SetDateForTime(dtOnePerDay);
  FDateFormat->SetDateOrder(doDDMMYY);
  // Each date format field change, including those made by Assign, reaches RepaintRequest; during
  // Assign FAssigning turns them into no-ops.
  FDateFormat->OnChange = [this](TObject*) { RepaintRequest(); };
  SetBounds(Left(), Top(), 400, 400);
  UpdateMapping();
}

TScale::~TScale() = default;

// ---- Repainting ----

bool TScale::CanPaint() const {
  // Nothing paints while suppressed or loading; a hidden scale paints only at design time, and
  // then only when not embedded.
  if (FSuppressPaint || HasState(csLoading)) return false;
  return Visible() || (HasState(csDesigning) && !FEmbeddedMode);
}

// Common end of every setter. A transparent scale on its own surface is invalidated before, and
// regardless of, the CanPaint check.
void TScale::RepaintRequest() {
  if (FAssigning) return;
  if (FTransparent && !FEmbeddedMode) {
    Invalidate();
    return;
  }
  if (!CanPaint()) return;
  // A scale drawing onto another canvas paints just itself; on its own surface it goes
  // through the control's painting, which also shows the new picture.
  if (FExternalCanvas) PaintScale();
  else Repaint();
}

// Only the change from suppressed to not suppressed makes up the skipped repaint; setting true, or
// false twice, requests nothing.
void TScale::SetSuppressPaint(bool Value) {
  const bool Was = FSuppressPaint;
  FSuppressPaint = Value;
  if (Was && !Value) RepaintRequest();
}

// Lifts the suppression for a single request and restores it; loading and visibility still apply
// through CanPaint.
void TScale::PaintNow() {
  const bool Was = FSuppressPaint;
  FSuppressPaint = false;
  RepaintRequest();
  FSuppressPaint = Was;
}

void TScale::SetEmbeddedMode(bool Value) {
  if (FEmbeddedMode == Value) return;
  FEmbeddedMode = Value;
  RepaintRequest();
}

// Requests no repaint. A null canvas sends painting back to the own canvas; the offsets are used
// only while a canvas is set.
void TScale::SetExternalCanvas(TCanvas* Canvas, int OffsetX, int OffsetY) {
  FExternalCanvas = Canvas;
  FOffsetX = OffsetX;
  FOffsetY = OffsetY;
}

// ---- Simple properties ----

void TScale::TextChanged() { RepaintRequest(); }
// These setters have no equality check, so even the current value requests a repaint.
void TScale::SetCaptionPosX(int Value) { FCaptionPosX = Value; RepaintRequest(); }
void TScale::SetCaptionPosY(int Value) { FCaptionPosY = Value; RepaintRequest(); }
void TScale::SetCaptionAlignment(TAlignment Value) { FCaptionAlignment = Value; RepaintRequest(); }
void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) { FCaptionAnchor = Value; RepaintRequest(); }
void TScale::SetShowBaseLine(bool Value) { FShowBaseLine = Value; RepaintRequest(); }
void TScale::SetScaleInscript(const std::string& Value) { FScaleInscript = Value; RepaintRequest(); }
void TScale::SetTransparent(bool Value) { FTransparent = Value; RepaintRequest(); }
void TScale::SetUserTickText(const std::string& Value) { FUserTickText = Value; RepaintRequest(); }

void TScale::SetColorBackGnd(TColor Value) {
  if (FColorBackGnd == Value) return;
  FColorBackGnd = Value;
  RepaintRequest();
}

void TScale::SetColorScale(TColor Value) {
  if (FColorScale == Value) return;
  FColorScale = Value;
  RepaintRequest();
}

void TScale::SetColorScheme(TColorScheme Value) {
  if (FColorScheme == Value) return;
  FColorScheme = Value;
  // The scheme sets the highlight and shadow colours DrawFrame uses: system button colours for
  // csSystem, white and gray otherwise; FColorDark is left alone.
  FColorHighlight = Value == csSystem ? clBtnHighlight : clWhite;
  FColorShadow = Value == csSystem ? clBtnShadow : clGray;
  RepaintRequest();
}

void TScale::SetFrameStyle(TFrameStyle Value) {
  if (FFrameStyle == Value) return;
  FFrameStyle = Value;
  RepaintRequest();
}

void TScale::SetShortTicks(bool Value) {
  if (FShortTicks == Value) return;
  FShortTicks = Value;
  RepaintRequest();
}

void TScale::SetMinTicks(int Value) {
  // 0 is kept; other values are clamped, so 1 becomes 2, 15 becomes 10 and -4 becomes 2.
  FMinTicks = Value == 0 ? 0 : std::clamp(Value, 2, 10);
  RepaintRequest();
}

void TScale::SetDecPlaces(int Value) {
  FDecPlaces = std::clamp(Value, -3, 12);
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetDateFormat(const TDTLabel& Value) {
  // Assign may fire the format's OnChange, so repaints can be requested before this one.
  FDateFormat->Assign(&Value);
  RepaintRequest();
}

// ---- Range, type and mapping ----

void TScale::SetRangeLow(double Value) {
  FRangeLow = Value;
  // An empty range is avoided by moving the other bound: with RangeHigh 50, setting RangeLow to 50
  // makes RangeHigh 51. A low bound above the high one gives a reversed scale.
  if (FRangeHigh == Value) FRangeHigh = Value + 1;
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetRangeHigh(double Value) {
  FRangeHigh = Value;
  // With RangeLow 50, setting RangeHigh to 50 makes RangeLow 51, so the range becomes reversed.
  if (FRangeLow == Value) FRangeLow = Value + 1;
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetLogarithmic(bool Value) {
  // Outside creation the value becomes false unless both bounds are at least 1e-100 and labels are
  // not date-time; while FCreating is set (Loaded clears it) it is taken unchecked.
  if (Value && !FCreating &&
      !(FRangeLow >= 1e-100 && FRangeHigh >= 1e-100 && FLabelType != ftDateTime))
    Value = false;
  FLogarithmic = Value;
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetLabelType(TFigType Value) {
  FLabelType = Value;
  // Date-time labels force a linear scale; time labels set four decimal places without going
  // through SetDecPlaces.
  if (Value == ftDateTime) FLogarithmic = false;
  if (Value == ftTime) FDecPlaces = 4;
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetScaleType(TScaleType Value) {
  if (FScaleType == Value) return;
  FScaleType = Value;
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetMapped(int& Field, int Value) {
  Field = std::max(Value, 0);
  UpdateMapping();
  RepaintRequest();
}

void TScale::SetMarginTop(int Value) { SetMapped(FMarginTop, Value); }
void TScale::SetMarginBottom(int Value) { SetMapped(FMarginBottom, Value); }
void TScale::SetMarginLeft(int Value) { SetMapped(FMarginLeft, Value); }
void TScale::SetMarginRight(int Value) { SetMapped(FMarginRight, Value); }

// Maps pixel = FFactor * value + FOffset, with log(value) when logarithmic. N is the span minus
// one so the range ends hit the first and last pixel inside the margins: width 400, margins 20,
// range 0..100 give factor 3.59 and offset 20, so 100 maps to 379. Vertical scales get a negative
// factor, putting high values at the top.
void TScale::UpdateMapping() {
  // During loading, and for an empty range, the previous factor and offset stay; Loaded computes
  // them afterwards.
  if (HasState(csLoading) || FRangeLow == FRangeHigh) return;
  const bool Horizontal = FScaleType == sctXB || FScaleType == sctXT;
  const double L = FRangeLow, H = FRangeHigh;
  const int N = Horizontal ? Width() - FMarginLeft - FMarginRight - 1
                           : Height() - FMarginTop - FMarginBottom - 1;
  // With no pixels between the margins every value maps to the middle of the control.
  if (N <= 0) {
    FFactor = 0;
    FOffset = (Horizontal ? Width() : Height()) / 2;
    return;
  }
  if (FLogarithmic) {
    if (!(L > 0 && H > 0)) return;
    if (Horizontal) {
      FFactor = N / (std::log(H) - std::log(L));
      FOffset = FMarginLeft - std::log(L) * FFactor;
    } else {
      FFactor = N / (std::log(L) - std::log(H));
      FOffset = FMarginTop - std::log(H) * FFactor;
    }
  } else if (Horizontal) {
    FFactor = N / (H - L);
    FOffset = FMarginLeft - L * FFactor;
  } else {
    FFactor = N / (L - H);
    FOffset = FMarginTop - H * FFactor;
  }
}

int TScale::ValueToPixel(double Value) const {
  double P;
  if (FLogarithmic) {
    // Values at or below 1e-100, and NaN, have no logarithm; they go to 0 for an ascending range
    // and to Width() for a reversed one.
    if (!(Value > 1e-100)) return FRangeHigh >= FRangeLow ? 0 : Width();
    P = FFactor * std::log(Value) + FOffset;
  } else {
    P = FFactor * Value + FOffset;
  }
  // NaN (a NaN range or value) takes the lower bound rather than an undefined conversion.
  P = std::fmin(std::fmax(P, -2147483647.0), 2147483647.0);
  return static_cast<int>(std::nearbyint(P));
}

double TScale::TickPos(int Index) const {
  // Indices start at 1; any index outside 1..NumTicks() gives 0.
  return Index >= 1 && Index <= NumTicks() ? FTicks[Index - 1] : 0;
}

// DateFormat points at the scale's own format, not a copy. LinePixels is the full span, at least
// 1: width 400, margins 20 give 360, one more than N in UpdateMapping.
TTickSettings TScale::TickSettings() const {
  TTickSettings S;
  S.RangeLow = FRangeLow;
  S.RangeHigh = FRangeHigh;
  S.Logarithmic = FLogarithmic;
  S.MinTicks = FMinTicks;
  S.DecPlaces = FDecPlaces;
  S.LabelType = FLabelType;
  S.ShortTicks = FShortTicks;
  S.UserTickText = FUserTickText;
  S.ScaleInscript = FScaleInscript;
  S.DateFormat = FDateFormat.get();
  const bool Horizontal = FScaleType == sctXB || FScaleType == sctXT;
  S.LinePixels = std::max(1, Horizontal ? Width() - FMarginLeft - FMarginRight
                                        : Height() - FMarginTop - FMarginBottom);
  return S;
}

// ---- Life cycle ----

void TScale::Loaded() {
  // FCreating is cleared so later SetLogarithmic calls are checked, and the mapping skipped while
  // loading is computed now.
  TCustomControl::Loaded();
  FCreating = false;
  UpdateMapping();
  RepaintRequest();
}

void TScale::Resize() {
  TCustomControl::Resize();
  UpdateMapping();
  RepaintRequest();
}

void TScale::CreateWnd() {
  TCustomControl::CreateWnd();
  SetSuppressPaint(false);
}

// ---- Painting ----

void TScale::Paint() { PaintScale(); }

// The bottom base is H - MarginBottom - 1, 379 for height 400 with margin 20, the same last pixel
// UpdateMapping maps to.
void TScale::DrawScaleAndBaseLine(TCanvas& C, int OX, int OY) {
  C.Pen().SetColor(FColorScale);
  const int W = Width(), H = Height();
  int Base = 0;
  switch (FScaleType) {
    case sctXB: Base = OY + H - FMarginBottom - 1; DrawHorizontalScale(*this, C, Base); break;
    case sctXT: Base = OY + FMarginTop; DrawHorizontalScale(*this, C, Base); break;
    case sctYL: Base = OX + FMarginLeft; DrawVerticalScale(*this, C, Base); break;
    case sctYR: Base = OX + W - FMarginRight - 1; DrawVerticalScale(*this, C, Base); break;
  }
  if (!FShowBaseLine) return;
  // The tick handler may have changed the pen; the base line is in the scale colour.
  C.Pen().SetColor(FColorScale);
  if (FScaleType == sctXB || FScaleType == sctXT) {
    C.MoveTo(FMarginLeft, Base);
    C.LineTo(W - FMarginRight - 1, Base);
  } else {
    C.MoveTo(Base, FMarginTop);
    C.LineTo(Base, H - FMarginBottom - 1);
  }
}

void TScale::PaintScale() {
  if (!CanPaint()) return;
  TCanvas& C = FExternalCanvas ? *FExternalCanvas : Canvas();
  const int OX = FExternalCanvas ? FOffsetX : 0, OY = FExternalCanvas ? FOffsetY : 0;

  C.Font().Assign(&Font());
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, C);
  // A transparent scale draws straight onto the target, with no background, frame or bitmap.
  if (FTransparent) {
    DrawScaleAndBaseLine(C, OX, OY);
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, C);
    return;
  }

  const int W = Width(), H = Height();
  // An opaque scale is composed in a bitmap at 0,0 and copied once at the offsets; the frame comes
  // after OnAfterScaleRendered, so it covers what the handler drew at the edges.
  TBitmap Picture(W, H);
  TCanvas& P = Picture.Canvas();
  P.Font().Assign(&Font());
  P.Pen().SetColor(FColorBackGnd);
  P.Brush().SetColor(FColorBackGnd);
  P.Brush().SetStyle(bsSolid);
  P.Rectangle(0, 0, W, H);
  DrawScaleAndBaseLine(P, 0, 0);
  if (OnAfterScaleRendered) OnAfterScaleRendered(this, P);
  DrawFrame(P, FFrameStyle, 0, 0, W - 1, H - 1, FColorHighlight, clSilver, FColorShadow, FColorDark,
            FColorDark);
  C.Draw(OX, OY, Picture);
}

// ---- Assignment ----

void TScale::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TScale*>(Source);
  if (Src == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  // One repaint at the end, not one per copied caption or date format field.
  FAssigning = true;
  FFrameStyle = Src->FFrameStyle;
  FColorBackGnd = Src->FColorBackGnd;
  FColorScale = Src->FColorScale;
  FColorHighlight = Src->FColorHighlight;
  FColorShadow = Src->FColorShadow;
  FColorDark = Src->FColorDark;
  FColorScheme = Src->FColorScheme;
  OnScaleTickDrawn = Src->OnScaleTickDrawn;
  FLogarithmic = Src->FLogarithmic;
  // The mapping is copied, not recomputed; it fits the source's size until the next UpdateMapping,
  // for instance on Resize.
  FFactor = Src->FFactor;
  FOffset = Src->FOffset;
  FRangeHigh = Src->FRangeHigh;
  FRangeLow = Src->FRangeLow;
  FShortTicks = Src->FShortTicks;
  FMinTicks = Src->FMinTicks;
  FDecPlaces = Src->FDecPlaces;
  FShowBaseLine = Src->FShowBaseLine;
  FTransparent = Src->FTransparent;
  FLabelType = Src->FLabelType;
  FDateFormat->Assign(Src->FDateFormat.get());
  FMarginTop = Src->FMarginTop;
  FMarginBottom = Src->FMarginBottom;
  FMarginLeft = Src->FMarginLeft;
  FMarginRight = Src->FMarginRight;
  FCaptionPosX = Src->FCaptionPosX;
  FCaptionPosY = Src->FCaptionPosY;
  FUserTickText = Src->FUserTickText;
  FScaleInscript = Src->FScaleInscript;
  FTicks = Src->FTicks;
  SetCaption(Src->Caption());
  FCaptionAnchor = Src->FCaptionAnchor;
  FCaptionAlignment = Src->FCaptionAlignment;
  FExternalCanvas = Src->FExternalCanvas;
  FOffsetX = Src->FOffsetX;
  FOffsetY = Src->FOffsetY;
  FScaleType = Src->FScaleType;
  // Suppression is copied too, so the closing request draws nothing when the source was
  // suppressed.
  FSuppressPaint = Src->FSuppressPaint;
  FAssigning = false;
  RepaintRequest();
}

}  // namespace zyl
