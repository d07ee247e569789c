// A Qt program of its own that puts the suite's scale, chart and map among native Qt widgets.
//
//   qt-embed                      opens the window
//   qt-embed --screenshot FILE    renders it off-screen, writes FILE (PNG) and prints its path

#include "samples/qt-embed/EmbedWindow.h"

#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::string Screenshot;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--screenshot") == 0 && I + 1 < argc) {
      Screenshot = argv[++I];
    } else {
      std::fprintf(stderr, "usage: %s [--screenshot FILE.png]\n", argv[0]);
      return 2;
    }
  }
  if (!Screenshot.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int Status = 0;
  {
    QApplication App(argc, argv);
    try {
      zyl::TEmbedWindow Window;
      Window.show();
      if (Screenshot.empty()) {
        Status = QApplication::exec();
      } else {
        QApplication::processEvents();
        if (!Window.grab().toImage().save(QString::fromStdString(Screenshot), "PNG")) {
          std::fprintf(stderr, "cannot write %s\n", Screenshot.c_str());
          Status = 1;
        } else {
          std::printf("%s\n", std::filesystem::absolute(Screenshot).string().c_str());
        }
      }
    } catch (const std::exception& E) {
      std::fprintf(stderr, "qt-embed: %s\n", E.what());
      Status = 1;
    }
    // The framework lets go of Qt while the QApplication still exists.
    zyl::Application().Finish();
  }
  return Status;
}
