#pragma once
// The widgets that show controls and the peers that drive them.

#include "platform/ui/Backend.h"

#include <QPointer>
#include <QWidget>

namespace zyl {

class TQtBackend;
class TWinControl;
class TForm;

/// Shows one control's surface.
class TSurfaceWidget : public QWidget {
public:
  TSurfaceWidget(TWinControl& Control, QWidget* Parent);
  TWinControl& Control() const { return FControl; }

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TWinControl& FControl;
};

/// The window of a form: shows the form's surface and feeds all input to the form. With a
/// Parent it is the form's part of a Qt program's widget tree instead of a window, and Tab
/// moves on through the program's focus chain.
class TFormWidget : public TSurfaceWidget {
public:
  explicit TFormWidget(TForm& Form, QWidget* Parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

private:
  TForm& FForm;
};

/// Keeps a widget in step with its control.
class TQtPeer : public TWindowPeer {
public:
  TQtPeer(TQtBackend& Backend, TWinControl& Control);
  ~TQtPeer() override;
  QWidget* Widget() const { return FWidget; }

  void BoundsChanged() override;
  void VisibleChanged() override;
  void SurfaceChanged() override;
  void SetCursor(TCursor Cursor) override;
  void CaptionChanged() override;

protected:
  /// Shows Control through Widget, a native widget made by a subclass on the widget of
  /// the control's parent; the peer owns it.
  TQtPeer(TQtBackend& Backend, TWinControl& Control, QWidget* Widget);
  /// The widget of Control's parent (nullptr for none).
  static QWidget* ParentWidget(const TWinControl& Control);

private:
  TQtBackend& FBackend;
  TWinControl& FControl;
  QPointer<QWidget> FWidget;
  bool FEmbedded = false;  // a form's widget inside a program's widget
};

}  // namespace zyl
