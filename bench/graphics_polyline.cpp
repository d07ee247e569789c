// A 1 000 000-point polyline (a noisy signal, as a chart draws it) into an 800×600 bitmap:
// the canvas against QPainter drawing aliased into a QImage::Format_RGB32.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int Points = 1000000;

// Built once and shared by both sides. X spreads the points evenly over 0..799: I = 500000 gives
// 399500000 / 999999 = 399, and the last point gives 799. Y stays within 300 ± 260, inside the
// 600-pixel height.
const std::vector<zyl::TPoint>& Signal() {
  static const std::vector<zyl::TPoint> P = [] {
    std::vector<zyl::TPoint> V;
    V.reserve(Points);
    // The fixed seed gives the same signal on every run.
    std::mt19937 Rng(42);
    std::uniform_real_distribution<double> Noise(-60, 60);
    for (int I = 0; I < Points; ++I)
      V.push_back({static_cast<int>(static_cast<long long>(I) * 799 / (Points - 1)),
                   static_cast<int>(std::lround(300 + 200 * std::sin(I * 0.0005) + Noise(Rng)))});
    return V;
  }();
  return P;
}

void BM_Polyline_Canvas(benchmark::State& State) {
  const auto& P = Signal();
  // The bitmap is made once, and each iteration draws over the previous one, as on the QPainter
  // side.
  zyl::TBitmap B(800, 600);
  zyl::TCanvas& C = B.Canvas();
  C.Pen().SetColor(zyl::clBlack);
  for (auto _ : State) {
    C.Polyline(P);
    benchmark::DoNotOptimize(B.Bits());
  }
}
BENCHMARK(BM_Polyline_Canvas)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Polyline_QPainter(benchmark::State& State) {
  const auto& P = Signal();
  std::vector<QPoint> Q;
  Q.reserve(P.size());
  // The points are converted to QPoint before timing, so only the drawing is measured.
  for (const zyl::TPoint& T : P) Q.emplace_back(T.X, T.Y);
  QImage Image(800, 600, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing, false);
  // With a pen width of 0 Qt draws a one-pixel cosmetic line; together with aliasing this gives
  // single-pixel lines.
  Painter.setPen(QPen(Qt::black, 0));
  for (auto _ : State) {
    Painter.drawPolyline(Q.data(), static_cast<int>(Q.size()));
    benchmark::DoNotOptimize(Image.constBits());
  }
}
BENCHMARK(BM_Polyline_QPainter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
