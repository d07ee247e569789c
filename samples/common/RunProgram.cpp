/*
 * Parses the command line into a screenshot file or a record prefix, installs the Qt backend and
 * creates the main form. Then it either grabs one picture of the shown form and returns, or runs
 * the event loop; with a record prefix it also grabs the window right after it is shown and again
 * when it closes. A failed grab turns the exit status into 1, and Finish runs on every path past
 * argument parsing.
 */
#include "samples/common/RunProgram.h"

#include "platform/backend/qt/QtBackend.h"
#include "platform/ui/TForm.h"

#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace zyl::samples {

namespace {

// Grabs the widget behind Form as currently painted and writes it as PNG; a failed write is
// reported on stderr and yields false.
bool SaveWindow(TForm& Form, const std::string& File) {
  const QImage Shot = TQtBackend::WidgetOf(Form)->grab().toImage();
  if (!Shot.save(QString::fromStdString(File), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", File.c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunProgram(int Argc, char** Argv, const char* Name, const std::function<TForm*()>& CreateMainForm) {
  std::string Screenshot, Record;
  for (int I = 1; I < Argc; ++I) {
    // An option with nothing after it, or any other argument, falls to the usage branch: a
    // trailing "--screenshot" alone returns 2.
    if (std::strcmp(Argv[I], "--screenshot") == 0 && I + 1 < Argc) {
      Screenshot = Argv[++I];
    } else if (std::strcmp(Argv[I], "--record") == 0 && I + 1 < Argc) {
      Record = Argv[++I];
    } else {
      std::fprintf(stderr, "usage: %s [--screenshot FILE.png | --record PREFIX]\n", Argv[0]);
      return 2;
    }
  }
  const char* Platform = std::getenv("QT_QPA_PLATFORM");
  // With the offscreen platform already chosen and no option, the run becomes a screenshot named
  // after the program, e.g. Name "polyfill" gives "polyfill.png".
  if (Screenshot.empty() && Record.empty() && Platform != nullptr && std::strcmp(Platform, "offscreen") == 0)
    Screenshot = std::string(Name) + ".png";
  // Done before the backend is built at the next lines, since Qt reads this variable when it
  // starts; an explicit --screenshot forces it even where a display exists.
  if (!Screenshot.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int Status = 0;
  try {
    Application().SetBackend(std::make_unique<TQtBackend>(Argc, Argv));
    Application().SetTitle(Name);
    TForm* Form = CreateMainForm();
    if (!Screenshot.empty()) {
      Form->Show();
      // Lets the form's start-up and first paint happen before the grab.
      Application().ProcessMessages();
      if (SaveWindow(*Form, Screenshot))
        std::printf("%s: screenshot written to %s\n", Name, std::filesystem::absolute(Screenshot).string().c_str());
      else
        Status = 1;
    } else {
      if (!Record.empty()) {
        // Captures Form, Record and Status by reference, so a failed end grab during Run still
        // reaches the returned status.
        Form->OnClose = [&](TObject*, TCloseAction&) {
          if (!SaveWindow(*Form, Record + "-end.png")) Status = 1;
        };
        Form->Show();
        Application().ProcessMessages();
        if (!SaveWindow(*Form, Record + "-start.png")) Status = 1;
      }
      Application().Run();
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s: %s\n", Name, E.what());
    Status = 1;
  }
  // Also reached after an exception, so the application is torn down either way.
  Application().Finish();
  return Status;
}

}  // namespace zyl::samples
