#pragma once
// The port through which the UI reaches a window system; the backends implement it.
// Controls never see which backend runs; the application holds exactly one (headless
// unless the program installs another).

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/ui/UITypes.h"

#include <memory>
#include <optional>
#include <string>

namespace zyl {

class TWinControl;
class TForm;

/// A windowed control's counterpart in the window system. The control tells its peer
/// what changed; the peer shows the control's surface and feeds input back through the
/// form's Handle... entry points.
class TWindowPeer {
public:
  virtual ~TWindowPeer() = default;
  /// Position or size changed.
  virtual void BoundsChanged() = 0;
  /// Visible changed (for a form: the window opens or closes).
  virtual void VisibleChanged() = 0;
  /// The surface holds a new picture that should be shown.
  virtual void SurfaceChanged() = 0;
  /// The cursor to show over the window (forms only; the control under the mouse decides).
  virtual void SetCursor(TCursor Cursor) = 0;
  /// The window title (forms only).
  virtual void CaptionChanged() = 0;
};

/// What a message box shows.
struct TMessageBoxRequest {
  std::string Caption;
  std::string Text;
  TMsgDlgType Type = mtInformation;
  TMsgDlgButtons Buttons = 0;
};

/// What a file dialog shows; on success FileName holds the chosen file.
struct TFileDialogRequest {
  bool Save = false;
  std::string Title;
  std::string Filter;  ///< "Description|*.a;*.b|Other|*.c"
  int FilterIndex = 1;
  std::string InitialDir;
  std::string DefaultExt;
  std::string FileName;
};

/// A program's own cursor image: pixels equal to TransparentColor are see-through.
struct TCursorImage {
  std::shared_ptr<const TBitmap> Image;
  TPoint HotSpot;
  TColor TransparentColor = clFuchsia;
};

class TBackend {
public:
  virtual ~TBackend() = default;

  /// The peer of Control, created when the control's window is needed.
  virtual std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& Control) = 0;

  /// Handles the window system's pending events and returns.
  virtual void ProcessMessages() = 0;
  /// Handles events until Quit is called (or, without a window system, until there is
  /// nothing left to handle).
  virtual void Run() = 0;
  /// Makes Run return.
  virtual void Quit() = 0;
  /// Shows Form modally and returns when its ModalResult is set or it is closed.
  virtual TModalResult ShowModal(TForm& Form) = 0;

  /// Shows a message box; the modal result of the button pressed.
  virtual TModalResult MessageBox(const TMessageBoxRequest& Request) = 0;
  /// Shows a file dialog; false when cancelled.
  virtual bool FileDialog(TFileDialogRequest& Request) = 0;
  /// Shows a colour dialog starting at Color; false when cancelled.
  virtual bool ColorDialog(TColor& Color) = 0;

  /// Sounds the default beep.
  virtual void Beep() = 0;

  virtual void SetClipboardBitmap(const TBitmap& Bitmap) = 0;
  /// Copies the clipboard's bitmap into Bitmap; false when it holds none.
  virtual bool ClipboardBitmap(TBitmap& Bitmap) = 0;
  virtual bool ClipboardHasBitmap() = 0;
  virtual void ClearClipboard() = 0;

  /// Logical resolution of the screen.
  virtual int PixelsPerInch() = 0;
  /// Size of the screen in pixels.
  virtual TPoint ScreenSize() = 0;
  /// Tells the window system about a program cursor registered under Index (> 0).
  virtual void CursorRegistered(int Index, const TCursorImage& Image) = 0;
};

}  // namespace zyl
