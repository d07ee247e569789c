// Smooth (area-averaging) scaling: the canvas's StretchDraw against
// QImage::scaled(..., Qt::SmoothTransformation), which spreads its work over Qt's thread
// pool. Pictures of about 1, 12 and 39 megapixels, down by whole-number ratios and by the
// ratios a map zoom produces (2^(1/4) steps and others). Both sides scale the same picture;
// Qt allocates its result on every call as its interface demands, from a heap that the
// benchmark main keeps from returning memory, so neither side pays first-touch faults.
#include "bench/graphics_scale.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QImage>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

struct ScaleCase {
  int SW, SH, DW, DH;
  bool Whole() const { return SW % DW == 0 && SH % DH == 0; }
};

constexpr ScaleCase Cases[] = {
    {1200, 900, 600, 450},    {1200, 900, 400, 300},    {1200, 900, 500, 375},    {1200, 900, 1009, 757},
    {4000, 3000, 1000, 750},  {4000, 3000, 2000, 1500}, {4000, 3000, 1100, 825},  {4000, 3000, 2500, 1875},
    {4000, 3000, 3364, 2523}, {7200, 5400, 1800, 1350}, {7200, 5400, 3600, 2700}, {7200, 5400, 5091, 3818},
    {7200, 5400, 2000, 1500},
};

// A picture with detail in every channel (gradients crossed with a checker pattern).
const zyl::TBitmap& Picture(int W, int H) {
  static std::map<std::pair<int, int>, zyl::TBitmap> Pictures;
  auto [It, New] = Pictures.try_emplace({W, H}, W, H);
  if (New)
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        It->second.ScanLine(Y)[X] =
            static_cast<std::uint32_t>(((X * 7) & 0xFF) << 16 | ((Y * 5) & 0xFF) << 8 | ((X ^ Y) & 0xFF));
  return It->second;
}

QImage PictureAsQImage(int W, int H) {
  const zyl::TBitmap& B = Picture(W, H);
  QImage Q(W, H, QImage::Format_RGB32);
  for (int Y = 0; Y < H; ++Y) {
    auto* Row = reinterpret_cast<std::uint32_t*>(Q.scanLine(Y));
    for (int X = 0; X < W; ++X) Row[X] = B.ScanLine(Y)[X] | 0xFF000000u;
  }
  return Q;
}

void BM_SmoothScale_Canvas(benchmark::State& State) {
  const int SW = static_cast<int>(State.range(0)), SH = static_cast<int>(State.range(1));
  const int DW = static_cast<int>(State.range(2)), DH = static_cast<int>(State.range(3));
  const zyl::TBitmap& Src = Picture(SW, SH);
  zyl::TBitmap Dst(DW, DH);
  Dst.Canvas().StretchDraw({0, 0, DW, DH}, Src, true);
  for (auto _ : State) {
    Dst.Canvas().StretchDraw({0, 0, DW, DH}, Src, true);
    benchmark::DoNotOptimize(Dst.Bits());
  }
}

void BM_SmoothScale_QImage(benchmark::State& State) {
  const int SW = static_cast<int>(State.range(0)), SH = static_cast<int>(State.range(1));
  const int DW = static_cast<int>(State.range(2)), DH = static_cast<int>(State.range(3));
  const QImage Src = PictureAsQImage(SW, SH);
  benchmark::DoNotOptimize(Src.scaled(DW, DH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).constBits());
  for (auto _ : State) {
    QImage Out = Src.scaled(DW, DH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(Out.constBits());
  }
}

void AllCases(benchmark::internal::Benchmark* B) {
  for (const ScaleCase& C : Cases) B->Args({C.SW, C.SH, C.DW, C.DH});
}

BENCHMARK(BM_SmoothScale_Canvas)->Apply(AllCases)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SmoothScale_QImage)->Apply(AllCases)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

void PrintScaleGoals(const zyl::bench::SummaryReporter& Reporter) {
  for (const ScaleCase& C : Cases) {
    char Title[96], Args[64];
    std::snprintf(Title, sizeof Title, "smooth %dx%d -> %dx%d (%s ratio)", C.SW, C.SH, C.DW, C.DH,
                  C.Whole() ? "whole" : "other");
    std::snprintf(Args, sizeof Args, "/%d/%d/%d/%d", C.SW, C.SH, C.DW, C.DH);
    zyl::bench::PrintGoal(Reporter, Title, std::string("BM_SmoothScale_Canvas") + Args, "Qt",
                          std::string("BM_SmoothScale_QImage") + Args, C.Whole() ? 2.0 : 1.5, true);
  }
}
