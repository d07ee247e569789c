#pragma once
// The clipboard (bitmaps).

#include "platform/graphics/Bitmap.h"

namespace zyl {

/// The window system's clipboard, as far as the components use it: one bitmap.
class TClipboard {
public:
  /// Puts a copy of Bitmap on the clipboard.
  void Assign(const TBitmap& Bitmap);
  /// True when the clipboard holds a bitmap.
  bool HasBitmap() const;
  /// Copies the clipboard's bitmap into Bitmap; false (Bitmap untouched) when it has none.
  bool GetBitmap(TBitmap& Bitmap) const;
  void Clear();
};

/// The clipboard of the program's application.
TClipboard& Clipboard();

}  // namespace zyl
