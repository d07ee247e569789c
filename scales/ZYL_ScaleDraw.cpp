// Drawing one scale: tick lines, label placement, date lines, messages, the tick list and
// the caption.

#include "scales/ZYL_Scale.h"

#include <algorithm>
#include <span>

namespace zyl {

// Draws the ticks a walk reports. Horizontal scales put labels beyond the tick ends and
// keep them inside the control; vertical scales centre labels on their ticks.
class TScaleDrawer final : public TTickVisitor {
public:
  // Base is the y of the scale line on horizontal scales and its x on vertical ones; ticks,
  // labels, messages and the caption are all placed relative to it.
  TScaleDrawer(TScale& Scale, TCanvas& Canvas, int Base, bool Vertical)
      : S(Scale), C(&Canvas), Base(Base), Vertical(Vertical) {}

  // WalkTicks calls this once before any tick, so LabelHalfHeight knows whether the labels are
  // date/time texts.
  void Walk(TTickWalkKind K) override { Kind = K; }
  void Tick(const TTickMark& M) override;
  void Message(TScaleMessage M) override;
  void Caption();

private:
  void HorizontalText(int X, int Row, std::string_view Text);
  int LabelHalfHeight(std::string_view Label);

  TScale& S;
  TCanvas* C;  // the handler of OnScaleTickDrawn may replace it
  const int Base;
  const bool Vertical;
  TTickWalkKind Kind = twLinear;
  // Half height of "0", measured on the first numeric label that needs it; −1 until then.
  int ZeroHalfHeight = -1;
};

void TScaleDrawer::Tick(const TTickMark& M) {
  const int P = S.ValueToPixel(M.Value);
  // Horizontal scales store a long position of the linear walk only once; vertical scales
  // store whatever they draw.
  if ((Vertical || !M.Repeated) && static_cast<int>(S.FTicks.size()) < TScale::MaxRecordedTicks)
    S.FTicks.push_back(M.Value);

  const int Len = M.Long ? (Vertical ? 6 : 7) : 4;
  int X = P, Y = Base;
  // Ticks grow from the line into the scale: upward on sctXB, downward on sctXT, rightward on
  // sctYL, leftward on sctYR; X and Y become the tick's foot on the line, which the handler
  // receives.
  switch (S.FScaleType) {
    case sctXB: C->MoveTo(P, Base); C->LineTo(P, Base - Len); break;
    case sctXT: C->MoveTo(P, Base); C->LineTo(P, Base + Len); break;
    case sctYL: X = Base; Y = P; C->MoveTo(Base, P); C->LineTo(Base + Len, P); break;
    case sctYR: X = Base; Y = P; C->MoveTo(Base, P); C->LineTo(Base - Len, P); break;
  }
  if (S.OnScaleTickDrawn) S.OnScaleTickDrawn(&S, C, S.FScaleType, M.Value, X, Y);

  if (!M.Long) return;
  if (!Vertical) {
    if (!M.Label.empty()) HorizontalText(P, Base, M.Label);
    if (M.HasDateLine) {
      const int H = C->TextHeight(M.DateLine);
      // The date line sits one text height farther from the line than the label: below it on
      // sctXT, above it otherwise.
      HorizontalText(P, S.FScaleType == sctXT ? Base + H : Base - H, M.DateLine);
    }
    return;
  }
  const auto Left = [&](std::string_view Text) {
    // sctYL text starts 8 px right of the line; sctYR text ends 8 px left of it.
    return S.FScaleType == sctYL ? Base + 8 : Base - C->TextWidth(Text) - 8;
  };
  if (!M.Label.empty()) C->TextOut(Left(M.Label), P - LabelHalfHeight(M.Label), M.Label);
  // With text height 14 the label spans P−7..P+7 and the date line P−21..P−7, directly above it.
  if (M.HasDateLine) C->TextOut(Left(M.DateLine), P - 3 * (C->TextHeight(M.DateLine) / 2), M.DateLine);
}

// Numeric and duration labels share the height of "0", so that all labels of a scale sit
// alike; date/time labels use their own.
int TScaleDrawer::LabelHalfHeight(std::string_view Label) {
  if (Kind == twDateTime) return C->TextHeight(Label) / 2;
  if (ZeroHalfHeight < 0) ZeroHalfHeight = C->TextHeight("0") / 2;
  return ZeroHalfHeight;
}

void TScaleDrawer::HorizontalText(int X, int Row, std::string_view Text) {
  const int HW = C->TextWidth(Text) / 2;
  const int W = S.Width();
  // Centred on X, shifted right so the left edge stays at x ≥ 2, or right-aligned to W−2 when the
  // right half would reach it; with W=1000 and HW=10, X=5 gives 2, X=100 gives 90 and X=995 gives
  // 978.
  const int Left = X + HW >= W - 2 ? W - 2 * HW - 2 : X - std::min(HW, X - 2);
  // Text keeps 7 px from Row: below it on sctXT, above it otherwise.
  const int Top = S.FScaleType == sctXT ? Row + 7 : Row - 7 - C->TextHeight(Text);
  C->TextOut(Left, Top, Text);
}

void TScaleDrawer::Message(TScaleMessage M) {
  const int Mid = S.ValueToPixel((S.FRangeLow + S.FRangeHigh) / 2);
  if (!Vertical) {
    const std::string_view Text = ScaleMessageText(M);
    C->TextOut(Mid - C->TextWidth(Text) / 2, Base + 7, Text);
    return;
  }
  static constexpr std::string_view Invalid[] = {"invalid", "DateTime", "scale"};
  static constexpr std::string_view Below[] = {"DateTime", "range is", "below 1", "second"};
  // Vertical scales stack the message one word per row, starting one text height above Mid: with
  // TH=12 and Mid=200 the rows start at 188, 200, 212 (and 224).
  const std::span<const std::string_view> Words =
      M == smInvalidDateTime ? std::span<const std::string_view>(Invalid) : std::span<const std::string_view>(Below);
  const int TH = C->TextHeight("T");
  int Top = Mid - TH;
  for (std::string_view Word : Words) {
    const int Left = S.FScaleType == sctYL ? Base + 2 : Base - 2 - C->TextWidth(Word);
    C->TextOut(Left, Top, Word);
    Top += TH;
  }
}

void TScaleDrawer::Caption() {
  if (S.Caption().empty()) return;
  const int W = C->TextWidth(S.Caption());
  // The caption offsets count from an anchor: the line itself across it, and along it the start,
  // middle or end of the span between the margins; width 400 with margins 30 and 10, centred, adds
  // 210 to X.
  int X = S.FCaptionPosX, Y = S.FCaptionPosY;
  if (!Vertical) {
    Y += Base;
    switch (S.FCaptionAnchor) {
      case uaSclTopLft: X += S.FMarginLeft; break;
      case uaSclCenter: X += S.FMarginLeft + (S.Width() - S.FMarginLeft - S.FMarginRight) / 2; break;
      case uaSclBotRgt: X += S.Width() - S.FMarginRight; break;
    }
  } else {
    X += Base;
    switch (S.FCaptionAnchor) {
      case uaSclTopLft: Y += S.FMarginTop; break;
      case uaSclCenter: Y += S.FMarginTop + (S.Height() - S.FMarginTop - S.FMarginBottom) / 2; break;
      case uaSclBotRgt: Y += S.Height() - S.FMarginBottom; break;
    }
  }
  // Alignment then makes X the right edge or the middle of the text; otherwise X is its left edge.
  if (S.FCaptionAlignment == taRightJustify) X -= W;
  else if (S.FCaptionAlignment == taCenter) X -= W / 2;
  C->TextOut(X, Y, S.Caption());
}

namespace {

void PrepareCanvas(const TScale& Scale, TCanvas& Canvas) {
  if (Canvas.IsPrinter()) {
    // Labels keep their point size on paper.
    Canvas.Font().SetPixelsPerInch(Scale.Font().PixelsPerInch());
    Canvas.Font().SetSize(Scale.Font().Size());
    Canvas.Font().SetPixelsPerInch(Canvas.PixelsPerInch());
  }
  Canvas.Brush().SetStyle(Scale.Transparent() ? bsClear : bsSolid);
}

}  // namespace

void DrawHorizontalScale(TScale& Scale, TCanvas& Canvas, int BaseY) {
  PrepareCanvas(Scale, Canvas);
  // Horizontal scales bring MinTicks into 2..20 and write it back to the scale (1 becomes 2, 50
  // becomes 20); 0 keeps its meaning of one long tick per integer.
  if (Scale.FMinTicks != 0) Scale.FMinTicks = std::clamp(Scale.FMinTicks, 2, 20);
  // Tick appends each recorded position, so the list is emptied first to hold only this drawing's
  // ticks.
  Scale.FTicks.clear();
  TScaleDrawer Drawer(Scale, Canvas, BaseY, false);
  WalkTicks(Scale.TickSettings(), false, Drawer);
  Drawer.Caption();
}

void DrawVerticalScale(TScale& Scale, TCanvas& Canvas, int BaseX) {
  PrepareCanvas(Scale, Canvas);
  Scale.FTicks.clear();
  TScaleDrawer Drawer(Scale, Canvas, BaseX, true);
  WalkTicks(Scale.TickSettings(), true, Drawer);
  Drawer.Caption();
}

}  // namespace zyl
