#pragma once
// The backend without a window system: for tests, CI and image export.

#include "platform/ui/Backend.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zyl {

/// No windows: surfaces are painted when the application processes messages and are read
/// from the controls. Dialogs, message boxes and modal forms take their answers from
/// queues the test fills beforehand, and every one shown is recorded. The clipboard lives
/// in memory; beeps are counted.
///
/// Without a queued answer a message box answers with its first button (in the order of
/// TMsgDlgBtn), a file or colour dialog is cancelled and a modal form gives mrCancel
/// (unless it set its own ModalResult while being shown).
class THeadlessBackend : public TBackend {
public:
  /// What was shown, in order.
  struct TShown {
    enum TKind { skMessageBox, skFileDialog, skColorDialog, skModalForm } Kind;
    std::string Caption;  ///< message box caption, dialog title or form caption
    std::string Text;     ///< message box text, or the file dialog's filter
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons = 0;
  };

  void QueueMessageBoxAnswer(TModalResult Result) { FMessageAnswers.push_back(Result); }
  /// A file name, or std::nullopt for Cancel.
  void QueueFileDialogAnswer(std::optional<std::string> FileName) { FFileAnswers.push_back(std::move(FileName)); }
  /// A colour, or std::nullopt for Cancel.
  void QueueColorDialogAnswer(std::optional<TColor> Color) { FColorAnswers.push_back(Color); }
  void QueueModalResult(TModalResult Result) { FModalAnswers.push_back(Result); }

  const std::vector<TShown>& Shown() const { return FShown; }
  void ClearShown() { FShown.clear(); }
  int BeepCount() const { return FBeeps; }
  /// The cursor last given to a form's peer (crDefault before any).
  TCursor LastCursor() const { return FLastCursor; }

  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

  std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& Control) override;
  void ProcessMessages() override {}
  void Run() override {}
  void Quit() override {}
  TModalResult ShowModal(TForm& Form) override;
  TModalResult MessageBox(const TMessageBoxRequest& Request) override;
  bool FileDialog(TFileDialogRequest& Request) override;
  bool ColorDialog(TColor& Color) override;
  void Beep() override { ++FBeeps; }
  void SetClipboardBitmap(const TBitmap& Bitmap) override;
  bool ClipboardBitmap(TBitmap& Bitmap) override;
  bool ClipboardHasBitmap() override { return FClipboard.has_value(); }
  void ClearClipboard() override { FClipboard.reset(); }
  int PixelsPerInch() override { return FPixelsPerInch; }
  TPoint ScreenSize() override { return {1920, 1080}; }
  void CursorRegistered(int, const TCursorImage&) override {}

private:
  friend class THeadlessPeer;

  std::deque<TModalResult> FMessageAnswers;
  std::deque<std::optional<std::string>> FFileAnswers;
  std::deque<std::optional<TColor>> FColorAnswers;
  std::deque<TModalResult> FModalAnswers;
  std::vector<TShown> FShown;
  int FBeeps = 0;
  TCursor FLastCursor = crDefault;
  int FPixelsPerInch = 96;
  std::optional<TBitmap> FClipboard;
};

}  // namespace zyl
