/*
 * Turns controls into Qt widgets. Every windowed control gets a TSurfaceWidget that shows the
 * bitmap its model painted. A form gets a TFormWidget that also takes all mouse and key input,
 * translates it and hands it to the form. TQtPeer creates and owns the widget, and pushes bounds,
 * visibility, caption, cursor and surface changes from the model into it. A form's widget is a
 * top-level window unless the backend names an embedding host for it, in which case it is placed
 * like a child widget.
 */
#include "platform/backend/qt/QtPeers.h"

#include "platform/backend/qt/QtBackend.h"
#include "platform/backend/qt/QtGraphicPeers.h"
#include "platform/backend/qt/QtTranslate.h"
#include "platform/ui/TForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace zyl {

namespace {
TPoint PosOf(const QMouseEvent* E) {
  const QPoint P = E->position().toPoint();
  return {P.x(), P.y()};
}
}  // namespace

TSurfaceWidget::TSurfaceWidget(TWinControl& Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
  // Tells Qt that the widget paints its own background, so Qt does not clear it before each
  // paintEvent.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The surface's pixels are shown in place: the QImage only wraps them.
void TSurfaceWidget::paintEvent(QPaintEvent*) {
  // A surface painted here is not reported to the peer, so the native widgets of the
  // graphic children catch up here.
  if (FControl.NeedsPaint()) {
    FControl.PaintIfNeeded();
    SyncGraphicChildren(FControl, *this);
  }
  const TBitmap& S = FControl.Surface();
  if (S.Empty()) return;
  // Wraps the surface's 32-bit pixels and their row stride without copying them.
  const QImage Image(reinterpret_cast<const uchar*>(S.Bits()), S.Width(), S.Height(), S.Stride(), QImage::Format_RGB32);
  QPainter Painter(this);
  Painter.drawImage(0, 0, Image);
}

TFormWidget::TFormWidget(TForm& Form, QWidget* Parent) : TSurfaceWidget(Form, Parent), FForm(Form) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
}

void TFormWidget::mousePressEvent(QMouseEvent* E) {
  TMouseButton B;
  // Buttons other than left, right and middle are dropped.
  if (!ButtonFromQt(E->button(), B)) return;
  const TPoint P = PosOf(E);
  FForm.HandleMouseDown(B, ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
}

void TFormWidget::mouseDoubleClickEvent(QMouseEvent* E) {
  TMouseButton B;
  if (!ButtonFromQt(E->button(), B)) return;
  const TPoint P = PosOf(E);
  FForm.HandleDoubleClick(B, ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
}

void TFormWidget::mouseMoveEvent(QMouseEvent* E) {
  const TPoint P = PosOf(E);
  FForm.HandleMouseMove(ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
}

void TFormWidget::mouseReleaseEvent(QMouseEvent* E) {
  TMouseButton B;
  if (!ButtonFromQt(E->button(), B)) return;
  const TPoint P = PosOf(E);
  FForm.HandleMouseUp(B, ShiftFromQt(E->modifiers(), E->buttons()), P.X, P.Y);
}

void TFormWidget::wheelEvent(QWheelEvent* E) {
  const QPoint P = E->position().toPoint();
  // Only the vertical angle delta is passed, unscaled; Qt gives it in eighths of a degree, usually
  // 120 per wheel notch.
  FForm.HandleMouseWheel(ShiftFromQt(E->modifiers(), E->buttons()), E->angleDelta().y(), P.x(), P.y());
}

void TFormWidget::leaveEvent(QEvent*) { FForm.HandleMouseLeave(); }

// A key gives KeyDown, then for typed text KeyPress (one ASCII character, control
// characters included) or text input (anything else).
void TFormWidget::keyPressEvent(QKeyEvent* E) {
  const TShiftState Shift = ShiftFromQt(E->modifiers(), Qt::NoButton);
  // Keys that KeyFromQt does not know (0) give no KeyDown, but their text is still delivered.
  if (const std::uint16_t Key = KeyFromQt(E->key())) FForm.HandleKeyDown(Key, Shift);
  const QByteArray Text = E->text().toUtf8();
  // For example, "a" is one byte below 0x80 and goes to KeyPress, while "é" is two UTF-8 bytes and
  // goes to text input.
  if (Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 0x80)
    FForm.HandleKeyPress(Text[0]);
  else if (!Text.isEmpty())
    FForm.HandleTextInput(Text.toStdString());
}

void TFormWidget::keyReleaseEvent(QKeyEvent* E) {
  if (const std::uint16_t Key = KeyFromQt(E->key())) FForm.HandleKeyUp(Key, ShiftFromQt(E->modifiers(), Qt::NoButton));
}

void TFormWidget::resizeEvent(QResizeEvent*) {
  // Only a size that differs from the form's is reported. This keeps the resize that BoundsChanged
  // makes for the form from coming back as a new request.
  if (width() != FForm.Width() || height() != FForm.Height()) FForm.HandleResize(width(), height());
}

// The form decides; it hides the window itself when it agrees to close.
void TFormWidget::closeEvent(QCloseEvent* E) {
  // Ignoring the event stops Qt from closing the window on its own.
  E->ignore();
  FForm.HandleCloseRequest();
}

// Tab belongs to the form's own focus order; inside a program's widgets, to the program's.
bool TFormWidget::focusNextPrevChild(bool Next) {
  // For a top-level window this returns false, so Tab reaches keyPressEvent and from there the
  // form.
  return parentWidget() != nullptr && QWidget::focusNextPrevChild(Next);
}

TQtPeer::TQtPeer(TQtBackend& Backend, TWinControl& Control) : FBackend(Backend), FControl(Control) {
  if (auto* Form = dynamic_cast<TForm*>(&Control)) {
    QWidget* Host = Backend.EmbeddingHost(*Form);
    // A form with a host becomes a child widget of it and is placed by plain geometry.
    FEmbedded = Host != nullptr;
    FWidget = new TFormWidget(*Form, Host);
  } else {
    FWidget = new TSurfaceWidget(Control, ParentWidget(Control));
    // The form's window receives the mouse for every control on it.
    FWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Pushes the model's initial caption, bounds and visibility, then creates native widgets for any
  // existing graphic children.
  CaptionChanged();
  BoundsChanged();
  VisibleChanged();
  SyncGraphicChildren(Control, *FWidget);
}

TQtPeer::TQtPeer(TQtBackend& Backend, TWinControl& Control, QWidget* Widget)
    : FBackend(Backend), FControl(Control), FWidget(Widget) {
  BoundsChanged();
  VisibleChanged();
}

QWidget* TQtPeer::ParentWidget(const TWinControl& Control) {
  return Control.Parent() != nullptr ? TQtBackend::WidgetOf(*Control.Parent()) : nullptr;
}

// The QPointer is null if Qt already deleted the widget along with its parent, and deleting null
// does nothing.
TQtPeer::~TQtPeer() { delete FWidget; }

void TQtPeer::BoundsChanged() {
  auto* Form = dynamic_cast<TForm*>(&FControl);
  if (Form == nullptr || FEmbedded) {
    FWidget->setGeometry(FControl.Left(), FControl.Top(), FControl.Width(), FControl.Height());
    return;
  }
  // Border styles other than the two sizeable ones pin the window to the form's size.
  const bool Fixed = Form->BorderStyle() != bsSizeable && Form->BorderStyle() != bsSizeToolWin;
  if (Fixed) {
    FWidget->setFixedSize(Form->Width(), Form->Height());
  } else {
    // Clears any fixed size left by an earlier border style before resizing.
    FWidget->setMinimumSize(0, 0);
    FWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FWidget->resize(Form->Width(), Form->Height());
  }
  // Other positions leave the placement to the window system or to VisibleChanged.
  if (Form->Position() == poDesigned) FWidget->move(Form->Left(), Form->Top());
}

void TQtPeer::VisibleChanged() {
  if (!FControl.Visible() || FEmbedded) {
    FWidget->setVisible(FControl.Visible());
    return;
  }
  auto* Form = dynamic_cast<TForm*>(&FControl);
  if (Form != nullptr && Form->Position() == poScreenCenter)
    if (QScreen* S = QGuiApplication::primaryScreen()) {
      const QRect Area = S->availableGeometry();
      // For example, an available area of 1920x1040 at the origin has its centre at (959, 519), so
      // a 400x300 form is moved to (759, 369).
      FWidget->move(Area.center() - QPoint(Form->Width() / 2, Form->Height() / 2));
    }
  FWidget->show();
  // Forms shown as windows are also made the active window.
  if (Form != nullptr) FWidget->activateWindow();
}

void TQtPeer::SurfaceChanged() {
  // The native widgets of graphic children are updated first, then Qt repaints the surface later.
  SyncGraphicChildren(FControl, *FWidget);
  FWidget->update();
}

void TQtPeer::SetCursor(TCursor Cursor) { FWidget->setCursor(FBackend.CursorFor(Cursor)); }

void TQtPeer::CaptionChanged() {
  if (dynamic_cast<TForm*>(&FControl) != nullptr && !FEmbedded) FWidget->setWindowTitle(QString::fromStdString(FControl.Caption()));
}

}  // namespace zyl
