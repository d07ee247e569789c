#pragma once
// The gallery's window: one page that paints every kind of figure the suite draws.

#include "platform/ui/TForm.h"

namespace zyl {

/// Paints the sections (markers, frames, pens, texts, images) one below the other.
class TDrawingPage : public TCustomControl {
public:
  explicit TDrawingPage(TComponent* AOwner);

protected:
  void Paint() override;
};

/// The main window: 1000 × 730 pixels, the drawing page filling it.
class TGalleryForm : public TForm {
public:
  explicit TGalleryForm(TComponent* AOwner);
};

}  // namespace zyl
