#pragma once
// TForm: a top-level window holding controls.

#include "platform/ui/TWinControl.h"

#include <array>
#include <string_view>

namespace zyl {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
inline constexpr std::array<std::string_view, 6> FormBorderStyleNames{
    "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};

/// Where a form opens: at Left/Top, or centred on the screen.
enum TPosition { poDesigned, poDefault, poScreenCenter };
inline constexpr std::array<std::string_view, 3> PositionNames{"poDesigned", "poDefault", "poScreenCenter"};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

/// A window. Width and Height are the client area (the window system adds its frame).
/// A new form is hidden; Show opens it, Close hides it (and ends the program when it is
/// the main form).
///
/// Input from the window system or from tests enters through the Handle... functions,
/// in client coordinates of the form. They find the control under the mouse (or the one
/// that has the mouse captured while a button is held), translate coordinates, raise
/// enter/leave when the control under the mouse changes, send keys to the active
/// control, and report an exception escaping a handler to the application.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }

  /// The control that receives keys (nullptr: the form itself).
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);

  void SetVisible(bool Value) override;
  /// Hides the form after OnClose agrees (Action caNone keeps it open); closing the main
  /// form terminates the application, closing a modal form sets ModalResult mrCancel.
  void Close();
  /// Shows the form modally and returns its ModalResult.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  /// Setting a result other than mrNone ends a modal showing.
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Modal() const { return FModal; }

  /// Writes what the window shows (the form and every visible child) into Bitmap,
  /// painting what is due first.
  void Snapshot(TBitmap& Bitmap);

  // Input entry points (client coordinates of the form).
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseMove(TShiftState Shift, int X, int Y);
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  /// The second button-down of a double click (instead of HandleMouseDown).
  void HandleDoubleClick(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseWheel(TShiftState Shift, int WheelDelta, int X, int Y);
  /// The mouse left the window.
  void HandleMouseLeave();
  void HandleKeyDown(std::uint16_t Key, TShiftState Shift);
  void HandleKeyUp(std::uint16_t Key, TShiftState Shift);
  void HandleKeyPress(char Key);
  void HandleTextInput(const std::string& Text);
  /// The window system resized the window's client area.
  void HandleResize(int AWidth, int AHeight);
  /// The user asked to close the window.
  void HandleCloseRequest() { Close(); }

  /// The control under the mouse (nullptr when the mouse is outside the window).
  TControl* MouseControl() const { return FMouseControl; }
  /// The cursor the window shows now: Screen's cursor unless crDefault, else that of the
  /// control under the mouse (or its nearest parent with one).
  TCursor EffectiveCursor() const;
  /// Tells the peer the cursor again (a control's or the screen's cursor changed).
  void UpdateCursor();

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  /// The caption is the window title.
  void TextChanged() override;

private:
  friend class TControl;
  friend class TWinControl;
  TControl* Target(int X, int Y, TPoint& Local) const;
  void TrackMouse(TControl* Over);
  void ControlGone(TControl& Control);
  template <class F>
  void Guard(F&& Handler);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TWinControl* FActiveControl = nullptr;
  TControl* FMouseControl = nullptr;
  TControl* FCaptureControl = nullptr;
  TMouseButton FCaptureButton = mbLeft;
  bool FClickPending = false;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
};

}  // namespace zyl
