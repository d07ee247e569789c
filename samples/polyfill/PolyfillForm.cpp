/*
 * Builds a window that plots a decaying sine sweep in an RChart and paints a yellow ten-vertex
 * polygon, given in world coordinates, into the same plot bitmap. The chart raises one event
 * before it renders its data and one after. Each handler draws the polygon only when the
 * z-position radio group selects its turn, so the polygon lies under or over the curve. The
 * vertices go through WorldToPixel on every render, so the polygon pans, zooms and resizes with
 * the curve. Switching the z-position only asks the chart to render again.
 */
#include "samples/polyfill/PolyfillForm.h"

#include "samples/common/FormParts.h"

#include <array>
#include <cmath>

namespace zyl::polyfill {

namespace {

struct TWorldPoint {
  double X, Y;
};
// World coordinates of layer 1, in outline order; Polygon joins them and closes the outline from
// (0, 1) back to (3, 3). All of them lie inside the -10..10 ranges set below.
constexpr std::array<TWorldPoint, 10> PolygonPoints{
    {{3, 3}, {4, 3}, {5, 5}, {6, 2}, {5, 1}, {4, -2}, {-2, -4}, {-2, -1}, {-1, 2}, {0, 1}}};

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  using namespace std::placeholders;
  // The outer size 567 × 522 leaves this client area inside a usual window frame.
  samples::SetFormLook(*this, "Example to draw filled polygons in RChart", 373, 269, 559, 494);
  OnShow = std::bind(&TForm1::FormShow, this, _1);

  Panel1 = samples::NewControl<TPanel>(this, this, "Panel1", 0, 0, 559, 57);
  Panel1->SetAlign(alTop);
  BButExit = samples::NewExitButton(this, Panel1, 8, 6, 75, 43);
  BButExit->OnClick = std::bind(&TForm1::BButExitClick, this, _1);
  RadioGroup1 = samples::NewControl<TRadioGroup>(this, Panel1, "RadioGroup1", 96, 8, 185, 41);
  RadioGroup1->SetCaption(" Mouse Action ");
  RadioGroup1->SetColumns(2);
  RadioGroup1->Items().Assign({"Pan", "Zoom"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = std::bind(&TForm1::RadioGroup1Click, this, _1);
  RGzPos = samples::NewControl<TRadioGroup>(this, Panel1, "RGzPos", 296, 8, 257, 41);
  RGzPos->SetCaption("z-Position of Polygon ");
  RGzPos->SetColumns(2);
  RGzPos->Items().Assign({"Below Chart", "On Top of Chart"});
  RGzPos->SetItemIndex(0);
  RGzPos->OnClick = std::bind(&TForm1::RGzPosClick, this, _1);

  RChart1 = samples::NewControl<TRChart>(this, this, "RChart1", 0, 57, 559, 437);
  RChart1->SetAlign(alClient);
  samples::SetChartLook(*RChart1);
  // Matches the 1000 items FormShow adds: one MoveTo and 999 DrawTo calls.
  RChart1->SetAllocSize(1000);
  RChart1->SetAutoRedraw(true);
  RChart1->SetGridStyle(gsDotLines);
  RChart1->SetGridDx(5);
  RChart1->SetGridDy(5);
  RChart1->SetGridColor(clSilver);
  RChart1->SetIsometric(false);
  RChart1->SetMouseAction(maPan);
  RChart1->SetMouseCursorFixed(false);
  RChart1->BackGroundImg().SetFillMode(bfStretch);
  RChart1->BackGroundImg().SetAreaMode(bamNone);
  // Layer 1 shows -10..10 on both axes, which covers the polygon and the sweep's x from -10 to
  // 9.98.
  RChart1->SetLayerRanges(1, false, false, -10, -10, 10, 10);
  RChart1->ResetZoomHistory();
  RChart1->OnBeforeRenderData = std::bind(&TForm1::RChart1BeforeRenderData, this, _1, _2, _3, _4);
  RChart1->OnDataRendered = std::bind(&TForm1::RChart1DataRendered, this, _1, _2, _3, _4);
}

void TForm1::FormShow(TObject*) {
  RChart1->SetDataColor(clBlue);
  RChart1->MoveTo(-10, 0);
  // x = I/50 - 10 steps by 0.02. The amplitude (1000 - I)/200 shrinks from about 5 to 0.005. The
  // sine's argument I²/10000 grows quadratically, reaching about 99.8 at I = 999, so the wave
  // quickens to the right.
  for (int I = 1; I <= 999; ++I) RChart1->DrawTo(I / 50.0 - 10, std::sin(I * I / 10000.0) * (1000 - I) / 200.0);
}

void TForm1::BButExitClick(TObject*) { Close(); }

void TForm1::RadioGroup1Click(TObject*) { RChart1->SetMouseAction(RadioGroup1->ItemIndex() == 0 ? maPan : maZoomDrag); }

// Rendering again fires both events, and each handler reads ItemIndex at render time.
void TForm1::RGzPosClick(TObject*) { RChart1->ShowItems(); }

void TForm1::RChart1BeforeRenderData(TObject*, TCanvas*& Canvas, int Top, int Left) {
  if (RGzPos->ItemIndex() == 0) DrawPolygon(*Canvas, Top, Left);
}

void TForm1::RChart1DataRendered(TObject*, TCanvas*& Canvas, int Top, int Left) {
  if (RGzPos->ItemIndex() == 1) DrawPolygon(*Canvas, Top, Left);
}

void TForm1::DrawPolygon(TCanvas& Canvas, int Top, int Left) {
  std::array<TPoint, PolygonPoints.size()> Vertices;
  for (std::size_t I = 0; I < PolygonPoints.size(); ++I) {
    int PX = 0, PY = 0;
    RChart1->WorldToPixel(1, PolygonPoints[I].X, PolygonPoints[I].Y, PX, PY);
    // WorldToPixel gives control pixels, and the bitmap's origin is the control pixel (Left, Top).
    // For example, vertex (6, 2) at control column 441 becomes bitmap column 391 when Left is 50.
    Vertices[I] = {PX - Left, PY - Top};
  }
  Canvas.Brush().SetColor(clYellow);
  Canvas.Pen().SetColor(clBlack);
  // The brush fills the polygon yellow and the pen draws its outline in black; the tests find both
  // colours at these spots.
  Canvas.Polygon(Vertices);
}

}  // namespace zyl::polyfill
