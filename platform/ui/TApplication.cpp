/*
 * Implements the application object and its accessor, a function-local static built on first use.
 * Construction installs the headless backend, registers the UI classes and routes beeps to the
 * backend. Run shows the main form, handles pending events once, and then enters the backend's
 * loop unless Terminate has already been called. Screen, Clipboard and Printer reach the objects
 * the application owns through friendship.
 */
#include "platform/ui/TApplication.h"

#include "platform/ui/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Exception.h"
#include "platform/rtl/Beep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TClipboard.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPrinter.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/UIClasses.h"

namespace zyl {

TApplication::TApplication()
    : TComponent(nullptr),
      FBackend(std::make_unique<THeadlessBackend>()),
      FScreen(std::make_unique<TScreen>()),
      FClipboard(std::make_unique<TClipboard>()),
      FPrinter(std::make_unique<TPrinter>()) {
  RegisterUIClasses();
  SetBeepHandler([this] { FBackend->Beep(); });
}

TApplication::~TApplication() {
  // The beep handler captures this, so it is removed before anything is torn down. The loop then
  // always deletes the current last owned component until none are left.
  SetBeepHandler(nullptr);
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

void TApplication::SetBackend(std::unique_ptr<TBackend> Backend) {
  // A null backend is ignored and the current one stays.
  if (!Backend) return;
  // Any visible or hidden form whose window is allocated blocks the change, and the exception
  // names the first such form.
  for (int I = 0; I < FScreen->FormCount(); ++I)
    if (FScreen->Forms(I)->HandleAllocated())
      throw Exception("The window system cannot be changed while form " + FScreen->Forms(I)->Name() + " has a window");
  FBackend = std::move(Backend);
}

void TApplication::Finish() {
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  // Forms the application does not own are still on the screen list. Hiding them and destroying
  // their windows keeps the SetBackend call below from raising.
  for (int I = 0; I < FScreen->FormCount(); ++I) {
    FScreen->Forms(I)->Hide();
    FScreen->Forms(I)->DestroyHandle();
  }
  FMainForm = nullptr;
  FTerminated = false;
  SetBackend(std::make_unique<THeadlessBackend>());
}

void TApplication::Run() {
  FTerminated = false;
  if (FMainForm != nullptr) FMainForm->Show();
  ProcessMessages();
  // If a handler during the first ProcessMessages called Terminate, the backend loop is skipped.
  if (!FTerminated) FBackend->Run();
}

void TApplication::ProcessMessages() {
  FBackend->ProcessMessages();
  // After the backend's events, each visible form updates its surfaces.
  for (int I = 0; I < Screen().FormCount(); ++I)
    if (TForm* F = Screen().Forms(I); F->Visible()) F->UpdateSurfaces();
}

void TApplication::Terminate() {
  // Setting the flag as well as quitting lets Run skip the backend loop when Terminate comes
  // before that loop starts.
  FTerminated = true;
  FBackend->Quit();
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  if (OnException) {
    OnException(Sender, E);
    return;
  }
  MessageDlg(E.what(), mtError, MsgButtons({mbOK}));
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  // Clears the pointer when the main form is removed, so MainForm does not point at a freed form.
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

TApplication& Application() {
  static TApplication App;
  return App;
}

TScreen& Screen() { return *Application().FScreen; }
TClipboard& Clipboard() { return *Application().FClipboard; }
TPrinter& Printer() { return *Application().FPrinter; }

}  // namespace zyl
