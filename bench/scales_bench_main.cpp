// Main of the scale benchmarks: runs them inside a (window-less) Qt application, which
// QCustomPlot needs, then prints for each pair "<Op>/<peer>" and "<Op>/zyl" the peer's time
// over ours (wall-clock medians of interleaved repetitions).
#include "bench/BenchSummary.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int QtArgc = 1;
  QApplication App(QtArgc, argv);
  return zyl::bench::RunWithPeerRatios(argc, argv);
}
