/*
 * Tests that standard controls are shown as native Qt widgets and that the two stay in step both
 * ways. When the user works a native widget, the model changes and its event fires. When the
 * program changes the model and handles messages, the widget follows. SetUp places a button, a
 * check box, a radio group, a scroll bar and a memo on a panel that fills a 400x300 form, and
 * every handler appends to Log so each test can check which events fired and in what order. Native
 * looks up a control's widget with WidgetOf and casts it to the Qt class expected for that
 * control.
 */
#include "platform/backend/qt/QtBackend.h"

#include "platform/graphics/Color.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TScrollBar.h"
#include "platform/ui/TSpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zyl {
namespace {

// The standard controls on a panel of an off-screen window; the user works the native
// widgets, the program the models.
class QtStandardPeers : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static int Argc = 1;
    static char Name[] = "qt_standard_peers_test";
    static char* Argv[] = {Name, nullptr};
    // Argc and Argv are static because Qt's application object keeps using them for as long as it
    // lives.
    Application().SetBackend(std::make_unique<TQtBackend>(Argc, Argv));
  }
  static void TearDownTestSuite() { Application().Finish(); }
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    // This face is not expected to be installed, which lets the button test check the fallback to
    // the application's font family at the 13-pixel height.
    Form->Font().SetName("MS Sans Serif");
    Form->Font().SetHeight(13);
    auto* Panel = New<TPanel>(Form, 0, 0, 400, 300);
    Button = New<TBitBtn>(Panel, 8, 8, 90, 30);
    Button->SetCaption("Exit");
    // Any 16x16 glyph is enough to give the native button a non-null icon.
    TBitmap Glyph(16, 16);
    Button->SetGlyph(Glyph);
    Button->OnClick = [this](TObject*) { Log.push_back("button"); };
    Check = New<TCheckBox>(Panel, 8, 50, 120, 20);
    Check->SetCaption("Grid");
    Check->OnClick = [this](TObject*) { Log.push_back(Check->Checked() ? "checked" : "unchecked"); };
    Group = New<TRadioGroup>(Panel, 140, 8, 250, 60);
    Group->SetCaption("Mode");
    Group->SetColumns(2);
    Group->Items().Assign({"Pan", "Zoom", "Drag"});
    Group->OnClick = [this](TObject*) { Log.push_back("item " + std::to_string(Group->ItemIndex())); };
    Bar = New<TScrollBar>(Panel, 8, 90, 200, 20);
    // The arguments are position, minimum and maximum, as the test later sees on the native bar:
    // value 10 in the range -100 to 100.
    Bar->SetParams(10, -100, 100);
    Bar->SetSmallChange(5);
    Bar->OnChange = [this](TObject*) { Log.push_back("position " + std::to_string(Bar->Position())); };
    Memo = New<TMemo>(Panel, 8, 120, 150, 80);
    Memo->SetColor(clInfoBk);
    Memo->SetReadOnly(true);
    Memo->Lines().Assign({"first line", "second line"});
    Form->Show();
    Application().ProcessMessages();
  }
  void TearDown() override { delete Form; }

  template <class T>
  T* New(TWinControl* Parent, int L, int T0, int W, int H) {
    // Every control is owned by Form, so TearDown's delete frees them all, even those whose parent
    // is the panel.
    auto* C = new T(Form);
    C->SetParent(Parent);
    C->SetBounds(L, T0, W, H);
    return C;
  }
  template <class Q>
  Q* Native(const TWinControl& C) {
    // qobject_cast gives null when the widget is not a Q. The EXPECT records the failure but still
    // returns, so the caller's ASSERT can stop the test.
    Q* W = qobject_cast<Q*>(TQtBackend::WidgetOf(C));
    EXPECT_NE(W, nullptr);
    return W;
  }

  TForm* Form = nullptr;
  TBitBtn* Button = nullptr;
  TCheckBox* Check = nullptr;
  TRadioGroup* Group = nullptr;
  TScrollBar* Bar = nullptr;
  TMemo* Memo = nullptr;
  std::vector<std::string> Log;
};

TEST_F(QtStandardPeers, ButtonClickRaisesOnClickAndFollowsTheModel) {
  QPushButton* Push = Native<QPushButton>(*Button);
  ASSERT_NE(Push, nullptr);
  EXPECT_EQ(Push->text(), "Exit");
  EXPECT_FALSE(Push->icon().isNull());
  EXPECT_EQ(Push->geometry(), QRect(8, 8, 90, 30));
  // The form's face at its pixel height: "MS Sans Serif" is not on the machine.
  EXPECT_EQ(Push->font().pixelSize(), 13);
  // The fallback face is the application font's family, while the pixel size still follows the
  // form's Font height of 13.
  EXPECT_EQ(Push->font().family(), QApplication::font().family());
  // click() runs OnClick before it returns, so the log can be checked at once.
  Push->click();
  EXPECT_EQ(Log, std::vector<std::string>{"button"});
  Button->SetCaption("Quit");
  Button->SetEnabled(false);
  Application().ProcessMessages();
  EXPECT_EQ(Push->text(), "Quit");
  EXPECT_FALSE(Push->isEnabled());
}

TEST_F(QtStandardPeers, CheckBoxTogglesTheModel) {
  QCheckBox* Box = Native<QCheckBox>(*Check);
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->text(), "Grid");
  // A user click sets Checked and logs "checked". The later SetChecked(false) from the program
  // also raises OnClick, which logs "unchecked".
  Box->click();
  EXPECT_TRUE(Check->Checked());
  Check->SetChecked(false);
  Application().ProcessMessages();
  EXPECT_FALSE(Box->isChecked());
  EXPECT_EQ(Log, (std::vector<std::string>{"checked", "unchecked"}));
}

TEST_F(QtStandardPeers, RadioGroupLaysItsItemsDownTheColumnsAndReportsTheChoice) {
  QGroupBox* Box = Native<QGroupBox>(*Group);
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->title(), "Mode");
  const QList<QRadioButton*> Radios = Box->findChildren<QRadioButton*>();
  ASSERT_EQ(Radios.size(), 3);
  auto* Layout = static_cast<QGridLayout*>(Box->layout());
  int Row = 0, Column = 0, RowSpan = 0, ColumnSpan = 0;
  // Items run down the columns. Three items in two columns give two rows, so Pan is at (0,0), Zoom
  // at (1,0) and Drag at (0,1).
  Layout->getItemPosition(Layout->indexOf(Radios[2]), &Row, &Column, &RowSpan, &ColumnSpan);
  EXPECT_EQ(Radios[2]->text(), "Drag");
  EXPECT_EQ(std::pair(Row, Column), std::pair(0, 1));
  Radios[1]->click();
  EXPECT_EQ(Group->ItemIndex(), 1);
  // A choice made by the program also raises OnClick and logs "item 2".
  Group->SetItemIndex(2);
  Application().ProcessMessages();
  EXPECT_TRUE(Radios[2]->isChecked());
  // New items rebuild the radio buttons. Index -1 leaves none checked and adds no log entry, as
  // the final Log check shows.
  Group->Items().Assign({"One", "Two"});
  Group->SetItemIndex(-1);
  Application().ProcessMessages();
  const QList<QRadioButton*> Now = Box->findChildren<QRadioButton*>();
  ASSERT_EQ(Now.size(), 2);
  EXPECT_EQ(Now[1]->text(), "Two");
  EXPECT_FALSE(Now[0]->isChecked() || Now[1]->isChecked());
  EXPECT_EQ(Log, (std::vector<std::string>{"item 1", "item 2"}));
}

TEST_F(QtStandardPeers, ScrollBarMovesTheModelsPosition) {
  QScrollBar* Native_ = Native<QScrollBar>(*Bar);
  ASSERT_NE(Native_, nullptr);
  EXPECT_EQ(Native_->orientation(), Qt::Horizontal);
  EXPECT_EQ(std::pair(Native_->minimum(), Native_->maximum()), std::pair(-100, 100));
  EXPECT_EQ(Native_->value(), 10);
  // A single step adds SmallChange: 10 + 5 = 15, which raises OnChange.
  Native_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Bar->Position(), 15);
  Native_->setValue(-40);
  EXPECT_EQ(Bar->Position(), -40);
  // New parameters set by the program reach the native bar after messages are handled, and they
  // also raise OnChange with position 300.
  Bar->SetParams(300, 0, 500);
  Application().ProcessMessages();
  EXPECT_EQ(Native_->maximum(), 500);
  EXPECT_EQ(Native_->value(), 300);
  EXPECT_EQ(Log, (std::vector<std::string>{"position 15", "position -40", "position 300"}));
}

TEST_F(QtStandardPeers, LabelsAndSpeedButtonsAreNativeWidgetsOnTheirParent) {
  TWinControl* Panel = Button->Parent();
  auto* Label = new TLabel(Form);
  Label->SetParent(Panel);
  Label->SetCaption("Coordinates");
  Label->SetAutoSize(false);
  Label->SetBounds(200, 200, 150, 16);
  Label->SetAlignment(taCenter);
  Label->Font().SetStyle({fsBold});
  auto* Speed = new TSpeedButton(Form);
  Speed->SetParent(Panel);
  Speed->SetBounds(200, 230, 60, 24);
  Speed->SetCaption("Hold");
  Speed->SetGroupIndex(1);
  Speed->SetAllowAllUp(true);
  Speed->SetFlat(true);
  Speed->OnClick = [this](TObject*) { Log.push_back("speed"); };
  Application().ProcessMessages();
  // The label and the speed button have no widget of their own in WidgetOf. They show up as a
  // QLabel and a QToolButton that are direct children of the panel's widget.
  QWidget* Host = TQtBackend::WidgetOf(*Panel);
  QLabel* Text = Host->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(Text, nullptr);
  EXPECT_EQ(Text->text(), "Coordinates");
  EXPECT_EQ(Text->geometry(), QRect(200, 200, 150, 16));
  EXPECT_TRUE(Text->font().bold());
  EXPECT_TRUE(Text->alignment() & Qt::AlignHCenter);
  QToolButton* Tool = Host->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(Tool, nullptr);
  // A flat speed button maps to an auto-raised tool button.
  EXPECT_TRUE(Tool->autoRaise());
  // With GroupIndex 1 and AllowAllUp, a click toggles the button: Down and checked both become
  // true. SetDown(false) from the program unchecks it without raising OnClick, so Log holds only
  // "speed".
  Tool->click();
  EXPECT_TRUE(Speed->Down());
  EXPECT_TRUE(Tool->isChecked());
  Speed->SetDown(false);
  Application().ProcessMessages();
  EXPECT_FALSE(Tool->isChecked());
  EXPECT_EQ(Log, std::vector<std::string>{"speed"});
  Label->SetCaption("Moved");
  Application().ProcessMessages();
  EXPECT_EQ(Text->text(), "Moved");
  delete Label;
  delete Speed;
  Application().ProcessMessages();
  // Peer widgets may be removed by deferred deletion, so pending DeferredDelete events are
  // delivered before the test checks that they are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Host->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
  EXPECT_EQ(Host->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
}

TEST_F(QtStandardPeers, MemoShowsItsLinesReadOnlyInItsColour) {
  QPlainTextEdit* Edit = Native<QPlainTextEdit>(*Memo);
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->toPlainText(), "first line\nsecond line");
  EXPECT_TRUE(Edit->isReadOnly());
  // clInfoBk is resolved to RGB before it is compared with the memo's base colour.
  const TColor Info = ColorToRGB(clInfoBk);
  EXPECT_EQ(Edit->palette().color(QPalette::Base), QColor(GetRValue(Info), GetGValue(Info), GetBValue(Info)));
  Memo->Lines().Add("third");
  Application().ProcessMessages();
  EXPECT_EQ(Edit->toPlainText(), "first line\nsecond line\nthird");
}

}  // namespace
}  // namespace zyl
