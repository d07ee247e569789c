#pragma once
// TCheckBox: an on/off choice with a caption.

#include "platform/ui/TWinControl.h"

namespace zyl {

/// A box that is checked or not. A click or Space toggles it; every change of Checked
/// (also by the program, not while loading) raises OnClick. Created 97 × 17.
class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

protected:
  void Paint() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  /// A left click toggles before OnClick, as a change by the program would.
  void Click() override;

private:
  bool FChecked = false;
  bool FToggling = false;
};

}  // namespace zyl
