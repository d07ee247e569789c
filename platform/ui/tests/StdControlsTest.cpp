/*
 * Tests the standard controls by placing them on a shown 400 × 300 form and driving them through
 * the form's mouse and keyboard entry points or their own setters. Place creates each control with
 * the form as owner, so the form frees it. ClickAt sends a left press and release at one form
 * point. The checks cover which events fire for user actions and which fire for changes made in
 * code. The modal test builds its own dialog.
 */
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TScrollBar.h"
#include "platform/ui/TSpeedButton.h"

#include <gtest/gtest.h>

namespace zyl {
namespace {

// A shown form that the controls of a test are placed on.
class StdControls : public ::testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 400, 300);
    Form.Show();
  }
  // Only Left and Top are set before parenting; the width and height stay at the control's
  // defaults.
  template <class T>
  T* Place(int X, int Y) {
    auto* C = new T(&Form);
    C->SetLeft(X);
    C->SetTop(Y);
    C->SetParent(&Form);
    return C;
  }
  void ClickAt(int X, int Y) {
    Form.HandleMouseDown(mbLeft, ssLeft, X, Y);
    Form.HandleMouseUp(mbLeft, 0, X, Y);
  }
  TForm Form{nullptr};
};

// The three buttons start at x 0, 30 and 60, and the clicks at x 35 and 65 land on the second and
// third. AllowAllUp is set on B[0] but applies to the whole group, so the third button can be
// clicked up again. OnClick counts one, since B[1] is clicked once. Once AllowAllUp is false,
// calling SetDown(false) on the only down button is refused. A button outside any group does not
// stay down.
TEST_F(StdControls, SpeedButtonGroupKeepsAtMostOneDown) {
  TSpeedButton* B[3];
  for (int I = 0; I < 3; ++I) {
    B[I] = Place<TSpeedButton>(I * 30, 0);
    B[I]->SetGroupIndex(1);
  }
  B[0]->SetAllowAllUp(true);  // shared by the group
  int Clicks = 0;
  B[1]->OnClick = [&](TObject*) { ++Clicks; };
  ClickAt(35, 5);
  EXPECT_TRUE(B[1]->Down());
  ClickAt(65, 5);
  EXPECT_FALSE(B[1]->Down());
  EXPECT_TRUE(B[2]->Down());
  ClickAt(65, 5);  // AllowAllUp: a down button can be released
  EXPECT_FALSE(B[2]->Down());
  EXPECT_EQ(Clicks, 1);
  B[0]->SetAllowAllUp(false);
  B[0]->SetDown(true);
  B[0]->SetDown(false);
  EXPECT_TRUE(B[0]->Down());
  // Without a group the button springs back.
  auto* Plain = Place<TSpeedButton>(200, 0);
  ClickAt(205, 5);
  EXPECT_FALSE(Plain->Down());
}

// With two columns and three items, items 0 and 1 fill the first column and item 2 starts the
// second. SetItemIndex(2) from code also fires OnClick, while the out-of-range 7 is ignored, so
// Seen is {1, 2}. Deleting the selected item resets ItemIndex to -1.
TEST_F(StdControls, RadioGroupChoosesTheClickedItem) {
  auto* R = Place<TRadioGroup>(0, 0);
  R->SetBounds(0, 0, 200, 60);
  R->SetColumns(2);
  R->Items().Assign({"Pan", "Zoom", "Drag"});
  std::vector<int> Seen;
  R->OnClick = [&](TObject*) { Seen.push_back(R->ItemIndex()); };
  const TRect Zoom = R->ItemRect(1);
  const TRect Drag = R->ItemRect(2);
  EXPECT_EQ(Zoom.Left, R->ItemRect(0).Left);  // column-major: two rows in the first column
  EXPECT_GT(Drag.Left, Zoom.Left);
  ClickAt(Zoom.Left + 3, (Zoom.Top + Zoom.Bottom) / 2);
  R->SetItemIndex(2);
  R->SetItemIndex(7);
  EXPECT_EQ(Seen, (std::vector<int>{1, 2}));
  R->Items().Delete(2);
  EXPECT_EQ(R->ItemIndex(), -1);
}

// Clicks reaches 2 because the user click and the later SetChecked(false) from code both fire
// OnClick.
TEST_F(StdControls, CheckBoxToggles) {
  auto* C = Place<TCheckBox>(0, 0);
  int Clicks = 0;
  C->OnClick = [&](TObject*) { ++Clicks; };
  ClickAt(3, 3);
  EXPECT_TRUE(C->Checked());
  C->SetChecked(false);
  EXPECT_EQ(Clicks, 2);
}

// Position 5000 is clamped to the maximum 3142. A page size of 100 lowers the highest position to
// 3142 − 100 + 1 = 3043. Setting 3043 again changes nothing, so only two change events fire. On
// the 0–10 range, a click on the left arrow at the minimum stays at 0, the right arrow adds 1, and
// a track click after the thumb adds LargeChange 5, giving 6.
TEST_F(StdControls, ScrollBarClampsAndReportsChanges) {
  auto* S = Place<TScrollBar>(0, 100);
  S->SetParams(1000, -3142, 3142);
  int Changes = 0;
  S->OnChange = [&](TObject*) { ++Changes; };
  S->SetPosition(5000);
  EXPECT_EQ(S->Position(), 3142);
  S->SetPageSize(100);
  EXPECT_EQ(S->Position(), 3043);
  S->SetPosition(3043);
  EXPECT_EQ(Changes, 2);
  S->SetParams(0, 0, 10);
  S->SetPageSize(0);
  S->SetLargeChange(5);
  ClickAt(2, 105);  // left arrow at the minimum: no change
  EXPECT_EQ(S->Position(), 0);
  ClickAt(S->Width() - 2, 105);
  EXPECT_EQ(S->Position(), 1);
  ClickAt(S->Width() - 25, 105);  // track after the thumb
  EXPECT_EQ(S->Position(), 6);
}

TEST_F(StdControls, OwnerDrawnComboDrawsEveryLineThroughItsCanvas) {
  auto* C = Place<TComboBox>(0, 0);
  C->SetStyle(csOwnerDrawFixed);
  C->Items().Assign({"a", "b", "c"});
  C->SetItemIndex(0);
  std::vector<std::pair<int, TOwnerDrawState>> Drawn;
  C->OnDrawItem = [&](TWinControl*, int Index, TRect R, TOwnerDrawState State) {
    Drawn.emplace_back(Index, State);
    C->Canvas().Brush().SetColor(Index == 1 ? clRed : clBlue);
    C->Canvas().FillRect(R);
  };
  int Changes = 0, DropDowns = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  C->OnDropDown = [&](TObject*) { ++DropDowns; };
  ClickAt(5, 5);
  ASSERT_TRUE(C->DroppedDown());
  EXPECT_EQ(DropDowns, 1);
  const TRect Line1 = C->ListItemRect(1);
  EXPECT_EQ(PixelToColor(C->ListSurface().ScanLine(Line1.Top + 2)[Line1.Left + 2]), clRed);
  C->CloseUp(1);
  EXPECT_FALSE(C->DroppedDown());
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(Changes, 1);
  Application().ProcessMessages();
  EXPECT_EQ(Drawn.back().first, 1);
  EXPECT_TRUE(Drawn.back().second & odComboBoxEdit);
  EXPECT_EQ(C->Surface().Canvas().Pixel(5, 5), clRed);
  C->SetItemIndex(2);  // in code: no change event
  EXPECT_EQ(Changes, 1);
}

// The text is handled as UTF-8. Left moves back over the two-byte é to byte 3. Shift+Home then
// selects bytes 0–3, and typing '7' replaces the selection. End followed by backspace removes the
// whole two-byte character. Keys are ignored while read-only. SetText moves SelStart to 0 and
// fires OnChange, as shown by every entry in Texts, and Modified stays true.
TEST_F(StdControls, EditTypingSelectionAndChangeEvents) {
  auto* E = Place<TEdit>(0, 0);
  std::vector<std::string> Texts;
  E->OnChange = [&](TObject*) { Texts.push_back(E->Text()); };
  E->SetFocus();
  for (char Ch : std::string("1.5")) Form.HandleKeyPress(Ch);
  Form.HandleTextInput("\xC3\xA9");  // é, two bytes
  EXPECT_EQ(E->Text(), "1.5\xC3\xA9");
  Form.HandleKeyDown(vkLeft, 0);
  EXPECT_EQ(E->SelStart(), 3);  // one character back, not one byte
  Form.HandleKeyDown(vkHome, ssShift);
  EXPECT_EQ(E->SelStart(), 0);
  EXPECT_EQ(E->SelLength(), 3);
  Form.HandleKeyPress('7');
  EXPECT_EQ(E->Text(), "7\xC3\xA9");
  Form.HandleKeyDown(vkEnd, 0);
  Form.HandleKeyPress('\b');
  EXPECT_EQ(E->Text(), "7");
  E->SetReadOnly(true);
  Form.HandleKeyPress('x');
  EXPECT_EQ(E->Text(), "7");
  E->SetText("abc");
  EXPECT_EQ(E->SelStart(), 0);
  EXPECT_EQ(Texts, (std::vector<std::string>{"1", "1.", "1.5", "1.5\xC3\xA9", "7\xC3\xA9", "7", "abc"}));
  EXPECT_TRUE(E->Modified());
}

// Text joins the lines with '\n'. SelStart 3 is the end of "one", so '\r' opens a new line that
// 'x' goes into. Down moves from column 1 of "x" to column 1 of "two", giving "t!wo".
TEST_F(StdControls, MemoKeepsLinesAndTextTogether) {
  auto* M = Place<TMemo>(0, 0);
  M->Lines().Assign({"one", "two"});
  EXPECT_EQ(M->Text(), "one\ntwo");
  M->SetFocus();
  M->SetSelStart(3);
  Form.HandleKeyPress('\r');
  Form.HandleKeyPress('x');
  EXPECT_EQ(M->Lines().Items(), (std::vector<std::string>{"one", "x", "two"}));
  Form.HandleKeyDown(vkDown, 0);
  Form.HandleKeyPress('!');
  EXPECT_EQ(M->Lines().Strings(2), "t!wo");
}

// OnShow clicks the button at 5,5 while ShowModal runs. The button's modal result ends the modal
// loop, ShowModal returns mrOk, and the dialog is hidden afterwards.
TEST_F(StdControls, ModalButtonEndsTheModalShowing) {
  TForm Dialog(nullptr);
  auto* Ok = new TButton(&Dialog);
  Ok->SetParent(&Dialog);
  Ok->SetModalResult(mrOk);
  Dialog.OnShow = [&](TObject*) {
    Dialog.HandleMouseDown(mbLeft, ssLeft, 5, 5);
    Dialog.HandleMouseUp(mbLeft, 0, 5, 5);
  };
  EXPECT_EQ(Dialog.ShowModal(), mrOk);
  EXPECT_FALSE(Dialog.Visible());
}

}  // namespace
}  // namespace zyl
