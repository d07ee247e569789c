#pragma once
// Single-line text input: TCustomEdit and TEdit.

#include "platform/ui/TWinControl.h"

#include <string>

namespace zyl {

/// A line of editable UTF-8 text with a caret and a selection.
///
/// Positions (SelStart, SelLength) count bytes of Text and always fall on character
/// boundaries. Typing replaces the selection; Backspace and Delete remove the selection
/// or one character; Left/Right/Home/End move the caret and, with Shift, extend the
/// selection; Ctrl+A selects everything; the mouse places the caret and drags a
/// selection. Every change of Text, by the user or the program, calls Change (OnChange).
/// Setting Text puts the caret at its start. Created 121 × 21.
class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* AOwner);

  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  /// Longest text accepted from typing, in bytes; 0 for no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  /// True once the user changed the text.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  /// Caret position (start of the selection), clamped to the text.
  int SelStart() const { return FSelStart; }
  void SetSelStart(int Value);
  int SelLength() const { return FSelLength; }
  void SetSelLength(int Value);
  std::string SelText() const;
  /// Replaces the selection with Value (the caret ends after it).
  void SetSelText(const std::string& Value);
  void SelectAll();
  void ClearSelection() { SetSelText(""); }
  /// The window system edited the text itself (typing, pasting, dropping, undoing): Text
  /// becomes NewText with the caret at Caret (a byte position), as a change by the user.
  void UserEdit(const std::string& NewText, int Caret);

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  void Paint() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void TextInput(const std::string& Text) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void DblClick() override;

  /// Byte position of the character boundary before or after Pos.
  int PrevChar(int Pos) const;
  int NextChar(int Pos) const;
  /// Sets the caret to Pos; with Extend the selection runs from the anchor to Pos.
  void MoveCaret(int Pos, bool Extend);
  /// The position nearest to pixel column X of the text.
  int PositionAt(int X);

private:
  void ReplaceText(std::string Value, bool ByUser);
  int Anchor() const;

  std::string FText;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;
  int FSelStart = 0;
  int FSelLength = 0;
  bool FCaretAtStart = false;  // the caret sits at SelStart rather than at its end
  int FScrollX = 0;
};

/// The standard edit field.
class TEdit : public TCustomEdit {
public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

}  // namespace zyl
