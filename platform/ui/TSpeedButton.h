#pragma once
// TSpeedButton: a tool button that can stay down, alone or in a group.

#include "platform/ui/TWinControl.h"

namespace zyl {

/// A button without a window. With GroupIndex 0 it springs back after a click. With a
/// GroupIndex above 0 it stays down when clicked and releases the buttons of the same
/// parent and group; clicking a down button releases it only when AllowAllUp is set
/// (the setting is shared by the whole group). Flat buttons show their edge only while
/// the mouse is over them or they are down. Created 23 × 22.
class TSpeedButton : public TGraphicControl {
public:
  explicit TSpeedButton(TComponent* AOwner);

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Down() const { return FDown; }
  /// Ignored for GroupIndex 0, and for releasing when AllowAllUp is not set.
  void SetDown(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap& Glyph() { return FGlyph; }
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& Value);
  /// True while the mouse is over the button.
  bool MouseInControl() const { return FMouseInControl; }

  /// Clicks the button as the user would (toggles as described above).
  void Click() override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  template <class F>
  void ForGroup(F&& Fn);

  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  bool FPressed = false;
  bool FMouseInControl = false;
  TBitmap FGlyph;
};

}  // namespace zyl
