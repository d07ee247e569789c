/*
 * Builds the gallery window: a top strip with a five-item radio group, and five client-aligned
 * pages stacked in the same area below it, only one of them visible at a time. The drawing page
 * paints its sections itself; the other four are panels filled once by their Add…Page functions.
 * Clicking an item in the strip calls ShowPage, which keeps the strip's choice and the visible
 * page in step.
 */
#include "samples/gallery/GalleryForm.h"

#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "samples/gallery/ControlsPage.h"
#include "samples/gallery/ChartPage.h"
#include "samples/gallery/MapPage.h"
#include "samples/gallery/ScalesPage.h"
#include "samples/gallery/Sections.h"

namespace zyl {

TDrawingPage::TDrawingPage(TComponent* AOwner) : TCustomControl(AOwner) { SetColor(clWhite); }

void TDrawingPage::Paint() {
  TCanvas& C = Canvas();
  int Top = 8;
  // Each section painter returns the y just below what it drew, and 8 pixels of gap are added
  // before the next section starts.
  Top = PaintMarkers(C, Top) + 8;
  Top = PaintFrames(C, Top) + 8;
  Top = PaintPens(C, Top) + 8;
  Top = PaintTexts(C, Top) + 8;
  PaintImages(C, Top);
}

TGalleryForm::TGalleryForm(TComponent* AOwner) : TForm(AOwner) {
  SetName("GalleryForm");
  SetCaption("zyl gallery");
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 1000, 766);

  auto* Strip = new TPanel(this);
  Strip->SetName("Strip");
  Strip->SetParent(this);
  Strip->SetHeight(36);
  Strip->SetAlign(alTop);
  FChooser = new TRadioGroup(this);
  FChooser->SetName("Chooser");
  FChooser->SetParent(Strip);
  FChooser->SetBounds(4, 0, 990, 34);
  FChooser->SetColumns(5);
  FChooser->Items().Assign({"Markers, frames, pens, text, images", "Stand-alone scales", "Numeric controls", "Chart", "Map"});

  FDrawing = new TDrawingPage(this);
  FDrawing->SetName("DrawingPage");
  FDrawing->SetParent(this);
  FDrawing->SetAlign(alClient);

  FScales = new TPanel(this);
  FScales->SetName("ScalesPage");
  FScales->SetBevelOuter(bvNone);
  FScales->SetParent(this);
  FScales->SetAlign(alClient);
  AddScalesPage(*FScales);

  FControls = new TPanel(this);
  FControls->SetName("ControlsPage");
  FControls->SetBevelOuter(bvNone);
  FControls->SetParent(this);
  FControls->SetAlign(alClient);
  AddControlsPage(*FControls);

  FChart = new TPanel(this);
  FChart->SetName("ChartPage");
  FChart->SetBevelOuter(bvNone);
  FChart->SetParent(this);
  FChart->SetAlign(alClient);
  AddChartPage(*FChart);

  FMap = new TPanel(this);
  FMap->SetName("MapPage");
  FMap->SetBevelOuter(bvNone);
  FMap->SetParent(this);
  FMap->SetAlign(alClient);
  AddMapPage(*FMap);

  // A negative ItemIndex (nothing chosen) falls back to the first page; the cast relies on the
  // strip's items being in the same order as the TPage enumerators.
  FChooser->OnClick = [this](TObject*) { ShowPage(static_cast<TPage>(FChooser->ItemIndex() < 0 ? 0 : FChooser->ItemIndex())); };
  // The handler is assigned only after every page exists, so any call it makes finds all five page
  // pointers set.
  FChooser->SetItemIndex(0);
}

void TGalleryForm::ShowPage(TPage Page) {
  // Setting the strip here keeps it matching when ShowPage is called from code rather than by a
  // click.
  FChooser->SetItemIndex(Page);
  // Page equals exactly one enumerator, so exactly one of these five calls makes its page visible.
  FDrawing->SetVisible(Page == pgDrawing);
  FScales->SetVisible(Page == pgScales);
  FControls->SetVisible(Page == pgControls);
  FChart->SetVisible(Page == pgChart);
  FMap->SetVisible(Page == pgMap);
}

}  // namespace zyl
