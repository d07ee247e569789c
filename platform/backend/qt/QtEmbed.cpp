#include "platform/backend/qt/QtEmbed.h"

#include "platform/backend/qt/QtBackend.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QEvent>

namespace zyl {

// Learns when the hosted control goes away, whoever frees it.
class TControlHost::THostForm : public TForm {
public:
  THostForm(TControlHost& Host) : TForm(nullptr), FHost(Host) {}

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FHost.FControl) FHost.FControl = nullptr;
  }

private:
  TControlHost& FHost;
};

namespace {

TQtBackend& QtBackend() {
  if (auto* Qt = dynamic_cast<TQtBackend*>(&Application().Backend())) return *Qt;
  if (QApplication::instance() == nullptr) throw Exception("A QApplication must exist before a TControlHost");
  // TQtBackend keeps the program's QApplication and reads its arguments only to create one.
  static int Argc = 0;
  auto Backend = std::make_unique<TQtBackend>(Argc, nullptr);
  TQtBackend& Qt = *Backend;
  Application().SetBackend(std::move(Backend));
  return Qt;
}

}  // namespace

TControlHost::TControlHost(QWidget* Parent) : QWidget(Parent) {
  TQtBackend& Backend = QtBackend();
  FForm = std::make_unique<THostForm>(*this);
  FForm->SetBorderStyle(bsNone);
  FForm->SetBounds(0, 0, width(), height());
  Backend.EmbedForm(*FForm, this);
  FForm->Show();
  FWindow = TQtBackend::WidgetOf(*FForm);
  FWindow->installEventFilter(this);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(FWindow);
  // Qt hands moves without a button only to widgets that track the mouse.
  setMouseTracking(true);
}

TControlHost::~TControlHost() {
  if (FWindow) FWindow->removeEventFilter(this);
  if (auto* Qt = dynamic_cast<TQtBackend*>(&Application().Backend())) Qt->EmbedForm(*FForm, nullptr);
  FForm.reset();
}

void TControlHost::Adopt(TWinControl& Control) {
  delete FControl;
  FControl = &Control;
  FSizeHint = QSize(Control.Width(), Control.Height());
  Control.SetParent(FForm.get());
  Control.SetAlign(alClient);
  if (FWindow && FWindow->hasFocus()) FForm->SetActiveControl(&Control);
  updateGeometry();
}

// Events sent to the host itself (by the program or by tests) go where the window
// system would have sent them: to the form's widget that covers the host.
bool TControlHost::event(QEvent* E) {
  if (!FWindow) return QWidget::event(E);
  switch (E->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return QCoreApplication::sendEvent(FWindow, E);
    default:
      return QWidget::event(E);
  }
}

void TControlHost::resizeEvent(QResizeEvent*) {
  if (FWindow) FWindow->setGeometry(rect());
}

bool TControlHost::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == FWindow.data()) {
    if (E->type() == QEvent::FocusIn) FForm->SetActiveControl(FControl);
    else if (E->type() == QEvent::FocusOut) FForm->SetActiveControl(nullptr);
  }
  return QWidget::eventFilter(Watched, E);
}

}  // namespace zyl
