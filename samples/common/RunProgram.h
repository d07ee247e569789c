#pragma once
// The start of every sample program: a real window, or an off-screen run that writes a
// screenshot.

#include "platform/ui/TApplication.h"

#include <functional>

namespace zyl {
class TForm;
}

namespace zyl::samples {

/// Runs a program whose main form CreateMainForm makes (through Application().CreateForm).
///
///   NAME                     opens the window and runs until it is closed
///   NAME --screenshot FILE   off-screen: shows the form, runs its start-up, writes a PNG of
///                            the window to FILE and prints where
///   NAME --record PREFIX     in a window: writes PREFIX-start.png once the form is shown and
///                            PREFIX-end.png when it closes (for tests that drive the
///                            window from outside)
///
/// With QT_QPA_PLATFORM=offscreen and no option the screenshot goes to NAME.png. Returns
/// the exit status (2 for a wrong command line).
int RunProgram(int Argc, char** Argv, const char* Name, const std::function<TForm*()>& CreateMainForm);

template <class TMainForm>
int RunProgram(int Argc, char** Argv, const char* Name) {
  return RunProgram(Argc, Argv, Name, [] { return Application().CreateForm<TMainForm>(); });
}

}  // namespace zyl::samples
