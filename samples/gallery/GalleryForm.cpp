#include "samples/gallery/GalleryForm.h"

#include "samples/gallery/Sections.h"

namespace zyl {

TDrawingPage::TDrawingPage(TComponent* AOwner) : TCustomControl(AOwner) { SetColor(clWhite); }

void TDrawingPage::Paint() {
  TCanvas& C = Canvas();
  int Top = 8;
  Top = PaintMarkers(C, Top) + 8;
  Top = PaintFrames(C, Top) + 8;
  Top = PaintPens(C, Top) + 8;
  Top = PaintTexts(C, Top) + 8;
  PaintImages(C, Top);
}

TGalleryForm::TGalleryForm(TComponent* AOwner) : TForm(AOwner) {
  SetName("GalleryForm");
  SetCaption("zyl gallery: markers, frames, pens, text and images");
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 1000, 730);
  auto* Page = new TDrawingPage(this);
  Page->SetName("DrawingPage");
  Page->SetParent(this);
  Page->SetAlign(alClient);
}

}  // namespace zyl
