#include "controls/ZYL_Colsel.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <gtest/gtest.h>

#include <memory>

namespace zyl {
namespace {

// The dynamic_cast to a reference throws std::bad_cast when the application runs on another
// backend, so these tests only run headless.
THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Application().Backend()); }

class ColSel : public ::testing::Test {
protected:
  void SetUp() override {
    // The record of shown dialogs is cleared per test so that ColorDialogsShown counts only this
    // test's dialogs.
    Headless().ClearShown();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    // The fixture never deletes Sel; it is constructed with Form as its owner and lives as long as
    // the form does.
    Sel = new TColSel(Form.get());
    Sel->SetParent(Form.get());
    Sel->SetBounds(0, 0, 160, 21);
    Sel->SetDropDownCount(50);
    Sel->OnChange = [this](TObject*) { ++Changes; };
  }
  /// Pixel (X, Y) of list line Line, relative to the line's rectangle.
  TColor ListPx(int Line, int X, int Y) {
    const TRect R = Sel->ListItemRect(Line);
    // ListSurface is reached as const, so the cast is needed to draw on its Canvas and read a
    // pixel.
    return const_cast<TBitmap&>(Sel->ListSurface()).Canvas().Pixel(R.Left + X, R.Top + Y);
  }
  void ClickAt(int X) {
    // Each click lands halfway down the 21-pixel box, with a move before the press as a window
    // system delivers it.
    Form->HandleMouseMove(0, X, 10);
    Form->HandleMouseDown(mbLeft, ssLeft, X, 10);
    Form->HandleMouseUp(mbLeft, 0, X, 10);
  }
  int ColorDialogsShown() {
    int N = 0;
    // The bool comparison adds 0 or 1 for each recorded dialog.
    for (const auto& S : Headless().Shown()) N += S.Kind == THeadlessBackend::TShown::skColorDialog;
    return N;
  }

  std::unique_ptr<TForm> Form;
  TColSel* Sel = nullptr;
  int Changes = 0;
};

TEST_F(ColSel, ListsTheTwentyNamedColoursFirst) {
  EXPECT_EQ(Sel->Style(), csOwnerDrawFixed);
  ASSERT_EQ(Sel->Items().Count(), 20);
  EXPECT_EQ(Sel->Items().Strings(0), "clBlack");
  EXPECT_EQ(Sel->Items().Strings(16), "clMoneyGreen");
  EXPECT_EQ(Sel->Items().Strings(19), "clMedGray");
  EXPECT_EQ(Sel->ItemIndex(), 0);
  EXPECT_EQ(Sel->SelColor(), clBlack);
  // Indexes past the shown entries still read a stored table: entry 18 keeps its own colour, while
  // 48 and 256 read as black.
  EXPECT_EQ(Sel->EntryColor(18), 0xF0CAA6);
  EXPECT_EQ(Sel->EntryName(48), "clBlack");
  EXPECT_EQ(Sel->EntryColor(256), clBlack);
  EXPECT_FALSE(Sel->Editable(1));
}

TEST_F(ColSel, NumColorsAcceptsOneTo255AndSelectsTheFirstEntry) {
  Sel->SetSelColor(clRed);
  // Both 0 and 256 are refused, so the count stays 20 and the earlier selection of red (entry 10)
  // stays too.
  Sel->SetNumColors(0);
  Sel->SetNumColors(256);
  EXPECT_EQ(Sel->NumColors(), 20);
  EXPECT_EQ(Sel->Selected(), 10);
  // An accepted count rebuilds the list and selects entry 1.
  Sel->SetNumColors(47);
  ASSERT_EQ(Sel->Items().Count(), 47);
  EXPECT_EQ(Sel->Items().Strings(20), "clActiveBorder");
  EXPECT_EQ(Sel->Items().Strings(29), "clDefault");
  EXPECT_EQ(Sel->Items().Strings(40), "clNone");
  EXPECT_EQ(Sel->Items().Strings(46), "clWindowText");
  EXPECT_EQ(Sel->Selected(), 1);
  EXPECT_EQ(Sel->ItemIndex(), 0);
}

TEST_F(ColSel, SelColorSelectsAListedColourOrOverwritesTheSelectedEntry) {
  Sel->SetSelColor(clRed);
  EXPECT_EQ(Sel->ItemIndex(), 9);
  EXPECT_EQ(Sel->SelColor(), clRed);
  // A colour that is not listed overwrites the selected entry, whose name becomes the "$" text of
  // the colour.
  Sel->SetSelColor(0x123456);
  EXPECT_EQ(Sel->ItemIndex(), 9);
  EXPECT_EQ(Sel->SelColor(), 0x123456);
  EXPECT_EQ(Sel->Items().Strings(9), "$00123456");
  // Entries beyond NumColors are not searched.
  Sel->SetNumColors(16);
  Sel->SetSelColor(0xC0DCC0);
  EXPECT_EQ(Sel->ItemIndex(), 0);
  EXPECT_EQ(Sel->Items().Strings(0), "clMoneyGreen");
  // System colours compare by their RGB value.
  Sel->SetNumColors(47);
  Sel->SetSelColor(ColorToRGB(clWindowText));
  EXPECT_EQ(ColorToRGB(Sel->SelColor()), ColorToRGB(clWindowText));
  // None of the setters above raised OnChange.
  EXPECT_EQ(Changes, 0);
}

TEST_F(ColSel, ChoosingALineSelectsItsEntry) {
  Sel->SetDroppedDown(true);
  Sel->CloseUp(3);
  EXPECT_EQ(Sel->Selected(), 4);
  EXPECT_EQ(Sel->SelColor(), clOlive);
  EXPECT_EQ(Changes, 1);
  Form->SetActiveControl(Sel);
  // The Down key moves the selection on to the next entry.
  Form->HandleKeyDown(vkDown, 0);
  EXPECT_EQ(Sel->SelColor(), clNavy);
}

TEST_F(ColSel, DrawsColourBarAndName) {
  Sel->SetSelColor(clRed);
  Sel->SetDroppedDown(true);
  // Bar (3, 2)-(33, 14) of a 16-pixel line: black outline, filled with the colour.
  EXPECT_EQ(ListPx(0, 3, 2), clBlack);
  EXPECT_EQ(ListPx(0, 10, 7), clBlack);
  EXPECT_EQ(ListPx(9, 10, 7), clRed);
  EXPECT_EQ(ListPx(9, 3, 7), clBlack);
  // Pixel 34 lies just past the bar's right edge and shows the control's colour.
  EXPECT_EQ(ListPx(9, 34, 7), ColorToRGB(Sel->Color()));
  Sel->SetDroppedDown(false);
  // A negative width is refused and the width stays 30. Zero is accepted and hides the bar, as the
  // loop over its first 12 pixels checks.
  Sel->SetColorBarWidth(-5);
  EXPECT_EQ(Sel->ColorBarWidth(), 30);
  Sel->SetColorBarWidth(0);
  Sel->SetDroppedDown(true);
  for (int X = 0; X < 12; ++X) EXPECT_NE(ListPx(9, X, 7), clRed) << X;
}

// A window system that draws the list itself asks for lines by index; lines that are not
// listed have no entry and draw nothing.
TEST_F(ColSel, LinesOutsideTheListDrawNothing) {
  TBitmap Target(100, 16);
  Target.Canvas().Brush().SetColor(clFuchsia);
  Target.Canvas().FillRect({0, 0, 100, 16});
  // Index 20 is the first past the 20 listed lines; the others lie below the list, in the stored
  // table's range and far beyond it.
  for (int Index : {-1, 20, 254, 255, 100000}) {
    Sel->DrawItemOn(Target.Canvas(), Index, {0, 0, 100, 16}, 0);
    for (int X = 0; X < 100; X += 3)
      for (int Y = 0; Y < 16; Y += 3) ASSERT_EQ(Target.Canvas().Pixel(X, Y), clFuchsia) << Index << " " << X << "," << Y;
  }
  Sel->DrawItemOn(Target.Canvas(), 19, {0, 0, 100, 16}, 0);
  EXPECT_EQ(Target.Canvas().Pixel(10, 7), TColor{0xA4A0A0});
}

TEST_F(ColSel, DisabledListIsGray) {
  Sel->SetEnabled(false);
  Sel->SetDroppedDown(true);
  EXPECT_EQ(ListPx(4, 10, 7), clSilver);
  EXPECT_EQ(ListPx(4, 3, 2), clGray);
  EXPECT_EQ(ListPx(4, 40, 1), clSilver);
}

TEST_F(ColSel, EditMarkContrastsWithTheBar) {
  Sel->SetEditable(1, true);
  Sel->SetEditable(16, true);
  Sel->SetDroppedDown(true);
  EXPECT_EQ(ListPx(0, 5, 6), clWhite);
  EXPECT_EQ(ListPx(15, 5, 6), clBlack);
  EXPECT_EQ(ListPx(1, 5, 6), clMaroon);
}

TEST_F(ColSel, ClickOnTheBarOfAnEditableEntryOpensTheColourDialog) {
  Sel->SetEditable(1, true);
  Headless().QueueColorDialogAnswer(TColor{0x336699});
  // The closed box shows entry 1, which is editable. A click on its bar both opens the list and
  // asks the dialog, and the answer replaces the entry's colour and name.
  ClickAt(10);
  EXPECT_EQ(ColorDialogsShown(), 1);
  EXPECT_TRUE(Sel->DroppedDown());
  EXPECT_EQ(Sel->SelColor(), 0x336699);
  EXPECT_EQ(Sel->Items().Strings(0), "$00336699");
  Sel->CloseUp(-1);
  // Cancelled: nothing changes.
  Headless().QueueColorDialogAnswer(std::nullopt);
  ClickAt(10);
  EXPECT_EQ(ColorDialogsShown(), 2);
  EXPECT_EQ(Sel->SelColor(), 0x336699);
  Sel->CloseUp(-1);
  // A click on the name, or on the bar of an entry that is not editable, only opens the list.
  ClickAt(100);
  // CloseUp(1) selects entry 2, which is not editable, so the next click on the bar shows no
  // dialog.
  Sel->CloseUp(1);
  ClickAt(10);
  EXPECT_EQ(ColorDialogsShown(), 2);
  EXPECT_TRUE(Sel->DroppedDown());
}

}  // namespace
}  // namespace zyl
