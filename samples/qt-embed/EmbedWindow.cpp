#include "samples/qt-embed/EmbedWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zyl {

namespace {
constexpr int InitialHigh = 100;
constexpr int MaxHigh = 1000;
}  // namespace

TEmbedWindow::TEmbedWindow(QWidget* Parent) : QMainWindow(Parent) {
  setWindowTitle("zyl in a Qt program");
  auto* Central = new QWidget(this);
  auto* Column = new QVBoxLayout(Central);

  FHost = new TControlHost(Central);
  FScale = &FHost->Create<TScale>();
  FScale->SetScaleType(sctXB);
  FScale->SetRangeLow(0);
  FScale->SetRangeHigh(InitialHigh);
  FScale->SetCaption("value");
  FScale->SetCursor(crCross);
  FHost->setFixedHeight(64);
  Column->addWidget(FHost);

  auto* Controls = new QFormLayout;
  FSlider = new QSlider(Qt::Horizontal, Central);
  FSlider->setRange(1, MaxHigh);
  FSlider->setValue(InitialHigh);
  FRangeBox = new QSpinBox(Central);
  FRangeBox->setRange(1, MaxHigh);
  FRangeBox->setValue(InitialHigh);
  FTicksBox = new QSpinBox(Central);
  FTicksBox->setRange(1, 20);
  FTicksBox->setValue(FScale->MinTicks());
  auto* RangeRow = new QHBoxLayout;
  RangeRow->addWidget(FSlider, 1);
  RangeRow->addWidget(FRangeBox);
  Controls->addRow("Upper end", RangeRow);
  Controls->addRow("Intervals at least", FTicksBox);
  Column->addLayout(Controls);
  Column->addStretch();
  setCentralWidget(Central);

  FReadout = new QLabel(this);
  statusBar()->addWidget(FReadout);

  // Slider and spin box keep each other in step; setValue to the same value emits nothing,
  // so the pair does not loop.
  connect(FSlider, &QSlider::valueChanged, this, [this](int V) { SetRangeHigh(V); });
  connect(FRangeBox, &QSpinBox::valueChanged, this, [this](int V) { SetRangeHigh(V); });
  connect(FTicksBox, &QSpinBox::valueChanged, this, [this](int V) { FScale->SetMinTicks(V); });
  FScale->OnMouseMove = [this](TObject*, TShiftState, int X, int) { ShowValueAt(X); };
  FScale->OnMouseLeave = [this](TObject*) { FReadout->clear(); };
  resize(480, 170);
}

void TEmbedWindow::SetRangeHigh(int Value) {
  FSlider->setValue(Value);
  FRangeBox->setValue(Value);
  FScale->SetRangeHigh(Value);
}

// The scale maps its range linearly between its margins.
void TEmbedWindow::ShowValueAt(int X) {
  const int Left = FScale->ValueToPixel(FScale->RangeLow());
  const int Right = FScale->ValueToPixel(FScale->RangeHigh());
  if (Right == Left) return;
  const double Value =
      FScale->RangeLow() + (X - Left) * (FScale->RangeHigh() - FScale->RangeLow()) / (Right - Left);
  FReadout->setText(QString("value %1").arg(Value, 0, 'f', 1));
}

}  // namespace zyl
