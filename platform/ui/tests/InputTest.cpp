/*
 * Tests how a form routes mouse and keyboard input. The fixture puts two Recorder controls, A at
 * 10,10 and B at 100,10 (each 50 × 50), on a shown 200 × 100 form. Each test feeds the form's
 * Handle* entry points and compares the ordered log of handler calls with the expected one. All
 * recorders write into the fixture's single Log vector, so entries from different controls
 * interleave in the order they were dispatched. TearDown detaches A and B from the form before the
 * fixture's members are destroyed.
 */
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TScreen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zyl {
namespace {

// A control that logs every input handler it sees, with control coordinates.
class Recorder : public TCustomControl {
public:
  // Only a reference to Log is kept, so the vector must outlive the recorder; the fixture declares
  // Log before A and B for this reason.
  Recorder(std::vector<std::string>& Log, std::string Tag) : TCustomControl(nullptr), FLog(Log), FTag(std::move(Tag)) {}
  bool FailClick = false;

protected:
  // After logging, the base MouseDown is called. The exception test depends on this, because the
  // OnMouseDown handler is only reached through it. MouseMove and MouseUp do not call their bases.
  void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
    Add("down", B, S, X, Y);
    TCustomControl::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, int X, int Y) override { Add("move", mbLeft, S, X, Y); }
  void MouseUp(TMouseButton B, TShiftState S, int X, int Y) override { Add("up", B, S, X, Y); }
  // With FailClick set, the click is logged before the exception is thrown, so the test can see
  // the click happened and then check that the mouse was released anyway.
  void Click() override {
    FLog.push_back(FTag + " click");
    if (FailClick) throw std::runtime_error("no such file");
  }
  void DblClick() override { FLog.push_back(FTag + " dblclick"); }
  void MouseEnter() override { FLog.push_back(FTag + " enter"); }
  void MouseLeave() override { FLog.push_back(FTag + " leave"); }

private:
  // Builds entries of the form "tag what [L|R] [dbl] x,y", for example "A down L dbl 10,10". Move
  // entries carry no button letter, which is why MouseMove passes mbLeft only as a filler.
  void Add(const char* What, TMouseButton B, TShiftState S, int X, int Y) {
    std::string E = FTag + " " + What;
    if (std::string(What) != "move") E += B == mbLeft ? " L" : " R";
    if (S & ssDouble) E += " dbl";
    FLog.push_back(E + " " + std::to_string(X) + "," + std::to_string(Y));
  }
  std::vector<std::string>& FLog;
  std::string FTag;
};

class Input : public ::testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 200, 100);
    A.SetBounds(10, 10, 50, 50);
    A.SetParent(&Form);
    B.SetBounds(100, 10, 50, 50);
    B.SetParent(&Form);
    Form.Show();
  }
  void TearDown() override {
    A.SetParent(nullptr);
    B.SetParent(nullptr);
  }
  std::vector<std::string> Log;
  TForm Form{nullptr};
  Recorder A{Log, "A"};
  Recorder B{Log, "B"};
};

// Form point 20,30 minus A's origin 10,10 gives the local 10,20, and the release at 21,31 gives
// 11,21. Entering is logged before the first move, and the click is logged before the up.
TEST_F(Input, ClickRoutesToControlUnderMouseWithLocalCoordinates) {
  Form.HandleMouseMove(0, 20, 30);
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 30);
  Form.HandleMouseUp(mbLeft, 0, 21, 31);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A move 10,20", "A down L 10,20", "A click", "A up L 11,21"}));
}

// The press captures the mouse for A. The move to 120,20 reports A leaving but still goes to A at
// local 110,10. Only after the release does B receive its enter, and because the release is
// outside A no click is logged.
TEST_F(Input, CapturedControlKeepsTheMouseUntilRelease) {
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 20);
  Form.HandleMouseMove(ssLeft, 120, 20);  // over B, but A holds the mouse
  Form.HandleMouseUp(mbLeft, 0, 120, 20);  // released outside A: no click
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A down L 10,10", "A leave", "A move 110,10", "A up L 110,10",
                                           "B enter"}));
}

// HandleDoubleClick produces a dblclick and then a down flagged dbl. The following release raises
// no second click, so the sequence contains one click in total.
TEST_F(Input, DoubleClickSequenceHasOneClick) {
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 20);
  Form.HandleMouseUp(mbLeft, 0, 20, 20);
  Form.HandleDoubleClick(mbLeft, ssLeft, 20, 20);
  Form.HandleMouseUp(mbLeft, 0, 20, 20);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A down L 10,10", "A click", "A up L 10,10", "A dblclick",
                                           "A down L dbl 10,10", "A up L 10,10"}));
}

// The point 80,20 lies between A (x 10–60) and B (x 100–150), so A leaves before B enters.
// HandleMouseLeave sends B its leave and clears MouseControl.
TEST_F(Input, EnterAndLeaveFollowTheMouse) {
  Form.HandleMouseMove(0, 20, 20);
  Form.HandleMouseMove(0, 80, 20);   // over the form itself
  Form.HandleMouseMove(0, 110, 20);
  Form.HandleMouseLeave();
  std::vector<std::string> Edges;
  for (const auto& E : Log)
    if (E.find("enter") != std::string::npos || E.find("leave") != std::string::npos) Edges.push_back(E);
  EXPECT_EQ(Edges, (std::vector<std::string>{"A enter", "A leave", "B enter", "B leave"}));
  EXPECT_EQ(Form.MouseControl(), nullptr);
}

// The disabled A receives nothing from the press and release. When B is hidden, the point over it
// resolves to the form itself.
TEST_F(Input, HiddenOrDisabledControlsPassTheMouseOn) {
  A.SetEnabled(false);
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 20);
  Form.HandleMouseUp(mbLeft, 0, 20, 20);
  EXPECT_TRUE(Log.empty());
  B.Hide();
  Form.HandleMouseMove(0, 110, 20);
  EXPECT_EQ(Form.MouseControl(), &Form);
}

// A's own cursor is used while the mouse is over A. B sets no cursor, so the form's crCross
// applies there. A screen cursor other than crDefault overrides both, and setting crDefault brings
// back the control's cursor.
TEST_F(Input, CursorComesFromTheControlUnderTheMouseUnlessTheScreenSetsOne) {
  auto& Headless = dynamic_cast<THeadlessBackend&>(Application().Backend());
  A.SetCursor(crHandPoint);
  Form.SetCursor(crCross);
  Form.HandleMouseMove(0, 20, 20);
  EXPECT_EQ(Headless.LastCursor(), crHandPoint);
  Form.HandleMouseMove(0, 110, 20);  // B has none: its parent's
  EXPECT_EQ(Headless.LastCursor(), crCross);
  Screen().SetCursor(crHourGlass);
  EXPECT_EQ(Headless.LastCursor(), crHourGlass);
  Screen().SetCursor(crDefault);
  EXPECT_EQ(Headless.LastCursor(), crCross);
}

// The exception thrown from OnMouseDown is caught and shown as exactly one error message box
// carrying the exception text. The final release finishes the press that was started.
TEST_F(Input, ExceptionInHandlerGoesToTheDefaultErrorDisplay) {
  auto& Headless = dynamic_cast<THeadlessBackend&>(Application().Backend());
  Headless.ClearShown();
  A.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw std::runtime_error("map image missing"); };
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 20);
  ASSERT_EQ(Headless.Shown().size(), 1u);
  EXPECT_EQ(Headless.Shown()[0].Kind, THeadlessBackend::TShown::skMessageBox);
  EXPECT_EQ(Headless.Shown()[0].Text, "map image missing");
  EXPECT_EQ(Headless.Shown()[0].Type, mtError);
  Form.HandleMouseUp(mbLeft, 0, 20, 20);
}

// The click handler throws, yet the mouse is released: the next move at 120,20 reaches B with
// local 20,10 instead of staying captured by A.
TEST_F(Input, AClickHandlerThatFailsReleasesTheMouse) {
  A.FailClick = true;
  Form.HandleMouseMove(0, 20, 20);
  Form.HandleMouseDown(mbLeft, ssLeft, 20, 20);
  Form.HandleMouseUp(mbLeft, 0, 20, 20);
  Form.HandleMouseMove(0, 120, 20);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A move 10,10", "A down L 10,10", "A click", "A up L 10,10",
                                           "A leave", "B enter", "B move 20,10"}));
}

// E2 is moved down to top 70. Clicking E1 focuses it, typed characters go to the active control,
// and Tab moves the focus to E2, firing E1's exit before E2's enter. Unparenting the active
// control hands activity to E2 while it remains and to nullptr once neither edit is left.
TEST_F(Input, KeysGoToTheActiveControlAndTabMovesFocus) {
  TEdit E1(nullptr), E2(nullptr);
  E1.SetParent(&Form);
  E2.SetParent(&Form);
  E2.SetTop(70);
  std::vector<std::string> Focus;
  E1.OnEnter = [&](TObject*) { Focus.push_back("E1 enter"); };
  E1.OnExit = [&](TObject*) { Focus.push_back("E1 exit"); };
  E2.OnEnter = [&](TObject*) { Focus.push_back("E2 enter"); };
  Form.HandleMouseDown(mbLeft, ssLeft, E1.Left() + 5, E1.Top() + 5);
  Form.HandleMouseUp(mbLeft, 0, E1.Left() + 5, E1.Top() + 5);
  Form.HandleKeyPress('h');
  Form.HandleKeyPress('i');
  Form.HandleKeyDown(vkTab, 0);
  Form.HandleKeyPress('!');
  EXPECT_EQ(E1.Text(), "hi");
  EXPECT_EQ(E2.Text(), "!");
  EXPECT_EQ(Focus, (std::vector<std::string>{"E1 enter", "E1 exit", "E2 enter"}));
  E1.SetParent(nullptr);
  EXPECT_EQ(Form.ActiveControl(), &E2);
  E2.SetParent(nullptr);
  EXPECT_EQ(Form.ActiveControl(), nullptr);
}

// A negative delta of -120 raises the wheel-down event. The point is over A, but A has no handler,
// so the form handles it as Sender, receiving the point in form coordinates.
TEST_F(Input, WheelReachesTheFirstControlThatHandlesIt) {
  int Seen = 0;
  Form.OnMouseWheelDown = [&](TObject* Sender, TShiftState, TPoint P, bool& Handled) {
    EXPECT_EQ(Sender, &Form);
    EXPECT_EQ(P, (TPoint{20, 20}));
    Seen = 1;
    Handled = true;
  };
  Form.HandleMouseWheel(0, -120, 20, 20);
  EXPECT_EQ(Seen, 1);
}

// The press captures C. Deleting C must make the form forget it, so the later move and release do
// not reach freed memory, and MouseControl falls back to the form.
TEST_F(Input, FreeingTheControlUnderTheMouseForgetsIt) {
  auto* C = new Recorder(Log, "C");
  C->SetBounds(0, 70, 20, 20);
  C->SetParent(&Form);
  Form.HandleMouseDown(mbLeft, ssLeft, 5, 75);
  delete C;
  Form.HandleMouseMove(ssLeft, 6, 76);
  Form.HandleMouseUp(mbLeft, 0, 6, 76);
  EXPECT_EQ(Form.MouseControl(), &Form);
}

}  // namespace
}  // namespace zyl
