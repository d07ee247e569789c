#pragma once
// The Qt 6 Widgets backend: real windows for forms.

#include "platform/ui/Backend.h"

#include <map>
#include <memory>

class QApplication;
class QCursor;
class QWidget;

namespace zyl {

/// Every TWinControl gets a QWidget: a form a top-level window, other windowed controls a
/// child widget of their parent's. Each widget shows its control's surface (wrapped in a
/// QImage, not copied). The form's window receives the mouse and the keyboard for all of
/// them and hands the events to the form, which routes them to the controls. Message
/// boxes, file and colour dialogs, the clipboard and cursors are Qt's.
///
/// Works on a real display and with QT_QPA_PLATFORM=offscreen.
class TQtBackend : public TBackend {
public:
  /// Creates the QApplication unless one exists already.
  TQtBackend(int& Argc, char** Argv);
  ~TQtBackend() override;

  /// The widget that shows Control, or nullptr before its window exists.
  static QWidget* WidgetOf(const TWinControl& Control);

  std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& Control) override;
  void ProcessMessages() override;
  void Run() override;
  void Quit() override;
  TModalResult ShowModal(TForm& Form) override;
  TModalResult MessageBox(const TMessageBoxRequest& Request) override;
  bool FileDialog(TFileDialogRequest& Request) override;
  bool ColorDialog(TColor& Color) override;
  void Beep() override;
  void SetClipboardBitmap(const TBitmap& Bitmap) override;
  bool ClipboardBitmap(TBitmap& Bitmap) override;
  bool ClipboardHasBitmap() override;
  void ClearClipboard() override;
  int PixelsPerInch() override;
  TPoint ScreenSize() override;
  void CursorRegistered(int Index, const TCursorImage& Image) override;

  /// The Qt cursor for a cursor number (standard shapes and registered ones).
  QCursor CursorFor(TCursor Cursor) const;

  /// Makes the window of Form a child widget of Host rather than a top-level window
  /// (Host nullptr: a window again). Takes effect when the form's window is created.
  void EmbedForm(const TForm& Form, QWidget* Host);
  /// The widget Form's window lives in, or nullptr for a top-level window.
  QWidget* EmbeddingHost(const TForm& Form) const;

private:
  std::unique_ptr<QApplication> FApp;
  std::map<int, std::unique_ptr<QCursor>> FCursors;
  std::map<const TForm*, QWidget*> FHosts;
};

}  // namespace zyl
