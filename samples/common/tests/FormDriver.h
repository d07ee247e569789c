#pragma once
// Drives a program's main form headless, as a user would: clicks on controls and drags
// with the mouse through the form's input entry points.

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zyl::testing_support {

/// The main form TMainForm, created by the application as the program creates it and
/// shown; the application lets it go after each test.
template <class TMainForm>
class ProgramForm : public ::testing::Test {
protected:
  void SetUp() override {
    Form = Application().CreateForm<TMainForm>();
    Form->Show();
    Application().ProcessMessages();
  }
  void TearDown() override { Application().Finish(); }

  /// A left click at P, in client coordinates of Control.
  void Click(TControl& Control, TPoint P) {
    const TPoint F = Control.ClientToForm(P);
    Form->HandleMouseMove(0, F.X, F.Y);
    Form->HandleMouseDown(mbLeft, ssLeft, F.X, F.Y);
    Form->HandleMouseUp(mbLeft, 0, F.X, F.Y);
    Application().ProcessMessages();
  }
  /// A click at the centre of Control.
  void Click(TControl& Control) { Click(Control, {Control.Width() / 2, Control.Height() / 2}); }
  /// A click on item Index of a radio group.
  void Choose(TRadioGroup& Group, int Index) {
    const TRect R = Group.ItemRect(Index);
    Click(Group, {R.Left + 6, (R.Top + R.Bottom) / 2});
  }
  /// A left-button drag over Control from From to To (client coordinates of Control) in
  /// Steps moves; the first move reports the press position, as window systems do when
  /// the mouse starts to move with the button down.
  void Drag(TControl& Control, TPoint From, TPoint To, int Steps = 4) {
    const TPoint A = Control.ClientToForm(From), B = Control.ClientToForm(To);
    Form->HandleMouseMove(0, A.X, A.Y);
    Form->HandleMouseDown(mbLeft, ssLeft, A.X, A.Y);
    Form->HandleMouseMove(ssLeft, A.X, A.Y);
    for (int I = 1; I <= Steps; ++I)
      Form->HandleMouseMove(ssLeft, A.X + (B.X - A.X) * I / Steps, A.Y + (B.Y - A.Y) * I / Steps);
    Form->HandleMouseUp(mbLeft, 0, B.X, B.Y);
    Application().ProcessMessages();
  }

  TMainForm* Form = nullptr;
};

/// Colour (RGB) of pixel (X, Y) of B; clNone outside.
inline TColor PixelAt(const TBitmap& B, int X, int Y) {
  if (X < 0 || Y < 0 || X >= B.Width() || Y >= B.Height()) return clNone;
  return PixelToColor(B.ScanLine(Y)[X]);
}

/// A copy of B as it is now.
inline std::unique_ptr<TBitmap> Snapshot(const TBitmap& B) {
  auto Copy = std::make_unique<TBitmap>();
  Copy->Assign(&B);
  return Copy;
}

/// True when A and B have the same size and pixels.
inline bool SamePicture(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int Y = 0; Y < A.Height(); ++Y)
    if (!std::equal(A.ScanLine(Y), A.ScanLine(Y) + A.Width(), B.ScanLine(Y))) return false;
  return true;
}

}  // namespace zyl::testing_support
