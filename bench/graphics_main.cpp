// Runs the graphics benchmarks and prints, for every pair, how the canvas compares with its
// peer measured in the same run.
#include "bench/BenchSummary.h"
#include "bench/graphics_scale.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

int main(int argc, char** argv) {
  // Text needs a GUI application for Qt's font database; no display is needed.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Memory freed by one iteration serves the next, for Qt's results as for ours: no side
  // pays the page faults of fresh memory in every iteration.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  zyl::bench::PrintMachineLoadAtStart();
  int QtArgc = 1;
  QGuiApplication App(QtArgc, argv);
  zyl::bench::SummaryReporter Reporter;
  if (!zyl::bench::RunSelected(argc, argv, Reporter)) return 1;
  // Speed = peer wall time / our wall time; CPU times beside, since Qt's scaling and ours
  // use several threads.
  std::printf("\n");
  zyl::bench::PrintGoal(Reporter, "1 000 000-point polyline, 800x600", "BM_Polyline_Canvas", "QPainter",
                        "BM_Polyline_QPainter", 2);
  zyl::bench::PrintGoal(Reporter, "10 000 text labels", "BM_Text_Canvas", "QPainter", "BM_Text_QPainter", 1);
  zyl::bench::PrintGoal(Reporter, "JPEG decode 2000x1500", "BM_JpegDecode_TJPEGImage", "libjpeg",
                        "BM_JpegDecode_libjpeg", 1 / 1.1);
  PrintScaleGoals(Reporter);
  return 0;
}
