// 10 000 short labels (tick numbers) written into an 800×600 bitmap: the canvas against
// QPainter::drawText, both with DejaVu Sans at 11 pixels and a transparent background.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <string>
#include <vector>

namespace {

constexpr int Labels = 10000;

struct Label {
  int X, Y;
  std::string Text;
};

// Positions stay within 760 × 580, leaving room for the text inside 800 × 600. Values run from
// -100 to 397.5 in steps of 2.5. std::to_string gives six decimals, and substr keeps six
// characters: I = 1 gives "-97.500000", which becomes "-97.50", and I = 0 gives "-100.0".
const std::vector<Label>& LabelSet() {
  static const std::vector<Label> L = [] {
    std::vector<Label> V;
    for (int I = 0; I < Labels; ++I)
      V.push_back({(I * 37) % 760, (I * 53) % 580, std::to_string((I % 200) * 2.5 - 100).substr(0, 6)});
    return V;
  }();
  return L;
}

void BM_Text_Canvas(benchmark::State& State) {
  const auto& L = LabelSet();
  zyl::TBitmap B(800, 600);
  zyl::TCanvas& C = B.Canvas();
  C.Font().SetName("DejaVu Sans");
  C.Font().SetHeight(11);
  // With a clear brush no background box is filled behind each label.
  C.Brush().SetStyle(zyl::bsClear);
  for (auto _ : State) {
    for (const Label& T : L) C.TextOut(T.X, T.Y, T.Text);
    benchmark::DoNotOptimize(B.Bits());
  }
}
BENCHMARK(BM_Text_Canvas)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Text_QPainter(benchmark::State& State) {
  const auto& L = LabelSet();
  std::vector<QString> Texts;
  // Converting to QString happens before timing.
  for (const Label& T : L) Texts.push_back(QString::fromStdString(T.Text));
  QImage Image(800, 600, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  QFont Font("DejaVu Sans");
  Font.setPixelSize(11);
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  // drawText puts the baseline at the given y, so adding the ascent places the top of the text at
  // the label's Y.
  const int Ascent = Painter.fontMetrics().ascent();
  for (auto _ : State) {
    for (std::size_t I = 0; I < L.size(); ++I) Painter.drawText(L[I].X, L[I].Y + Ascent, Texts[I]);
    benchmark::DoNotOptimize(Image.constBits());
  }
}
BENCHMARK(BM_Text_QPainter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
