// The gallery: one window showing what the drawing layer can do.
//
//   gallery                      opens the window
//   gallery --screenshot FILE    renders it off-screen and writes one PNG per page: FILE
//                                itself for the first page, FILE with "-scales", "-controls" or
//                                "-chart" or "-map" added to its stem for the other pages; prints
//                                each path

#include "platform/backend/qt/QtBackend.h"
#include "platform/ui/TApplication.h"
#include "samples/gallery/GalleryForm.h"

#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  using namespace zyl;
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
  try {
    Application().SetBackend(std::make_unique<TQtBackend>(argc, argv));
    Application().SetTitle("zyl gallery");
    TGalleryForm* Form = Application().CreateForm<TGalleryForm>();
    if (Screenshot.empty()) {
      Application().Run();
    } else {
      Form->Show();
      const std::filesystem::path First(Screenshot);
      std::filesystem::path Second = First, Third = First, Fourth = First, Fifth = First;
      Second.replace_filename(First.stem().string() + "-scales" + First.extension().string());
      Third.replace_filename(First.stem().string() + "-controls" + First.extension().string());
      Fourth.replace_filename(First.stem().string() + "-chart" + First.extension().string());
      Fifth.replace_filename(First.stem().string() + "-map" + First.extension().string());
      for (const auto& [Page, File] : {std::pair{TGalleryForm::pgDrawing, First}, std::pair{TGalleryForm::pgScales, Second},
                                       std::pair{TGalleryForm::pgControls, Third}, std::pair{TGalleryForm::pgChart, Fourth},
                                       std::pair{TGalleryForm::pgMap, Fifth}}) {
        Form->ShowPage(Page);
        Application().ProcessMessages();
        const QImage Shot = TQtBackend::WidgetOf(*Form)->grab().toImage();
        if (!Shot.save(QString::fromStdString(File.string()), "PNG")) {
          std::fprintf(stderr, "cannot write %s\n", File.string().c_str());
          Status = 1;
        } else {
          std::printf("%s\n", std::filesystem::absolute(File).string().c_str());
        }
      }
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "gallery: %s\n", E.what());
    Status = 1;
  }
  Application().Finish();
  return Status;
}
