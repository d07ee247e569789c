// The chart drawing the benchmark picture: a full paint from the item list to finished
// pixels, a pan step, and appending ten million items.

#include "bench/chart_picture.h"
#include "chart/ZYL_rchart.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace chart_bench;

std::unique_ptr<zyl::TRChart> PictureChart(int N) {
  auto C = std::make_unique<zyl::TRChart>(nullptr);
  C->SetBounds(0, 0, Left + PlotW + Right, Top + PlotH + Bottom);
  C->SetLayerRanges(1, false, false, 0, -1.25, 1, 1.25);
  C->SetDataColor(zyl::clBlue);
  C->SetAllocSize(1000000);
  const TPicture& P = Picture(N);
  C->MoveTo(P.X[0], P.Y[0]);
  for (int I = 1; I < N; ++I) C->DrawTo(P.X[I], P.Y[I]);
  C->SetSuppressPaint(false);
  return C;
}

void FullPaint(benchmark::State& State) {
  auto C = PictureChart(Million);
  for (auto _ : State) {
    C->Paint();
    benchmark::DoNotOptimize(C->PlotBitmap().Bits()[1000]);
  }
}
BENCHMARK(FullPaint)->Name("FullPaint1M/zyl")->Unit(benchmark::kMillisecond);

// One step of a mouse pan: the ranges move and the chart repaints from its items.
void PanStep(benchmark::State& State) {
  auto C = PictureChart(Million);
  double Shift = 0;
  for (auto _ : State) {
    Shift = Shift > 0.5 ? 0 : Shift + 0.001;
    C->SetLayerRanges(1, false, true, Shift, -1.25, 1 + Shift, 1.25);
    benchmark::DoNotOptimize(C->PlotBitmap().Bits()[1000]);
  }
  State.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PanStep)->Name("PanStep1M/zyl")->Unit(benchmark::kMillisecond);

void Append(benchmark::State& State) {
  constexpr int N = 10 * Million;
  double Bytes = 0;
  for (auto _ : State) {
    zyl::TRChart C(nullptr);
    C.SetAllocSize(1000);
    for (int I = 0; I < N; ++I) C.DrawTo(I * 1e-7, 0.5);
    Bytes = static_cast<double>(C.ItemStorageBytes()) / C.ItemCount();
    benchmark::DoNotOptimize(C.ItemCount());
  }
  State.counters["time_per_item"] =
      benchmark::Counter(static_cast<double>(N), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  State.counters["bytes_per_item"] = Bytes;
}
BENCHMARK(Append)->Name("Append10M/zyl")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
