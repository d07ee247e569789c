/*
 * Builds the main window of mapstudio: a TGeoMap fills the left part above a 150-pixel strip of
 * import, export, UTM and residual controls, and a right-hand panel holds the coordinate readouts,
 * map and calibration buttons, landmark settings and colour selectors. Small helpers create each
 * kind of control on a parent and bind its event to a member of TFrmMap, so the build methods read
 * as lists of positions. The constructor needs Panel2 and PanelMap before the build methods run,
 * because the helpers and BuildExtras place their controls on them. The graticule-point dialog is
 * created only when first asked for.
 */
#include "samples/mapstudio/MapForm.h"

#include "platform/ui/TApplication.h"
#include "samples/common/FormParts.h"
#include "samples/mapstudio/BundledMaps.h"
#include "samples/mapstudio/GratPointForm.h"

namespace zyl::mapstudio {

namespace {

using namespace std::placeholders;

// Parent defaults to Form->Panel2, so that panel must exist before a call without Parent. The
// button is 25 pixels high and its click calls Handler on Form.
TButton* NewButton(TFrmMap* Form, const char* Name, int Left, int Top, int Width, const char* Caption,
                   void (TFrmMap::*Handler)(TObject*), TWinControl* Parent = nullptr) {
  auto* B = samples::NewControl<TButton>(Form, Parent != nullptr ? Parent : Form->Panel2, Name, Left, Top, Width, 25);
  B->SetCaption(Caption);
  B->OnClick = std::bind(Handler, Form, _1);
  return B;
}

// Always placed on Panel2. A nonzero Group is set together with AllowAllUp; Group 0 leaves both at
// their defaults. A null Handler leaves OnClick unset.
TSpeedButton* NewSpeedButton(TFrmMap* Form, const char* Name, int Left, int Top, int Width, const char* Caption,
                             void (TFrmMap::*Handler)(TObject*), int Group) {
  auto* B = samples::NewControl<TSpeedButton>(Form, Form->Panel2, Name, Left, Top, Width, 25);
  B->SetCaption(Caption);
  B->SetGroupIndex(Group);
  if (Group != 0) B->SetAllowAllUp(true);
  if (Handler != nullptr) B->OnClick = std::bind(Handler, Form, _1);
  return B;
}

TLabel* NewLabel(TFrmMap* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                 const char* Caption) {
  auto* L = samples::NewControl<TLabel>(Form, Parent, Name, Left, Top, Width, 16);
  L->SetAutoSize(false);
  L->SetCaption(Caption);
  return L;
}

// A drop-down list showing up to 8 items at once. Selected is set before OnChange is bound, so the
// initial choice cannot call Handler.
TComboBox* NewList(TFrmMap* Form, const char* Name, int Left, int Top, int Width,
                   std::initializer_list<std::string> Items, int Selected, void (TFrmMap::*Handler)(TObject*)) {
  auto* C = samples::NewControl<TComboBox>(Form, Form->Panel2, Name, Left, Top, Width, 21);
  C->SetStyle(csDropDownList);
  C->Items().Assign(Items);
  C->SetDropDownCount(8);
  C->SetItemIndex(Selected);
  C->OnChange = std::bind(Handler, Form, _1);
  return C;
}

/// A scroll bar with the numeric label that shows its position at its right.
TScrollBar* NewBar(TFrmMap* Form, const char* Name, int Top, int Min, int Max, int Position,
                   void (TFrmMap::*Handler)(TObject*), TNumLab*& Label, const char* LabelName, const char* Text) {
  // The bar is 20 pixels high at Top + 1 beside the 22-pixel label at Top. SetParams takes the
  // position first, then the minimum and maximum.
  auto* Bar = samples::NewControl<TScrollBar>(Form, Form->Panel2, Name, 8, Top + 1, 130, 20);
  Bar->SetParams(Position, Min, Max);
  Bar->SetPageSize(0);
  Bar->OnChange = std::bind(Handler, Form, _1);
  Label = samples::NewNumLab(Form, Form->Panel2, LabelName, 144, Top, 193, 22, dtInt, 0, 45, 104);
  Label->SetLeftText(Text);
  // The label gets Position directly, since the bar's handler is bound only after SetParams and so
  // cannot have filled it.
  Label->SetValue(Position);
  return Bar;
}

}  // namespace

TFrmMap::TFrmMap(TComponent* AOwner) : TForm(AOwner) {
  samples::SetFormLook(*this, "Geographical Maps", 0, 0, 945, 682);
  SetName("FrmMap");
  SetPosition(poScreenCenter);
  OnShow = std::bind(&TFrmMap::FormShow, this, _1);

  // Created before BuildExtras, GM and BuildPanel, because NewButton, NewSpeedButton, NewList and
  // NewBar put their controls on Form->Panel2 unless told otherwise.
  Panel2 = samples::NewControl<TPanel>(this, this, "Panel2", 600, 0, 345, 682);
  Panel2->SetAlign(alRight);
  // The map and the strip below it share the room left of the panel.
  PanelMap = samples::NewControl<TPanel>(this, this, "PanelMap", 0, 0, 600, 682);
  PanelMap->SetAlign(alClient);
  PanelMap->SetBevelOuter(bvNone);
  BuildExtras();
  GM = samples::NewControl<TGeoMap>(this, PanelMap, "GM", 0, 0, 600, 532);
  GM->SetAlign(alClient);
  GM->SetCursor(crHandPoint);
  GM->SetAllowPan(true);
  GM->SetAntiAlias(true);
  GM->SetCalibModel(cmParabolicIp);
  GM->SetCacheMagLimit(0.666666666666667);
  GM->SetColorBackGnd(clSilver);
  GM->SetColorGraticule(clAqua);
  GM->SetColorCalibPoints(clRed);
  GM->SetColorFrame(clBlack);
  GM->SetConfinePanToMapImage(true);
  GM->SetEmptyMsg("no map loaded, please click \"Load Map\"");
  GM->SetFrameStyle(fsLowered);
  GM->SetMouseAction(maPan);
  GM->SetShowGraticule(sgPointsAndLines);
  // Each bind forwards as many arguments as its event passes: five for mouse down, four for mouse
  // move, two for data rendered, one for zoom and pan.
  GM->OnMouseDown = std::bind(&TFrmMap::GMMouseDown, this, _1, _2, _3, _4, _5);
  GM->OnMouseMove = std::bind(&TFrmMap::GMMouseMove, this, _1, _2, _3, _4);
  GM->OnZoomPan = std::bind(&TFrmMap::GMZoomPan, this, _1);
  GM->OnDataRendered = std::bind(&TFrmMap::GMDataRendered, this, _1, _2);
  BuildPanel();
  // The model list starts at "biquad. polynomial"; the map takes that model too, so that
  // the first calibration point after loading an image goes in with the form the list
  // promises.
  ModelFromList();

  // The file dialogs are created with the form as owner.
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->SetName("OpenDialog1");
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
}

// Lays out the right-hand panel from y 8 down to the exit button at y 626. Store, Clear, the
// graticule choice, the four calibration buttons, the four landmark controls and the angle bar
// with its label start disabled, and nothing in this method enables them.
void TFrmMap::BuildPanel() {
  TPanel* P = Panel2;
  // A fixed-point readout 168 pixels wide; the latitude and longitude ones get 5 decimals, the
  // pixel ones 0.
  auto PositionLabel = [&](const char* Name, int Left, int Top, const char* Text, int Precision, int LeftSpace) {
    TNumLab* L = samples::NewNumLab(this, P, Name, Left, Top, 168, 22, dtFixP, Precision, 90, LeftSpace);
    L->SetLeftText(Text);
    return L;
  };
  NLabLat = PositionLabel("NLabLat", 0, 8, "Latitude", 5, 75);
  NLabLong = PositionLabel("NLabLong", 0, 32, "Longitude", 5, 75);
  NLabX = PositionLabel("NLabX", 170, 8, "X (Pixel)", 0, 75);
  NLabY = PositionLabel("NLabY", 170, 32, "Y (Pixel)", 0, 75);
  for (TNumLab* L : {NLabX, NLabY}) L->SetFrameStyle(fsNone);
  // Nothing is under the mouse yet.
  for (TNumLab* L : {NLabLat, NLabLong}) L->SetEmpty(true);

  LblMouseAct = NewLabel(this, P, "LblMouseAct", 8, 64, 124, "Mouse Action");
  // The items are the mouse-action names, and index 1 (maPan) matches the maPan the constructor
  // sets on GM.
  CBoxMouseAct = NewList(this, "CBoxMouseAct", 132, 60, 205,
                         {"maNone", "maPan", "maZoomWind", "maZoomDrag", "maPanHoriz", "maPanVert"}, 1,
                         &TFrmMap::CBoxMouseActChange);

  BButLoadMap = NewButton(this, "BButLoadMap", 8, 90, 106, "Load Map", &TFrmMap::ButLoadMapClick);
  BButStoreMap = NewButton(this, "BButStoreMap", 119, 90, 106, "Store Map", &TFrmMap::ButStoreMapClick);
  BButClearMap = NewButton(this, "BButClearMap", 230, 90, 107, "Clear Map", &TFrmMap::BButClearMapClick);
  BButLoadMapImg = NewButton(this, "BButLoadMapImg", 8, 119, 164, "Load Map Image", &TFrmMap::BButLoadMapImgClick);
  BButStoreMap->SetEnabled(false);
  BButClearMap->SetEnabled(false);

  LblCalibModel = NewLabel(this, P, "LblCalibModel", 8, 152, 124, "Calibration Model");
  // CalibModelItems needs at least six entries; index 1 is preselected.
  CBoxCalibModel = NewList(this, "CBoxCalibModel", 132, 148, 205,
                           {CalibModelItems[0], CalibModelItems[1], CalibModelItems[2], CalibModelItems[3],
                            CalibModelItems[4], CalibModelItems[5]},
                           1, &TFrmMap::CBoxCalibModelChange);

  RGShowGrat = samples::NewControl<TRadioGroup>(this, P, "RGShowGrat", 8, 176, 329, 52);
  RGShowGrat->SetCaption(" Show Graticule ");
  RGShowGrat->SetColumns(2);
  RGShowGrat->Items().Assign({"no graticule", "points only", "lines only ", "points and lines"});
  // Index 3, points and lines, matches the sgPointsAndLines the constructor sets on GM.
  RGShowGrat->SetItemIndex(3);
  RGShowGrat->SetEnabled(false);
  RGShowGrat->OnClick = std::bind(&TFrmMap::RGShowGratClick, this, _1);

  // The three calibration buttons share group 1 with the two landmark buttons further down; Oops
  // and the zoom buttons use group 0.
  SBAddCalib = NewSpeedButton(this, "SBAddCalib", 8, 234, 164, "Add Calibration Point", &TFrmMap::SBAddCalibClick, 1);
  SBRemoveCalib =
      NewSpeedButton(this, "SBRemoveCalib", 173, 234, 164, "Remove Calib. Point", &TFrmMap::SBRemoveCalibClick, 1);
  SBMoveCalibPoint = NewSpeedButton(this, "SBMoveCalibPoint", 8, 260, 164, "Move Calib. Point",
                                    &TFrmMap::SBMoveCalibPointClick, 1);
  SBOops = NewSpeedButton(this, "SBOops", 173, 260, 164, "Oops", &TFrmMap::SBOopsClick, 0);
  for (TControl* C : {static_cast<TControl*>(SBAddCalib), static_cast<TControl*>(SBRemoveCalib),
                      static_cast<TControl*>(SBMoveCalibPoint), static_cast<TControl*>(SBOops)})
    C->SetEnabled(false);

  LblMag = NewLabel(this, P, "LblMag", 8, 296, 104, "Magnification");
  SBZoomOut = NewSpeedButton(this, "SBZoomOut", 112, 291, 30, "-", &TFrmMap::SBZoomOutClick, 0);
  // The magnification readout shows 3 decimals, starts at 1, and calls NLabMagClick when clicked;
  // it sits between the minus and plus buttons.
  NLabMag = samples::NewNumLab(this, P, "NLabMag", 146, 292, 80, 24, dtFixP, 3, 80, 0);
  NLabMag->SetFrameStyle(fsRaised);
  NLabMag->SetValue(1);
  NLabMag->OnClick = std::bind(&TFrmMap::NLabMagClick, this, _1);
  SBZoomIn = NewSpeedButton(this, "SBZoomIn", 230, 291, 30, "+", &TFrmMap::SBZoomInClick, 0);

  SBAddLandmark = NewSpeedButton(this, "SBAddLandmark", 8, 326, 164, "Add Landmark", &TFrmMap::SBAddLandmarkClick, 1);
  SBRemoveLM = NewSpeedButton(this, "SBRemoveLM", 173, 326, 164, "Remove Landmark", nullptr, 1);
  BButLoadLM = NewButton(this, "BButLoadLM", 8, 353, 164, "Load Landmarks", &TFrmMap::BButLoadLMClick);
  BButSaveLM = NewButton(this, "BButSaveLM", 173, 353, 164, "Save Landmarks", &TFrmMap::BButSaveLMClick);
  for (TControl* C : {static_cast<TControl*>(SBAddLandmark), static_cast<TControl*>(SBRemoveLM),
                      static_cast<TControl*>(BButLoadLM), static_cast<TControl*>(BButSaveLM)})
    C->SetEnabled(false);

  // Landmark size runs from 1 to 70 and starts at 20; the label beside it shows the same integer.
  SBarSize = NewBar(this, "SBarSize", 386, 1, 70, 20, &TFrmMap::SBarSizeChange, NLabLMSize, "NLabLMSize",
                    "Landmark Size");
  RGLMType = samples::NewControl<TRadioGroup>(this, P, "RGLMType", 8, 412, 329, 68);
  RGLMType->SetCaption(" Landmark Type ");
  RGLMType->SetColumns(3);
  RGLMType->Items().Assign({"Cross", "Square", "Triangle", "Circle", "Arrow From", "Arrow To"});
  RGLMType->SetItemIndex(0);
  RGLMType->OnClick = std::bind(&TFrmMap::RGLMTypeClick, this, _1);
  CBoxTransp = samples::NewControl<TCheckBox>(this, P, "CBoxTransp", 8, 486, 200, 17);
  CBoxTransp->SetCaption("Transparent Landmark");
  // Arrow length runs from 0 to 80 starting at 40, and the angle from 0 to 360 starting at 0.
  SBarHead = NewBar(this, "SBarHead", 508, 0, 80, 40, &TFrmMap::SBarHeadChange, NLabHeadSize, "NLabHeadSize",
                    "Arrow Length");
  SBarAngle = NewBar(this, "SBarAngle", 534, 0, 360, 0, &TFrmMap::SBarAngleChange, NLabAngle, "NLabAngle", "Angle");
  // The crosses at start have no direction; the arrow length bar stays usable until a
  // landmark type is chosen.
  for (TControl* C : {static_cast<TControl*>(SBarAngle), static_cast<TControl*>(NLabAngle)}) C->SetEnabled(false);

  // Makes a caption and a 20-colour selector on one row, with the 16-pixel label 3 pixels lower
  // than the 21-pixel selector; the label comes back through Label.
  auto NewColours = [&](TLabel*& Label, const char* LabelName, const char* Name, int Top, const char* Text,
                        TColor Selected) {
    Label = NewLabel(this, P, LabelName, 8, Top + 3, 130, Text);
    auto* S = samples::NewControl<TColSel>(this, P, Name, 144, Top, 193, 21);
    S->SetNumColors(20);
    S->SetSelColor(Selected);
    return S;
  };
  CSelForegnd = NewColours(LblForegnd, "LblForegnd", "CSelForegnd", 564, "Foreground Color", clRed);
  CSelBackGnd = NewColours(LblBackGnd, "LblBackGnd", "CSelBackGnd", 590, "Background Color", clWhite);

  // The exit button is 329 by 44 pixels at y 626, so it ends at y 670.
  BButExit = samples::NewExitButton(this, P, 8, 626, 329, 44);
  BButExit->OnClick = std::bind(&TFrmMap::BButExitClick, this, _1);
}

// Fills the 150-pixel strip at the bottom of PanelMap, below the 532-pixel map: import and export
// buttons, the UTM zone with its South box, a read-only monospaced memo for residuals, and the
// Atlas button.
void TFrmMap::BuildExtras() {
  PanelExtras = samples::NewControl<TPanel>(this, PanelMap, "PanelExtras", 0, 532, 600, 150);
  PanelExtras->SetAlign(alBottom);
  TPanel* P = PanelExtras;
  BButImportOzi = NewButton(this, "BButImportOzi", 8, 6, 125, "Import Ozi Map", &TFrmMap::BButImportOziClick, P);
  BButExportVrt = NewButton(this, "BButExportVrt", 137, 6, 125, "Export GDAL VRT", &TFrmMap::BButExportVrtClick, P);
  BButExportWorld =
      NewButton(this, "BButExportWorld", 266, 6, 125, "Export World File", &TFrmMap::BButExportWorldClick, P);
  LblZone = NewLabel(this, P, "LblZone", 402, 11, 66, "UTM Zone");
  NIOZone = samples::NewControl<TNumIO>(this, P, "NIOZone", 470, 8, 34, 21);
  NIOZone->SetInputFormat(itInt);
  NIOZone->SetRangeLow(0);
  // The zone takes 0 to 60 and starts at 32; the field and the South box both call UTMZoneChange,
  // so either change goes through one handler.
  NIOZone->SetRangeHigh(60);
  NIOZone->SetText("32");
  NIOZone->OnChange = std::bind(&TFrmMap::UTMZoneChange, this, _1);
  CBoxSouth = samples::NewControl<TCheckBox>(this, P, "CBoxSouth", 512, 10, 80, 17);
  CBoxSouth->SetCaption("South");
  CBoxSouth->OnClick = std::bind(&TFrmMap::UTMZoneChange, this, _1);
  MemoResiduals = samples::NewControl<TMemo>(this, P, "MemoResiduals", 8, 36, 456, 106);
  MemoResiduals->SetReadOnly(true);
  MemoResiduals->SetColor(clInfoBk);
  MemoResiduals->Font().SetName("DejaVu Sans Mono");
  MemoResiduals->Font().SetHeight(12);
  BButAtlas = NewButton(this, "BButAtlas", 470, 36, 122, "Atlas", &TFrmMap::BButAtlasClick, P);
  // Enabled only when the directory "maps" exists beside the program.
  BButAtlas->SetEnabled(!BundledMapDir().empty());
}

// Created through the application on first use and kept in FGratPoint, so later calls return the
// same form with whatever its fields last held.
TFrmGratPoint& TFrmMap::GratPointDialog() {
  if (FGratPoint == nullptr) FGratPoint = Application().CreateForm<TFrmGratPoint>();
  return *FGratPoint;
}

}  // namespace zyl::mapstudio
