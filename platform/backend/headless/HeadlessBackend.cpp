/*
 * Implements a windowless backend for tests. It records each modal form, message box, file dialog
 * and colour dialog in FShown, and takes each answer from its own queue of prepared answers,
 * falling back to a fixed default when that queue is empty. Window peers do nothing except store
 * the last cursor on the backend. The clipboard holds at most one bitmap copy.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/ui/TForm.h"

namespace zyl {

namespace {
// Removes and returns the front answer, or nullopt when the queue is empty.
template <class T>
std::optional<T> Pop(std::deque<T>& Queue) {
  if (Queue.empty()) return std::nullopt;
  T V = std::move(Queue.front());
  Queue.pop_front();
  return V;
}
}  // namespace

// Nothing to show; only the cursor is remembered for tests.
class THeadlessPeer : public TWindowPeer {
public:
  explicit THeadlessPeer(THeadlessBackend& Owner) : FOwner(Owner) {}
  void BoundsChanged() override {}
  void VisibleChanged() override {}
  void SurfaceChanged() override {}
  void SetCursor(TCursor Cursor) override { FOwner.FLastCursor = Cursor; }
  void CaptionChanged() override {}

private:
  THeadlessBackend& FOwner;
};

std::unique_ptr<TWindowPeer> THeadlessBackend::CreatePeer(TWinControl&) {
  return std::make_unique<THeadlessPeer>(*this);
}

TModalResult THeadlessBackend::ShowModal(TForm& Form) {
  FShown.push_back({TShown::skModalForm, Form.Caption(), "", mtCustom, 0});
  // A form whose ModalResult is already set returns it without consuming a queued answer.
  if (Form.ModalResult() != mrNone) return Form.ModalResult();
  return Pop(FModalAnswers).value_or(mrCancel);
}

TModalResult THeadlessBackend::MessageBox(const TMessageBoxRequest& Request) {
  FShown.push_back({TShown::skMessageBox, Request.Caption, Request.Text, Request.Type, Request.Buttons});
  if (auto A = Pop(FMessageAnswers)) return *A;
  // With no queued answer, the lowest-numbered button from mbYes to mbClose whose bit is set
  // decides the result; with no such bit the result is mrNone.
  for (int B = mbYes; B <= mbClose; ++B)
    if (Request.Buttons & (1u << B)) return ModalResultOf(static_cast<TMsgDlgBtn>(B));
  return mrNone;
}

bool THeadlessBackend::FileDialog(TFileDialogRequest& Request) {
  FShown.push_back({TShown::skFileDialog, Request.Title, Request.Filter, mtCustom, 0});
  const auto A = Pop(FFileAnswers);
  // An empty queue and a queued empty answer both mean the dialog was cancelled, and FileName is
  // left unchanged.
  if (!A || !*A) return false;
  Request.FileName = **A;
  return true;
}

bool THeadlessBackend::ColorDialog(TColor& Color) {
  FShown.push_back({TShown::skColorDialog, "", "", mtCustom, 0});
  const auto A = Pop(FColorAnswers);
  if (!A || !*A) return false;
  Color = **A;
  return true;
}

void THeadlessBackend::SetClipboardBitmap(const TBitmap& Bitmap) {
  // Any earlier bitmap is replaced by a fresh one before copying.
  FClipboard.emplace();
  FClipboard->Assign(&Bitmap);
}

bool THeadlessBackend::ClipboardBitmap(TBitmap& Bitmap) {
  // When nothing was ever put on the clipboard, Bitmap is left untouched.
  if (!FClipboard) return false;
  Bitmap.Assign(&*FClipboard);
  return true;
}

}  // namespace zyl
