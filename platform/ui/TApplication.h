#pragma once
// The application object: the backend, the main form, the message loop and the default
// error display.

#include "platform/core/TComponent.h"
#include "platform/ui/UITypes.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace zyl {

class TBackend;
class TClipboard;
class TForm;
class TPrinter;
class TScreen;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

/// Owns the forms created with CreateForm and the backend every control talks to.
/// Until a program installs another backend, the headless one runs.
class TApplication : public TComponent {
public:
  TApplication();
  /// Frees the forms while the backend still exists, then the backend.
  ~TApplication() override;

  TBackend& Backend() { return *FBackend; }
  /// Installs the window system to use. Raises an Exception while a window of the
  /// current backend exists (install it before the first form is shown).
  void SetBackend(std::unique_ptr<TBackend> Backend);
  /// Frees the forms the application owns and returns to the headless backend. A program
  /// that installed a window system calls it before main returns, while that window
  /// system still works.
  void Finish();

  /// Creates a form of class T owned by the application; the first one becomes MainForm.
  template <class T>
  T* CreateForm() {
    T* Form = new T(this);
    if (FMainForm == nullptr) FMainForm = Form;
    return Form;
  }
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* Form) { FMainForm = Form; }

  /// Shows the main form and handles events until Terminate.
  void Run();
  /// Handles pending events and paints every control that waits for it.
  void ProcessMessages();
  /// Ends Run.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  /// The default error display for an exception that escaped an event handler:
  /// OnException when set, otherwise a message box with the error text.
  void HandleException(TObject* Sender, const std::exception& E);
  TExceptionEvent OnException;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend TScreen& Screen();
  friend TClipboard& Clipboard();
  friend TPrinter& Printer();

  // The backend goes last: the forms, the screen and the printer may still talk to it.
  std::unique_ptr<TBackend> FBackend;
  std::unique_ptr<TScreen> FScreen;
  std::unique_ptr<TClipboard> FClipboard;
  std::unique_ptr<TPrinter> FPrinter;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle;
};

/// The one application object of the program.
TApplication& Application();

}  // namespace zyl
