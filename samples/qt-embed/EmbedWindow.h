#pragma once
// The main window of the qt-embed sample: native Qt widgets drive a hosted scale, chart
// and map.

#include "chart/ZYL_rchart.h"
#include "geo/ZYL_geomap.h"
#include "platform/backend/qt/QtEmbed.h"
#include "scales/ZYL_Scale.h"

#include <QMainWindow>

#include <string>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace zyl {

/// A QMainWindow as a Qt program would have it. Three of the suite's controls sit in its
/// layout: a horizontal scale on top, a chart and a world map side by side below it.
/// A slider and a spin box (kept in step) set the upper end of the scale and of the
/// chart's X range, a second spin box the scale's minimum number of intervals, a third
/// the map's zoom in percent, and a check box the map's graticule. The status bar shows
/// the scale value, the chart position or the latitude and longitude under the mouse.
class TEmbedWindow : public QMainWindow {
public:
  /// MapImage: an equirectangular world image (the whole globe, 90° N at the top, 180° W
  /// at the left); the map stays empty when it cannot be read.
  explicit TEmbedWindow(QWidget* Parent = nullptr, const std::string& MapImage = DefaultMapImage);

  /// The world image of Debian's xplanet-images package.
  static constexpr const char* DefaultMapImage = "/usr/share/xplanet/images/earth.jpg";

  TControlHost& Host() const { return *FHost; }
  TScale& Scale() const { return *FScale; }
  TControlHost& ChartHost() const { return *FChartHost; }
  TRChart& Chart() const { return *FChart; }
  TControlHost& MapHost() const { return *FMapHost; }
  TGeoMap& Map() const { return *FMap; }
  QSlider& RangeSlider() const { return *FSlider; }
  QSpinBox& RangeBox() const { return *FRangeBox; }
  QSpinBox& TicksBox() const { return *FTicksBox; }
  QSpinBox& ZoomBox() const { return *FZoomBox; }
  QCheckBox& GraticuleBox() const { return *FGraticuleBox; }
  QLabel& Readout() const { return *FReadout; }

private:
  void BuildChart();
  void BuildMap(const std::string& MapImage);
  void SetRangeHigh(int Value);
  void SetMapZoom(int Percent);
  void ShowValueAt(int X);
  void ShowPositionAt(int X, int Y);

  TControlHost* FHost = nullptr;
  TScale* FScale = nullptr;
  TControlHost* FChartHost = nullptr;
  TRChart* FChart = nullptr;
  TControlHost* FMapHost = nullptr;
  TGeoMap* FMap = nullptr;
  QSlider* FSlider = nullptr;
  QSpinBox* FRangeBox = nullptr;
  QSpinBox* FTicksBox = nullptr;
  QSpinBox* FZoomBox = nullptr;
  QCheckBox* FGraticuleBox = nullptr;
  QLabel* FReadout = nullptr;
};

}  // namespace zyl
