#pragma once
// Push buttons: TButton and TBitBtn (with a glyph).

#include "platform/ui/TWinControl.h"

namespace zyl {

/// A push button. A left click (press and release over the button), Space or Enter while
/// it has the focus raises OnClick; a ModalResult other than mrNone then also ends the
/// modal showing of its form with that result. Created 75 × 25.
class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  /// True while the left button holds the button down.
  bool Pressed() const { return FPressed; }

  /// Clicks the button as the user would.
  void Click() override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  /// Draws what sits on the button face inside R (the caption).
  virtual void PaintFace(TCanvas& Canvas, const TRect& R);

private:
  TModalResult FModalResult = mrNone;
  bool FPressed = false;
};

/// A push button showing a glyph left of its caption.
class TBitBtn : public TButton {
public:
  explicit TBitBtn(TComponent* AOwner) : TButton(AOwner) {}
  TBitmap& Glyph() { return FGlyph; }
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& Value);

protected:
  void PaintFace(TCanvas& Canvas, const TRect& R) override;

private:
  TBitmap FGlyph;
};

}  // namespace zyl
