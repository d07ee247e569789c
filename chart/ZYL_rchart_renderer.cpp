// The item renderer: draws the item list, the grid, the text labels and the plot frame
// onto a canvas, converting world coordinates through each item's layer.

#include "chart/ZYL_rchart.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <exception>
#include <numbers>
#include <thread>
#include <vector>

namespace zyl {

namespace {
constexpr int PixelLimit = 30000;
constexpr std::size_t MaxPolyline = 200;
// Items changed with ReplaceItem may carry any number; pens and fonts beyond these sizes
// would only cost time (a wide line is drawn disc by disc, a glyph pixel by pixel).
constexpr int MaxPenWidth = 256;
constexpr int MaxFontSize = 1000;
int FontSize(const TChartItemRest& R) { return std::clamp(R.Size, 1, MaxFontSize); }

int Round(double V) { return static_cast<int>(std::nearbyint(V)); }
// A pixel offset or size stored in an item, rounded; NaN counts as 0 and the magnitude is
// limited so that sums with pixel coordinates stay within int.
int Whole(double V, double Limit = 1e9) { return V == V ? Round(std::clamp(V, -Limit, Limit)) : 0; }
int ClampPix(int V) { return std::clamp(V, -PixelLimit, PixelLimit); }

// Limits a pixel coordinate to ±30000 before rounding; adding and removing 1.5 × 2^52
// then leaves the nearest integer, halves to even, without a library call.
inline double ClampSmall(double P) {
  P = P > -PixelLimit ? P : -PixelLimit;  // NaN goes to the low end
  return P < PixelLimit ? P : PixelLimit;
}

// The exact pixels of the last column of a reduced run: the segments between its points
// cover an interval (each from its start up to, not including, its end), and four points
// that cover the same interval and end at the same point draw exactly the same pixels.
class TColumnReducer {
public:
  explicit TColumnReducer(std::vector<TPoint>& Out) : FOut(Out) {}

  /// Starts at P, the first point of the column, already written out.
  void Resume(TPoint P) {
    FX = P.X;
    FLast = P.Y;
  }

  void Add(int Y) {
    if (Y == FLast) return;
    const int Lo = Y > FLast ? FLast : Y + 1, Hi = Y > FLast ? Y - 1 : FLast;
    if (FEmpty) {
      FLo = Lo;
      FHi = Hi;
      FEmpty = false;
    } else {
      FLo = std::min(FLo, Lo);
      FHi = std::max(FHi, Hi);
    }
    FLast = Y;
  }

  /// Writes the rest of the column; the last point written is its last point. The ends of
  /// the covered interval are visited so that the final step never has to draw the last
  /// point itself.
  void EndColumn() {
    if (FEmpty) return;
    const bool HighFirst = FLast == FHi || FLast == FLo - 1;
    Emit(HighFirst ? FHi : FLo);
    Emit(HighFirst ? FLo : FHi);
    Emit(FLast);
  }

private:
  void Emit(int Y) {
    if (FOut.back().X != FX || FOut.back().Y != Y) FOut.push_back({FX, Y});
  }
  std::vector<TPoint>& FOut;
  int FX = 0, FLast = 0, FLo = 0, FHi = 0;
  bool FEmpty = true;
};
// A linear layer mapping onto the target, rounded to whole pixels held in doubles.
struct TPixelMap {
  double KX, DX, KY, DY, AX, AY;
  static constexpr double Magic = 6755399441055744.0;
  double X(double V) const { return ((ClampSmall(KX * V + DX) + Magic) - Magic) + AX; }
  double Y(double V) const { return ((ClampSmall(KY * V + DY) + Magic) - Magic) + AY; }
};

}  // namespace

class TChartItemRenderer {
public:
  TChartItemRenderer(TCustomRChart& Chart, TCanvas& C, int Left, int Top, bool Mono)
      : Ch(Chart), C(C), OX(Left - Chart.FMarginLeft), OY(Top - Chart.FMarginTop), Mono(Mono) {
    Buffer.reserve(MaxPolyline);
  }

  void Run();

private:
  TPoint Map(int Layer, double X, double Y) const {
    int PX, PY;
    Ch.WorldToPixel(Layer, X, Y, PX, PY);
    return {ClampPix(PX) + OX, ClampPix(PY) + OY};
  }
  void SetPen(TColor Color, TPenStyle Style) {
    if (Color != PenColor) C.Pen().SetColor(PenColor = Color);
    if (Style != PenStyleNow) C.Pen().SetStyle(PenStyleNow = Style);
  }
  void SetBrushColor(TColor Color) {
    if (Color != BrushColor) C.Brush().SetColor(BrushColor = Color);
  }
  void Flush() {
    if (Buffer.empty()) return;
    C.Polyline(Buffer);
    ++Ch.FPolylinesDrawn;
    Cur = Buffer.back();
    C.MoveTo(Cur.X, Cur.Y);
    Buffer.clear();
  }
  void AddPoint(TPoint P) {
    if (Buffer.empty()) Buffer.push_back(Cur);
    Buffer.push_back(P);
    if (Buffer.size() >= MaxPolyline) {
      Flush();
      Buffer.push_back(P);
    }
  }
  void Pixel(TPoint P, TColor Col) { C.SetPixel(P.X, P.Y, Col); }
  void ShapeColors(const TChartItemRest& R, TColor Col, TColor Fill) {
    SetPen(Col, PenStyleOf(R));
    SetBrushColor(Fill);
    C.Brush().SetStyle(TChartItemStore::Transparent(R) ? bsClear : bsSolid);
  }
  static TPenStyle PenStyleOf(const TChartItemRest& R) {
    return R.PenStyle <= psInsideFrame ? static_cast<TPenStyle>(R.PenStyle) : psSolid;
  }
  void Box(TPoint A, TPoint B, TColor Col, bool IsEllipse) {
    if (A.X == B.X && A.Y == B.Y) return Pixel(A, Col);
    int X1 = std::min(A.X, B.X), X2 = std::max(A.X, B.X) + 1;
    int Y1 = std::min(A.Y, B.Y), Y2 = std::max(A.Y, B.Y) + 1;
    if (IsEllipse)
      C.Ellipse(X1, Y1, X2, Y2);
    else
      C.Rectangle(X1, Y1, X2, Y2);
  }
  void SetTextFont(const TChartItemRest& R, TColor Col) {
    TFont& F = C.Font();
    if (Col != FontColor) F.SetColor(FontColor = Col);
    if (F.Style() != Ch.FTextFontStyle) F.SetStyle(Ch.FTextFontStyle);
    const int Size = FontSize(R);
    if (F.Size() != Size) F.SetSize(Size);
    SetBrushColor(Ch.FTextBkColor);
    C.Brush().SetStyle(Ch.FTextBkStyle == tbSolid ? bsSolid : bsClear);
  }
  void Text(TPoint P, const TChartItemRest& R, TColor Col) {
    SetTextFont(R, Col);
    const std::string S(R.Text, strnlen(R.Text, sizeof R.Text));
    const int W = C.TextWidth(S), H = C.TextHeight(S);
    const int X = R.Style == taLeftJustify ? P.X : R.Style == taRightJustify ? P.X - W : P.X - W / 2;
    C.TextOut(X, P.Y - H / 2, S);
  }
  void DrawItem(int Index, const TChartItemRest& R);
  void LineRun(int Index, int End, int Layer);
  void ReducedRun(int Index, int End, int Layer);
  static void ReduceRange(const TChartItemStore& S, const TPixelMap& Map, int Index, int End, TPoint Start,
                          std::vector<TPoint>& Out);

  TCustomRChart& Ch;
  TCanvas& C;
  const int OX, OY;
  const bool Mono;
  TColor PenColor = 0, BrushColor = 0, FontColor = 0;
  TPenStyle PenStyleNow = psSolid;
  int PenWidth = 1;
  TPoint Cur;
  std::vector<TPoint> Buffer;
  std::vector<TPoint> Reduced;
};

void TChartItemRenderer::Run() {
  PenWidth = Ch.FLineWidth * Ch.FLineScale;
  C.Pen().SetWidth(PenWidth);
  PenWidth = C.Pen().Width();
  Cur = {Ch.FMarginLeft + OX, Ch.FMarginTop + OY};
  C.MoveTo(Cur.X, Cur.Y);
  C.Pen().SetColor(PenColor = Ch.FChartColor);
  C.Pen().SetStyle(PenStyleNow = psSolid);
  C.Brush().SetColor(BrushColor = Ch.FChartColor);
  FontColor = Ch.FChartColor;
  C.Font().SetColor(FontColor);
  const TChartItemStore* Store = Ch.FStore.get();
  const int Count = Ch.FItemCount;
  for (int I = 0; I < Count;) {
    const TChartItemRest& R = Store->Rest(I);
    if (!Ch.ClassVisible(R.ClassNo) || !Ch.LayerVisible(R.Layer)) {
      ++I;
      continue;
    }
    const TColor Col = Mono ? clBlack : R.Color;
    if (const int Width = std::clamp(R.LineWidth, 1, MaxPenWidth) * Ch.FLineScale; Width != PenWidth) {
      Flush();
      C.Pen().SetWidth(Width);
      PenWidth = C.Pen().Width();
    }
    if (R.Kind != tkLineTo) {
      DrawItem(I, R);
      ++I;
      continue;
    }
    const TColor Fill = R.FillColor;
    if (Col != PenColor || PenStyleOf(R) != PenStyleNow || Fill != BrushColor) {
      Flush();
      SetPen(Col, PenStyleOf(R));
      SetBrushColor(Fill);
    }
    AddPoint(Map(R.Layer, Store->X(I), Store->Y(I)));
    // The items after this one that draw alike need only their coordinates.
    const int End = Store->RunEnd(I + 1, Count);
    if (End > I + 1) LineRun(I + 1, End, R.Layer);
    I = End;
  }
  Flush();
  C.Pen().SetWidth(1);
}

void TChartItemRenderer::LineRun(int Index, int End, int Layer) {
  const bool Plain = PenStyleNow != psSolid || PenWidth != 1 || C.Pen().Mode() != pmCopy || !Ch.FReducedPolylines ||
                     Ch.ScalePropsX(Layer).Logarithmic() || Ch.ScalePropsY(Layer).Logarithmic();
  if (!Plain) return ReducedRun(Index, End, Layer);
  const TChartItemStore& S = *Ch.FStore;
  for (int I = Index; I < End; ++I) AddPoint(Map(Layer, S.X(I), S.Y(I)));
}

// Solid one-pixel lines in copy mode: the run is reduced column by column and drawn at
// once, with the pixels of drawing every segment. Inside a column every segment is
// vertical, so its pixels are an interval. A column that is left again needs only its
// first point, its lowest and highest and its last point (the step into the next column
// draws the last one); the final column needs the exact interval, which the column
// reducer finds from its points again.
void TChartItemRenderer::ReducedRun(int Index, int End, int Layer) {
  Flush();
  const auto& M = Ch.FMap[static_cast<std::size_t>(Layer - 1)];
  const TPixelMap Map{M.kx, M.dx, M.ky, M.dy, static_cast<double>(OX), static_cast<double>(OY)};
  const TChartItemStore& S = *Ch.FStore;
  // A long run is reduced in two halves at once; the second half starts from the last
  // point of the first, whose final column is reduced exactly, so joining the two paths
  // draws the same pixels as one.
  constexpr int MinSplit = 1 << 18;
  if (End - Index >= 2 * MinSplit && std::thread::hardware_concurrency() > 1) {
    const int Mid = Index + (End - Index) / 2;
    const TPoint Joint{static_cast<int>(Map.X(S.X(Mid - 1))), static_cast<int>(Map.Y(S.Y(Mid - 1)))};
    std::vector<TPoint> Second;
    std::exception_ptr Failure;
    std::thread Helper([&] {
      try {
        ReduceRange(S, Map, Mid, End, Joint, Second);
      } catch (...) {
        Failure = std::current_exception();
      }
    });
    try {
      ReduceRange(S, Map, Index, Mid, Cur, Reduced);
    } catch (...) {
      Helper.join();
      throw;
    }
    Helper.join();
    if (Failure) std::rethrow_exception(Failure);
    Reduced.insert(Reduced.end(), Second.begin() + 1, Second.end());
  } else {
    ReduceRange(S, Map, Index, End, Cur, Reduced);
  }
  if (Reduced.size() > 1) {
    C.Polyline(Reduced);
    ++Ch.FPolylinesDrawn;
  }
  Cur = Reduced.back();
  C.MoveTo(Cur.X, Cur.Y);
}

// Solid one-pixel lines in copy mode: the run is reduced column by column, with the pixels
// of drawing every segment. Inside a column every segment is vertical, so its pixels are
// an interval. A column that is left again needs only its first point, its lowest and
// highest and its last point (the step into the next column draws the last one); the
// final column needs the exact interval, which the column reducer finds from its points.
void TChartItemRenderer::ReduceRange(const TChartItemStore& S, const TPixelMap& Map, int Index, int End, TPoint Start,
                                     std::vector<TPoint>& Out) {
  Out.clear();
  Out.push_back(Start);
  auto Emit = [&Out](double X, double Y) {
    const TPoint P{static_cast<int>(X), static_cast<int>(Y)};
    if (Out.back().X != P.X || Out.back().Y != P.Y) Out.push_back(P);
  };
  double FX = Start.X, Lo = Start.Y, Hi = Start.Y, Last = Start.Y;
  int ColumnStart = Index;  // first item of the current column after its first point
  for (int I = Index; I < End;) {
    const int ChunkEnd = std::min(End, (I | TChartItemStore::ChunkMask) + 1);
    const TChartItemStore::TChunk& K = S.Chunk(I >> TChartItemStore::ChunkShift);
    const int Base = I - (I & TChartItemStore::ChunkMask);
    for (int J = I - Base, JE = ChunkEnd - Base; J < JE; ++J) {
      const double X = Map.X(K.X[J]), Y = Map.Y(K.Y[J]);
      if (X == FX) {
        Lo = Y < Lo ? Y : Lo;
        Hi = Y > Hi ? Y : Hi;
        Last = Y;
        continue;
      }
      Emit(FX, Lo);
      Emit(FX, Hi);
      Emit(FX, Last);
      Out.push_back({static_cast<int>(X), static_cast<int>(Y)});
      FX = X;
      Lo = Hi = Last = Y;
      ColumnStart = Base + J + 1;
    }
    I = ChunkEnd;
  }
  TColumnReducer R(Out);
  R.Resume(Out.back());
  for (int I = ColumnStart; I < End; ++I) R.Add(static_cast<int>(Map.Y(S.Y(I))));
  R.EndColumn();
}

void TChartItemRenderer::DrawItem(int Index, const TChartItemRest& R) {
  const TChartItemStore& S = *Ch.FStore;
  const TColor Col = Mono ? clBlack : R.Color;
  const TColor Fill = Mono ? clSilver : R.FillColor;
  const int Layer = R.Layer;
  const double X1 = S.X(Index), Y1 = S.Y(Index);
  switch (R.Kind) {
    case tkMarker: {
      Flush();
      SetPen(Col, PenStyleOf(R));
      const TPoint P = Map(Layer, X1, Y1);
      if (C.IsPrinter() && R.Style > 51) C.Font().SetSize(FontSize(R));
      DrawMarker(C, R.Style, P.X, P.Y);
      PenColor = C.Pen().Color();
      BrushColor = C.Brush().Color();
      break;
    }
    case tkLine: {
      Flush();
      SetPen(Col, PenStyleOf(R));
      SetBrushColor(R.FillColor);
      const TPoint A = Map(Layer, X1, Y1), B = Map(Layer, R.X2, R.Y2);
      if (A.X == B.X && A.Y == B.Y) {
        Pixel(A, Col);
      } else {
        C.MoveTo(A.X, A.Y);
        C.LineTo(B.X, B.Y);
      }
      break;
    }
    case tkRect: case tkEllipse: case tkBoxAt: {
      Flush();
      ShapeColors(R, Col, Fill);
      TPoint A, B;
      if (R.Kind == tkRect) {
        A = Map(Layer, X1, Y1);
        B = Map(Layer, R.X2, R.Y2);
      } else if (R.Kind == tkEllipse) {
        A = Map(Layer, X1 - R.X2, Y1 + R.Y2);
        B = Map(Layer, X1 + R.X2, Y1 - R.Y2);
      } else {
        int PX, PY;
        Ch.WorldToPixel(Layer, X1, Y1, PX, PY);
        const long long HX = Whole(R.X2 * Ch.FPrintFX), HY = Whole(R.Y2 * Ch.FPrintFY);
        auto Cl = [](long long V) { return static_cast<int>(std::clamp<long long>(V, -PixelLimit, PixelLimit)); };
        A = {Cl(PX - HX) + OX, Cl(PY - HY) + OY};
        B = {Cl(PX + HX) + OX, Cl(PY + HY) + OY};
      }
      Box(A, B, Col, R.Kind == tkEllipse);
      break;
    }
    case tkRectFrame: {
      Flush();
      SetPen(Fill, PenStyleOf(R));
      SetBrushColor(Fill);
      C.Brush().SetStyle(bsSolid);
      const TPoint A = Map(Layer, X1, Y1), B = Map(Layer, R.X2, R.Y2);
      const int XL = std::min(A.X, B.X), XR = std::max(A.X, B.X);
      const int YB = std::max(A.Y, B.Y), YT = std::min(A.Y, B.Y);
      if (XL == XR && YB == YT) {
        Pixel({XL, YB}, Fill);
        break;
      }
      C.Rectangle(XL, YT, XR + 1, YB + 1);
      // Lowered and raised frames are one path in two colours; embossed and engraved
      // ones two rings of their own.
      auto Path = [this](TColor Col, bool Continue, std::initializer_list<TPoint> P) {
        SetPen(Col, PenStyleNow);
        const TPoint* Q = P.begin();
        if (!Continue) C.MoveTo(Q->X, Q->Y), ++Q;
        for (; Q != P.end(); ++Q) C.LineTo(Q->X, Q->Y);
      };
      const TColor F1 = Mono ? clBlack : R.FrameColor1, F2 = Mono ? clBlack : R.FrameColor2;
      switch (TChartItemStore::FrameStyle(R)) {
        case fsLowered: case fsRaised:
          Path(TChartItemStore::FrameStyle(R) == fsLowered ? F1 : F2, false, {{XL, YB}, {XL, YT}, {XR, YT}});
          Path(TChartItemStore::FrameStyle(R) == fsLowered ? F2 : F1, true, {{XR, YB}, {XL, YB}});
          break;
        case fsEmbossed: case fsEngraved: {
          const bool Embossed = TChartItemStore::FrameStyle(R) == fsEmbossed;
          const TColor A1 = Embossed ? F1 : F2, A2 = Embossed ? F2 : F1;
          Path(A1, false, {{XL + 1, YB}, {XL + 1, YT + 1}, {XR, YT + 1}, {XR, YB}, {XL + 1, YB}});
          Path(A2, false, {{XL, YB - 1}, {XL, YT}, {XR - 1, YT}, {XR - 1, YB - 1}, {XL, YB - 1}});
          break;
        }
        default: break;
      }
      break;
    }
    case tkBar3D: {
      Flush();
      SetPen(Col, PenStyleOf(R));
      SetBrushColor(Fill);
      C.Brush().SetStyle(bsSolid);
      const TPoint A = Map(Layer, X1, Y1), B = Map(Layer, R.X2, R.Y2);
      int XA = std::min(A.X, B.X), XB = std::max(A.X, B.X);
      const int YA = std::min(A.Y, B.Y), YB = std::max(A.Y, B.Y);
      const double Ang = R.Size * std::numbers::pi / 180;
      const double Depth = R.Depth * std::min(Ch.FPrintFX, Ch.FPrintFY);
      const int CX = Round(std::cos(Ang) * Depth), CY = -Round(std::sin(Ang) * Depth);
      if (R.Size > 90) std::swap(XA, XB);
      const TPoint Top[] = {{XA, YA}, {XA + CX, YA + CY}, {XB + CX, YA + CY}, {XB, YA}};
      C.Polygon(Top);
      const TPoint Side[] = {{XB + CX, YA + CY}, {XB, YA}, {XB, YB}, {XB + CX, YB + CY}};
      C.Polygon(Side);
      Box({XA, YA}, {XB, YB}, Col, false);
      break;
    }
    case tkText: case tkTextOffset: {
      Flush();
      TPoint P;
      if (R.Kind == tkText) {
        P = Map(Layer, X1, Y1);
      } else {
        int PX, PY;
        Ch.WorldToPixel(Layer, X1, Y1, PX, PY);
        const double QX = static_cast<double>(PX) + Whole(R.X2 * Ch.FPrintFX);
        const double QY = static_cast<double>(PY) + Whole(R.Y2 * Ch.FPrintFY);
        P = {static_cast<int>(std::clamp(QX, -30000.0, 30000.0)) + OX,
             static_cast<int>(std::clamp(QY, -30000.0, 30000.0)) + OY};
      }
      Text(P, R, Col);
      break;
    }
    case tkMoveTo:
      Flush();
      Cur = Map(Layer, X1, Y1);
      C.MoveTo(Cur.X, Cur.Y);
      break;
    case tkMoveRelPix: case tkLineRelPix: {
      Flush();
      const TPoint From = C.PenPos();
      const TPoint To{ClampPix(From.X + Whole(X1 * Ch.FPrintFX, 1e6)),
                      ClampPix(From.Y + Whole(Y1 * Ch.FPrintFY, 1e6))};
      if (R.Kind == tkLineRelPix) {
        SetPen(Col, PenStyleOf(R));
        SetBrushColor(R.FillColor);
        C.LineTo(To.X, To.Y);
        Pixel(To, Col);
      }
      Cur = To;
      C.MoveTo(To.X, To.Y);
      break;
    }
    case tkArrow: {
      Flush();
      ShapeColors(R, Col, Fill);
      const TPoint A = Map(Layer, X1, Y1), B = Map(Layer, R.X2, R.Y2);
      if (A.X == B.X && A.Y == B.Y) {
        Pixel(A, Col);
        break;
      }
      C.MoveTo(A.X, A.Y);
      C.LineTo(B.X, B.Y);
      if (R.Size < 1) break;
      double Phi;
      if (A.X == B.X)
        Phi = B.Y - A.Y < 1 ? 2 * std::numbers::pi : std::numbers::pi;
      else
        Phi = std::atan(static_cast<double>(B.Y - A.Y) / (B.X - A.X)) + (B.X < A.X ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2);
      // The limit keeps the head points within int.
      const double Delta = 0.349, L = std::min(R.Size * std::min(Ch.FPrintFX, Ch.FPrintFY), 100000.0);
      const TPoint HP{B.X - Round(std::sin(Phi + Delta) * L), B.Y + Round(std::cos(Phi + Delta) * L)};
      const TPoint HM{B.X - Round(std::sin(Phi - Delta) * L), B.Y + Round(std::cos(Phi - Delta) * L)};
      if (TChartItemStore::Transparent(R)) {
        C.MoveTo(B.X, B.Y);
        C.LineTo(HP.X, HP.Y);
        C.MoveTo(B.X, B.Y);
        C.LineTo(HM.X, HM.Y);
      } else {
        const TPoint Head[] = {B, HP, HM};
        C.Polygon(Head);
      }
      break;
    }
    default:
      break;  // kinds 0, 10, 11 and unknown values draw nothing and keep the polyline
  }
}

void TCustomRChart::DrawTextLabels(TCanvas& C, int Left, int Top) {
  const int OX = Left - FMarginLeft, OY = Top - FMarginTop;
  for (int K = MaxTextLabels; K >= 1; --K) {
    const TTextLabel& TL = *FTextLabels[static_cast<std::size_t>(K - 1)];
    if (TL.Mode() == tlOff || !TL.Visible() || !LayerVisible(TL.Layer())) continue;
    int WX = 0, WY = 0;
    if (TL.AttachToData() != tlamNone) WorldToPixel(TL.Layer(), TL.PosX(), TL.PosY(), WX, WY);
    const int RX = Whole(TL.PosX());
    const int RY = Whole(TL.PosY());
    int X = (TL.AttachToData() == tlamXOnly || TL.AttachToData() == tlamBoth) ? ClampPix(WX) : RX;
    int Y = (TL.AttachToData() == tlamYOnly || TL.AttachToData() == tlamBoth) ? ClampPix(WY) : RY;
    C.Font().Assign(&TL.Font());
    if (C.IsPrinter()) C.Font().SetPixelsPerInch(C.PixelsPerInch());
    C.Pen().SetColor(TL.ColorBorder());
    C.Pen().SetStyle(psSolid);
    C.Brush().SetColor(TL.ColorBkg());
    C.Brush().SetStyle(TL.Transparent() ? bsClear : bsSolid);
    std::vector<std::string> Lines;
    const std::string& Cap = TL.Caption();
    for (std::size_t P = 0;;) {
      const std::size_t Q = Cap.find('\n', P);
      Lines.push_back(Cap.substr(P, Q == std::string::npos ? std::string::npos : Q - P));
      if (Q == std::string::npos) break;
      P = Q + 1;
    }
    const int N = static_cast<int>(Lines.size());
    int W = 0;
    for (const std::string& L : Lines) W = std::max(W, C.TextWidth(L));
    if (W == 0) W = C.TextWidth(Cap);
    const int H = C.TextHeight(Cap);
    if (TL.VerticalAlignment() == vaTop) Y += H * N;
    else if (TL.VerticalAlignment() == vaCenter) Y += H * N / 2;
    if (TL.Alignment() == taRightJustify) X -= W;
    else if (TL.Alignment() == taCenter) X -= W / 2;
    const TRect B{X - 4 + OX, Y - H * N - 2 + OY, X + W + 4 + OX, Y + 2 + OY};
    auto FillBox = [&](const TRect& R, TColor Col) {
      C.Pen().SetColor(Col);
      C.Brush().SetColor(Col);
      C.Brush().SetStyle(bsSolid);
      C.Rectangle(R);
    };
    switch (TL.Mode()) {
      case tlsimple:
        if (!TL.Transparent()) FillBox(B, TL.ColorBkg());
        break;
      case tlBox:
        C.Rectangle(B);
        break;
      case tlUnderline:
        if (!TL.Transparent()) FillBox(B, TL.ColorBkg());
        C.Pen().SetColor(TL.ColorBorder());
        C.MoveTo(X + OX, Y + OY);
        C.LineTo(X + W + OX, Y + OY);
        break;
      case tlShadow:
        FillBox({B.Left + TL.ShadowDx(), B.Top + TL.ShadowDy(), B.Right + TL.ShadowDx(), B.Bottom + TL.ShadowDy()},
                TL.ColorShadow());
        C.Pen().SetColor(TL.ColorBorder());
        C.Brush().SetColor(TL.ColorBkg());
        C.Brush().SetStyle(TL.Transparent() ? bsClear : bsSolid);
        C.Rectangle(B);
        break;
      default:
        break;
    }
    C.Brush().SetStyle(bsClear);
    for (int Line = 0; Line < N; ++Line) {
      const int LW = C.TextWidth(Lines[static_cast<std::size_t>(Line)]);
      const int O = N == 1 ? 0 : TL.Alignment() == taRightJustify ? W - LW : TL.Alignment() == taCenter ? (W - LW) / 2 : 0;
      C.TextOut(X + O + OX, Y - H * (N - Line) + OY, Lines[static_cast<std::size_t>(Line)]);
    }
  }
}

void TCustomRChart::DrawData(TCanvas& C, int Left, int Top, bool Monochrome, bool NoGrid) {
  FPolylinesDrawn = 0;
  const TColor BrushColor = C.Brush().Color(), PenColor = C.Pen().Color();
  if (OnBeforeRenderData) {
    TCanvas* P = &C;
    OnBeforeRenderData(this, P, FMarginTop - Top, FMarginLeft - Left);
  }
  C.Brush().SetColor(BrushColor);
  C.Pen().SetColor(PenColor);
  if (FGridStyle != gsNone && !NoGrid) DrawGrid(C, Left, Top);
  if (FItemCount > 0) TChartItemRenderer(*this, C, Left, Top, Monochrome).Run();
  C.Pen().SetWidth(1);
  DrawTextLabels(C, Left, Top);
  if (OnDataRendered) {
    TCanvas* P = &C;
    OnDataRendered(this, P, FMarginTop - Top, FMarginLeft - Left);
  }
  const int PW = PlotWidth(), PH = PlotHeight();
  C.Pen().SetColor(FChartFrameColor);
  C.Pen().SetStyle(psSolid);
  C.MoveTo(Left, Top);
  C.LineTo(Left + PW, Top);
  C.LineTo(Left + PW, Top + PH);
  C.LineTo(Left, Top + PH);
  C.LineTo(Left, Top);
}

}  // namespace zyl
