#pragma once
// TControl: the base of everything visible on a form.

#include "platform/core/TComponent.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/UITypes.h"

#include <string>

namespace zyl {

class TWinControl;
class TForm;

/// Largest width and height of a control (the window systems' own limit).
inline constexpr int MaxControlSize = 32767;

/// A rectangle on its parent with a font, a colour, a cursor and mouse events.
///
/// Bounds are in the parent's client coordinates; a control without a parent is not
/// shown. Visible and Enabled controls receive the mouse; the input router calls the
/// protected handlers below (MouseDown, MouseMove, ...), whose default raises the event.
/// Setters repaint through Invalidate: the picture is drawn later, by Paint, when the
/// application processes messages or the window system asks for it.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  /// Leaves the parent first, so the parent never holds a dangling child.
  ~TControl() override;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  /// Moves and sizes the control at once; sizes are clamped to 0..MaxControlSize. Raises
  /// OnResize when the size changed and realigns the parent's aligned controls.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  /// (0, 0, Width, Height).
  TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return FWidth; }
  int ClientHeight() const { return FHeight; }

  TWinControl* Parent() const { return FParent; }
  /// Places the control on AParent (nullptr removes it from its parent).
  virtual void SetParent(TWinControl* AParent);
  /// The form the control is on (itself for a form), or nullptr.
  TForm* ParentForm() const;

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  /// Visible, and so are all parents up to a shown form.
  bool Showing() const;

  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  /// The parent's edges the control follows when the parent is resized (see TAnchorKind);
  /// aligned controls follow their alignment instead. Default: left and top.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value & 0x0F; }
  /// Moves or stretches the control by what its anchors say for a parent that grew by DW
  /// and DH pixels (negative: shrank).
  void ParentResized(int DW, int DH);

  /// Shape of the mouse cursor over the control; crDefault takes the parent's.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  /// The control's font. Changing it clears ParentFont.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  /// True: the control uses its parent's font and follows its changes.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);

  /// A number for the program's own use.
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  /// Asks for the control to be painted again soon.
  virtual void Invalidate();
  /// Paints the control now.
  virtual void Repaint();

  /// Converts a point of this control's client area to the client area of its form.
  TPoint ClientToForm(TPoint P) const;
  /// Converts a point of the form's client area to this control's client area.
  TPoint FormToClient(TPoint P) const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TMouseWheelUpDownEvent OnMouseWheelDown;

protected:
  friend class TForm;
  friend class TWinControl;

  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  /// A full click: button down and up on the control with the left button.
  virtual void Click();
  virtual void DblClick();
  /// True when the wheel event was handled (by OnMouseWheel or the up/down events).
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual void MouseEnter();
  virtual void MouseLeave();
  /// The size changed.
  virtual void Resize();
  /// Font, Color, Caption or Enabled changed; the default repaints.
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void EnabledChanged();
  /// Called by the parent to paint; graphic controls draw on their parent's surface.
  virtual void Paint();

  /// Updates the font from the parent when ParentFont is set.
  void ParentFontChanged();

private:
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TWinControl* FParent = nullptr;
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors = DefaultAnchors;
  TCursor FCursor = crDefault;
  TFont FFont;
  bool FParentFont = true;
  bool FFontFromParent = false;
  TColor FColor = clBtnFace;
  std::string FCaption;
  int FTag = 0;
};

}  // namespace zyl
