#pragma once
// Windowed controls: a surface of their own, child controls, alignment, keyboard focus.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TControl.h"

#include <memory>
#include <vector>

namespace zyl {

class TWindowPeer;

/// A control with its own surface and child controls.
///
/// The surface is a TBitmap of the control's size and is exactly what its window shows:
/// painting fills it with Color, calls Paint and then lets every visible graphic child
/// paint into it, clipped to the child's bounds. Windowed children have their own
/// surfaces. Feedback drawn straight into the surface (XOR rubber bands) stays until the
/// next paint.
///
/// Children with an Align other than alNone are laid out whenever the control's size or
/// an aligned child changes: top, then bottom, left, right, and the client child taking
/// what is left.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  /// Children are taken off (not freed: their owner frees them).
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  /// The child at Index (0-based, in z-order, bottom first), or nullptr.
  TControl* Controls(int Index) const;
  /// The topmost visible child containing P (client coordinates), or nullptr.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled = false) const;
  /// Puts Child on top of its siblings, or below them.
  void BringToFront(TControl& Child);
  void SendToBack(TControl& Child);

  /// Lays out the aligned children again.
  void Realign();

  /// The surface (what the window shows). It takes the control's size when it is painted,
  /// so a control that is never shown allocates no pixels.
  TBitmap& Surface() { return FSurface; }
  const TBitmap& Surface() const { return FSurface; }
  /// A canvas drawing into the surface (which takes the control's size first, for
  /// components that draw at once rather than in Paint).
  TCanvas& Canvas();

  void Invalidate() override;
  void Repaint() override;
  /// True when the surface waits for a repaint.
  bool NeedsPaint() const { return FNeedsPaint; }
  /// Paints this control and all windowed children that wait for it.
  void UpdateSurfaces();
  /// Paints this control's surface if it waits for it (the peer is not told: for a peer
  /// that is about to show the surface).
  void PaintIfNeeded() {
    if (FNeedsPaint) PaintSurface();
  }
  /// Draws this control and its visible windowed children, as shown on screen, into
  /// Target at Offset (used for screenshots).
  void PaintTo(TCanvas& Target, TPoint Offset);

  /// Accepts keyboard focus: visible, enabled and TabStop.
  bool CanFocus() const;
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  /// Makes this control the active control of its form.
  void SetFocus();
  bool Focused() const;

  /// The window system's peer; nullptr until the control's window is needed.
  TWindowPeer* Peer() const { return FPeer.get(); }
  /// Creates the peer (and those of the children) when the parent has one or this is a
  /// form.
  void HandleNeeded();
  bool HandleAllocated() const { return FPeer != nullptr; }
  /// Destroys the peers of this control and its children (they are made again when
  /// needed).
  void DestroyHandle();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool Value) override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  friend class TControl;
  friend class TForm;

  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  /// Text typed that is not a single ASCII character (UTF-8); the default ignores it.
  virtual void TextInput(const std::string& Text);
  virtual void DoEnter();
  virtual void DoExit();
  /// Paints the surface: the default fills it with Color.
  void Paint() override;
  /// The peer was just created.
  virtual void CreateWnd() {}
  void FontChanged() override;

  /// Paints the whole surface now (background, Paint, graphic children).
  void PaintSurface();

private:
  void InsertControl(TControl& Child);
  void RemoveControl(TControl& Child);
  void AlignControls();

  std::vector<TControl*> FControls;
  TBitmap FSurface;
  std::unique_ptr<TWindowPeer> FPeer;
  bool FNeedsPaint = true;
  bool FAligning = false;
  bool FTabStop = false;
};

/// A windowed control that programs draw themselves: override Paint and draw on Canvas.
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
};

/// A control without a window: it paints into its parent's surface through Canvas,
/// whose origin is the control's top-left corner and whose drawing is clipped to the
/// control's bounds.
class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
  /// The canvas on the parent's surface. Raises an Exception when there is no parent.
  TCanvas& Canvas();

protected:
  friend class TWinControl;
  /// Sets the canvas up for painting (origin, clip, font) and calls Paint.
  void PaintOn();

private:
  std::unique_ptr<TCanvas> FCanvas;
  TBitmap* FCanvasTarget = nullptr;
};

}  // namespace zyl
