/*
 * Tests TEmbedWindow by building and showing a fresh window for each test, then driving its Qt
 * widgets or sending synthetic mouse events, and checking the scale, chart and map the window
 * hosts. Each check reads back through the window's accessors, such as Scale(), RangeBox(),
 * Readout() and the host widgets. A repaint is detected by grabbing a host widget as an image
 * before and after a change and expecting the two to differ. The map tests use a derived fixture
 * that skips itself when the default map image file is absent.
 */
#include "samples/qt-embed/EmbedWindow.h"

#include "platform/backend/qt/tests/QtProgramFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace zyl {
namespace {

class EmbedWindow : public testing_support::QtProgram {
protected:
  void SetUp() override {
    Window = std::make_unique<TEmbedWindow>();
    Window->show();
    // Pending events are handled before any test runs, so the hosted controls already match their
    // hosts' sizes and have painted.
    QApplication::processEvents();
  }
  // The window is destroyed here, before the fixture object goes away, so no test leaves a window
  // behind for the next one.
  void TearDown() override { Window.reset(); }

  std::unique_ptr<TEmbedWindow> Window;
};

void MoveMouse(QWidget& Host, QPointF P) {
  // The move carries no button, with P local to Host and its global position mapped from it;
  // sendEvent delivers it synchronously, so the readout has changed by the time MoveMouse returns.
  QMouseEvent Move(QEvent::MouseMove, P, Host.mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&Host, &Move);
}

// The slider and the spin box mirror each other, and either one sets the scale's RangeHigh; 100 is
// the range end the scale starts with.
TEST_F(EmbedWindow, NativeWidgetsDriveTheScale) {
  EXPECT_EQ(Window->Scale().RangeHigh(), 100);
  Window->RangeSlider().setValue(250);
  EXPECT_EQ(Window->Scale().RangeHigh(), 250);
  EXPECT_EQ(Window->RangeBox().value(), 250);
  Window->RangeBox().setValue(40);
  EXPECT_EQ(Window->Scale().RangeHigh(), 40);
  EXPECT_EQ(Window->RangeSlider().value(), 40);
  Window->TicksBox().setValue(7);
  EXPECT_EQ(Window->Scale().MinTicks(), 7);
}

TEST_F(EmbedWindow, ScaleFillsItsHostAndRepaintsWithANewRange) {
  TScale& Scale = Window->Scale();
  EXPECT_EQ(Scale.Width(), Window->Host().width());
  EXPECT_EQ(Scale.Height(), Window->Host().height());
  const QImage Before = Window->Host().grab().toImage();
  Window->RangeSlider().setValue(1000);
  QApplication::processEvents();
  // processEvents lets the repaint triggered by the new range happen before the second grab.
  EXPECT_NE(Window->Host().grab().toImage(), Before);
}

TEST_F(EmbedWindow, MouseOverTheScaleShowsItsValue) {
  TScale& Scale = Window->Scale();
  // The pixels of values 0 and 100 at half the scale's height must read back as those values with
  // one decimal.
  for (const auto& [Value, Text] : {std::pair{0, "value 0.0"}, std::pair{100, "value 100.0"}}) {
    MoveMouse(Window->Host(), QPointF(Scale.ValueToPixel(Value), Scale.Height() / 2));
    EXPECT_EQ(Window->Readout().text().toStdString(), Text);
  }
  EXPECT_EQ(Window->Host().focusProxy()->cursor().shape(), Qt::CrossCursor);
  // Leaving the host clears the readout.
  QEvent Leave(QEvent::Leave);
  QCoreApplication::sendEvent(&Window->Host(), &Leave);
  EXPECT_TRUE(Window->Readout().text().isEmpty());
}

TEST_F(EmbedWindow, ChartFillsItsHostAndItsXRangeFollowsTheSlider) {
  TRChart& Chart = Window->Chart();
  EXPECT_EQ(Chart.Width(), Window->ChartHost().width());
  EXPECT_EQ(Chart.Height(), Window->ChartHost().height());
  EXPECT_EQ(Chart.ScalePropsX(1).RangeHigh(), 100);
  const QImage Before = Window->ChartHost().grab().toImage();
  Window->RangeBox().setValue(600);
  QApplication::processEvents();
  EXPECT_EQ(Chart.ScalePropsX(1).RangeHigh(), 600);
  EXPECT_EQ(Window->Scale().RangeHigh(), 600);
  EXPECT_NE(Window->ChartHost().grab().toImage(), Before);

  int X = 0, Y = 0;
  // World point (300, 0.5) on layer 1 is turned into a pixel, and the readout is parsed back. The
  // tolerances of 2 in x and 0.02 in y allow for rounding to whole pixels.
  Chart.WorldToPixel(1, 300, 0.5, X, Y);
  MoveMouse(Window->ChartHost(), QPointF(X, Y));
  const std::string Text = Window->Readout().text().toStdString();
  std::smatch M;
  ASSERT_TRUE(std::regex_match(Text, M, std::regex("chart x ([-0-9.]+), y ([-0-9.]+)"))) << Text;
  EXPECT_NEAR(std::stod(M[1]), 300, 2);
  EXPECT_NEAR(std::stod(M[2]), 0.5, 0.02);
}

class EmbedWindowMap : public EmbedWindow {
protected:
  void SetUp() override {
    // The skip comes before the base SetUp, so no window is built without the image.
    if (!std::filesystem::exists(TEmbedWindow::DefaultMapImage))
      GTEST_SKIP() << TEmbedWindow::DefaultMapImage << " missing (scripts/setup-deps installs it)";
    EmbedWindow::SetUp();
  }
};

TEST_F(EmbedWindowMap, WorldImageIsCalibratedAndTheMouseReadsLatitudeAndLongitude) {
  TGeoMap& Map = Window->Map();
  EXPECT_EQ(Map.Width(), Window->MapHost().width());
  ASSERT_EQ(Map.MapImgWidth(), 2048);
  ASSERT_EQ(Map.MapImgHeight(), 1024);
  int X = 0, Y = 0;
  ASSERT_TRUE(Map.CalcPixelCoords(0, 0, X, Y));
  EXPECT_EQ(X, 1024);
  EXPECT_EQ(Y, 512);
  // The first argument is latitude and the second longitude, on an image 2048 × 1024 pixels. For
  // example, x = 1024 + 150/180 · 1024 ≈ 1877 and y = 512 + 60/90 · 512 ≈ 853, just as (0, 0)
  // gives the centre (1024, 512).
  ASSERT_TRUE(Map.CalcPixelCoords(-60, 150, X, Y));
  EXPECT_NEAR(X, 1877, 1);
  EXPECT_NEAR(Y, 853, 1);

  // Map pixel (1593, 284) is 100.0 E, 40.1 N; at 20 % a control pixel spans five map pixels.
  const TPoint P = Map.MapImageToControl({1593, 284});
  MoveMouse(Window->MapHost(), QPointF(P.X, P.Y));
  const std::string Text = Window->Readout().text().toStdString();
  std::smatch M;
  // The readout shows degrees with a hemisphere letter. Matching within one degree allows for the
  // five map pixels that one control pixel covers.
  ASSERT_TRUE(std::regex_match(Text, M, std::regex("([0-9.]+)\u00B0 ([NS]), ([0-9.]+)\u00B0 ([EW])"))) << Text;
  EXPECT_NEAR(std::stod(M[1]), 40.1, 1.0);
  EXPECT_EQ(M[2], "N");
  EXPECT_NEAR(std::stod(M[3]), 100.0, 1.0);
  EXPECT_EQ(M[4], "E");
}

TEST_F(EmbedWindowMap, ZoomBoxAndGraticuleBoxDriveTheMap) {
  TGeoMap& Map = Window->Map();
  // The map starts at 20 % magnification; setting the zoom box to 100 gives 1.0.
  EXPECT_DOUBLE_EQ(Map.Magnification(), 0.2);
  EXPECT_EQ(Map.ShowGraticule(), sgLines);
  const TPoint Middle{Map.Width() / 2, Map.Height() / 2};
  const TPoint Before = Map.ControlToMapImage(Middle);
  Window->ZoomBox().setValue(100);
  EXPECT_DOUBLE_EQ(Map.Magnification(), 1.0);
  // The column in the middle stays; the rows move up as far as keeps the view inside the
  // image.
  const TPoint After = Map.ControlToMapImage(Middle);
  EXPECT_NEAR(After.X, Before.X, 2);
  // The view's bottom control row lands on the image's last row, so the view is clamped to the
  // image's lower edge.
  EXPECT_EQ(After.Y, Map.MapImgHeight() - (Map.Height() - Middle.Y));

  const QImage WithLines = Window->MapHost().grab().toImage();
  // Unchecking the graticule box turns the graticule off, and the grabbed picture must change.
  Window->GraticuleBox().setChecked(false);
  QApplication::processEvents();
  EXPECT_EQ(Map.ShowGraticule(), sgNone);
  EXPECT_NE(Window->MapHost().grab().toImage(), WithLines);
}

}  // namespace
}  // namespace zyl
