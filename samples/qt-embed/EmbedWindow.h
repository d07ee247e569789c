#pragma once
// The main window of the qt-embed sample: native Qt widgets drive a hosted TScale.

#include "platform/backend/qt/QtEmbed.h"
#include "scales/ZYL_Scale.h"

#include <QMainWindow>

class QLabel;
class QSlider;
class QSpinBox;

namespace zyl {

/// A QMainWindow as a Qt program would have it: a slider and a spin box (kept in step)
/// set the upper end of a horizontal scale, a second spin box its minimum number of
/// intervals, and the status bar shows the scale value under the mouse.
class TEmbedWindow : public QMainWindow {
public:
  explicit TEmbedWindow(QWidget* Parent = nullptr);

  TControlHost& Host() const { return *FHost; }
  TScale& Scale() const { return *FScale; }
  QSlider& RangeSlider() const { return *FSlider; }
  QSpinBox& RangeBox() const { return *FRangeBox; }
  QSpinBox& TicksBox() const { return *FTicksBox; }
  QLabel& Readout() const { return *FReadout; }

private:
  void SetRangeHigh(int Value);
  void ShowValueAt(int X);

  TControlHost* FHost = nullptr;
  TScale* FScale = nullptr;
  QSlider* FSlider = nullptr;
  QSpinBox* FRangeBox = nullptr;
  QSpinBox* FTicksBox = nullptr;
  QLabel* FReadout = nullptr;
};

}  // namespace zyl
