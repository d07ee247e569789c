#include "samples/qt-embed/EmbedWindow.h"

#include "platform/backend/qt/tests/QtProgramFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace zyl {
namespace {

class EmbedWindow : public testing_support::QtProgram {
protected:
  void SetUp() override {
    Window = std::make_unique<TEmbedWindow>();
    Window->show();
    QApplication::processEvents();
  }
  void TearDown() override { Window.reset(); }

  std::unique_ptr<TEmbedWindow> Window;
};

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
  EXPECT_NE(Window->Host().grab().toImage(), Before);
}

TEST_F(EmbedWindow, MouseOverTheScaleShowsItsValue) {
  TScale& Scale = Window->Scale();
  for (const auto& [Value, Text] : {std::pair{0, "value 0.0"}, std::pair{100, "value 100.0"}}) {
    const QPointF P(Scale.ValueToPixel(Value), Scale.Height() / 2);
    QMouseEvent Move(QEvent::MouseMove, P, Window->Host().mapToGlobal(P), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&Window->Host(), &Move);
    EXPECT_EQ(Window->Readout().text().toStdString(), Text);
  }
  EXPECT_EQ(Window->Host().focusProxy()->cursor().shape(), Qt::CrossCursor);
  QEvent Leave(QEvent::Leave);
  QCoreApplication::sendEvent(&Window->Host(), &Leave);
  EXPECT_TRUE(Window->Readout().text().isEmpty());
}

}  // namespace
}  // namespace zyl
