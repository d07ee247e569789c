#pragma once
// Module ZYL_Scale: axis scales. The tick walks and label texts (ZYL_ScaleTicks.h), the two
// drawing routines, and TScale, a control that shows one scale inside a frame. A chart
// owns 32 hidden TScale objects and lets them paint onto its own bitmap.

#include "base/ZYL_zylbase.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TWinControl.h"
#include "scales/ZYL_ScaleTicks.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zyl {

/// The point of the scale the caption position is measured from: the start, the middle or
/// the end of the scale line.
enum TScaleUnitAnchor { uaSclTopLft, uaSclCenter, uaSclBotRgt };
inline constexpr std::array<std::string_view, 3> ScaleUnitAnchorNames{
    "uaSclTopLft", "uaSclCenter", "uaSclBotRgt"};

/// Raised once for every drawn tick, long or short, after its tick line. CurrentTickPos is
/// the tick's value, (ChartX, ChartY) its pixel on the scale line. Canvas is the variable
/// through which the rest of the scale is drawn; a handler may replace it.
using TScaleTickDrawnEvent = std::function<void(TObject* Sender, TCanvas*& Canvas, TScaleType ScaleType,
                                                double CurrentTickPos, int ChartX, int ChartY)>;
/// Raised before a scale is drawn and after it (before its frame), with the canvas used.
using TScaleRenderedEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;

class TScale;

/// Draws the ticks, labels and caption of a horizontal scale (sctXB, sctXT) whose line is
/// the pixel row BaseY of Canvas, in the canvas's current pen, and records the drawn tick
/// values in Scale (NumTicks, TickPos). The base line itself is the caller's. A non-zero
/// MinTicks below 2 or above 20 is stored as 2 or 20 first. Date/time scales that cannot
/// be drawn show their message below the line instead. Never throws.
void DrawHorizontalScale(TScale& Scale, TCanvas& Canvas, int BaseY);
/// As DrawHorizontalScale for a vertical scale (sctYL, sctYR) whose line is the pixel
/// column BaseX. Vertical date/time scales reach down to hundredths of a second.
void DrawVerticalScale(TScale& Scale, TCanvas& Canvas, int BaseX);

/// Registers TScale, its date format class TDTLabel and TTextLabel with their published
/// properties, so that form descriptions can store and load them. Runs once; later calls
/// do nothing.
void RegisterScaleClasses();

/// A ruler with long and short ticks, labels and a caption, horizontal or vertical, in a
/// frame.
///
/// The range RangeLow..RangeHigh is mapped onto the part of the control inside the
/// margins: for horizontal types RangeLow to column MarginLeft and RangeHigh to column
/// Width − MarginRight − 1, for vertical types RangeHigh to row MarginTop and RangeLow to
/// row Height − MarginBottom − 1, linearly or logarithmically. Tick positions and labels
/// follow LabelType (numbers, durations, dates and times, the host's texts, or none).
///
/// Setters never throw: out-of-range values are clamped or ignored as each says, and
/// every setter asks for a repaint. A repaint request paints at once when the scale is
/// opaque or in EmbeddedMode, and otherwise invalidates the control so that the parent's
/// background is painted first. Nothing is painted while SuppressPaint is set (from
/// creation until the window exists), while loading, or when the control is invisible.
///
/// A new scale is 400 × 400 pixels, sctXB, range 0..100, MinTicks 3, automatic decimals,
/// short ticks, base line, margins 20, lowered frame, background clBtnFace, black ticks.
class TScale : public TCustomControl {
public:
  explicit TScale(TComponent* AOwner);
  ~TScale() override;

  // ---- Caption (the control's Caption, drawn next to the scale) ----
  /// Caption offset in pixels from the anchor point (default 4, 4).
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  /// Alignment of the caption to its position (default taCenter).
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);

  // ---- Colours and frame ----
  TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  /// Colour of the ticks and of the base line.
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  /// csBWG: frame highlight clWhite and shadow clGray; csSystem: clBtnHighlight and
  /// clBtnShadow.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  /// No background and no frame: only ticks, labels, caption and base line are drawn,
  /// over whatever lies beneath.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // ---- Range and mapping ----
  double RangeLow() const { return FRangeLow; }
  /// Setting RangeLow equal to RangeHigh moves RangeHigh to the value + 1, so the range is
  /// never empty (it may be reversed).
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  /// Setting RangeHigh equal to RangeLow moves RangeLow to the value + 1.
  void SetRangeHigh(double Value);
  /// Logarithmic axis. Setting true succeeds while the scale has not been loaded from a
  /// form description (the chart's scales), and otherwise only when both range ends are
  /// ≥ 1e-100 and LabelType is not ftDateTime; else it stays false silently.
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  TScaleType ScaleType() const { return FScaleType; }
  void SetScaleType(TScaleType Value);
  /// Margins in pixels between the control's edges and the ends of the scale line;
  /// negative values are stored as 0.
  int MarginTop() const { return FMarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int Value);
  int MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FMarginRight; }
  void SetMarginRight(int Value);

  /// Pixel coordinate along the scale (column for horizontal, row for vertical types) of
  /// a value, rounded half to even after clamping to ±2147483647. On a logarithmic scale
  /// values ≤ 1e-100 give 0, or Width on a reversed scale.
  int ValueToPixel(double Value) const;
  /// Recomputes the value-to-pixel mapping from range, margins, size, type and
  /// Logarithmic; keeps the old mapping while loading or when the range is empty.
  void UpdateMapping();

  // ---- Ticks and labels ----
  /// Minimum number of long intervals: 0 (one long tick per integer) or 2..10 (other
  /// values are clamped).
  int MinTicks() const { return FMinTicks; }
  void SetMinTicks(int Value);
  /// Decimals of numeric labels, −3..12 (clamped): −1 scientific, −2 automatic, −3
  /// automatic with exponent-only labels on logarithmic axes.
  int DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int Value);
  /// ftDateTime clears Logarithmic; ftTime sets DecPlaces to 4.
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const { return FShowBaseLine; }
  void SetShowBaseLine(bool Value);
  /// Text put around numeric labels: "ca. &m" writes 12 as "ca. 12m", "$" as "$12".
  const std::string& ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  /// Label texts of ftUserText scales, separated by '|'.
  const std::string& UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string& Value);
  /// Format of date/time labels. The scale owns it; its changes repaint the scale.
  TDTLabel& DateFormat() { return *FDateFormat; }
  const TDTLabel& DateFormat() const { return *FDateFormat; }
  /// Copies the settings of Value into DateFormat.
  void SetDateFormat(const TDTLabel& Value);

  /// Number of tick values recorded by the last drawing (at most 250).
  int NumTicks() const { return static_cast<int>(FTicks.size()); }
  /// Tick value Index (1..NumTicks) of the last drawing; 0 outside that range.
  double TickPos(int Index) const;
  /// Largest number of tick values a drawing records; further ticks are drawn only.
  static constexpr int MaxRecordedTicks = 250;

  /// The settings of this scale as the tick walks read them (valid while the scale lives
  /// and its strings are unchanged).
  TTickSettings TickSettings() const;

  // ---- Painting ----
  /// From now on paint onto Canvas (nullptr: the control's own canvas). Transparent
  /// scales add OffsetY to the base row of horizontal types and OffsetX to the base
  /// column of vertical ones; opaque scales copy their finished picture to (OffsetX,
  /// OffsetY). The canvas must outlive its use here.
  void SetExternalCanvas(TCanvas* Canvas, int OffsetX, int OffsetY);
  TCanvas* ExternalCanvas() const { return FExternalCanvas; }

  /// While true, painting does nothing; clearing it repaints.
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);
  /// Paints at once (as a repaint request) even while SuppressPaint is set.
  void PaintNow();
  /// Embedded scales (the chart's) paint at once even when transparent, and never while
  /// invisible, not even at design time.
  bool EmbeddedMode() const { return FEmbeddedMode; }
  void SetEmbeddedMode(bool Value);

  /// Copies every setting of another TScale (events, mapping, ticks, external canvas and
  /// SuppressPaint included), then repaints. Other sources as TPersistent::Assign.
  void Assign(const TPersistent* Source) override;

  TScaleTickDrawnEvent OnScaleTickDrawn;
  /// After the scale (and its base line), before the frame.
  TScaleRenderedEvent OnAfterScaleRendered;
  /// Before anything is drawn.
  TScaleRenderedEvent OnBeforeScaleRendered;

protected:
  void Paint() override;
  void Loaded() override;
  void Resize() override;
  void CreateWnd() override;
  void TextChanged() override;

private:
  friend class TScaleDrawer;
  friend void DrawHorizontalScale(TScale&, TCanvas&, int);
  friend void DrawVerticalScale(TScale&, TCanvas&, int);

  void RepaintRequest();
  bool CanPaint() const;
  void PaintScale();
  void DrawScaleAndBaseLine(TCanvas& C, int OX, int OY);
  void SetMapped(int& Field, int Value);

  int FCaptionPosX = 4;
  int FCaptionPosY = 4;
  TAlignment FCaptionAlignment = taCenter;
  TScaleUnitAnchor FCaptionAnchor = uaSclTopLft;
  TColor FColorBackGnd = clBtnFace;
  TColor FColorScale = clBlack;
  TColorScheme FColorScheme = csBWG;
  TColor FColorHighlight = clWhite;
  TColor FColorShadow = clGray;
  TColor FColorDark = clBlack;
  TFrameStyle FFrameStyle = fsLowered;
  bool FTransparent = false;
  double FRangeLow = 0;
  double FRangeHigh = 100;
  bool FLogarithmic = false;
  TScaleType FScaleType = sctXB;
  int FMarginTop = 20;
  int FMarginBottom = 20;
  int FMarginLeft = 20;
  int FMarginRight = 20;
  int FMinTicks = 3;
  int FDecPlaces = -2;
  TFigType FLabelType = ftNum;
  bool FShortTicks = true;
  bool FShowBaseLine = true;
  std::string FScaleInscript;
  std::string FUserTickText;
  std::unique_ptr<TDTLabel> FDateFormat;

  double FFactor = 1;
  double FOffset = 0;
  std::vector<double> FTicks;

  bool FSuppressPaint = true;
  bool FEmbeddedMode = false;
  TCanvas* FExternalCanvas = nullptr;
  int FOffsetX = 0;
  int FOffsetY = 0;
  /// Set at creation, cleared when loading from a form description completes.
  bool FCreating = true;
  /// Set while Assign copies, which repaints once at its end.
  bool FAssigning = false;
};

}  // namespace zyl
