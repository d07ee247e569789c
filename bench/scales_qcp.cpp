// QCustomPlot drawing one horizontal axis like the one of ZylOneAxis: 600 × 100 pixels,
// range 0..100, ticks every 20 with three sub-ticks (every 5), labels, no grid, no other
// axis, onto a QImage.

#include <qcustomplot.h>

#include <QImage>
#include <benchmark/benchmark.h>

void QcpOneAxis(benchmark::State& State) {
  QCustomPlot Plot;
  Plot.resize(600, 100);
  Plot.yAxis->setVisible(false);
  Plot.xAxis->grid()->setVisible(false);
  Plot.yAxis->grid()->setVisible(false);
  Plot.axisRect()->setAutoMargins(QCP::msNone);
  Plot.axisRect()->setMargins(QMargins(20, 20, 20, 60));
  QSharedPointer<QCPAxisTickerFixed> Ticker(new QCPAxisTickerFixed);
  Ticker->setTickStep(20);
  Ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
  Plot.xAxis->setTicker(Ticker);
  Plot.xAxis->setRange(0, 100);
  QImage Image(600, 100, QImage::Format_RGB32);
  {
    QCPPainter Painter(&Image);
    Plot.toPainter(&Painter, 600, 100);  // lays the plot out once
  }
  for (auto _ : State) {
    QCPPainter Painter(&Image);
    Plot.toPainter(&Painter, 600, 100);
    benchmark::DoNotOptimize(Image.pixel(300, 30));
  }
}
BENCHMARK(QcpOneAxis)->Name("OneAxis/QCustomPlot")->Unit(benchmark::kMicrosecond);
