// The scales of a chart-sized control painted as the chart paints them, and one
// horizontal numeric axis for the comparison with QCustomPlot.

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "scales/ZYL_Scale.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace zyl {
namespace {

constexpr int ChartW = 800, ChartH = 600;

// 16 horizontal and 16 vertical scales over one 800 × 600 bitmap, transparent and
// embedded like the chart's, each layer with its own range.
struct ScaleSet {
  explicit ScaleSet(bool Dates) : Surface(ChartW, ChartH) {
    const double Day0 = EncodeDate(2024, 3, 10);
    for (int Layer = 1; Layer <= 16; ++Layer)
      for (bool Vertical : {false, true}) {
        auto S = std::make_unique<TScale>(nullptr);
        S->SetEmbeddedMode(true);
        S->SetExternalCanvas(&Surface.Canvas(), 0, 0);
        S->SetTransparent(true);
        S->SetFrameStyle(fsNone);
        S->SetBounds(0, 0, ChartW, ChartH);
        // Placed as a chart with margins 60, 40, 40, 60 places them, alternately at the
        // bottom/top and left/right edge of the plot, each layer a few pixels further out.
        const int Out = 3 * ((Layer - 1) / 2);
        if (Vertical) {
          S->SetMarginTop(40);
          S->SetMarginBottom(60);
          if (Layer % 2) {
            S->SetScaleType(sctYR);
            S->SetMarginRight(ChartW - 60 - 1 + Out);
          } else {
            S->SetScaleType(sctYL);
            S->SetMarginLeft(ChartW - 40 + Out);
          }
        } else {
          S->SetMarginLeft(60);
          S->SetMarginRight(40);
          if (Layer % 2) {
            S->SetScaleType(sctXT);
            S->SetMarginTop(ChartH - 60 + Out);
          } else {
            S->SetScaleType(sctXB);
            S->SetMarginBottom(ChartH - 40 - 1 + Out);
          }
        }
        if (Dates) {
          S->SetLabelType(ftDateTime);
          const double Span = Layer % 3 == 0 ? 1 : Layer % 3 == 1 ? 31 : 3650;
          S->SetRangeLow(Day0);
          S->SetRangeHigh(Day0 + Span);
        } else {
          S->SetRangeLow(-Layer * 1.5);
          S->SetRangeHigh(Layer * 37.5);
        }
        S->SetCaption(Vertical ? "Y" : "X");
        Scales.push_back(std::move(S));
      }
  }
  void Paint() {
    for (auto& S : Scales) S->PaintNow();
  }
  TBitmap Surface;
  std::vector<std::unique_ptr<TScale>> Scales;
};

void FullSet(benchmark::State& State, bool Dates) {
  ScaleSet Set(Dates);
  Set.Paint();  // warm the glyph cache and the tick lists
  for (auto _ : State) {
    Set.Paint();
    benchmark::DoNotOptimize(Set.Surface.Canvas().Pixel(100, 100));
  }
  State.SetLabel("32 scales per iteration");
}

void BM_FullSetNumeric(benchmark::State& State) { FullSet(State, false); }
void BM_FullSetDateTime(benchmark::State& State) { FullSet(State, true); }
BENCHMARK(BM_FullSetNumeric)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullSetDateTime)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zyl

// One 600-pixel horizontal axis 0..100, long ticks every 20 with short ticks every 5 and
// labels, over a white 600 × 100 picture; the peer draws the same in scales_qcp.cpp.
void ZylOneAxis(benchmark::State& State) {
  using namespace zyl;
  TBitmap Picture(600, 100);
  TScale S(nullptr);
  S.SetEmbeddedMode(true);
  S.SetExternalCanvas(&Picture.Canvas(), 0, 0);
  S.SetTransparent(true);
  S.SetBounds(0, 0, 600, 100);
  S.SetScaleType(sctXT);
  S.SetMarginTop(20);
  S.SetSuppressPaint(false);
  TCanvas& C = Picture.Canvas();
  for (auto _ : State) {
    C.Brush().SetColor(clWhite);
    C.Brush().SetStyle(bsSolid);
    C.FillRect({0, 0, 600, 100});
    S.PaintNow();
    benchmark::DoNotOptimize(C.Pixel(300, 30));
  }
}
BENCHMARK(ZylOneAxis)->Name("OneAxis/zyl")->Unit(benchmark::kMicrosecond);
