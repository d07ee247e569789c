/*
 * Implements a single-line text editor over UTF-8 text held in a std::string. Every position
 * (SelStart, SelLength, caret) is a byte offset, kept on character boundaries through PrevChar,
 * NextChar and continuation-byte checks. The selection is a start and a length, plus FCaretAtStart
 * to say which end holds the caret; the other end is the anchor that Shift extends from. Every
 * text change goes through ReplaceText, which clamps the selection, sets Modified for user edits,
 * repaints and raises OnChange.
 */
#include "platform/ui/TEdit.h"

#include "platform/ui/Paint3D.h"

#include <algorithm>

namespace zyl {

namespace {
// Continuation bytes have the form 10xxxxxx. In "é" (0xC3 0xA9), the second byte masks to 0x80.
bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }
}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
  SetCursor(crIBeam);
}

int TCustomEdit::PrevChar(int Pos) const {
  // Steps back over continuation bytes to the start of the previous character. In "aé" (three
  // bytes), going back from position 3 lands on 1.
  Pos = std::clamp(Pos, 0, static_cast<int>(FText.size()));
  if (Pos == 0) return 0;
  --Pos;
  while (Pos > 0 && IsContinuation(FText[static_cast<std::size_t>(Pos)])) --Pos;
  return Pos;
}

int TCustomEdit::NextChar(int Pos) const {
  const int N = static_cast<int>(FText.size());
  Pos = std::clamp(Pos, 0, N);
  // At the end, the position stays at the size of the text.
  if (Pos == N) return N;
  ++Pos;
  while (Pos < N && IsContinuation(FText[static_cast<std::size_t>(Pos)])) ++Pos;
  return Pos;
}

void TCustomEdit::SetText(const std::string& Value) {
  if (Value == FText) return;
  // Setting the text in code puts the caret at the start and does not mark the text as modified.
  FSelStart = 0;
  FSelLength = 0;
  ReplaceText(Value, false);
}

void TCustomEdit::ReplaceText(std::string Value, bool ByUser) {
  FText = std::move(Value);
  const int N = static_cast<int>(FText.size());
  FSelStart = std::clamp(FSelStart, 0, N);
  // The selection is kept inside the new text. If the text shrinks to 4 bytes with SelStart 6, the
  // start becomes 4 and the length 0.
  FSelLength = std::clamp(FSelLength, 0, N - FSelStart);
  if (ByUser) FModified = true;
  Invalidate();
  // OnChange is raised for program changes as well as user edits.
  Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetSelStart(int Value) {
  const int N = static_cast<int>(FText.size());
  Value = std::clamp(Value, 0, N);
  while (Value > 0 && Value < N && IsContinuation(FText[static_cast<std::size_t>(Value)])) --Value;
  FSelStart = Value;
  FSelLength = 0;
  FCaretAtStart = false;
  Invalidate();
}

void TCustomEdit::SetSelLength(int Value) {
  const int N = static_cast<int>(FText.size());
  // A negative length becomes 0. The end moves forward over continuation bytes so the selection
  // never splits a character.
  int End = std::clamp(FSelStart + std::max(Value, 0), FSelStart, N);
  while (End < N && IsContinuation(FText[static_cast<std::size_t>(End)])) ++End;
  FSelLength = End - FSelStart;
  Invalidate();
}

std::string TCustomEdit::SelText() const {
  return FText.substr(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength));
}

void TCustomEdit::SetSelText(const std::string& Value) {
  std::string T = FText;
  // The selection is replaced and the caret goes right after the inserted text. This counts as a
  // program change, so Modified is not set.
  T.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength), Value);
  FSelStart += static_cast<int>(Value.size());
  FSelLength = 0;
  FCaretAtStart = false;
  ReplaceText(std::move(T), false);
}

void TCustomEdit::UserEdit(const std::string& NewText, int Caret) {
  // If the text is unchanged, only the caret moves and OnChange is not raised.
  if (NewText == FText) {
    SetSelStart(Caret);
    return;
  }
  // Caret is clamped against the new text's length before the text is replaced.
  FSelStart = std::clamp(Caret, 0, static_cast<int>(NewText.size()));
  FSelLength = 0;
  FCaretAtStart = false;
  ReplaceText(NewText, true);
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = static_cast<int>(FText.size());
  FCaretAtStart = false;
  Invalidate();
}

// The anchor is the end of the selection opposite the caret.
int TCustomEdit::Anchor() const { return FCaretAtStart ? FSelStart + FSelLength : FSelStart; }

void TCustomEdit::MoveCaret(int Pos, bool Extend) {
  Pos = std::clamp(Pos, 0, static_cast<int>(FText.size()));
  if (Extend) {
    // With the anchor at 2, moving to 5 gives start 2 and length 3. Moving to 0 gives start 0 and
    // length 2 with FCaretAtStart set, so the anchor stays at 2.
    const int A = Anchor();
    FSelStart = std::min(A, Pos);
    FSelLength = std::abs(Pos - A);
    FCaretAtStart = Pos < A;
  } else {
    FSelStart = Pos;
    FSelLength = 0;
    FCaretAtStart = false;
  }
  Invalidate();
}

void TCustomEdit::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  const bool Extend = (Shift & ssShift) != 0;
  const int Caret = FCaretAtStart ? FSelStart : FSelStart + FSelLength;
  switch (Key) {
    // Without Shift, Left and Right collapse an existing selection to its near end instead of
    // moving one character.
    case vkLeft: MoveCaret(FSelLength > 0 && !Extend ? FSelStart : PrevChar(Caret), Extend); break;
    case vkRight: MoveCaret(FSelLength > 0 && !Extend ? FSelStart + FSelLength : NextChar(Caret), Extend); break;
    case vkHome: MoveCaret(0, Extend); break;
    case vkEnd: MoveCaret(static_cast<int>(FText.size()), Extend); break;
    case vkDelete:
      if (FReadOnly) break;
      // With no selection, Delete takes the next character. At the end of the text, NextChar
      // returns FSelStart, so the length stays 0 and nothing is removed.
      if (FSelLength == 0) FSelLength = NextChar(FSelStart) - FSelStart;
      if (FSelLength > 0) {
        std::string T = FText;
        T.erase(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength));
        FSelLength = 0;
        ReplaceText(std::move(T), true);
      }
      break;
    case 'A':
      // 'A' without Ctrl is not consumed, so it still reaches KeyPress as a typed letter.
      if ((Shift & ssCtrl) == 0) return;
      SelectAll();
      break;
    default: return;
  }
  Key = 0;
}

void TCustomEdit::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  // A Key zeroed by the base handler counts as consumed.
  if (Key == 0 || FReadOnly) return;
  if (Key == '\b') {
    // With no selection, Backspace takes the previous whole character. At position 0 the length is
    // 0 and nothing happens.
    if (FSelLength == 0) {
      const int From = PrevChar(FSelStart);
      FSelLength = FSelStart - From;
      FSelStart = From;
    }
    if (FSelLength > 0) {
      std::string T = FText;
      T.erase(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength));
      FSelLength = 0;
      ReplaceText(std::move(T), true);
    }
    return;
  }
  // Other control characters are dropped. Bytes of 128 and above pass because of the unsigned
  // cast.
  if (static_cast<unsigned char>(Key) < 32) return;
  TextInput(std::string(1, Key));
}

void TCustomEdit::TextInput(const std::string& Text) {
  if (FReadOnly || Text.empty()) return;
  // MaxLength counts bytes of the resulting text, and 0 means no limit. With a limit of 5, 5 bytes
  // and 2 of them selected, typing one byte gives 4 and is allowed.
  if (FMaxLength > 0 && FText.size() - static_cast<std::size_t>(FSelLength) + Text.size() > static_cast<std::size_t>(FMaxLength))
    return;
  std::string T = FText;
  T.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength), Text);
  FSelStart += static_cast<int>(Text.size());
  FSelLength = 0;
  FCaretAtStart = false;
  ReplaceText(std::move(T), true);
}

int TCustomEdit::PositionAt(int X) {
  // A throwaway 1×1 bitmap supplies a canvas with the control's font, so positions can be measured
  // outside Paint.
  TBitmap Measure(1, 1);
  TCanvas& C = Measure.Canvas();
  C.Font().Assign(&Font());
  // X is shifted left by 3 pixels and by the horizontal scroll to give a position in text
  // coordinates.
  const int Target = X - 3 + FScrollX;
  // Each character boundary is measured, and the closest prefix width wins, with ties going to the
  // earlier boundary. For prefix widths 0, 7 and 14 and a target of 9, the result is 1.
  int Pos = 0, Best = 0, BestDist = std::abs(Target);
  while (Pos < static_cast<int>(FText.size())) {
    Pos = NextChar(Pos);
    const int D = std::abs(C.TextWidth(std::string_view(FText).substr(0, static_cast<std::size_t>(Pos))) - Target);
    if (D < BestDist) {
      BestDist = D;
      Best = Pos;
    }
  }
  return Best;
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  // A press flagged ssDouble leaves the caret alone, so a double click's SelectAll is not undone.
  if (Button == mbLeft && (Shift & ssDouble) == 0) MoveCaret(PositionAt(X), (Shift & ssShift) != 0);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
  TWinControl::MouseMove(Shift, X, Y);
  // Dragging with the left button extends the selection from the anchor.
  if ((Shift & ssLeft) != 0) MoveCaret(PositionAt(X), true);
}

void TCustomEdit::DblClick() {
  TWinControl::DblClick();
  SelectAll();
}

void TCustomEdit::Paint() {
  TCanvas& C = Canvas();
  const TRect Inner = DrawEdge3D(C, DrawEdge3D(C, ClientRect(), false), false);
  const TRect TextArea{Inner.Left + 1, Inner.Top, Inner.Right - 1, Inner.Bottom};
  const std::string_view T(FText);
  const int Caret = FCaretAtStart ? FSelStart : FSelStart + FSelLength;
  const int CaretX = C.TextWidth(T.substr(0, static_cast<std::size_t>(Caret)));
  // Scroll just enough to keep the caret visible.
  if (CaretX - FScrollX > TextArea.Width() - 2) FScrollX = CaretX - TextArea.Width() + 2;
  if (CaretX - FScrollX < 0) FScrollX = CaretX;
  const int X0 = TextArea.Left - FScrollX;
  // "Xg" is measured for both rise and descent to centre the line vertically.
  const int Y0 = TextArea.Top + (TextArea.Height() - C.TextHeight("Xg")) / 2;
  C.SetClipRect(TextArea);
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  C.TextOut(X0, Y0, T);
  // The selected part is drawn over the plain text with a solid highlight, and only while the
  // control has focus.
  if (FSelLength > 0 && Focused()) {
    const int SelX = C.TextWidth(T.substr(0, static_cast<std::size_t>(FSelStart)));
    const std::string_view Sel = T.substr(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength));
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clHighlight);
    C.Font().SetColor(clHighlightText);
    C.TextOut(X0 + SelX, Y0, Sel);
  }
  if (Focused()) {
    C.Pen().SetColor(Font().Color());
    C.MoveTo(X0 + CaretX, Y0);
    C.LineTo(X0 + CaretX, Y0 + C.TextHeight("Xg"));
  }
  // The clip is reset so later drawing on this canvas is not confined to the text area.
  C.ResetClipRect();
}

}  // namespace zyl
