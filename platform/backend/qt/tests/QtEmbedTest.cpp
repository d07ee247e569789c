/*
 * Tests that a TControlHost embeds a framework control among the widgets of an ordinary Qt program
 * that created its own QApplication through the QtProgram fixture. SetUp builds a 400x200 window
 * with a QLineEdit and a host at (10,20), 300x80, creates a Probe through the host's Create, shows
 * the window and handles events. The helpers send mouse and key events straight to the host, in
 * host coordinates. The tests check size and painting, input forwarding, cursors, focus in both
 * directions, and a host whose control was freed from outside.
 */
#include "platform/backend/qt/QtEmbed.h"

#include "platform/backend/qt/tests/QtProgramFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zyl {
namespace {

// Paints itself red and logs its input in its own coordinates.
class Probe : public TCustomControl {
public:
  // The control's own size, 120x40, is what the host offers as its size hint, while the host
  // stretches the control to its own size.
  explicit Probe(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 120, 40); }
  std::vector<std::string> Log;
  int Paints = 0;

protected:
  void Paint() override {
    // Counting paints lets the resize test check that a resize causes a repaint.
    ++Paints;
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(ClientRect());
  }
  void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
    // " double" marks a press that arrived as a Qt double-click.
    Log.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  ((S & ssDouble) ? " double" : ""));
  }
  void MouseMove(TShiftState, int X, int Y) override {
    Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
  }
  void MouseUp(TMouseButton, TShiftState, int X, int Y) override {
    Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
  }
  void MouseEnter() override { Log.push_back("enter"); }
  void MouseLeave() override { Log.push_back("leave"); }
  void KeyDown(std::uint16_t& Key, TShiftState) override { Log.push_back("key " + std::to_string(Key)); }
  void KeyPress(char& Key) override { Log.push_back(std::string("press ") + Key); }
  void DoEnter() override {
    TCustomControl::DoEnter();
    Log.push_back("focus");
  }
  void DoExit() override {
    TCustomControl::DoExit();
    Log.push_back("unfocus");
  }
};

// A Qt program of its own: a plain window, the host among its widgets.
class QtEmbed : public testing_support::QtProgram {
protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    Window->resize(400, 200);
    Edit = new QLineEdit(Window.get());
    Edit->setGeometry(10, 150, 100, 24);
    Host = new TControlHost(Window.get());
    Host->setGeometry(10, 20, 300, 80);
    Control = &Host->Create<Probe>();
    Window->show();
    QApplication::processEvents();
  }
  // Resetting the window destroys its child widgets, the line edit and the host among them.
  void TearDown() override { Window.reset(); }

  void Mouse(QEvent::Type Type, int X, int Y, Qt::MouseButton Button) {
    const QPointF P(X, Y);
    // The global position comes from the host's mapping, matching the host-local point.
    QMouseEvent E(Type, P, Host->mapToGlobal(P), Button,
                  Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button), Qt::NoModifier);
    QCoreApplication::sendEvent(Host, &E);
  }
  void Key(int Code, const char* Text) {
    QKeyEvent E(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(Host, &E);
  }

  std::unique_ptr<QWidget> Window;
  QLineEdit* Edit = nullptr;
  TControlHost* Host = nullptr;
  Probe* Control = nullptr;
};

TEST_F(QtEmbed, ControlFillsTheHostAndFollowsItsSize) {
  EXPECT_EQ(Host->Control(), Control);
  // The size hint stays 120x40, the Probe's initial bounds, even though the control itself is now
  // 300x80.
  EXPECT_EQ(Host->sizeHint(), QSize(120, 40));
  // The focus proxy is a widget inside the host and not a separate top-level window.
  EXPECT_FALSE(Host->focusProxy()->isWindow());
  EXPECT_EQ(Control->Width(), 300);
  EXPECT_EQ(Control->Height(), 80);
  QImage Shot = Window->grab().toImage();
  // The host sits at (10,20), so window (15,25) is host (5,5) and window (305,95) is host
  // (295,75), both inside 300x80. Window x=315 is host x=305, which is outside the control.
  EXPECT_EQ(Shot.pixelColor(15, 25), QColor(255, 0, 0));
  EXPECT_EQ(Shot.pixelColor(305, 95), QColor(255, 0, 0));
  EXPECT_NE(Shot.pixelColor(315, 25), QColor(255, 0, 0));

  const int Before = Control->Paints;
  Host->resize(350, 100);
  QApplication::processEvents();
  EXPECT_EQ(Control->Width(), 350);
  EXPECT_EQ(Control->Height(), 100);
  Shot = Window->grab().toImage();
  // After the resize to 350x100, window (355,115) is host (345,95), which is now inside.
  EXPECT_EQ(Shot.pixelColor(355, 115), QColor(255, 0, 0));
  EXPECT_GT(Control->Paints, Before);
}

TEST_F(QtEmbed, MouseSentToTheHostReachesTheControl) {
  Mouse(QEvent::MouseMove, 30, 10, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, 30, 10, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, 31, 12, Qt::LeftButton);
  // A Qt double-click event reaches the control as a press with ssDouble. The right button shows
  // as button 1.
  Mouse(QEvent::MouseButtonDblClick, 31, 12, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, 31, 12, Qt::RightButton);
  QEvent Leave(QEvent::Leave);
  QCoreApplication::sendEvent(Host, &Leave);
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"enter", "move 30,10", "down 0 30,10", "up 31,12",
                                                    "down 1 31,12 double", "up 31,12", "leave"}));
}

TEST_F(QtEmbed, CursorOfTheControlIsShown) {
  Control->SetCursor(crHandPoint);
  Mouse(QEvent::MouseMove, 30, 10, Qt::NoButton);
  // The cursor is set on the focus proxy, and it changes at once when the control's cursor changes
  // while the mouse is over it.
  EXPECT_EQ(Host->focusProxy()->cursor().shape(), Qt::PointingHandCursor);
  Control->SetCursor(crCross);
  EXPECT_EQ(Host->focusProxy()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(QtEmbed, FocusAndKeysPassThrough) {
  // The window is made active first so that focus changes inside it take effect.
  Window->activateWindow();
  QApplication::setActiveWindow(Window.get());
  Host->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(Host->hasFocus());
  EXPECT_TRUE(Control->Focused());
  Key(Qt::Key_A, "a");
  // Taking focus logs "focus" first. The key then arrives as KeyDown with code 65 and as KeyPress
  // with the character 'a'.
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"focus", "key 65", "press a"}));
  // Focus moving on to a native widget leaves the control.
  Edit->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(Control->Focused());
  EXPECT_EQ(Control->Log.back(), "unfocus");
}

TEST_F(QtEmbed, ControlFreedElsewhereLeavesAnEmptyHost) {
  // The control is deleted directly, not through the host. The host must then report no control
  // and ignore the mouse event and the resize that follow.
  delete Control;
  EXPECT_EQ(Host->Control(), nullptr);
  Mouse(QEvent::MouseButtonPress, 30, 10, Qt::LeftButton);
  Host->resize(100, 30);
  QApplication::processEvents();
  // A new control takes its place.
  Probe& Again = Host->Create<Probe>();
  EXPECT_EQ(Host->Control(), &Again);
  // A control created later takes the host's current width, 100 after the resize.
  EXPECT_EQ(Again.Width(), 100);
}

}  // namespace
}  // namespace zyl
