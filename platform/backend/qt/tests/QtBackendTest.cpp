/*
 * Tests that the Qt backend shows a TForm as a top-level Qt window, with child widgets for its
 * controls, and passes Qt's mouse, key, resize and close events back to the framework. The suite
 * installs one TQtBackend in the Application and finishes it at the end. Each test builds a fresh
 * 200x150 form with a red Swatch at (20,30), 40x20, shows it and handles pending messages before
 * it looks up the window widget. The Mouse helper sends synthetic events straight to the window in
 * window coordinates, so the backend itself must find the control under the point and move the
 * point into that control's coordinates.
 */
#include "platform/backend/qt/QtBackend.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace zyl {
namespace {

// Paints itself in one colour and logs the mouse in its own coordinates.
class Swatch : public TCustomControl {
public:
  explicit Swatch(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::vector<std::string> Log;

protected:
  // A solid red fill lets the screenshot test tell the control's area apart from the white form
  // around it.
  void Paint() override {
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(ClientRect());
  }
  void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
    // The entry holds the button number and the client coordinates. A press at window (25,35) on a
    // control at (20,30) logs "down 0 5,5", plus " shift" when Shift is held.
    Log.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  ((S & ssShift) ? " shift" : ""));
  }
  void MouseUp(TMouseButton, TShiftState, int X, int Y) override {
    Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
  }
  void MouseEnter() override { Log.push_back("enter"); }
  void MouseLeave() override { Log.push_back("leave"); }
};

class QtBackend : public ::testing::Test {
protected:
  // Argc and Argv are static because Qt's application object keeps using argc and argv for as long
  // as it lives.
  static void SetUpTestSuite() {
    static int Argc = 1;
    static char Name[] = "qt_backend_test";
    static char* Argv[] = {Name, nullptr};
    Application().SetBackend(std::make_unique<TQtBackend>(Argc, Argv));
  }
  // Qt goes away while it still can (not during the exit handlers).
  static void TearDownTestSuite() { Application().Finish(); }
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetCaption("Test window");
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(clWhite);
    Box = new Swatch(Form);
    Box->SetBounds(20, 30, 40, 20);
    Box->SetParent(Form);
    Form->Show();
    // Work queued by Show is handled before the window widget is looked up and checked for null.
    Application().ProcessMessages();
    Window = TQtBackend::WidgetOf(*Form);
    ASSERT_NE(Window, nullptr);
  }
  // Box is owned by Form, so deleting the form frees both.
  void TearDown() override { delete Form; }

  void Mouse(QEvent::Type Type, int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    const QPointF P(X, Y);
    // A release reports no buttons still held, while a press or move reports the given button. The
    // global position comes from the window's own mapping.
    QMouseEvent E(Type, P, Window->mapToGlobal(P), Button,
                  Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button), Mods);
    QCoreApplication::sendEvent(Window, &E);
  }

  TForm* Form = nullptr;
  Swatch* Box = nullptr;
  QWidget* Window = nullptr;
};

TEST_F(QtBackend, FormIsAWindowShowingTheSurfacesOfItsControls) {
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(Window->isWindow());
  EXPECT_EQ(Window->windowTitle().toStdString(), "Test window");
  EXPECT_EQ(Window->size(), QSize(200, 150));
  QWidget* Child = TQtBackend::WidgetOf(*Box);
  ASSERT_NE(Child, nullptr);
  EXPECT_EQ(Child->parentWidget(), Window);
  EXPECT_EQ(Child->geometry(), QRect(20, 30, 40, 20));
  const QImage Shot = Window->grab().toImage();
  // Window pixel (25,35) lies inside the Swatch, at client (5,5), and (5,5) lies on the white
  // form.
  EXPECT_EQ(Shot.pixelColor(25, 35), QColor(255, 0, 0));
  EXPECT_EQ(Shot.pixelColor(5, 5), QColor(255, 255, 255));
  Form->SetCaption("Renamed");
  EXPECT_EQ(Window->windowTitle().toStdString(), "Renamed");
}

TEST_F(QtBackend, MouseEventsReachTheControlInItsCoordinates) {
  Mouse(QEvent::MouseMove, 25, 35, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, 25, 35, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonRelease, 26, 36, Qt::LeftButton);
  Mouse(QEvent::MouseMove, 150, 100, Qt::NoButton);
  // Entering comes before the press. Coordinates are relative to Box: 25-20 and 35-30 give 5,5,
  // and the release at 26,36 gives 6,6. Moving to 150,100 leaves the box.
  EXPECT_EQ(Box->Log, (std::vector<std::string>{"enter", "down 0 5,5 shift", "up 6,6", "leave"}));
  Mouse(QEvent::MouseMove, 25, 35, Qt::NoButton);
  // A Leave sent to the whole window also ends the hover on the control that was entered again at
  // 25,35.
  QEvent Leave(QEvent::Leave);
  QCoreApplication::sendEvent(Window, &Leave);
  EXPECT_EQ(Box->Log.back(), "leave");
}

TEST_F(QtBackend, CursorFollowsTheControlUnderTheMouse) {
  Box->SetCursor(crHandPoint);
  Mouse(QEvent::MouseMove, 25, 35, Qt::NoButton);
  // The window's cursor takes the shape of the control under the mouse, and the arrow is shown
  // over the bare form.
  EXPECT_EQ(Window->cursor().shape(), Qt::PointingHandCursor);
  Mouse(QEvent::MouseMove, 150, 100, Qt::NoButton);
  EXPECT_EQ(Window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(QtBackend, ResizingTheWindowResizesTheForm) {
  Box->SetAlign(alClient);
  // The Qt window is resized first. The form follows it after messages are handled, and the
  // client-aligned box fills all 300x220, widget included.
  Window->resize(300, 220);
  Application().ProcessMessages();
  EXPECT_EQ(Form->Width(), 300);
  EXPECT_EQ(Form->Height(), 220);
  EXPECT_EQ(Box->Width(), 300);
  EXPECT_EQ(TQtBackend::WidgetOf(*Box)->size(), QSize(300, 220));
}

TEST_F(QtBackend, TypedKeysReachTheActiveControl) {
  auto* Edit = new TEdit(Form);
  Edit->SetParent(Form);
  Edit->SetTop(100);
  Edit->SetFocus();
  QKeyEvent A(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(Window, &A);
  // This key event has key code 0 and carries only a two-byte UTF-8 text, so the edit must take
  // the text and not the code.
  QKeyEvent E(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  QCoreApplication::sendEvent(Window, &E);
  QKeyEvent Back(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QCoreApplication::sendEvent(Window, &Back);
  QKeyEvent Bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  QCoreApplication::sendEvent(Window, &Bs);
  // The trace: "a" and then the second text give two characters with the caret at the end. Left
  // moves the caret between them, and Backspace removes the "a", which leaves only the second
  // text.
  EXPECT_EQ(Edit->Text(), "\xC3\xA9");
}

TEST_F(QtBackend, ClosingTheWindowAsksTheForm) {
  int Asked = 0;
  // The first request is refused with caNone and the second is allowed, so one close keeps the
  // form and the next one hides it.
  Form->OnClose = [&](TObject*, TCloseAction& Action) {
    if (++Asked == 1) Action = caNone;
  };
  Window->close();
  EXPECT_TRUE(Form->Visible());
  Window->close();
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(Asked, 2);
}

}  // namespace
}  // namespace zyl
