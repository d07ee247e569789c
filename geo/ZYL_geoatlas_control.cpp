// The atlas as a control: its panel, buttons, list and map, mouse routing, mode buttons,
// map images beside their calibration and the outlines of the other maps.

#include "geo/ZYL_geoatlas.h"

#include "base/ZYL_filesys.h"
#include "platform/core/Properties.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/ColorNames.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/UIClasses.h"
#include "resources/ZYL_geoatlasres.h"

namespace zyl {

namespace {
// Buttons of ButtonSize placed 3 pixels from the top end at pixel 29, inside this height.
constexpr int PanelHeight = 33;
constexpr int ButtonSize = 26;
// Both mode buttons share this group index, so pressing one releases the other; ModeButtonClicked
// and MapMouseDown therefore read the mode from FSBZoom alone.
constexpr int ModeButtonGroup = 999;
}  // namespace

TGeoAtlas::TGeoAtlas(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(100, 50, 500, 400);

  FCPanel = new TPanel(this);
  FCPanel->SetParent(this);
  FCPanel->SetAlign(alTop);
  FCPanel->SetHeight(PanelHeight);

  FSBPoint = new TSpeedButton(this);
  FSBPoint->SetParent(FCPanel);
  FSBPoint->SetBounds(3, 3, ButtonSize, ButtonSize);
  FSBPoint->SetFlat(true);
  FSBPoint->SetGroupIndex(ModeButtonGroup);
  LoadAtlasGlyph("POINTR", FSBPoint->Glyph());
  FSBPoint->SetDown(true);
  FSBPoint->OnClick = [this](TObject*) { ModeButtonClicked(false); };

  FSBZoom = new TSpeedButton(this);
  FSBZoom->SetParent(FCPanel);
  // Three pixels right of the pointer button: 3 + 26 + 3 puts the zoom button at x = 32.
  FSBZoom->SetBounds(FSBPoint->Left() + FSBPoint->Width() + 3, 3, ButtonSize, ButtonSize);
  FSBZoom->SetFlat(true);
  FSBZoom->SetGroupIndex(ModeButtonGroup);
  LoadAtlasGlyph("ZOOMIN", FSBZoom->Glyph());
  FSBZoom->OnClick = [this](TObject*) { ModeButtonClicked(true); };

  FCboxMaps = new TComboBox(this);
  FCboxMaps->SetParent(FCPanel);
  FCboxMaps->SetStyle(csDropDownList);
  // Ten pixels right of the zoom button, at x = 32 + 26 + 10 = 68, keeping the list's own height.
  FCboxMaps->SetBounds(FSBZoom->Left() + FSBZoom->Width() + 10, 5, 300, FCboxMaps->Height());
  FCboxMaps->OnChange = [this](TObject*) { MapListChanged(); };

  FGeoMap = new TGeoMap(this);
  FGeoMap->SetParent(this);
  // Aligned to the client area, the map fills what the top-aligned panel leaves, and hiding the
  // panel gives it the whole control.
  FGeoMap->SetAlign(alClient);
  // Mouse-down goes through MapMouseDown, which calls the host's handler before zooming; the other
  // events are passed on with the atlas as sender.
  FGeoMap->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    MapMouseDown(Button, Shift, X, Y);
  };
  FGeoMap->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
  };
  FGeoMap->OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
  };
  FGeoMap->OnClick = [this](TObject*) { Click(); };
  FGeoMap->OnDblClick = [this](TObject*) { DblClick(); };
  // After the map draws its data, the outlines of the other registered maps are drawn over it.
  FGeoMap->OnDataRendered = [this](TObject*, TCanvas& C) { DrawOutlines(C); };
  FGeoMap->OnMapImageRequest = [this](TObject*, std::string& FileName) { MapImageRequested(FileName); };

  RegisterAtlasCursors();
}

TGeoAtlas::~TGeoAtlas() = default;

void TGeoAtlas::CreateWnd() {
  TCustomControl::CreateWnd();
  FGeoMap->SetEmptyMsg("TGeoAtlas: Empty");
}

bool TGeoAtlas::CmdPanelVisible() const { return FCPanel->Visible(); }

void TGeoAtlas::SetCmdPanelVisible(bool Value) { FCPanel->SetVisible(Value); }

void TGeoAtlas::SetMapOutlineColor(TColor Value) {
  FMapOLColor = Value;
  FGeoMap->Repaint();
}

void TGeoAtlas::SetMapOutlineVisible(bool Value) {
  FMapOLVisible = Value;
  FGeoMap->Repaint();
}

void TGeoAtlas::MapMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
  if (!FSBZoom->Down()) return;
  // A click outside the calibrated area has no position; zooming towards (0, 0) instead
  // would jump to an unrelated map.
  bool LatValid = false, LongValid = false;
  const TPoint P{FGeoMap->LastClickPosX(), FGeoMap->LastClickPosY()};
  const double Lat = FGeoMap->CalcLatitude(P, LatValid);
  const double Long = FGeoMap->CalcLongitude(P, LongValid);
  if (!LatValid || !LongValid) return;
  // The resolution of the map shown is taken as the current one; a calibration giving 0 makes
  // ZoomIn return false, while ZoomOut still looks for any coarser map.
  const double Res = FGeoMap->CalibData().Resolution;
  if (Button == mbLeft)
    ZoomIn(Lat, Long, Res);
  else
    ZoomOut(Lat, Long, Res);
}

void TGeoAtlas::ModeButtonClicked(bool ZoomMode) {
  // The cursor and panning follow whichever button is down; ZoomMode only picks which host event
  // is raised after the atlas's own Click.
  if (FSBZoom->Down()) {
    SetCursor(crGeoZoom);
    FGeoMap->SetAllowPan(false);
  } else {
    SetCursor(crGeoHand);
    FGeoMap->SetAllowPan(true);
  }
  Click();
  const TNotifyEvent& Event = ZoomMode ? OnZoomButClick : OnPointerButClick;
  if (Event) Event(this);
}

void TGeoAtlas::MapImageRequested(std::string& FileName) const {
  // With no registered map shown (index 0) the requested name is left as the map gives it.
  if (FCurrentMapIdx < 1 || FCurrentMapIdx > FNumRegMaps) return;
  // An image moved together with its calibration file is found beside it, whatever
  // directory the calibration names; an image that is not there is left to the map.
  const std::string Dir = ExtractFilePath(FRegMaps[static_cast<std::size_t>(FCurrentMapIdx - 1)].MapFName);
  // Only the file name part is searched in the calibration's directory: calibration maps/alps.xml
  // naming old/alps.png makes it look for alps.png in maps/.
  const std::string Beside = FindMapImageFile(StripPath(FileName), Dir);
  if (!Beside.empty()) FileName = Beside;
}

void TGeoAtlas::DrawOutlines(TCanvas& C) const {
  if (!FMapOLVisible) return;
  C.Pen().SetColor(FMapOLColor);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetWidth(1);
  C.Pen().SetMode(pmCopy);
  // The line selected in the list marks the map shown; with no line selected ItemIndex is -1,
  // Shown is 0 and every registered outline is drawn.
  const int Shown = FCboxMaps->ItemIndex() + 1;
  // Five corners with the first repeated, so the last LineTo closes the quadrilateral.
  constexpr TCorners Path[] = {gcoTopRight, gcoTopLeft, gcoBottomLeft, gcoBottomRight, gcoTopRight};
  for (int I = 1; I <= FNumRegMaps; ++I) {
    if (I == Shown) continue;
    const TCornerArray& Corners = FRegMaps[static_cast<std::size_t>(I - 1)].Corners;
    bool First = true;
    for (const TCorners K : Path) {
      int X = 0, Y = 0;
      const TCoords& Corner = Corners[static_cast<std::size_t>(K)];
      // A corner without pixel coordinates is skipped; the line then runs straight from the
      // previous corner to the next, and when the first fails the next one becomes the MoveTo.
      if (!FGeoMap->CalcPixelCoords(Corner.Latit, Corner.Longit, X, Y)) continue;
      // Map pixels become control pixels through the magnification as well as the
      // position of the view.
      const TPoint P = FGeoMap->MapImageToControl(TPoint{X, Y});
      if (First)
        C.MoveTo(P.X, P.Y);
      else
        C.LineTo(P.X, P.Y);
      First = false;
    }
  }
}

void RegisterGeoAtlasClasses() {
  // The lambda runs once, on the first call; later calls only read Done. The defaults given match
  // the member initialisers of TGeoAtlas.
  static const bool Done = [] {
    RegisterUIClasses();
    RegisterClass<TGeoAtlas>("TGeoAtlas", "TCustomControl")
        .Boolean("CmdPanelVisible", &TGeoAtlas::CmdPanelVisible, &TGeoAtlas::SetCmdPanelVisible, true)
        .Integer("MapOutlineColor", &TGeoAtlas::MapOutlineColor, &TGeoAtlas::SetMapOutlineColor, clBlue,
                 ColorIdents())
        .Boolean("MapOutlineVisible", &TGeoAtlas::MapOutlineVisible, &TGeoAtlas::SetMapOutlineVisible, true)
        .Double("MinResDiff", &TGeoAtlas::MinResDiff, &TGeoAtlas::SetMinResDiff, 10.0);
    return true;
  }();
  (void)Done;
}

}  // namespace zyl
