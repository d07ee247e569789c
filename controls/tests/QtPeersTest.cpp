/*
 * Runs TNumIO and TColSel in a Qt window and drives their native QLineEdit and QComboBox peers
 * with real Qt events. The backend is installed once per suite and finished once at its end. Each
 * test builds a form with a float field limited to -10..10 and a colour selector, shows it,
 * processes pending messages and looks up both peers through TQtBackend::WidgetOf. Key sends a
 * press and a release to the line edit and then processes messages. Type also records the text
 * after each character and checks that the control's Text matches the widget's.
 */
#include "controls/ZYL_Colsel.h"
#include "controls/ZYL_NumIO.h"
#include "platform/backend/qt/QtBackend.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zyl {
namespace {

// The controls in a real (off-screen) Qt window; keys are sent to the native widgets as
// the window system would.
class QtControls : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Static, because QApplication requires argc and argv to stay valid for as long as it lives.
    static int Argc = 1;
    static char Name[] = "controls_qt_test";
    static char* Argv[] = {Name, nullptr};
    Application().SetBackend(std::make_unique<TQtBackend>(Argc, Argv));
  }
  static void TearDownTestSuite() { Application().Finish(); }
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    Field = new TNumIO(Form);
    Field->SetParent(Form);
    Field->SetBounds(10, 10, 120, 24);
    Field->SetInputFormat(itFloat);
    Field->SetDecPlaceSep(dsDot);
    Field->SetRangeLow(-10);
    Field->SetRangeHigh(10);
    Sel = new TColSel(Form);
    Sel->SetParent(Form);
    Sel->SetBounds(10, 50, 160, 24);
    Form->Show();
    Application().ProcessMessages();
    Line = qobject_cast<QLineEdit*>(TQtBackend::WidgetOf(*Field));
    Box = qobject_cast<QComboBox*>(TQtBackend::WidgetOf(*Sel));
    // ASSERT in SetUp stops the test when a peer is missing or is not of the expected Qt class, so
    // no test body dereferences a null pointer.
    ASSERT_NE(Line, nullptr);
    ASSERT_NE(Box, nullptr);
  }
  // Only the form is deleted; the field and the selector were created with the form as their
  // constructor argument.
  void TearDown() override { delete Form; }

  void Key(int QtKey, const QString& Text = {}, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    // sendEvent delivers the events synchronously, so the text can be read right after Key
    // returns.
    QKeyEvent Press(QEvent::KeyPress, QtKey, Mods, Text);
    QCoreApplication::sendEvent(Line, &Press);
    QKeyEvent Release(QEvent::KeyRelease, QtKey, Mods, Text);
    QCoreApplication::sendEvent(Line, &Release);
    Application().ProcessMessages();
  }
  /// Types Keys and returns the line edit's text after each.
  std::vector<std::string> Type(const std::string& Keys) {
    std::vector<std::string> Texts;
    for (const char C : Keys) {
      // Qt letter key codes are the upper-case ASCII codes, so 'e' becomes Qt::Key_A + 4; digits
      // and '.' already equal their Qt key codes.
      Key(C >= 'a' && C <= 'z' ? Qt::Key_A + (C - 'a') : int(C), QString(QChar(C)));
      Texts.push_back(Line->text().toStdString());
      EXPECT_EQ(Field->Text(), Texts.back());
    }
    return Texts;
  }

  TForm* Form = nullptr;
  TNumIO* Field = nullptr;
  TColSel* Sel = nullptr;
  QLineEdit* Line = nullptr;
  QComboBox* Box = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(QtControls, NumIOIsALineEditCheckedAfterEveryKey) {
  // "12" exceeds the high limit of 10, so the '2' is refused and the text stays "1"; "1." and
  // "1.5" are accepted.
  EXPECT_EQ(Type("12.5"), (Texts{"1", "1", "1.", "1.5"}));
  EXPECT_EQ(Field->Value(), 1.5);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  // With the caret after '1', the '7' would give "17.5", which is out of range, so it is refused.
  EXPECT_EQ(Type("7"), (Texts{"1.5"}));
  // The refused character leaves the caret where it stood before it.
  EXPECT_EQ(Line->cursorPosition(), 1);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Line->text().toStdString(), ".5");
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  // Removing the '5' leaves ".", which the control accepts.
  EXPECT_EQ(Field->Text(), ".");
  // An empty text is no number: the last character stays.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Line->text().toStdString(), ".");
  EXPECT_EQ(Field->Text(), ".");
}

// Pasting "99" over the whole selection would be out of range and is refused. "-7.25" is accepted.
// Then setSelection(1, 1) selects the '7', and typing '4' replaces it.
TEST_F(QtControls, PastingAndReplacingASelectionAreCheckedToo) {
  Type("3");
  Line->selectAll();
  QGuiApplication::clipboard()->setText("99");
  Key(Qt::Key_V, {}, Qt::ControlModifier);
  EXPECT_EQ(Line->text().toStdString(), "3");
  QGuiApplication::clipboard()->setText("-7.25");
  Line->selectAll();
  Key(Qt::Key_V, {}, Qt::ControlModifier);
  EXPECT_EQ(Line->text().toStdString(), "-7.25");
  EXPECT_EQ(Field->Value(), -7.25);
  Line->setSelection(1, 1);
  Type("4");
  EXPECT_EQ(Field->Text(), "-4.25");
}

TEST_F(QtControls, ProgramChangesReachTheLineEdit) {
  Field->SetText("2.5");
  Application().ProcessMessages();
  EXPECT_EQ(Line->text().toStdString(), "2.5");
  // The control checks program changes against the range too, so the line edit keeps "2.5".
  Field->SetText("12");  // out of range: refused
  Application().ProcessMessages();
  EXPECT_EQ(Line->text().toStdString(), "2.5");
}

TEST_F(QtControls, ColSelIsAComboBoxOfTheModelsLines) {
  EXPECT_EQ(Box->count(), 20);
  EXPECT_EQ(Box->itemText(0).toStdString(), "clBlack");
  Sel->SetSelColor(clRed);
  Application().ProcessMessages();
  EXPECT_EQ(Box->currentIndex(), 9);
  // The closed box shows the model's colour bar.
  const QImage Shot = Box->grab().toImage();
  int Red = 0;
  for (int Y = 0; Y < Shot.height(); ++Y)
    for (int X = 0; X < Shot.width() / 3; ++X) Red += Shot.pixelColor(X, Y) == QColor(255, 0, 0);
  EXPECT_GT(Red, 20);
  // A click opens Qt's list; the line picked there is chosen in the model.
  QMouseEvent Press(QEvent::MouseButtonPress, QPointF(100, 10), Box->mapToGlobal(QPointF(100, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Box, &Press);
  Application().ProcessMessages();
  EXPECT_TRUE(Sel->DroppedDown());
  EXPECT_TRUE(Box->view()->isVisible());
  Box->setCurrentIndex(2);
  Box->hidePopup();
  Application().ProcessMessages();
  EXPECT_FALSE(Sel->DroppedDown());
  EXPECT_EQ(Sel->SelColor(), clGreen);
}

}  // namespace
}  // namespace zyl
