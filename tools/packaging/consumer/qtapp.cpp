// Hosts a scale control in a plain QWidget off-screen; fails unless the control got the
// host's size and painted.
#include "platform/backend/qt/QtEmbed.h"
#include "platform/ui/TApplication.h"
#include "scales/ZYL_Scale.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  bool Ok = false;
  {
    QApplication App(argc, argv);
    {
      zyl::TControlHost Host;
      zyl::TScale& Scale = Host.Create<zyl::TScale>();
      Host.resize(300, 60);
      Host.show();
      QApplication::processEvents();
      const QImage Shot = Host.grab().toImage();
      int Dark = 0;
      for (int X = 0; X < Shot.width(); ++X)
        for (int Y = 0; Y < Shot.height(); ++Y) Dark += qGray(Shot.pixel(X, Y)) < 64;
      Ok = Scale.Width() == 300 && Scale.Height() == 60 && Dark > 0;
      std::printf("scale %dx%d, %d dark pixels\n", Scale.Width(), Scale.Height(), Dark);
    }
    zyl::Application().Finish();
  }
  return Ok ? 0 : 1;
}
