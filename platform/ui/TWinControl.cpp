/*
 * Implements windowed controls. Each one holds its child controls, an off-screen surface bitmap
 * and an optional backend peer. Invalidate only sets a flag and tells the peer. UpdateSurfaces
 * later repaints flagged controls down the tree, and PaintSurface fills the background, calls
 * Paint, then lets windowless TGraphicControl children draw onto the same surface. Size changes
 * are passed to the children and rerun alignment. Peers are created from the form downward by
 * HandleNeeded and destroyed children first.
 */
#include "platform/ui/TWinControl.h"

#include "platform/ui/Backend.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <algorithm>

namespace zyl {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Children's windows live inside this one's and go first.
  DestroyHandle();
  // The form is told about each child before the parent links are cleared; this is skipped when
  // this control is the form itself.
  if (TForm* Form = ParentForm(); Form != nullptr && Form != this)
    for (TControl* C : FControls) Form->ControlGone(*C);
  // Children are only unlinked here and left without a parent, not deleted.
  for (TControl* C : FControls) C->FParent = nullptr;
  FControls.clear();
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) return nullptr;
  return FControls[static_cast<std::size_t>(Index)];
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled) const {
  // Searches from the back because the last child in the list is the topmost; BringToFront moves a
  // child to the end.
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (C->Visible() && (AllowDisabled || C->Enabled()) && C->BoundsRect().Contains(P)) return C;
  }
  return nullptr;
}

void TWinControl::BringToFront(TControl& Child) {
  auto It = std::find(FControls.begin(), FControls.end(), &Child);
  if (It == FControls.end()) return;
  FControls.erase(It);
  FControls.push_back(&Child);
  Invalidate();
}

void TWinControl::SendToBack(TControl& Child) {
  auto It = std::find(FControls.begin(), FControls.end(), &Child);
  if (It == FControls.end()) return;
  FControls.erase(It);
  FControls.insert(FControls.begin(), &Child);
  Invalidate();
}

// Adding a child neither repaints nor realigns; RemoveControl realigns only when the removed child
// was aligned.
void TWinControl::InsertControl(TControl& Child) { FControls.push_back(&Child); }

void TWinControl::RemoveControl(TControl& Child) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), &Child), FControls.end());
  if (Child.Align() != alNone) Realign();
  Invalidate();
}

void TWinControl::Realign() {
  // Setting children's bounds during alignment can call Realign again; FAligning makes such nested
  // calls return. The flag is also reset when AlignControls throws.
  if (FAligning) return;
  FAligning = true;
  try {
    AlignControls();
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// Controls of one alignment are stacked in the order of their current position, so a
// control moved before another keeps that place in the stack.
void TWinControl::AlignControls() {
  TRect R = ClientRect();
  auto Collect = [this](TAlign A) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->Visible() && C->Align() == A) List.push_back(C);
    std::stable_sort(List.begin(), List.end(), [A](const TControl* X, const TControl* Y) {
      switch (A) {
        case alTop: return X->Top() < Y->Top();
        case alBottom: return X->Top() + X->Height() > Y->Top() + Y->Height();
        case alLeft: return X->Left() < Y->Left();
        case alRight: return X->Left() + X->Width() > Y->Left() + Y->Width();
        default: return false;
      }
    });
    return List;
  };
  // The order is top, bottom, left, right, then client, each taking its part from R. With a 200 ×
  // 100 client, a 20-high top control gets (0,0,200,20), a 30-wide left control gets (0,20,30,80),
  // and the client control gets (30,20,170,80).
  for (TControl* C : Collect(alTop)) {
    C->SetBounds(R.Left, R.Top, R.Width(), C->Height());
    // min and max stop R from turning inside out when the controls need more room than there is.
    R.Top = std::min(R.Top + C->Height(), R.Bottom);
  }
  for (TControl* C : Collect(alBottom)) {
    C->SetBounds(R.Left, R.Bottom - C->Height(), R.Width(), C->Height());
    R.Bottom = std::max(R.Bottom - C->Height(), R.Top);
  }
  for (TControl* C : Collect(alLeft)) {
    C->SetBounds(R.Left, R.Top, C->Width(), R.Height());
    R.Left = std::min(R.Left + C->Width(), R.Right);
  }
  for (TControl* C : Collect(alRight)) {
    C->SetBounds(R.Right - C->Width(), R.Top, C->Width(), R.Height());
    R.Right = std::max(R.Right - C->Width(), R.Left);
  }
  for (TControl* C : Collect(alClient)) C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int OldW = Width(), OldH = Height();
  const int OldL = Left(), OldT = Top();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (Width() != OldW || Height() != OldH) {
    // While a form description is read, positions are stored as written, not followed.
    if (!HasState(csLoading)) {
      // Iterates over a copy, because ParentResized may change FControls.
      const std::vector<TControl*> Children = FControls;
      for (TControl* C : Children) C->ParentResized(Width() - OldW, Height() - OldH);
    }
    // Alignment reruns only on a size change, not on a move.
    Realign();
  }
  // The peer is told about any change of position or size.
  if (FPeer && (Width() != OldW || Height() != OldH || Left() != OldL || Top() != OldT)) FPeer->BoundsChanged();
}

void TWinControl::SetVisible(bool Value) {
  if (Value == Visible()) return;
  TControl::SetVisible(Value);
  if (FPeer) FPeer->VisibleChanged();
}

TCanvas& TWinControl::Canvas() {
  // The surface is resized lazily, on first use after a size change.
  if (FSurface.Width() != Width() || FSurface.Height() != Height()) FSurface.SetSize(Width(), Height());
  return FSurface.Canvas();
}

void TWinControl::Invalidate() {
  // Repeated calls tell the peer only once until the next paint clears the flag.
  if (!FNeedsPaint) {
    FNeedsPaint = true;
    if (FPeer) FPeer->SurfaceChanged();
  }
}

// Paints at once, whatever the state of the flag.
void TWinControl::Repaint() {
  PaintSurface();
  if (FPeer) FPeer->SurfaceChanged();
}

void TWinControl::UpdateSurfaces() {
  // An invisible control skips its whole subtree.
  if (!Visible()) return;
  if (FNeedsPaint) {
    PaintSurface();
    if (FPeer) FPeer->SurfaceChanged();
  }
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->UpdateSurfaces();
}

void TWinControl::PaintSurface() {
  // The flag is cleared first, so an Invalidate made during Paint flags the control again.
  FNeedsPaint = false;
  if (FSurface.Width() != Width() || FSurface.Height() != Height()) FSurface.SetSize(Width(), Height());
  // A zero-size surface has nothing to draw on.
  if (FSurface.Empty()) return;
  TCanvas& C = FSurface.Canvas();
  C.SetOrigin({0, 0});
  C.ResetClipRect();
  // Font, pen, brush and copy mode are reset on every paint, so Paint always starts from the same
  // state.
  C.Font().Assign(&Font());
  C.Pen().SetColor(clBlack);
  C.Pen().SetWidth(1);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetColor(Color());
  C.Brush().SetStyle(bsSolid);
  C.SetCopyMode(cmSrcCopy);
  C.FillRect(ClientRect());
  Paint();
  // A child that is being removed while painting must not be painted.
  const std::vector<TControl*> Children = FControls;
  for (TControl* Child : Children)
    if (auto* G = dynamic_cast<TGraphicControl*>(Child); G != nullptr && G->Visible()) G->PaintOn();
  C.SetOrigin({0, 0});
  C.ResetClipRect();
}

void TWinControl::Paint() {}

void TWinControl::PaintTo(TCanvas& Target, TPoint Offset) {
  // Draws its own surface at Offset, then each visible windowed child at Offset plus the child's
  // position. Graphic children are already part of the surface.
  if (NeedsPaint()) PaintSurface();
  Target.Draw(Offset.X, Offset.Y, FSurface);
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C); W != nullptr && W->Visible())
      W->PaintTo(Target, {Offset.X + W->Left(), Offset.Y + W->Top()});
}

bool TWinControl::CanFocus() const {
  // A control can take focus only if it and every ancestor are visible and enabled, and TabStop is
  // set.
  for (const TControl* C = this; C != nullptr; C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return FTabStop;
}

void TWinControl::SetFocus() {
  // Focus goes through the form's active control; with no form nothing happens.
  if (TForm* Form = ParentForm()) Form->SetActiveControl(this);
}

bool TWinControl::Focused() const {
  const TForm* Form = ParentForm();
  return Form != nullptr && Form->ActiveControl() == this;
}

void TWinControl::HandleNeeded() {
  if (!FPeer) {
    const bool IsForm = dynamic_cast<TForm*>(this) != nullptr;
    // Peers are created only for forms and for children whose parent has a handle, so creation
    // runs top-down. The children are visited even when this control already has a peer.
    if (!IsForm && (Parent() == nullptr || !Parent()->HandleAllocated())) return;
    FPeer = Application().Backend().CreatePeer(*this);
    CreateWnd();
  }
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->HandleNeeded();
}

void TWinControl::DestroyHandle() {
  // Child peers are destroyed before this control's own peer.
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->DestroyHandle();
  FPeer.reset();
}

void TWinControl::FontChanged() {
  for (TControl* C : FControls) C->ParentFontChanged();
  Invalidate();
}

void TWinControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::TextInput(const std::string&) {}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

TCanvas& TGraphicControl::Canvas() {
  // A graphic control draws into its parent's surface, so it cannot paint without a parent.
  if (Parent() == nullptr) throw Exception("Control " + Name() + " has no parent window");
  TBitmap* Target = &Parent()->Surface();
  // The canvas is rebuilt only when the parent's surface changes, for example after reparenting.
  if (FCanvasTarget != Target) {
    FCanvas = std::make_unique<TCanvas>(Target);
    FCanvasTarget = Target;
  }
  // The origin moves to the control's position and drawing is clipped to ClientRect, so Paint
  // works in the control's own coordinates.
  FCanvas->SetOrigin({Left(), Top()});
  FCanvas->SetClipRect(ClientRect());
  return *FCanvas;
}

void TGraphicControl::PaintOn() {
  TCanvas& C = Canvas();
  // Uses the same defaults as PaintSurface but fills no background, so the control's Paint draws
  // over the parent's content.
  C.Font().Assign(&Font());
  C.Pen().SetColor(clBlack);
  C.Pen().SetWidth(1);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetColor(Color());
  C.Brush().SetStyle(bsSolid);
  C.SetCopyMode(cmSrcCopy);
  Paint();
}

}  // namespace zyl
