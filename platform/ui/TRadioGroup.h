#pragma once
// TRadioGroup: a framed group of mutually exclusive choices.

#include "platform/ui/TStrings.h"
#include "platform/ui/TWinControl.h"

namespace zyl {

/// One radio button per line of Items, laid out down Columns columns (column-major), in
/// a frame titled Caption. Choosing an item, by a click, the arrow keys or by setting
/// ItemIndex, raises OnClick (not while loading). Created 185 × 105.
class TRadioGroup : public TCustomControl {
public:
  explicit TRadioGroup(TComponent* AOwner);

  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  /// The chosen item, -1 for none; values outside -1..Count-1 are ignored.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  /// 1..16 (clamped).
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  /// Area of the button and text of item Index, in client coordinates.
  TRect ItemRect(int Index) const;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  /// OnClick reports a choice only, not every click on the frame.
  void Click() override {}

private:
  int TitleHeight() const;

  TStrings FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

}  // namespace zyl
