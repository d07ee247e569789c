// The peers drawing the benchmark picture: QCustomPlot 2.1 (adaptive sampling on,
// antialiasing off) with its axes, and QPainter::drawPolyline of every point on a QImage.
// Both start from the point arrays and end with finished pixels.

#include "bench/chart_picture.h"

#include <qcustomplot.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

namespace {

using namespace chart_bench;

// The whole chart is built once, outside the timed loop. Each iteration repaints all of it onto a
// cleared image, so loading the data is not timed.
void QcpFullPaint(benchmark::State& State) {
  const TPicture& P = Picture(Million);
  const int W = Left + PlotW + Right, H = Top + PlotH + Bottom;
  QCustomPlot Plot;
  Plot.resize(W, H);
  Plot.setNotAntialiasedElements(QCP::aeAll);
  // Fixed margins equal to the picture's keep the plot area at 800 by 600, as on the other sides.
  Plot.axisRect()->setAutoMargins(QCP::msNone);
  Plot.axisRect()->setMargins(QMargins(Left, Top, Right, Bottom));
  QCPGraph* G = Plot.addGraph();
  G->setAdaptiveSampling(true);
  G->setPen(QPen(Qt::blue, 1));
  // The final true tells QCustomPlot that the keys are already sorted, which holds because x rises
  // with i.
  G->setData(QVector<double>(P.X.begin(), P.X.end()), QVector<double>(P.Y.begin(), P.Y.end()), true);
  Plot.xAxis->setRange(0, 1);
  Plot.yAxis->setRange(-1.25, 1.25);
  QImage Image(W, H, QImage::Format_RGB32);
  for (auto _ : State) {
    Image.fill(Qt::white);
    QCPPainter Painter(&Image);
    Plot.toPainter(&Painter, W, H);
    // Reading one pixel keeps the painting from being optimized away.
    benchmark::DoNotOptimize(Image.pixel(300, 300));
  }
}
BENCHMARK(QcpFullPaint)->Name("FullPaint1M/QCustomPlot")->Unit(benchmark::kMillisecond);

void QPainterPolyline(benchmark::State& State) {
  const TPicture& P = Picture(Million);
  QImage Image(PlotW + 1, PlotH + 1, QImage::Format_RGB32);
  QPolygon Points(Million);
  for (auto _ : State) {
    Image.fill(Qt::white);
    // The world-to-pixel mapping sits inside the loop, so this side pays for it every frame. y
    // 1.25 maps to row 0 and -1.25 to row PlotH, which fits because the image is PlotH + 1 rows
    // tall.
    for (int I = 0; I < Million; ++I)
      Points[I] = QPoint(qRound(P.X[I] * PlotW), qRound((1.25 - P.Y[I]) / 2.5 * PlotH));
    QPainter Painter(&Image);
    Painter.setPen(QPen(Qt::blue, 1));
    Painter.drawPolyline(Points);
    Painter.end();
    benchmark::DoNotOptimize(Image.pixel(300, 300));
  }
}
BENCHMARK(QPainterPolyline)->Name("FullPaint1M/QPainter")->Unit(benchmark::kMillisecond);

}  // namespace
