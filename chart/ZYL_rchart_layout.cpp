// The chart as a component: creation, destruction, margins, standard layouts, bounds,
// loading, appearance setters and how the internal scales follow the axis objects.

#include "chart/ZYL_rchart.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_cursors.h"

#include <algorithm>

namespace zyl {

namespace {
// Default scale colour per layer, indexed by layer number minus one in the constructor.
constexpr TColor LayerColors[16] = {clBlack, clMaroon, clGreen,  clOlive, clNavy, clPurple, clTeal,    clGray,
                                    clSilver, clRed,   clLime,   clYellow, clBlue, clFuchsia, clAqua, clWhite};
// A size that leaves the plot area at least MinPlot pixels.
int AtLeast(int Size, int Margin1, int Margin2, int Shadow, int MinPlot) {
  // Example: Size 100, margins 50 and 20, shadow 3 and MinPlot 80 give 153, so the plot keeps 80
  // pixels.
  return std::max(Size, Margin1 + Margin2 + Shadow + MinPlot);
}
}  // namespace

TCustomRChart::TCustomRChart(TComponent* AOwner) : TCustomControl(AOwner) {
  // Painting stays off until CreateWnd, so none of the setup below draws.
  FSuppressPaint = true;
  FClassVisible.fill(true);
  FLayerVisible.fill(true);
  FMouseEnabled.fill(false);
  // Only layer 1 reacts to the mouse by default.
  FMouseEnabled[0] = true;
  for (int K = 0; K < MaxCrossHairs; ++K) {
    auto& CH = FCrossHairs[static_cast<std::size_t>(K)];
    CH = std::make_unique<TCrossHair>();
    // Crosshair K+1 sits on layer K+1, so crosshair 1 uses layer 1.
    CH->SetLayer(K + 1);
    CH->SetLineWid(1);
    CH->OnChange = [this](TObject*) { RepaintIfAuto(); };
  }
  for (auto& TL : FTextLabels) {
    TL = std::make_unique<TTextLabel>();
    TL->SetPosX(0);
    TL->SetPosY(0);
    TL->SetAttachToData(tlamBoth);
    TL->SetColorBkg(clWhite);
    TL->SetShadowDx(3);
    TL->SetShadowDy(3);
    TL->SetFont(Font());
    // Labels start hidden and in mode tlOff until a caller configures them.
    TL->SetVisible(false);
    TL->SetMode(tlOff);
    TL->OnChange = [this](TObject*) { RepaintIfAuto(); };
  }
  FBackGroundImg = std::make_unique<TBakGndImg>(this);
  FJointLayers = std::make_unique<TJointLayers>(this);
  RegisterChartCursors();
  FWorkBmp.SetSize(10, 10);
  FAspectX = FAspectY = 1;  // the display's pixels are square on every supported backend
  for (int N = 1; N <= MaxLayers; ++N) {
    const std::size_t I = static_cast<std::size_t>(N - 1);
    // Builds an unowned scale named after its axis and layer, such as "RC_FScale_Y_3", that draws
    // onto FCtrlBmp's canvas. It forwards tick-drawn events with the chart as sender.
    auto MakeScale = [this, N](bool Horizontal) {
      auto S = std::make_unique<TScale>(nullptr);
      S->SetName(std::string(Horizontal ? "RC_FScale_X_" : "RC_FScale_Y_") + std::to_string(N));
      S->SetEmbeddedMode(true);
      S->SetSuppressPaint(true);
      S->SetExternalCanvas(&FCtrlBmp.Canvas(), 0, 0);
      S->OnScaleTickDrawn = [this](TObject*, TCanvas*& C, TScaleType T, double Pos, int X, int Y) {
        if (OnScaleTickDrawn) OnScaleTickDrawn(this, C, T, Pos, X, Y);
      };
      return S;
    };
    FScalesX[I] = MakeScale(true);
    FScalePropsX[I] = std::make_unique<TScalePropsHoriz>();
    FScalePropsX[I]->FColorScale = LayerColors[I];
    // Odd layers put their scales at the bottom and left, even ones at the top and right,
    // each pair further out than the one before.
    FScalePropsX[I]->FScaleLocation = N % 2 == 1 ? slBottom : slTop;
    // Layers 1 and 2 get position 0, layers 3 and 4 get 30, layers 5 and 6 get 60, and so on;
    // vertical axes step by 50 instead.
    FScalePropsX[I]->FScalePos = (N - 1) / 2 * 30;
    FScalesY[I] = MakeScale(false);
    FScalePropsY[I] = std::make_unique<TScalePropsVert>();
    FScalePropsY[I]->FColorScale = LayerColors[I];
    FScalePropsY[I]->FScaleLocation = N % 2 == 1 ? slLeft : slRight;
    FScalePropsY[I]->FScalePos = (N - 1) / 2 * 50;
    // Any change to an axis object or its date format goes through AxisChanged, which resyncs
    // every scale and repaints.
    for (TScaleProps* P : {static_cast<TScaleProps*>(FScalePropsX[I].get()), static_cast<TScaleProps*>(FScalePropsY[I].get())}) {
      P->FOwnerChart = this;
      P->OnChange = [this](TObject* S) { AxisChanged(S); };
      P->DateFormat().OnChange = [this](TObject* S) { AxisChanged(S); };
    }
  }
  // Calls the base SetBounds directly, which skips this class's minimum-size check and geometry
  // work while the scales are still unplaced.
  TCustomControl::SetBounds(Left(), Top(), 280, 200);
  // FCreating is still set at this point, so the layout stores margins and axis settings but
  // leaves the geometry update to the steps below.
  SetStandardLayout(rcl_X1Bottom_Y1Left);
  for (int N = 1; N <= MaxLayers; ++N) {
    for (TScale* S : {FScalesX[static_cast<std::size_t>(N - 1)].get(), FScalesY[static_cast<std::size_t>(N - 1)].get()}) {
      S->SetTransparent(true);
      S->SetColorBackGnd(FWindColor);
      S->SetFrameStyle(fsNone);
      // Each scale covers the whole chart without frame or background; its margins alone decide
      // where it draws.
      S->SetBounds(0, 0, ChartWidth(), ChartHeight());
    }
  }
  PlaceScales();
  FCreating = false;
  UpdateScaling();
  // Stores the initial ranges as the first zoom view, so zooming back always has a starting point.
  ResetZoomHistory();
  // Auto-redraw is enabled last so that no earlier step triggers a repaint.
  FAutoRedraw = true;
}

TCustomRChart::~TCustomRChart() {
  // Each sharing chart has its FDataOwner cleared and its free notification removed, so it no
  // longer points at this chart once it is destroyed.
  LeaveOwner();
  for (TCustomRChart* S : FSharers) {
    S->FDataOwner = nullptr;
    S->RemoveFreeNotification(this);
  }
  FSharers.clear();
}

void TCustomRChart::CreateWnd() {
  TCustomControl::CreateWnd();
  // Painting is enabled only once the window exists.
  FSuppressPaint = false;
}

void TCustomRChart::RepaintIfAuto() {
  // In design mode the chart repaints even when FAutoRedraw is off.
  if (FAutoRedraw || Designing()) Paint();
}

// ---- Internal scales ----

void TCustomRChart::SyncScale(int Layer, bool Horizontal) {
  // Out-of-range layers are clamped, so a bad index syncs an existing scale.
  const std::size_t I = static_cast<std::size_t>(ClampLayer(Layer) - 1);
  TScale& S = Horizontal ? *FScalesX[I] : *FScalesY[I];
  const TScaleProps& P = Horizontal ? static_cast<const TScaleProps&>(*FScalePropsX[I])
                                    : static_cast<const TScaleProps&>(*FScalePropsY[I]);
  const int Pos = P.FScalePos;
  if (Horizontal) {
    // A top axis gets scale type sctXB and a bottom margin measured from the chart's full height.
    // Pos pushes it further out: ChartHeight 200 and FMarginTop 20 give 179 at Pos 0 and 209 at
    // Pos 30.
    if (FScalePropsX[I]->ScaleLocation() == slTop) {
      S.SetScaleType(sctXB);
      S.SetMarginBottom(ChartHeight() - FMarginTop - 1 + Pos);
    } else {
      S.SetScaleType(sctXT);
      S.SetMarginTop(ChartHeight() - FMarginBottom - FShadowWidth + Pos);
    }
  } else {
    // A right axis gets sctYL and a left margin; a left axis gets sctYR and a right margin. Pos
    // moves either one outward.
    if (FScalePropsY[I]->ScaleLocation() == slRight) {
      S.SetScaleType(sctYL);
      S.SetMarginLeft(ChartWidth() - FMarginRight - FShadowWidth + Pos);
    } else {
      S.SetScaleType(sctYR);
      S.SetMarginRight(ChartWidth() - FMarginLeft - 1 + Pos);
    }
  }
  // Setting the logarithmic flag last keeps the scale from refusing it against the old
  // range; an embedded scale draws only when asked to.
  S.SetLogarithmic(false);
  S.SetRangeLow(P.FRangeLow);
  S.SetRangeHigh(P.FRangeHigh);
  S.SetLogarithmic(P.FLogarithmic);
  S.SetVisible(P.FVisible);
  S.SetCaption(P.FCaption);
  S.SetCaptionPosX(P.FCaptionPosX);
  S.SetCaptionPosY(P.FCaptionPosY);
  S.SetCaptionAlignment(P.FCaptionAlignment);
  S.SetCaptionAnchor(P.FCaptionAnchor);
  S.SetColorScale(P.FColorScale);
  // The label type before the decimals: a time type sets the scale's decimals to 4, which
  // would override the host's own choice.
  S.SetLabelType(P.FLabelType);
  S.SetDecPlaces(P.FDecPlaces);
  S.SetShortTicks(P.FShortTicks);
  S.SetMinTicks(P.FMinTicks);
  S.SetScaleInscript(P.FScaleInscript);
  S.SetUserTickText(P.FUserTickText);
  // The font is copied into the scale with Assign, so later changes to the axis font reach the
  // scale only through the next sync.
  S.Font().Assign(P.FFont.get());
  S.SetDateFormat(*P.FDateFormat);
  // The mapping is rebuilt once, after every property is in place.
  S.UpdateMapping();
}

void TCustomRChart::SyncAllScales() {
  for (int L = 1; L <= MaxLayers; ++L) {
    SyncScale(L, true);
    SyncScale(L, false);
  }
}

// Margins and size of the 32 scales follow the chart's geometry.
void TCustomRChart::PlaceScales() {
  // X scales take their left and right margins from the plot, and Y scales their top and bottom
  // ones. The margin on the other side depends on the axis location and is set by SyncScale.
  for (std::size_t I = 0; I < MaxLayers; ++I) {
    FScalesX[I]->SetBounds(0, 0, ChartWidth(), ChartHeight());
    FScalesY[I]->SetBounds(0, 0, ChartWidth(), ChartHeight());
    FScalesX[I]->SetMarginLeft(FMarginLeft);
    FScalesX[I]->SetMarginRight(FMarginRight + FShadowWidth - 1);
    FScalesY[I]->SetMarginTop(FMarginTop);
    FScalesY[I]->SetMarginBottom(FMarginBottom + FShadowWidth - 1);
  }
  SyncAllScales();
}

void TCustomRChart::AxisChanged(TObject*) {
  // Paint is held off while all layers are resynced. It ends with one unconditional Paint, not
  // RepaintIfAuto.
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  SyncAllScales();
  for (int L = 1; L <= MaxLayers; ++L) {
    const TScaleProps& X = ScalePropsX(L);
    const TScaleProps& Y = ScalePropsY(L);
    // Stored ranges are pushed back without history or limits, so layers joined to a changed axis
    // follow it.
    SetLayerRanges(L, false, false, X.FRangeLow, Y.FRangeLow, X.FRangeHigh, Y.FRangeHigh);
  }
  FSuppressPaint = Saved;
  Paint();
}

// ---- Geometry ----

void TCustomRChart::MarginsChanged() {
  // Skipped while SetStandardLayout batches its changes, or during construction.
  if (FCreating) return;
  // Isometric Y ranges depend on plot size, so they are recomputed before the scales and mapping
  // are rebuilt.
  if (FIsometric) ApplyIsometric();
  PlaceScales();
  UpdateScaling();
  RepaintIfAuto();
}

void TCustomRChart::SetMarginLeft(int Value) { FMarginLeft = Value; MarginsChanged(); }
void TCustomRChart::SetMarginRight(int Value) { FMarginRight = Value; MarginsChanged(); }
void TCustomRChart::SetMarginTop(int Value) { FMarginTop = Value; MarginsChanged(); }
void TCustomRChart::SetMarginBottom(int Value) { FMarginBottom = Value; MarginsChanged(); }

void TCustomRChart::SetShadowWidth(int Value) {
  // Example: 40 becomes 32, and -5 becomes 0.
  FShadowWidth = std::clamp(Value, 0, 32);
  MarginsChanged();
}

void TCustomRChart::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  // A form description gives the size before the margins; Loaded applies the minimum
  // once the stored margins are known.
  if (!HasState(csLoading)) {
    // Keeps a plot of at least 80 by 20 pixels. With margins 50 and 20 and no shadow, a requested
    // width of 100 becomes 150.
    AHeight = AtLeast(AHeight, FMarginTop, FMarginBottom, FShadowWidth, 20);
    AWidth = AtLeast(AWidth, FMarginLeft, FMarginRight, FShadowWidth, 80);
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Geometry work waits until construction has finished and the first scale exists.
  if (!FCreating && FScalesX[0]) {
    if (FIsometric) ApplyIsometric();
    PlaceScales();
    UpdateScaling();
  }
  // Restoring through SetSuppressPaint paints once if painting was enabled before.
  SetSuppressPaint(Saved);
}

void TCustomRChart::SetSuppressPaint(bool Value) {
  // Only a change matters; switching painting back on repaints at once.
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) Paint();
}

namespace {
struct TAxisSetup {
  // Loc 0 becomes slTop or slLeft and 1 becomes slBottom or slRight; Pos is the axis's scale
  // position.
  int Loc;  // 0 top/left, 1 bottom/right
  int CapX, CapY;
  TAlignment Align;
  TScaleUnitAnchor Anchor;
  int Pos;
  bool Visible;
};
struct TLayoutSetup {
  // Chart margins and caption settings, then axis setups for layers 1 to 4.
  int ML, MR, MT, MB;
  int CapX, CapY;
  TAlignment Align;
  TCaptionAnchorHoriz AH;
  TAxisSetup X[4];
  TAxisSetup Y[4];
};
// Hidden axes for layers a layout does not use.
constexpr TAxisSetup XOff{1, 10, 100, taCenter, uaSclCenter, 0, false};
constexpr TAxisSetup YOff{0, 10, 100, taRightJustify, uaSclTopLft, 0, false};
constexpr TAxisSetup X1Std{1, 0, 22, taCenter, uaSclCenter, 0, true};
// Visible left axis; the layouts pass 0, 50, 100 and 150 to stack up to four left axes outward,
// with the left margin growing by 50 per axis.
constexpr TAxisSetup YLeft(int Pos) { return {0, 0, -23, taRightJustify, uaSclTopLft, Pos, true}; }
constexpr TAxisSetup XPair(int Loc, int CapY, int Pos) { return {Loc, -20, CapY, taRightJustify, uaSclTopLft, Pos, true}; }

// Indexed directly by the TrcLayout value, so the rows must stay in the order of the enum range
// that SetStandardLayout checks.
constexpr TLayoutSetup Layouts[7] = {
    {50, 20, 20, 40, 0, -16, taRightJustify, cahChartRight,
     {X1Std, XOff, XOff, XOff}, {{0, 0, -16, taLeftJustify, uaSclTopLft, 0, true}, YOff, YOff, YOff}},
    {100, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, {X1Std, XOff, XOff, XOff}, {YLeft(0), YLeft(50), YOff, YOff}},
    {150, 20, 24, 40, 0, -16, taRightJustify, cahChartRight,
     {X1Std, XOff, XOff, XOff}, {YLeft(0), YLeft(50), YLeft(100), YOff}},
    {200, 20, 24, 40, 0, -16, taRightJustify, cahChartRight,
     {X1Std, XOff, XOff, XOff}, {YLeft(0), YLeft(50), YLeft(100), YLeft(150)}},
    {50, 50, 24, 40, 0, -20, taCenter, cahChartCenter,
     {X1Std, XOff, XOff, XOff}, {YLeft(0), {1, 0, -23, taLeftJustify, uaSclTopLft, 0, true}, YOff, YOff}},
    {100, 20, 24, 70, 0, -16, taRightJustify, cahChartRight,
     {XPair(1, 7, 0), XPair(1, 7, 30), XOff, XOff}, {YLeft(0), YLeft(50), YOff, YOff}},
    {50, 50, 48, 40, 0, -46, taCenter, cahChartCenter,
     {XPair(1, 7, 0), XPair(0, -24, 0), XOff, XOff},
     {{0, 0, -40, taRightJustify, uaSclTopLft, 0, true}, {1, 0, -40, taLeftJustify, uaSclTopLft, 0, true},
      {0, 0, -23, taRightJustify, uaSclTopLft, 0, false}, {0, 0, -23, taRightJustify, uaSclTopLft, 0, false}}},
};

void ApplyAxis(TScaleProps& P, const TAxisSetup& A) {
  P.SetCaptionPosX(A.CapX);
  P.SetCaptionPosY(A.CapY);
  P.SetCaptionAlignment(A.Align);
  P.SetCaptionAnchor(A.Anchor);
  P.SetScalePos(A.Pos);
  P.SetVisible(A.Visible);
}
}  // namespace

void TCustomRChart::SetStandardLayout(TrcLayout Value) {
  // Values outside the known layouts are ignored and leave everything unchanged.
  if (Value < rcl_X1Bottom_Y1Left || Value > rcl_X2Both_Y2Both) return;
  FStandardLayout = Value;
  const TLayoutSetup& S = Layouts[Value];
  const bool Saved = FSuppressPaint;
  FSuppressPaint = true;
  const bool Creating = FCreating;
  // Margins are written to fields directly and FCreating is raised, so neither path applies the
  // geometry piece by piece.
  FCreating = true;  // one geometry update at the end
  FMarginLeft = S.ML;
  FMarginRight = S.MR;
  FMarginTop = S.MT;
  FMarginBottom = S.MB;
  FCaptionPosX = S.CapX;
  FCaptionPosY = S.CapY;
  FCaptionAlignment = S.Align;
  FCaptionAnchorHoriz = S.AH;
  FCaptionAnchorVert = cavChartTop;
  for (int L = 1; L <= 4; ++L) {
    TScalePropsHoriz& X = ScalePropsX(L);
    X.SetScaleLocation(S.X[L - 1].Loc == 0 ? slTop : slBottom);
    ApplyAxis(X, S.X[L - 1]);
    TScalePropsVert& Y = ScalePropsY(L);
    Y.SetScaleLocation(S.Y[L - 1].Loc == 0 ? slLeft : slRight);
    ApplyAxis(Y, S.Y[L - 1]);
  }
  // Layers above 4 always end with hidden axes, whatever they showed before.
  for (int L = 5; L <= MaxLayers; ++L) {
    ScalePropsX(L).SetVisible(false);
    ScalePropsY(L).SetVisible(false);
  }
  FCreating = Creating;
  if (!FCreating) {
    if (FIsometric) ApplyIsometric();
    PlaceScales();
    UpdateScaling();
  }
  // The axis objects have changed, and their changes always paint.
  SetSuppressPaint(Saved);
}

void TCustomRChart::Loaded() {
  TCustomControl::Loaded();
  // SetBounds skipped the minimum during loading. If the loaded size is smaller than the stored
  // margins need, calling it again with the same size lets it grow the chart.
  if (AtLeast(Height(), FMarginTop, FMarginBottom, FShadowWidth, 20) != Height() ||
      AtLeast(Width(), FMarginLeft, FMarginRight, FShadowWidth, 80) != Width()) {
    const bool Saved = FSuppressPaint;
    FSuppressPaint = true;
    SetBounds(Left(), Top(), Width(), Height());
    FSuppressPaint = Saved;
  }
  // UpdateScaling returns early while loading, so the mapping is built here.
  PlaceScales();
  UpdateScaling();
  Paint();
}

// ---- Appearance setters (store and repaint) ----

#define ZYL_CHART_SETTER(Name, Type, Field) \
  void TCustomRChart::Set##Name(Type Value) { Field = Value; RepaintIfAuto(); }
// Each setter stores the value without checking it and repaints if auto-redraw is on.
ZYL_CHART_SETTER(WindColor, TColor, FWindColor)
ZYL_CHART_SETTER(ChartColor, TColor, FChartColor)
ZYL_CHART_SETTER(ChartFrameColor, TColor, FChartFrameColor)
ZYL_CHART_SETTER(GridStyle, GridStyleType, FGridStyle)
ZYL_CHART_SETTER(GridColor, TColor, FGridColor)
ZYL_CHART_SETTER(ShadowStyle, TShadowStyle, FShadowStyle)
ZYL_CHART_SETTER(ShadowColor, TColor, FShadowColor)
ZYL_CHART_SETTER(ShadowBakColor, TColor, FShadowBakColor)
ZYL_CHART_SETTER(CaptionPosX, int, FCaptionPosX)
ZYL_CHART_SETTER(CaptionPosY, int, FCaptionPosY)
ZYL_CHART_SETTER(CaptionAlignment, TAlignment, FCaptionAlignment)
ZYL_CHART_SETTER(CaptionAnchorHoriz, TCaptionAnchorHoriz, FCaptionAnchorHoriz)
ZYL_CHART_SETTER(CaptionAnchorVert, TCaptionAnchorVert, FCaptionAnchorVert)
ZYL_CHART_SETTER(TextFontStyle, TFontStyles, FTextFontStyle)
ZYL_CHART_SETTER(TextBkStyle, TTextBkg, FTextBkStyle)
ZYL_CHART_SETTER(TextBkColor, TColor, FTextBkColor)
ZYL_CHART_SETTER(TextAlignment, TAlignment, FTextAlignment)
#undef ZYL_CHART_SETTER

void TCustomRChart::SetGridDx(double Value) {
  // Values below -3 are ignored and the old spacing is kept; -3 itself is accepted.
  if (Value < -3) return;
  FGridDx = Value;
  RepaintIfAuto();
}

void TCustomRChart::SetGridDy(double Value) {
  if (Value < -3) return;
  FGridDy = Value;
  RepaintIfAuto();
}

void TCustomRChart::TextChanged() { RepaintIfAuto(); }
void TCustomRChart::FontChanged() { RepaintIfAuto(); }

TCrossHair& TCustomRChart::CrossHair(int Index) {
  // An index outside 1 to MaxCrossHairs falls back to crosshair 1.
  return *FCrossHairs[static_cast<std::size_t>(Index >= 1 && Index <= MaxCrossHairs ? Index - 1 : 0)];
}

void TCustomRChart::SetCrossHair(int Index, const TCrossHair& Value) {
  TCrossHair& CH = CrossHair(Index);
  const TNotifyEvent Hook = CH.OnChange;
  // The repaint hook is detached so the copy cannot fire it, then restored so this chart keeps
  // repainting. A single repaint follows.
  CH.OnChange = nullptr;
  CH.Assign(&Value);
  CH.OnChange = Hook;
  RepaintIfAuto();
}

TTextLabel* TCustomRChart::TextLabel(int Index) {
  // Unlike CrossHair, an index out of range gives nullptr.
  return Index >= 1 && Index <= MaxTextLabels ? FTextLabels[static_cast<std::size_t>(Index - 1)].get() : nullptr;
}

}  // namespace zyl
