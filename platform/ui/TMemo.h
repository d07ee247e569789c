#pragma once
// TMemo: multi-line text.

#include "platform/ui/TEdit.h"
#include "platform/ui/TStrings.h"

namespace zyl {

/// Editable text of several lines ("\n" between them in Text). Lines mirrors Text line by
/// line; changing either changes the other. Enter inserts a line break (unless ReadOnly),
/// Up and Down move the caret between lines. Created 185 × 89.
class TMemo : public TCustomEdit {
public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  TStrings& Lines() { return FLines; }
  const TStrings& Lines() const { return FLines; }

protected:
  void Change() override;
  void Paint() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

private:
  int LineHeight();
  /// Byte offset of the start of line Row in Text.
  int LineStart(int Row) const;
  int CaretPos() const;
  int PositionAtPoint(int X, int Y);

  TStrings FLines;
  bool FSyncing = false;
  int FTopLine = 0;
};

}  // namespace zyl
