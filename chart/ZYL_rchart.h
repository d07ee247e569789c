#pragma once
// Module ZYL_rchart: TRChart, a retained-mode chart. The host issues drawing commands in
// the world coordinates of 16 layers; the chart keeps them as items and draws them with
// axis scales, grid, cross-hairs and text labels, and lets the user pan and zoom.

#include "base/ZYL_annotations.h"
#include "base/ZYL_zylbase.h"
#include "chart/ChartItemStore.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/TWinControl.h"
#include "scales/ZYL_Scale.h"
#include "scales/ZYL_TextLabel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zyl {

/// Errors of the chart module (layer coupling).
class EZYLRChartError : public EZYLError {
public:
  using EZYLError::EZYLError;
};

// ---- Enumerations (declaration order is the stored ordinal order) ----

enum GridStyleType { gsNone, gsPoints, gsVertLines, gsHorizLines, gsLines, gsHorizDotLines, gsVertDotLines, gsDotLines };
enum TCaptionAnchorHoriz { cahControlLeft, cahChartLeft, cahChartCenter, cahChartRight, cahControlRight };
enum TCaptionAnchorVert { cavControlTop, cavChartTop, cavChartCenter, cavChartBottom, cavControlBottom };
enum TTextBkg { tbClear, tbSolid };
enum TBGAreaMode { bamNone, bamLeft, bamRight, bamTop, bamBottom, bamVStripe, bamHStripe, bamRect };
enum TScaleLocationHoriz { slTop, slBottom };
enum TScaleLocationVert { slLeft, slRight };
enum TrcLayout {
  rcl_X1Bottom_Y1Left, rcl_X1Bottom_Y2Left, rcl_X1Bottom_Y3Left, rcl_X1Bottom_Y4Left,
  rcl_X1Bottom_Y2Both, rcl_X2Bottom_Y2Left, rcl_X2Both_Y2Both
};

inline constexpr std::array<std::string_view, 8> GridStyleNames{
    "gsNone", "gsPoints", "gsVertLines", "gsHorizLines", "gsLines", "gsHorizDotLines", "gsVertDotLines", "gsDotLines"};
inline constexpr std::array<std::string_view, 5> CaptionAnchorHorizNames{
    "cahControlLeft", "cahChartLeft", "cahChartCenter", "cahChartRight", "cahControlRight"};
inline constexpr std::array<std::string_view, 5> CaptionAnchorVertNames{
    "cavControlTop", "cavChartTop", "cavChartCenter", "cavChartBottom", "cavControlBottom"};
inline constexpr std::array<std::string_view, 2> TextBkgNames{"tbClear", "tbSolid"};
inline constexpr std::array<std::string_view, 8> BGAreaModeNames{
    "bamNone", "bamLeft", "bamRight", "bamTop", "bamBottom", "bamVStripe", "bamHStripe", "bamRect"};
inline constexpr std::array<std::string_view, 2> ScaleLocationHorizNames{"slTop", "slBottom"};
inline constexpr std::array<std::string_view, 2> ScaleLocationVertNames{"slLeft", "slRight"};
inline constexpr std::array<std::string_view, 7> rcLayoutNames{
    "rcl_X1Bottom_Y1Left", "rcl_X1Bottom_Y2Left", "rcl_X1Bottom_Y3Left", "rcl_X1Bottom_Y4Left",
    "rcl_X1Bottom_Y2Both", "rcl_X2Bottom_Y2Left", "rcl_X2Both_Y2Both"};

// ---- Items ----

/// Item kinds. 10 and 11 are never stored: they are wildcards of FindNearestItem (10 any
/// kind, 11 any kind but tkMoveTo).
enum TChartItemKind : std::uint8_t {
  tkNone = 0, tkMarker = 1, tkLine = 2, tkLineTo = 3, tkRect = 4, tkRectFrame = 5, tkBar3D = 6,
  tkText = 7, tkMoveTo = 8, tkEllipse = 9, tkEverything = 10, tkNotMoveTo = 11, tkMoveRelPix = 12,
  tkLineRelPix = 13, tkArrow = 14, tkTextOffset = 15, tkBoxAt = 16
};

/// One drawing command as the host sees it (GetItem, ReplaceItem). Fields a command does
/// not set are zero. See the commands of TCustomRChart for what each kind uses.
struct TChartItem {
  double X1 = 0;             ///< world X (pixel offset for kinds 12, 13)
  double Y1 = 0;             ///< world Y (pixel offset for kinds 12, 13)
  double X2 = 0;             ///< second point, half-width or pixel offset by kind
  double Y2 = 0;
  TColor Color = 0;          ///< pen and text colour
  TColor FillColor = 0;      ///< brush colour of filled shapes
  TColor FrameColor1 = 0;    ///< framed rectangle: top and left edges of a lowered frame
  TColor FrameColor2 = 0;    ///< framed rectangle: bottom and right edges
  TPenStyle PenStyle = psSolid;
  std::int32_t Tag = 0;      ///< the host's own number
  std::int32_t LineWidth = 0;
  std::uint8_t ClassNo = 0;  ///< 0..254
  std::uint8_t Kind = 0;     ///< TChartItemKind
  std::int32_t Layer = 0;    ///< 1..16
  bool Transparent = false;  ///< outline only (4, 9, 16); open head (14)
  TFrameStyle FrameStyle = fsNone;
  std::string Text;          ///< kinds 7, 15: at most 15 characters
  std::int32_t Size = 0;     ///< font size (7, 15, 1), head length (14), depth angle (6)
  std::int32_t Depth = 0;    ///< 3-D depth in pixels (6)
  std::uint8_t Style = 0;    ///< marker type (1), text alignment (7, 15)
};

// ---- Axis property objects ----

class TCustomRChart;

/// The range and look of one axis of one layer. Every setter stores its value, applies its
/// rule and raises OnChange (also when the value was refused). Ranges: RangeLow >
/// RangeHigh reverses the axis; spans below MinRange are widened; logarithmic axes refuse
/// values below 1e-100.
class TScaleProps : public TPersistent {
public:
  TScaleProps();
  ~TScaleProps() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  /// Owned; its changes raise OnChange of this object's owner through the chart.
  TDTLabel& DateFormat() { return *FDateFormat; }
  const TDTLabel& DateFormat() const { return *FDateFormat; }
  /// Clamped to −3..12.
  int DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int Value);
  /// Owned; its changes raise OnChange.
  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  /// True only when both range ends exceed 1e-100 and LabelType is not ftDateTime (not
  /// checked while the chart is being loaded).
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  /// ftDateTime clears Logarithmic; ftTime sets DecPlaces to 4.
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  int MinTicks() const { return FMinTicks; }
  void SetMinTicks(int Value);
  /// Smallest span of the range; values ≤ 1e-100 are ignored. A narrower range is
  /// recentred to this width.
  double MinRange() const { return FMinRange; }
  void SetMinRange(double Value);
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  const std::string& ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  /// Outward shift of the scale from the plot edge in pixels.
  int ScalePos() const { return FScalePos; }
  void SetScalePos(int Value);
  const std::string& UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  /// True while the owning chart is read from a form description; Logarithmic is then
  /// accepted unchecked, because the properties arrive in any order.
  bool Loading() const { return FOwnerChart != nullptr && FOwnerChart->HasState(csLoading); }

  TNotifyEvent OnChange;

protected:
  void Changed();

private:
  friend class TCustomRChart;
  friend class TPrintLayout;
  std::string FCaption;
  int FCaptionPosX = 0;
  int FCaptionPosY = 0;
  TAlignment FCaptionAlignment = taCenter;
  TScaleUnitAnchor FCaptionAnchor = uaSclTopLft;
  TColor FColorScale = clBlack;
  std::unique_ptr<TDTLabel> FDateFormat;
  int FDecPlaces = -2;
  std::unique_ptr<TFont> FFont;
  bool FLogarithmic = false;
  TFigType FLabelType = ftNum;
  int FMinTicks = 3;
  double FMinRange = 1e-10;
  double FRangeLow = 0;
  double FRangeHigh = 1;
  bool FShortTicks = true;
  std::string FScaleInscript;
  int FScalePos = 0;
  std::string FUserTickText;
  bool FVisible = false;
  const TComponent* FOwnerChart = nullptr;
};

/// Axis properties with the side of the plot area the scale sits at.
template <class TLocation, TLocation Default>
class TScalePropsAt : public TScaleProps {
public:
  friend class TCustomRChart;
  TLocation ScaleLocation() const { return FScaleLocation; }
  void SetScaleLocation(TLocation Value) {
    FScaleLocation = Value;
    Changed();
  }

private:
  TLocation FScaleLocation = Default;
};

/// X axis properties: the scale at the top or the bottom of the plot area.
class TScalePropsHoriz : public TScalePropsAt<TScaleLocationHoriz, slBottom> {};

/// Y axis properties: the scale at the left or the right of the plot area.
class TScalePropsVert : public TScalePropsAt<TScaleLocationVert, slLeft> {};

/// Which layer controls the X and the Y range of each layer (1..16; a layer controls
/// itself at creation). Coupled layers always show their controller's range. Setters
/// raise EZYLRChartError for a destination outside 1..16, a destination that is itself
/// coupled, or a layer that others are coupled to; the message names the owning chart
/// (Component "RChart1": Destination layer 17 is out of range).
class TJointLayers : public TPersistent {
public:
  explicit TJointLayers(TCustomRChart* Chart = nullptr);
  int XControlledBy(int Layer) const;
  void SetXControlledBy(int Layer, int Dest);
  int YControlledBy(int Layer) const;
  void SetYControlledBy(int Layer, int Dest);
  /// Copies both arrays and notifies the chart.
  void Assign(const TPersistent* Source) override;

private:
  void SetControlledBy(bool IsX, int Layer, int Dest);
  [[noreturn]] void Refuse(const std::string& Text) const;
  TCustomRChart* FChart;
  std::array<int, 16> FX{};
  std::array<int, 16> FY{};
};

/// Background of the plot area: a bitmap file, or a highlighted world area of layer 1.
/// Every setter notifies the chart, which repaints when AutoRedraw is set.
class TBakGndImg : public TPersistent {
public:
  explicit TBakGndImg(TCustomRChart* Chart = nullptr) : FChart(Chart) {}
  /// Bitmap file shown in the plot area; empty for none. Without IncludePath only the
  /// file name part is kept.
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  bool IncludePath() const { return FIncludePath; }
  void SetIncludePath(bool Value);
  TBkgFill FillMode() const { return FFillMode; }
  void SetFillMode(TBkgFill Value);
  TBGAreaMode AreaMode() const { return FAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(TColor Value);
  double AreaLeft() const { return FAreaLeft; }
  void SetAreaLeft(double Value);
  double AreaRight() const { return FAreaRight; }
  void SetAreaRight(double Value);
  double AreaTop() const { return FAreaTop; }
  void SetAreaTop(double Value);
  double AreaBottom() const { return FAreaBottom; }
  void SetAreaBottom(double Value);

private:
  friend class TCustomRChart;
  void Changed();
  TCustomRChart* FChart;
  std::string FName;
  bool FIncludePath = false;
  TBkgFill FFillMode = bfStretch;
  TBGAreaMode FAreaMode = bamNone;
  TColor FAreaColor = 0xDDDDDD;
  double FAreaLeft = -1, FAreaRight = 1, FAreaTop = 1, FAreaBottom = -1;
};

// ---- Events ----

/// Canvas is the canvas being drawn on; Top and Left convert control pixels of
/// WorldToPixel to it (subtract them).
using TRenderEvent = std::function<void(TObject* Sender, TCanvas*& Canvas, int Top, int Left)>;
using TMouseMoveInChartEvent =
    std::function<void(TObject* Sender, bool InChart, TShiftState Shift, double rMousePosX, double rMousePosY)>;
using TRubberBandEvent = std::function<void(TObject* Sender, int Layer, double LoX, double LoY, double HiX, double HiY)>;
using TCrossHairMoveEvent = std::function<void(TObject* Sender, TCrossHair* WhichCrossHair)>;
using TTextLabelMoveEvent = std::function<void(TObject* Sender, TTextLabel* WhichTextLabel)>;

/// The range limits of mouse zoom and pan; all zero means no limits.
struct TRangeLimits {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  bool Active() const { return XMin != 0 || YMin != 0 || XMax != 0 || YMax != 0; }
};

/// One entry of the zoom history of a layer: the visible world rectangle.
struct TZoomHistoryEntry {
  double XLow = 0, YHigh = 0, XHigh = 0, YLow = 0;
};

// ---- The chart ----

/// The chart control. All behaviour lives here; TRChart publishes it.
///
/// Items: every command appends one item that copies the drawing state (ActiveLayer,
/// ClassDefault, DataColor, FillColor, PenStyle, LineWidth, ItemTag) and returns; nothing
/// is drawn until ShowItems or a repaint. The list grows by AllocSize records.
///
/// Pixels: control coordinates, origin top left. The plot area spans MarginLeft ..
/// Width − MarginRight − ShadowWidth and MarginTop .. Height − MarginBottom − ShadowWidth.
class TCustomRChart : public TCustomControl {
public:
  static constexpr int MaxLayers = 16;
  static constexpr int MaxCrossHairs = 4;
  static constexpr int MaxTextLabels = 30;
  static constexpr int MaxShares = 4;

  explicit TCustomRChart(TComponent* AOwner);
  ~TCustomRChart() override;

  // ---- Drawing state ----
  int ActiveLayer() const { return FActiveLayer; }
  /// Values outside 1..16 are ignored.
  void SetActiveLayer(int Value);
  std::uint8_t ClassDefault() const { return FClassDefault; }
  /// 255 is ignored (it means "any class" in searches).
  void SetClassDefault(std::uint8_t Value);
  TColor DataColor() const { return FDataColor; }
  void SetDataColor(TColor Value);
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value);
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle Value);
  std::uint8_t LineWidth() const { return FLineWidth; }
  void SetLineWidth(std::uint8_t Value);
  int ItemTag() const { return FItemTag; }
  void SetItemTag(int Value);
  TAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(TAlignment Value);

  // ---- Commands (each appends one item; none paints) ----
  void MoveTo(double X, double Y);
  void DrawTo(double X, double Y);
  void PlaceMarker(double X, double Y, std::uint8_t MarkType);
  /// Size in points; Text is cut to its first 15 bytes, never inside a UTF-8 character.
  void TextAt(double X, double Y, int Size, const std::string& Text);
  void Line(double X1, double Y1, double X2, double Y2);
  /// Filled with FillColor unless Transparent.
  void Rectangle(double X1, double Y1, double X2, double Y2, bool Transparent = false);
  /// Filled with FillColor, framed by FrameStyle in the two frame colours.
  void FramedRectangle(double X1, double Y1, double X2, double Y2, TFrameStyle FrameStyle,
                       TColor FrameColor1, TColor FrameColor2);
  /// Front face (X1, Y1)–(X2, Y2) in FillColor plus top and side faces Depth pixels deep
  /// at Angle degrees.
  void Bar3D(double X1, double Y1, double X2, double Y2, int Depth, int Angle);
  /// Centre (X, Y), half-axes HalfWidth and HalfHeight in world units.
  void Ellipse(double X, double Y, double HalfWidth, double HalfHeight, bool Transparent = false);
  /// Moves the current point by (Dx, Dy) pixels.
  void MoveToRel(int Dx, int Dy);
  /// Line from the current point to the point (Dx, Dy) pixels away.
  void DrawToRel(int Dx, int Dy);
  /// Line with a head of HeadLength pixels at (X2, Y2); an open head when Transparent.
  void Arrow(double X1, double Y1, double X2, double Y2, int HeadLength, bool Transparent = false);
  /// As TextAt, shifted by (Dx, Dy) pixels.
  void TextAtOffset(double X, double Y, int Dx, int Dy, int Size, const std::string& Text);
  /// Rectangle of fixed pixel size: centre (X, Y), half-sizes HalfWidth and HalfHeight in
  /// pixels; filled with FillColor unless Transparent.
  void BoxAt(double X, double Y, int HalfWidth, int HalfHeight, bool Transparent = false);

  // ---- The list ----
  int ItemCount() const { return FItemCount; }
  /// Records allocated (grows by AllocSize).
  int Capacity() const { return FStore ? FStore->Capacity() : 0; }
  /// Growth step, 1..1 000 000 (other values are ignored).
  int AllocSize() const { return FAllocSize; }
  void SetAllocSize(int Value);
  /// Copies item Index (0-based); outside 0..ItemCount−1 only Item.Kind is set (to 0).
  void GetItem(int Index, TChartItem& Item) const;
  /// Overwrites item Index when valid; does not repaint.
  void ReplaceItem(int Index, const TChartItem& Item);
  /// The item nearest to (X, Y) in pixels of ActiveLayer's mapping whose kind matches
  /// Kind (10 any, 11 any but MoveTo, 0 none) and class matches ClassNo (255 any); −1 when
  /// none. Distance receives the pixel distance (√1.7e308 when none). Ties keep the
  /// earlier item.
  int FindNearestItem(int Kind, int ClassNo, double X, double Y, double& Distance) const;
  /// Removes all items and releases the storage. On a chart that uses another chart's
  /// data it only resynchronises with the owner (a sharer cannot clear the owner's list).
  void ClearItems();
  /// Draws the items added so far (plot area only when AutoRedraw) and lets the charts
  /// sharing the data repaint.
  void ShowItems();
  /// Bytes of item storage this chart holds.
  std::size_t ItemStorageBytes() const { return FStore ? FStore->AllocatedBytes() : 0; }

  bool SuppressPaint() const { return FSuppressPaint; }
  /// Clearing it repaints the whole control.
  void SetSuppressPaint(bool Value);

  /// Class 0..255 visible; others read false and are not written.
  bool ClassVisible(int ClassNo) const;
  void SetClassVisible(int ClassNo, bool Value);
  /// Layer 1..16 visible.
  bool LayerVisible(int Layer) const;
  void SetLayerVisible(int Layer, bool Value);

  /// The chart whose items this chart shows, or nullptr. Refusals show a message box.
  TCustomRChart* UseDataOf() const { return FDataOwner; }
  void SetUseDataOf(TCustomRChart* Value);
  /// Number of charts showing this chart's items (0..4), and the chart at Index.
  int SharerCount() const { return static_cast<int>(FSharers.size()); }
  TCustomRChart* Sharer(int Index) const;

  // ---- Layers and mapping ----
  TScalePropsHoriz& ScalePropsX(int Layer);
  TScalePropsVert& ScalePropsY(int Layer);
  const TScalePropsHoriz& ScalePropsX(int Layer) const;
  const TScalePropsVert& ScalePropsY(int Layer) const;
  TJointLayers& JointLayers() { return *FJointLayers; }
  void SetJointLayers(const TJointLayers& Value) { FJointLayers->Assign(&Value); }
  TRangeLimits& RangeLimits() { return FRangeLimits; }
  void SetRangeLimits(const TRangeLimits& Value) { FRangeLimits = Value; }
  bool LayerMouseEnabled(int Layer) const;
  void SetLayerMouseEnabled(int Layer, bool Value);

  void WorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const;
  /// Inverse mapping; with no plot width (height) the result is the low end of the range.
  void PixelToWorld(int Layer, int PX, int PY, double& X, double& Y) const;
  virtual void UpdateScaling();
  void SetLayerRanges(int Layer, bool StoreHistory, bool ApplyLimits, double XLow, double YLow,
                      double XHigh, double YHigh);
  void StoreZoomState();
  void ResetZoomHistory();
  /// Entry Index (1..16) of Layer's history ring.
  TZoomHistoryEntry ZoomHistory(int Layer, int Index) const;
  /// Write position of the ring (1..16).
  int ZoomHistoryPos() const { return FZoomPos; }
  /// Steps back to the previous stored view of every layer; false at the oldest one.
  bool ZoomBack();
  /// Undoes a ZoomBack; false when there is nothing to redo.
  bool ZoomForward();
  bool Isometric() const { return FIsometric; }
  void SetIsometric(bool Value);
  void DataExtent(int Layer, double& XMin, double& YMin, double& XMax, double& YMax, double MinRelRange,
                  double Margin) const;
  /// Fits the Y range of Layer (0: every layer) to its data, Margin in percent.
  void AutoRangeY(int Layer, double Margin);
  /// Display pixel aspect used by the isometric mode.
  double AspectX() const { return FAspectX; }
  double AspectY() const { return FAspectY; }

  // ---- Geometry and component ----
  int MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FMarginRight; }
  void SetMarginRight(int Value);
  int MarginTop() const { return FMarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int Value);
  int ShadowWidth() const { return FShadowWidth; }
  /// Clamped to 0..32.
  void SetShadowWidth(int Value);
  /// Size the chart is laid out for: the control's, or while printing the target's.
  int ChartWidth() const { return FPrintWidth > 0 ? FPrintWidth : Width(); }
  int ChartHeight() const { return FPrintHeight > 0 ? FPrintHeight : Height(); }
  /// Plot area size in pixels (may be ≤ 0).
  int PlotWidth() const { return ChartWidth() - FMarginLeft - FMarginRight - FShadowWidth; }
  int PlotHeight() const { return ChartHeight() - FMarginTop - FMarginBottom - FShadowWidth; }
  bool AutoRedraw() const { return FAutoRedraw; }
  void SetAutoRedraw(bool Value) { FAutoRedraw = Value; }
  TrcLayout StandardLayout() const { return FStandardLayout; }
  void SetStandardLayout(TrcLayout Value);
  /// Raises the size to the minimum the margins need.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // ---- Appearance ----
  TColor WindColor() const { return FWindColor; }
  void SetWindColor(TColor Value);
  TColor ChartColor() const { return FChartColor; }
  void SetChartColor(TColor Value);
  TColor ChartFrameColor() const { return FChartFrameColor; }
  void SetChartFrameColor(TColor Value);
  GridStyleType GridStyle() const { return FGridStyle; }
  void SetGridStyle(GridStyleType Value);
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor Value);
  /// Grid step: 0 the scale's ticks, > 0 a world step, −1/−2/−3 decades / 1-2-5 / 1..9 on
  /// logarithmic axes. Values below −3 are ignored.
  double GridDx() const { return FGridDx; }
  void SetGridDx(double Value);
  double GridDy() const { return FGridDy; }
  void SetGridDy(double Value);
  TShadowStyle ShadowStyle() const { return FShadowStyle; }
  void SetShadowStyle(TShadowStyle Value);
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor Value);
  TColor ShadowBakColor() const { return FShadowBakColor; }
  void SetShadowBakColor(TColor Value);
  /// The chart caption (the control's Caption).
  void SetChartCaption(const std::string& Value) { SetCaption(Value); }
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TCaptionAnchorHoriz CaptionAnchorHoriz() const { return FCaptionAnchorHoriz; }
  void SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value);
  TCaptionAnchorVert CaptionAnchorVert() const { return FCaptionAnchorVert; }
  void SetCaptionAnchorVert(TCaptionAnchorVert Value);
  TFontStyles TextFontStyle() const { return FTextFontStyle; }
  void SetTextFontStyle(TFontStyles Value);
  TTextBkg TextBkStyle() const { return FTextBkStyle; }
  void SetTextBkStyle(TTextBkg Value);
  TColor TextBkColor() const { return FTextBkColor; }
  void SetTextBkColor(TColor Value);
  TBakGndImg& BackGroundImg() { return *FBackGroundImg; }

  // ---- Annotations ----
  /// Cross-hair 1..4 (others give cross-hair 1).
  TCrossHair& CrossHair(int Index);
  /// Copies Value into cross-hair Index and repaints.
  void SetCrossHair(int Index, const TCrossHair& Value);
  /// Text label 1..30, or nullptr for another number.
  TTextLabel* TextLabel(int Index);
  /// Internal scales of a layer (for tick lists and tests).
  TScale& InternalScaleX(int Layer) { return *FScalesX[ClampLayer(Layer) - 1]; }
  TScale& InternalScaleY(int Layer) { return *FScalesY[ClampLayer(Layer) - 1]; }

  // ---- Mouse ----
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  bool MouseCursorFixed() const { return FMouseCursorFixed; }
  void SetMouseCursorFixed(bool Value) { FMouseCursorFixed = Value; }
  /// Opt-in: the wheel zooms the mouse-enabled layers around the mouse position.
  bool WheelZoom() const { return FWheelZoom; }
  void SetWheelZoom(bool Value) { FWheelZoom = Value; }
  double MousePosX() const { return FMousePosX; }
  double MousePosY() const { return FMousePosY; }
  TZoomState ZoomState() const { return FZoomState; }
  /// Arms the rectangle query: the next drag with the mouse draws the rectangle.
  void StartMouseBox();
  TMouseBoxState MouseBoxState() const { return FMouseBoxState; }
  /// The two corners (control pixels) of a finished rectangle query; the state returns to
  /// msNormal. False when no query has finished.
  bool MouseBoxResult(TPoint& Corner1, TPoint& Corner2);

  // ---- Rendering ----
  /// Full repaint of the control (nothing while suppressed, loading or invisible).
  void Paint() override;
  void DrawSurroundings(TCanvas& C);
  virtual void DrawBackground(TCanvas& C, int Left, int Top);
  virtual void DrawData(TCanvas& C, int Left, int Top, bool Monochrome, bool NoGrid);
  void DrawCrossHairs(int Left, int Top, TBitmap& B);
  /// The whole chart as it is on screen.
  void CopyToBitmap(TBitmap& Target);
  void CopyToClipboard();
  /// Writes the chart as PNG, BMP or JPEG by the file name's extension (.png, .bmp,
  /// .jpg/.jpeg); raises Exception for another extension or a write error.
  void SaveAs(const std::string& FileName);
  /// Draws the chart onto a printer canvas (IsPrinter, with its PixelsPerInch), filling
  /// the rectangle Dest of the page (pixels): the layout on screen is stretched to Dest
  /// (margins, caption and scale offsets, label positions given in pixels, pixel offsets
  /// and sizes of items, arrow heads and 3-D depths), line widths grow by the whole
  /// factor of that stretch, and every text keeps its point size at the printer's
  /// resolution. Nothing is drawn for an empty Dest. The chart on screen is unchanged.
  void PrintOn(TCanvas& Printer, const TRect& Dest, bool Monochrome = false);
  /// The control and plot bitmaps of the last rendering.
  const TBitmap& ControlBitmap() const { return FCtrlBmp; }
  const TBitmap& PlotBitmap() const { return FPlotBmp; }
  /// Polylines the item renderer issued in its last run (for tests of the batching).
  int PolylinesDrawn() const { return FPolylinesDrawn; }
  /// Runs of solid one-pixel line-to items in copy mode are reduced to four points per
  /// pixel column before drawing, with exactly the pixels of drawing every segment. On by
  /// default; off draws every segment (to compare both).
  bool ReducedPolylines() const { return FReducedPolylines; }
  void SetReducedPolylines(bool Value) { FReducedPolylines = Value; }

  // ---- Events ----
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;
  TRenderEvent OnScalesRendered;
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TMouseMoveInChartEvent OnMouseMoveInChart;
  TNotifyEvent OnZoomPan;
  TRubberBandEvent OnRubberBand;
  TCrossHairMoveEvent OnCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;

  static int ClampLayer(int Layer) { return Layer < 1 ? 1 : (Layer > MaxLayers ? MaxLayers : Layer); }

protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateWnd() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void MouseLeave() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void TextChanged() override;
  void FontChanged() override;

private:
  friend class TJointLayers;
  friend class TBakGndImg;
  friend class TChartItemRenderer;

  struct TLayerMap {
    double kx = 0, dx = 0, ky = 0, dy = 0;
  };

  // items
  // Commands build the record of the fields other than X1 and Y1 and append it with them.
  // Key names the state the record was made from (see FDrawState), 0 for none.
  void Append(double X1, double Y1, const TChartItemRest& Rest, std::uint64_t Key = 0);
  /// Readies the store for one more item: own copy, first store, or growth.
  void PrepareAppend();
  TChartItemRest NewItem(std::uint8_t Kind) const;
  /// An item with two points (or a point and two sizes) that fills with FillColor.
  TChartItemRest ShapeItem(std::uint8_t Kind, double X2, double Y2) const;
  // A point command: position in X1/Y1; drawing kinds also take the current fill colour.
  void AppendPoint(std::uint8_t Kind, double X, double Y, bool Draws);
  /// The rest of AppendPoint: builds the record and appends it under the state's key.
  [[gnu::noinline]] void AppendNewPoint(std::uint8_t Kind, double X, double Y, bool Draws);
  /// A key not handed out before (by any chart), its low 8 bits free for an item kind.
  static std::uint64_t NewDrawState();
  /// The state point commands read changed: their next item takes a new record.
  void DrawStateChanged() { FDrawState = NewDrawState(); }
  void Propagate();
  void DetachStore();
  void ReceiveData(const std::shared_ptr<TChartItemStore>& Store, int Count);
  void LeaveOwner();
  void NotifyGroup();

  // mapping
  void RangeStep(int Layer, bool StoreHistory, bool ApplyLimits, double XLow, double YLow, double XHigh,
                 double YHigh);
  void ApplyIsometric();
  void AxisChanged(TObject* Sender);
  void ApplyZoomEntry(int Pos);

  // layout
  void SyncScale(int Layer, bool Horizontal);
  void SyncAllScales();
  void PlaceScales();
  void MarginsChanged();
  void RepaintIfAuto();
  bool Designing() const { return HasState(csDesigning); }

  // rendering
  bool CanPaint() const;
  void RenderPlot(bool ForPrinter);
  void PartialPaint();
  void PresentAt(int Left, int Top, const TBitmap& B);
  void DrawGrid(TCanvas& C, int Left, int Top);
  void DrawCrossHairLines(TCanvas& C, int Left, int Top);
  void RenderTo(TBitmap& Target, bool Monochrome);
  void DrawTextLabels(TCanvas& C, int Left, int Top);
  void SizePlotBitmap(bool ForPrinter);
  friend class TPrintLayout;

  // mouse
  bool InPlot(int X, int Y) const;
  void XorRect(int X0, int Y0, int X1, int Y1);
  void PanStep(int X, int Y);
  void ZoomDragStep(int X, int Y);
  void FinishZoomWindow(TMouseButton Button);
  void SetChartCursor(int X, int Y);

  // items
  std::shared_ptr<TChartItemStore> FStore;
  int FItemCount = 0;
  int FAllocSize = 1000;
  TCustomRChart* FDataOwner = nullptr;
  std::vector<TCustomRChart*> FSharers;
  std::array<bool, 256> FClassVisible{};
  std::array<bool, MaxLayers> FLayerVisible{};
  int FActiveLayer = 1;
  std::uint8_t FClassDefault = 0;
  TColor FDataColor = clBlack;
  TColor FFillColor = clSilver;
  TPenStyle FPenStyle = psSolid;
  std::uint8_t FLineWidth = 1;
  int FItemTag = 0;
  /// Names the values of the drawing state above that point commands copy (every setter
  /// of one takes a new key), so that a point item appended under the same key and kind
  /// as the last one has the same record and the store adds only its coordinates.
  std::uint64_t FDrawState = NewDrawState();
  TAlignment FTextAlignment = taCenter;
  bool FSuppressPaint = true;

  // layers
  std::array<std::unique_ptr<TScalePropsHoriz>, MaxLayers> FScalePropsX;
  std::array<std::unique_ptr<TScalePropsVert>, MaxLayers> FScalePropsY;
  std::array<std::unique_ptr<TScale>, MaxLayers> FScalesX;
  std::array<std::unique_ptr<TScale>, MaxLayers> FScalesY;
  std::array<TLayerMap, MaxLayers> FMap{};
  std::array<bool, MaxLayers> FMouseEnabled{};
  std::unique_ptr<TJointLayers> FJointLayers;
  TRangeLimits FRangeLimits;
  std::array<std::array<TZoomHistoryEntry, 16>, MaxLayers> FZoomHistory{};
  int FZoomPos = 1;
  /// Stored entries reachable by ZoomBack (older than the newest) and by ZoomForward.
  int FZoomBackSteps = 0;
  int FZoomForwardSteps = 0;
  bool FIsometric = false;
  double FAspectX = 1, FAspectY = 1;

  // geometry
  int FMarginLeft = 50, FMarginRight = 10, FMarginTop = 16, FMarginBottom = 32;
  int FPrintWidth = 0, FPrintHeight = 0;  ///< while printing: the size drawn at
  int FLineScale = 1;                     ///< while printing: factor of pen widths
  double FPrintFX = 1, FPrintFY = 1;      ///< while printing: stretch of pixel offsets
  int FShadowWidth = 0;
  bool FAutoRedraw = false;
  TrcLayout FStandardLayout = rcl_X1Bottom_Y1Left;
  bool FCreating = true;

  // appearance
  TColor FWindColor = clBtnFace;
  TColor FChartColor = clWhite;
  TColor FChartFrameColor = clBlack;
  GridStyleType FGridStyle = gsNone;
  TColor FGridColor = clBlack;
  double FGridDx = 0, FGridDy = 0;
  TShadowStyle FShadowStyle = ssFlying;
  TColor FShadowColor = clGrayText;
  TColor FShadowBakColor = clBtnFace;
  int FCaptionPosX = 0, FCaptionPosY = -15;
  TAlignment FCaptionAlignment = taRightJustify;
  TCaptionAnchorHoriz FCaptionAnchorHoriz = cahChartRight;
  TCaptionAnchorVert FCaptionAnchorVert = cavChartTop;
  TFontStyles FTextFontStyle;
  TTextBkg FTextBkStyle = tbClear;
  TColor FTextBkColor = clWhite;
  std::unique_ptr<TBakGndImg> FBackGroundImg;

  // annotations
  std::array<std::unique_ptr<TCrossHair>, MaxCrossHairs> FCrossHairs;
  std::array<std::unique_ptr<TTextLabel>, MaxTextLabels> FTextLabels;

  // bitmaps
  TBitmap FCtrlBmp;
  TBitmap FPlotBmp;
  TBitmap FWorkBmp;
  int FPolylinesDrawn = 0;
  bool FReducedPolylines = true;

  // mouse
  TMouseActMode FMouseAction = maNone;
  bool FMouseCursorFixed = true;
  bool FWheelZoom = false;
  bool FDragStarted = false;
  int FDragX0 = 0, FDragY0 = 0;
  std::array<std::array<double, 4>, MaxLayers> FDragRanges{};
  TZoomState FZoomState = zsNormal;
  int FWinX0 = 0, FWinY0 = 0, FWinX1 = 0, FWinY1 = 0;
  int FDragCrossHair = 1;
  int FDragLabel = 1;
  TMouseBoxState FMouseBoxState = msNormal;
  TPoint FBoxStart, FBoxEnd;
  bool FDoubleClicked = false;
  double FMousePosX = 0, FMousePosY = 0;
};

/// The chart with its properties published for form descriptions.
class TRChart : public TCustomRChart {
public:
  explicit TRChart(TComponent* AOwner) : TCustomRChart(AOwner) {}
};

/// Registers TRChart, its axis property objects, TJointLayers, TBakGndImg and the
/// cross-hair with their published properties (once; later calls do nothing).
void RegisterRChartClasses();

}  // namespace zyl
