#pragma once
// Putting one of the suite's windowed controls into a Qt program's own widget tree.

#include "platform/ui/TForm.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

namespace zyl {

/// A QWidget that shows one windowed control (a TScale, a chart, a map view, ...) among a
/// Qt program's own widgets, without a TForm of the program's.
///
/// The control fills the host: it is resized with it, paints into it and receives its
/// mouse (buttons, double clicks, wheel, enter and leave, in its own pixel coordinates),
/// its keys and typed text. While the host has Qt's keyboard focus the control is the
/// active control (OnEnter and OnExit follow Qt's focus, and Tab moves on through Qt's
/// focus chain); the host shows the cursor of the control under the mouse. Input events
/// sent to the host itself reach the control as well.
///
/// A QApplication must exist. The first host makes Qt the framework's window system if it
/// is not yet; that fails with an Exception while a form of another window system has a
/// window. Inside, the host keeps a borderless form of its own that owns the control and
/// routes the input as a form's window does.
class TControlHost : public QWidget {
public:
  explicit TControlHost(QWidget* Parent = nullptr);
  ~TControlHost() override;

  /// Creates the hosted control, owned by the host: it is freed with the host or when
  /// Create is called again. Its size at creation is the host's size hint.
  template <class T>
  T& Create() {
    auto* Control = new T(FForm.get());
    Adopt(*Control);
    return *Control;
  }

  /// The hosted control; nullptr before Create and after the control was freed.
  TWinControl* Control() const { return FControl; }
  /// The form that owns the control and routes input to it (its Font is the control's
  /// parent font).
  TForm& Form() const { return *FForm; }

  QSize sizeHint() const override { return FSizeHint; }

protected:
  bool event(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  class THostForm;
  void Adopt(TWinControl& Control);

  std::unique_ptr<TForm> FForm;
  TWinControl* FControl = nullptr;
  QPointer<QWidget> FWindow;  // the form's widget, filling the host while it exists
  QSize FSizeHint;
};

}  // namespace zyl
