#pragma once
// The gallery's window: pages that show every kind of figure the suite draws.

#include "platform/ui/TForm.h"

namespace zyl {

class TPanel;
class TRadioGroup;

/// Paints the sections (markers, frames, pens, texts, images) one below the other.
class TDrawingPage : public TCustomControl {
public:
  explicit TDrawingPage(TComponent* AOwner);

protected:
  void Paint() override;
};

/// The main window, 1000 × 766 pixels: a strip choosing the page, and the page (drawing
/// stand-alone scales, numeric controls, chart or map) below it.
class TGalleryForm : public TForm {
public:
  explicit TGalleryForm(TComponent* AOwner);

  enum TPage { pgDrawing, pgScales, pgControls, pgChart, pgMap };
  /// Shows one page (as choosing it in the strip does).
  void ShowPage(TPage Page);

private:
  TRadioGroup* FChooser;
  TDrawingPage* FDrawing;
  TPanel* FScales;
  TPanel* FControls;
  TPanel* FChart;
  TPanel* FMap;
};

}  // namespace zyl
