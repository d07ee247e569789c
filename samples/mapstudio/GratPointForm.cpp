/*
 * Builds the dialog that asks what a clicked calibration point means: a radio group chooses
 * meridian or parallel, two numeric fields take coordinates, and OK, Cancel or Enter in either
 * field set the modal result that closes the dialog. The latitude field and its label start hidden
 * and nothing in this form shows them. RGGratTypeClick only renames the second field's label to
 * match the chosen kind of line.
 */
#include "samples/mapstudio/GratPointForm.h"

#include "base/ZYL_univconst.h"
#include "samples/common/FormParts.h"

namespace zyl::mapstudio {

namespace {

// A float field with a dot separator and two fixed decimals, starting at 0. Its range is from
// -uc_MaxDouble to uc_MaxDouble, so the field sets no limit that fits a latitude or longitude.
TNumIO* NewCoordinateField(TFrmGratPoint* Form, const char* Name, int Left, int Top) {
  auto* F = samples::NewControl<TNumIO>(Form, Form, Name, Left, Top, 121, 21);
  F->SetInputFormat(itFloat);
  F->SetDecPlaceSep(dsDot);
  F->SetFixPointDecPlaces(2);
  F->SetRangeLow(-uc_MaxDouble);
  F->SetRangeHigh(uc_MaxDouble);
  F->SetText("0");
  return F;
}

TLabel* NewLabel(TFrmGratPoint* Form, const char* Name, int Left, int Top, int Width, const char* Caption) {
  auto* L = samples::NewControl<TLabel>(Form, Form, Name, Left, Top, Width, 16);
  // Auto-size is off, so the label keeps the given width and a 16-pixel height whatever its
  // caption.
  L->SetAutoSize(false);
  L->SetCaption(Caption);
  return L;
}

}  // namespace

TFrmGratPoint::TFrmGratPoint(TComponent* AOwner) : TForm(AOwner) {
  using namespace std::placeholders;
  samples::SetFormLook(*this, "Graticule Calibration Point", 0, 0, 393, 155);
  SetName("FrmGratPoint");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);

  RGGratType = samples::NewControl<TRadioGroup>(this, this, "RGGratType", 8, 8, 161, 65);
  RGGratType->SetCaption("Type of Graticule Line ");
  RGGratType->Items().Assign({"Meridian", "Parallel"});
  RGGratType->SetItemIndex(0);
  RGGratType->OnClick = std::bind(&TFrmGratPoint::RGGratTypeClick, this, _1);

  LblLatit = NewLabel(this, "LblLatit", 184, 14, 70, "Latitude");
  NIOLat = NewCoordinateField(this, "NIOLat", 260, 10);
  // Hidden here; this form never makes them visible itself.
  LblLatit->SetVisible(false);
  NIOLat->SetVisible(false);
  LblLongLat = NewLabel(this, "LblLongLat", 184, 44, 70, "Longitude");
  NIOVal = NewCoordinateField(this, "NIOVal", 260, 40);
  // Both fields share one key handler, so Enter in either ends the dialog with mrOk.
  for (TNumIO* F : {NIOLat, NIOVal}) F->OnKeyPress = std::bind(&TFrmGratPoint::NIOValKeyPress, this, _1, _2);

  LblHintLong = NewLabel(this, "LblHintLong", 8, 82, 377, "Longitudes:  negative values = west, positive values = east");
  LblHintLat = NewLabel(this, "LblHintLat", 8, 100, 377, "Latitudes: negative values = south, positive values = north");
  // Small enough that the hints fit the dialog's width.
  for (TLabel* L : {LblHintLong, LblHintLat}) L->Font().SetHeight(11);

  BButOK = samples::NewControl<TButton>(this, this, "BButOK", 216, 122, 81, 25);
  BButOK->SetCaption("OK");
  BButOK->OnClick = std::bind(&TFrmGratPoint::BButOKClick, this, _1);
  BButCancel = samples::NewControl<TButton>(this, this, "BButCancel", 304, 122, 81, 25);
  BButCancel->SetCaption("Cancel");
  BButCancel->OnClick = std::bind(&TFrmGratPoint::BButCancelClick, this, _1);
}

void TFrmGratPoint::RGGratTypeClick(TObject*) {
  // Item 1 is Parallel, whose value is a latitude; item 0, or no selection at all, shows
  // Longitude.
  LblLongLat->SetCaption(RGGratType->ItemIndex() == 1 ? "Latitude" : "Longitude");
}

void TFrmGratPoint::BButOKClick(TObject*) { SetModalResult(mrOk); }

void TFrmGratPoint::BButCancelClick(TObject*) { SetModalResult(mrCancel); }

void TFrmGratPoint::NIOValKeyPress(TObject*, char& Key) {
  // Only a carriage return reacts, and Key is not cleared here.
  if (Key == '\r') SetModalResult(mrOk);
}

}  // namespace zyl::mapstudio
