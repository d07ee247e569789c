// Smooth (area-averaging) down-scaling of a 4000×3000 picture: the canvas's StretchDraw
// against QImage::scaled(..., Qt::SmoothTransformation). The second pair uses a ratio that
// is not a whole number.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>

namespace {

const zyl::TBitmap& Picture() {
  static zyl::TBitmap B(4000, 3000);
  static const bool Filled = [] {
    for (int Y = 0; Y < 3000; ++Y)
      for (int X = 0; X < 4000; ++X)
        B.ScanLine(Y)[X] = static_cast<std::uint32_t>(((X * 7) & 0xFF) << 16 | ((Y * 5) & 0xFF) << 8 | ((X ^ Y) & 0xFF));
    return true;
  }();
  (void)Filled;
  return B;
}

QImage PictureAsQImage() {
  const zyl::TBitmap& B = Picture();
  QImage Q(B.Width(), B.Height(), QImage::Format_RGB32);
  for (int Y = 0; Y < B.Height(); ++Y) {
    auto* Row = reinterpret_cast<std::uint32_t*>(Q.scanLine(Y));
    for (int X = 0; X < B.Width(); ++X) Row[X] = B.ScanLine(Y)[X] | 0xFF000000u;
  }
  return Q;
}

void Canvas(benchmark::State& State, int W, int H) {
  const zyl::TBitmap& Src = Picture();
  zyl::TBitmap Dst(W, H);
  for (auto _ : State) {
    Dst.Canvas().StretchDraw({0, 0, W, H}, Src, true);
    benchmark::DoNotOptimize(Dst.Bits());
  }
}

void Qt(benchmark::State& State, int W, int H) {
  const QImage Src = PictureAsQImage();
  for (auto _ : State) {
    QImage Out = Src.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(Out.constBits());
  }
}

void BM_SmoothScale_Canvas(benchmark::State& State) { Canvas(State, 1000, 750); }
void BM_SmoothScale_QImage(benchmark::State& State) { Qt(State, 1000, 750); }
void BM_SmoothScaleOdd_Canvas(benchmark::State& State) { Canvas(State, 1100, 825); }
void BM_SmoothScaleOdd_QImage(benchmark::State& State) { Qt(State, 1100, 825); }
BENCHMARK(BM_SmoothScale_Canvas)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SmoothScale_QImage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SmoothScaleOdd_Canvas)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SmoothScaleOdd_QImage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
