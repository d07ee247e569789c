/*
 * Implements the form's lifetime, showing, closing and modal run, and routes window-system input
 * to controls. Mouse handlers find the deepest control under the point with Target, update the
 * hover control through TrackMouse, and keep the pressed control in FCaptureControl so moves and
 * the release reach it until the button comes up. Keys and text go to FActiveControl, or to the
 * form when there is none, and Tab cycles through focusable descendants. Each handler runs inside
 * Guard, which passes std::exception failures to the application. FMouseControl, FCaptureControl
 * and FActiveControl are raw pointers that ControlGone clears when a component is removed.
 */
#include "platform/ui/TForm.h"

#include "platform/ui/Backend.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TScreen.h"

#include <algorithm>
#include <exception>

namespace zyl {

namespace {

// True when C is Ancestor or lies inside it, found by walking up through parents; a null C gives
// false.
bool IsInside(const TControl* C, const TControl* Ancestor) {
  for (; C != nullptr; C = C->Parent())
    if (C == Ancestor) return true;
  return false;
}

// Depth-first, parent before its children, in Controls order; this is the Tab order. Children of a
// control that cannot take focus are still visited, and controls that are not TWinControl are
// skipped along with anything below them.
void CollectFocusable(TWinControl& W, std::vector<TWinControl*>& Out) {
  for (int I = 0; I < W.ControlCount(); ++I)
    if (auto* C = dynamic_cast<TWinControl*>(W.Controls(I))) {
      if (C->CanFocus()) Out.push_back(C);
      CollectFocusable(*C, Out);
    }
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Calls TControl's version directly, bypassing TForm::SetVisible, so no handle is made and
  // OnHide does not fire while the form is being built.
  TControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
  Screen().AddForm(*this);
}

TForm::~TForm() {
  Screen().RemoveForm(*this);
  // Without this the application would keep pointing at a destroyed form.
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
  FActiveControl = nullptr;
  FMouseControl = nullptr;
  FCaptureControl = nullptr;
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The window frame depends on the border style, so the peer is asked to apply the bounds again.
  if (Peer() != nullptr) Peer()->BoundsChanged();
}

void TForm::SetActiveControl(TWinControl* Value) {
  // Ignores the form itself and any control whose parent form is another form.
  if (Value == FActiveControl || Value == this) return;
  if (Value != nullptr && Value->ParentForm() != this) return;
  TWinControl* Old = FActiveControl;
  FActiveControl = Value;
  // FActiveControl already holds the new control when the old one's DoExit runs; exit always fires
  // before enter.
  if (Old != nullptr) {
    Old->DoExit();
    Old->Invalidate();
  }
  if (Value != nullptr) {
    Value->DoEnter();
    Value->Invalidate();
  }
}

void TForm::SetVisible(bool Value) {
  if (Value == Visible()) return;
  if (Value) {
    // The handle and layout are made before the form turns visible, so its first paint shows
    // children in place.
    HandleNeeded();
    Realign();
    TWinControl::SetVisible(true);
    if (OnShow) OnShow(this);
  } else {
    // Hiding fires MouseLeave on the hover control and drops capture, so no control keeps the
    // mouse of a hidden window.
    TrackMouse(nullptr);
    FCaptureControl = nullptr;
    TWinControl::SetVisible(false);
    if (OnHide) OnHide(this);
  }
}

void TForm::Close() {
  // OnClose may change the action; only caNone keeps the form open, and every other value hides
  // it.
  TCloseAction Action = caHide;
  if (OnClose) OnClose(this, Action);
  if (Action == caNone) return;
  // A result the program already set is kept; a modal form closed by its window button returns
  // mrCancel.
  if (FModal && FModalResult == mrNone) FModalResult = mrCancel;
  Hide();
  if (Application().MainForm() == this) Application().Terminate();
}

TModalResult TForm::ShowModal() {
  FModal = true;
  FModalResult = mrNone;
  try {
    Show();
    // The backend's result is used only when nothing set FModalResult during the run, so
    // SetModalResult(mrOk) from a button handler makes ShowModal return mrOk.
    const TModalResult R = Application().Backend().ShowModal(*this);
    if (FModalResult == mrNone) FModalResult = R;
  } catch (...) {
    // On failure the form is hidden and no longer modal before the exception moves on.
    FModal = false;
    Hide();
    throw;
  }
  Hide();
  FModal = false;
  return FModalResult;
}

void TForm::Snapshot(TBitmap& Bitmap) {
  // Pending painting is done first so the bitmap shows the current state; cmSrcCopy makes painted
  // pixels replace what the bitmap held.
  UpdateSurfaces();
  Bitmap.SetSize(Width(), Height());
  TCanvas& C = Bitmap.Canvas();
  C.SetCopyMode(cmSrcCopy);
  PaintTo(C, {0, 0});
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove)
    if (auto* C = dynamic_cast<TControl*>(AComponent)) ControlGone(*C);
}

void TForm::TextChanged() {
  TWinControl::TextChanged();
  if (Peer() != nullptr) Peer()->CaptionChanged();
}

void TForm::Loaded() {
  TWinControl::Loaded();
  // Realigns once the streamed properties have been applied.
  Realign();
}

// Forgets every pointer to Control or a control inside it.
void TForm::ControlGone(TControl& Control) {
  if (IsInside(FMouseControl, &Control)) FMouseControl = nullptr;
  if (IsInside(FCaptureControl, &Control)) FCaptureControl = nullptr;
  if (IsInside(FActiveControl, &Control)) FActiveControl = nullptr;
}

template <class F>
void TForm::Guard(F&& Handler) {
  try {
    Handler();
  } catch (const std::exception& E) {
    Application().HandleException(this, E);
  }
}

// Descends from the form through ControlAtPos, subtracting each child's Left and Top from Local. A
// point (50,40) over a panel at (10,10) that holds a button at (5,5) gives the button with Local
// (35,25). Returns the form when no child is hit, never nullptr.
TControl* TForm::Target(int X, int Y, TPoint& Local) const {
  TControl* C = const_cast<TForm*>(this);
  Local = {X, Y};
  while (auto* W = dynamic_cast<TWinControl*>(C)) {
    TControl* Child = W->ControlAtPos(Local);
    if (Child == nullptr) break;
    Local = {Local.X - Child->Left(), Local.Y - Child->Top()};
    C = Child;
  }
  return C;
}

void TForm::TrackMouse(TControl* Over) {
  if (Over == FMouseControl) return;
  TControl* Old = FMouseControl;
  FMouseControl = Over;
  if (Old != nullptr) Old->MouseLeave();
  // The leave handler may have removed the new control.
  if (Over != nullptr && Over == FMouseControl) Over->MouseEnter();
  // The cursor may belong to the new hover control.
  UpdateCursor();
}

TCursor TForm::EffectiveCursor() const {
  if (Screen().Cursor() != crDefault) return Screen().Cursor();
  for (const TControl* C = FMouseControl; C != nullptr; C = C->Parent())
    if (C->Cursor() != crDefault) return C->Cursor();
  return crDefault;
}

void TForm::UpdateCursor() {
  if (Peer() != nullptr) Peer()->SetCursor(EffectiveCursor());
}

void TForm::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Guard([&] {
    TPoint Local;
    TControl* C = Target(X, Y, Local);
    TrackMouse(C);
    // The press captures the target, so later moves and the release reach it even when the mouse
    // is outside it.
    FCaptureControl = C;
    FCaptureButton = Button;
    FClickPending = true;
    // Focus goes to the nearest focusable TWinControl from the target upward; a label focuses its
    // focusable parent, and with none the active control is left unchanged.
    for (TControl* P = C; P != nullptr; P = P->Parent())
      if (auto* W = dynamic_cast<TWinControl*>(P); W != nullptr && W->CanFocus()) {
        SetActiveControl(W);
        break;
      }
    // Checked again because the exit and enter handlers run by SetActiveControl may have removed
    // the control.
    if (FCaptureControl != nullptr) FCaptureControl->MouseDown(Button, Shift, Local.X, Local.Y);
  });
}

void TForm::HandleDoubleClick(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Guard([&] {
    TPoint Local;
    TControl* C = Target(X, Y, Local);
    TrackMouse(C);
    FCaptureControl = C;
    FCaptureButton = Button;
    // No click follows the release of a double click's second press.
    FClickPending = false;
    C->DblClick();
    // Skipped when the DblClick handler removed the control or otherwise moved the capture.
    if (FCaptureControl == C) C->MouseDown(Button, Shift | ssDouble, Local.X, Local.Y);
  });
}

void TForm::HandleMouseMove(TShiftState Shift, int X, int Y) {
  Guard([&] {
    // While captured, every move goes to the capture control; hover becomes nullptr outside it, so
    // MouseLeave fires but moves keep arriving.
    if (FCaptureControl != nullptr) {
      const TPoint Local = FCaptureControl->FormToClient({X, Y});
      TrackMouse(FCaptureControl->ClientRect().Contains(Local) ? FCaptureControl : nullptr);
      if (FCaptureControl != nullptr) FCaptureControl->MouseMove(Shift, Local.X, Local.Y);
      return;
    }
    TPoint Local;
    TControl* C = Target(X, Y, Local);
    // Target returns the form for points outside the client area, so hover is cleared here
    // instead.
    if (!ClientRect().Contains({X, Y})) C = nullptr;
    TrackMouse(C);
    if (C != nullptr) C->MouseMove(Shift, Local.X, Local.Y);
  });
}

void TForm::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Guard([&] {
    TControl* C = FCaptureControl;
    TPoint Local;
    if (C == nullptr) {
      // Without capture, the release goes to whatever Target finds under the point.
      C = Target(X, Y, Local);
    } else {
      Local = C->FormToClient({X, Y});
      // A click needs a press not cancelled by a double click, the same button as the press, the
      // left button, and a release inside the control.
      if (FClickPending && Button == FCaptureButton && Button == mbLeft && C->ClientRect().Contains(Local)) {
        FClickPending = false;
        try {
          C->Click();
        } catch (...) {
          // A click handler that fails must not leave the control holding the mouse: every
          // later move would go to it instead of the control under the mouse.
          const bool StillThere = FCaptureControl == C;
          FCaptureControl = nullptr;
          if (StillThere) C->MouseUp(Button, Shift, Local.X, Local.Y);
          throw;
        }
        // The click handler may have removed or freed the control.
        if (FCaptureControl != C) {
          TPoint Now;
          TrackMouse(ClientRect().Contains({X, Y}) ? Target(X, Y, Now) : nullptr);
          return;
        }
      }
    }
    FCaptureControl = nullptr;
    FClickPending = false;
    C->MouseUp(Button, Shift, Local.X, Local.Y);
    TPoint Now;
    // Hover was frozen on the capture control, so it is recomputed from the point once the button
    // is released.
    TrackMouse(ClientRect().Contains({X, Y}) ? Target(X, Y, Now) : nullptr);
  });
}

void TForm::HandleMouseWheel(TShiftState Shift, int WheelDelta, int X, int Y) {
  Guard([&] {
    TPoint Local;
    // Starts at the active control, or else the control under the point, and walks up until one's
    // DoMouseWheel reports it handled the wheel; each control gets the point in its own
    // coordinates.
    TControl* C = FActiveControl != nullptr ? FActiveControl : Target(X, Y, Local);
    for (; C != nullptr; C = C->Parent())
      if (C->DoMouseWheel(Shift, WheelDelta, C->FormToClient({X, Y}))) return;
  });
}

void TForm::HandleMouseLeave() {
  Guard([&] {
    // While a button is held the captured control keeps its hover state.
    if (FCaptureControl == nullptr) TrackMouse(nullptr);
  });
}

void TForm::HandleKeyDown(std::uint16_t Key, TShiftState Shift) {
  Guard([&] {
    TWinControl* C = FActiveControl != nullptr ? FActiveControl : this;
    // A control that sets Key to 0 in KeyDown stops Tab from moving focus.
    C->KeyDown(Key, Shift);
    if (Key == vkTab && (Shift & (ssCtrl | ssAlt)) == 0) {
      std::vector<TWinControl*> Order;
      CollectFocusable(*this, Order);
      if (Order.empty()) return;
      auto It = std::find(Order.begin(), Order.end(), FActiveControl);
      const bool Back = (Shift & ssShift) != 0;
      // With no active control in the list, both Tab and Shift+Tab go to the first control. With
      // three controls and the first active, Shift+Tab gives (0+3-1)%3 = 2, the last.
      std::size_t I = It == Order.end() ? 0 : static_cast<std::size_t>(It - Order.begin());
      if (It != Order.end()) I = Back ? (I + Order.size() - 1) % Order.size() : (I + 1) % Order.size();
      SetActiveControl(Order[I]);
    }
  });
}

void TForm::HandleKeyUp(std::uint16_t Key, TShiftState Shift) {
  Guard([&] {
    TWinControl* C = FActiveControl != nullptr ? FActiveControl : this;
    C->KeyUp(Key, Shift);
  });
}

void TForm::HandleKeyPress(char Key) {
  Guard([&] {
    TWinControl* C = FActiveControl != nullptr ? FActiveControl : this;
    C->KeyPress(Key);
  });
}

void TForm::HandleTextInput(const std::string& Text) {
  Guard([&] {
    TWinControl* C = FActiveControl != nullptr ? FActiveControl : this;
    C->TextInput(Text);
  });
}

void TForm::HandleResize(int AWidth, int AHeight) {
  // Keeps the position; only the size comes from the window system.
  Guard([&] { SetBounds(Left(), Top(), AWidth, AHeight); });
}

}  // namespace zyl
