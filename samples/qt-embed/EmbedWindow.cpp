/*
 * Builds a Qt main window whose layout holds three hosted controls: a horizontal scale, a chart of
 * a damped oscillation and an equirectangular world map. Qt widgets are wired to these controls.
 * The constructor creates the widgets and fills the chart and map through BuildChart and BuildMap
 * before any signal is connected, so the initial setValue calls reach no handler. SetRangeHigh
 * keeps the slider, spin box, scale and chart X range on one upper end, and SetMapZoom zooms about
 * the view's centre. The mouse handlers of all three controls write into one status-bar label, and
 * leaving any of them clears it.
 */
#include "samples/qt-embed/EmbedWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace zyl {

namespace {

constexpr int InitialHigh = 100;
// MaxHigh bounds both range widgets and sets how far along x BuildChart generates data.
constexpr int MaxHigh = 1000;
constexpr int InitialZoomPercent = 20;  // the whole globe of a 2048-pixel image in the map's corner of the window

// Latitude or longitude with its hemisphere letter, as the status bar shows it.
QString Degrees(double Value, char Positive, char Negative) {
  // Two decimals and the letter chosen by sign: Degrees(-33.456, 'N', 'S') gives "33.46° S".
  return QString("%1\u00B0 %2").arg(std::fabs(Value), 0, 'f', 2).arg(QChar(Value < 0 ? Negative : Positive));
}

}  // namespace

TEmbedWindow::TEmbedWindow(QWidget* Parent, const std::string& MapImage) : QMainWindow(Parent) {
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

  FChartHost = new TControlHost(Central);
  FChart = &FChartHost->Create<TRChart>();
  FMapHost = new TControlHost(Central);
  FMap = &FMapHost->Create<TGeoMap>();
  auto* Views = new QHBoxLayout;
  // Equal stretch factors split the width evenly between chart and map.
  Views->addWidget(FChartHost, 1);
  Views->addWidget(FMapHost, 1);
  Column->addLayout(Views, 1);

  auto* Controls = new QFormLayout;
  FSlider = new QSlider(Qt::Horizontal, Central);
  FSlider->setRange(1, MaxHigh);
  FSlider->setValue(InitialHigh);
  FRangeBox = new QSpinBox(Central);
  FRangeBox->setRange(1, MaxHigh);
  FRangeBox->setValue(InitialHigh);
  FTicksBox = new QSpinBox(Central);
  FTicksBox->setRange(1, 20);
  // The spin box starts from the scale's own minimum, so it shows the scale's real state.
  FTicksBox->setValue(FScale->MinTicks());
  auto* RangeRow = new QHBoxLayout;
  RangeRow->addWidget(FSlider, 1);
  RangeRow->addWidget(FRangeBox);
  Controls->addRow("Upper end", RangeRow);
  Controls->addRow("Intervals at least", FTicksBox);
  FZoomBox = new QSpinBox(Central);
  FZoomBox->setRange(10, 400);
  FZoomBox->setSingleStep(10);
  FZoomBox->setSuffix(" %");
  FZoomBox->setValue(InitialZoomPercent);
  FGraticuleBox = new QCheckBox("Graticule", Central);
  FGraticuleBox->setChecked(true);
  auto* MapRow = new QHBoxLayout;
  MapRow->addWidget(FZoomBox);
  MapRow->addWidget(FGraticuleBox);
  MapRow->addStretch();
  Controls->addRow("Map zoom", MapRow);
  Column->addLayout(Controls);
  setCentralWidget(Central);

  FReadout = new QLabel(this);
  statusBar()->addWidget(FReadout);

  BuildChart();
  BuildMap(MapImage);

  // Slider and spin box keep each other in step; setValue to the same value emits nothing,
  // so the pair does not loop.
  connect(FSlider, &QSlider::valueChanged, this, [this](int V) { SetRangeHigh(V); });
  connect(FRangeBox, &QSpinBox::valueChanged, this, [this](int V) { SetRangeHigh(V); });
  connect(FTicksBox, &QSpinBox::valueChanged, this, [this](int V) { FScale->SetMinTicks(V); });
  connect(FZoomBox, &QSpinBox::valueChanged, this, [this](int V) { SetMapZoom(V); });
  connect(FGraticuleBox, &QCheckBox::toggled, this,
          [this](bool On) { FMap->SetShowGraticule(On ? sgLines : sgNone); });
  // Only X is used, since the scale runs horizontally.
  FScale->OnMouseMove = [this](TObject*, TShiftState, int X, int) { ShowValueAt(X); };
  FChart->OnMouseMoveInChart = [this](TObject*, bool InChart, TShiftState, double X, double Y) {
    if (InChart)
      FReadout->setText(QString("chart x %1, y %2").arg(X, 0, 'f', 1).arg(Y, 0, 'f', 3));
    else
      FReadout->clear();
  };
  FMap->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { ShowPositionAt(X, Y); };
  // Gives all three controls the same leave handler.
  for (TControl* C : {static_cast<TControl*>(FScale), static_cast<TControl*>(FChart), static_cast<TControl*>(FMap)})
    C->OnMouseLeave = [this](TObject*) { FReadout->clear(); };
  resize(900, 560);
}

// A damped oscillation over the slider's whole range; the slider chooses how much of it
// the X axis shows.
void TEmbedWindow::BuildChart() {
  TRChart& C = *FChart;
  // Painting stays off while the 4000 points are added and is switched back on at the end.
  C.SetSuppressPaint(true);
  C.SetCaption("Damped oscillation");
  C.SetGridStyle(gsDotLines);
  C.SetGridColor(clSilver);
  C.ScalePropsX(1).SetCaption("value");
  C.ScalePropsY(1).SetCaption("amplitude");
  C.SetDataColor(clBlue);
  C.MoveTo(0, 0);
  constexpr int PointsPerUnit = 4;
  for (int I = 1; I <= MaxHigh * PointsPerUnit; ++I) {
    const double X = static_cast<double>(I) / PointsPerUnit;
    // Steps of 0.25 up to x = 1000. The period is 40 units and the envelope exp(-x/300) falls to
    // about 0.37 at x = 300, so the ±1.1 Y range holds every point.
    C.DrawTo(X, std::sin(2 * std::numbers::pi * X / 40) * std::exp(-X / 300));
  }
  // Initially the chart shows x from 0 to InitialHigh, matching the slider.
  C.SetLayerRanges(1, false, false, 0, -1.1, InitialHigh, 1.1);
  C.ResetZoomHistory();
  C.SetSuppressPaint(false);
}

// The world image with four reference points of its equirectangular grid: 45° from the
// equator and 135° from the prime meridian, where the pixel rows and columns are whole.
void TEmbedWindow::BuildMap(const std::string& MapImage) {
  TGeoMap& M = *FMap;
  M.SetSuppressPaint(true);
  M.SetEmptyMsg("no world image at " + MapImage);
  M.SetGratLineDist(30);
  M.SetShowGraticule(sgLines);
  if (std::filesystem::exists(MapImage)) M.SetMapImgFile(MapImage);
  // Calibration runs only when an image has loaded, judged by a positive width; a missing file
  // leaves the width at whatever the map reports with no image.
  if (M.MapImgWidth() > 0) {
    const int W = M.MapImgWidth(), H = M.MapImgHeight();
    M.SetCalibModel(cmEquiRect);
    // For a 2048×1024 image, (45, -135) maps to column (45/360)·2048 = 256 and row (45/180)·1024 =
    // 256. Likewise (-45, 135) maps to column 1792 and row 768.
    for (const double Lat : {45.0, -45.0})
      for (const double Long : {-135.0, 135.0})
        M.AddCalibPoint(Lat, Long, static_cast<int>(std::lround((Long + 180) / 360 * W)),
                        static_cast<int>(std::lround((90 - Lat) / 180 * H)));
    M.RecalcCalibration();
  }
  M.SetMagnification(InitialZoomPercent / 100.0);
  M.SetTopLeft({0, 0});
  M.SetSuppressPaint(false);
}

void TEmbedWindow::SetRangeHigh(int Value) {
  // The widget that emitted already holds Value, so only the other one changes. It calls
  // SetRangeHigh once more with the same value, and there both setValue calls emit nothing.
  FSlider->setValue(Value);
  FRangeBox->setValue(Value);
  FScale->SetRangeHigh(Value);
  // Only the upper X end follows; the lower X end stays 0 and Y stays at ±1.1.
  FChart->SetLayerRanges(1, false, false, 0, -1.1, Value, 1.1);
}

// Zooms about the map pixel in the middle of the view.
void TEmbedWindow::SetMapZoom(int Percent) {
  // The centre is converted while the old magnification still applies, and it is brought back to
  // the middle once the zoom has changed.
  const TPoint Centre = FMap->ControlToMapImage({FMap->Width() / 2, FMap->Height() / 2});
  FMap->SetSuppressPaint(true);
  FMap->SetMagnification(Percent / 100.0);
  FMap->SetSuppressPaint(false);
  FMap->BringMapPixelToCenter(Centre);
}

// The scale maps its range linearly between its margins.
void TEmbedWindow::ShowValueAt(int X) {
  const int Left = FScale->ValueToPixel(FScale->RangeLow());
  const int Right = FScale->ValueToPixel(FScale->RangeHigh());
  // A scale with no pixel width would divide by zero, so the readout is left alone.
  if (Right == Left) return;
  // Linear interpolation between the end pixels: for range 0..100 with ends at pixels 10 and 410,
  // X = 210 gives 50.
  const double Value =
      FScale->RangeLow() + (X - Left) * (FScale->RangeHigh() - FScale->RangeLow()) / (Right - Left);
  FReadout->setText(QString("value %1").arg(Value, 0, 'f', 1));
}

void TEmbedWindow::ShowPositionAt(int X, int Y) {
  const TPoint P = FMap->ControlToMapImage({X, Y});
  bool LatValid = false, LongValid = false;
  const double Lat = FMap->CalcLatitude(P, LatValid), Long = FMap->CalcLongitude(P, LongValid);
  // Positions outside the image's pixels clear the readout even when the calibration yields values
  // there.
  if (LatValid && LongValid && P.X >= 0 && P.Y >= 0 && P.X < FMap->MapImgWidth() && P.Y < FMap->MapImgHeight())
    FReadout->setText(Degrees(Lat, 'N', 'S') + ", " + Degrees(Long, 'E', 'W'));
  else
    FReadout->clear();
}

}  // namespace zyl
