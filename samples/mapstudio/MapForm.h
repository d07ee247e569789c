#pragma once
// mapstudio: load a map image, calibrate it by clicking reference points, store and reload
// the calibration, read latitude and longitude under the mouse, zoom and pan, and place,
// save and reload landmarks.

#include "controls/ZYL_Colsel.h"
#include "controls/ZYL_NumIO.h"
#include "controls/ZYL_NumLab.h"
#include "geo/ZYL_geomap.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TScrollBar.h"
#include "platform/ui/TSpeedButton.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace zyl::mapstudio {

class TFrmAtlas;
class TFrmGratPoint;

/// Items of the calibration model list, in the order of TCalibModel: the list index is the
/// model.
inline constexpr const char* CalibModelItems[] = {"parabol. interpolation", "biquad. polynomial", "conic conformal",
                                                  "Miller cylindrical",     "equirectangular",    "UTM"};

/// The name under which "Store Map" and "Save Landmarks" write what the user chose:
/// everything from the first point of the file-name part on is dropped and ".xml"
/// appended (map.old.final becomes map.xml in the same folder).
std::string StoreName(const std::string& Chosen);

/// "Geographical Maps": the map GM at the left, the panel of commands at the right, and
/// below the map a strip with the UTM zone, the exchange formats, the residuals of the
/// current calibration and the atlas of the bundled maps. It starts on the bundled world map with the capitals.
class TFrmMap : public TForm {
public:
  explicit TFrmMap(TComponent* AOwner);

  TGeoMap* GM;
  TPanel* Panel2;
  TNumLab* NLabLat;
  TNumLab* NLabLong;
  TNumLab* NLabX;
  TNumLab* NLabY;
  TLabel* LblMouseAct;
  TComboBox* CBoxMouseAct;
  TButton* BButClearMap;
  TButton* BButLoadMap;
  TButton* BButStoreMap;
  TButton* BButLoadMapImg;
  TRadioGroup* RGShowGrat;
  TLabel* LblCalibModel;
  TComboBox* CBoxCalibModel;
  TSpeedButton* SBAddCalib;
  TSpeedButton* SBRemoveCalib;
  TSpeedButton* SBOops;
  TSpeedButton* SBMoveCalibPoint;
  TLabel* LblMag;
  TSpeedButton* SBZoomOut;
  TNumLab* NLabMag;
  TSpeedButton* SBZoomIn;
  TSpeedButton* SBAddLandmark;
  TSpeedButton* SBRemoveLM;
  TButton* BButLoadLM;
  TButton* BButSaveLM;
  TScrollBar* SBarSize;
  TNumLab* NLabLMSize;
  TRadioGroup* RGLMType;
  TCheckBox* CBoxTransp;
  TScrollBar* SBarHead;
  TNumLab* NLabHeadSize;
  TScrollBar* SBarAngle;
  TNumLab* NLabAngle;
  TLabel* LblForegnd;
  TColSel* CSelForegnd;
  TLabel* LblBackGnd;
  TColSel* CSelBackGnd;
  TBitBtn* BButExit;
  TOpenDialog* OpenDialog1;
  TSaveDialog* SaveDialog1;

  // The room left of the panel: the map, and the strip below it.
  TPanel* PanelMap;
  TPanel* PanelExtras;
  TLabel* LblZone;
  TNumIO* NIOZone;
  TCheckBox* CBoxSouth;
  TButton* BButImportOzi;
  TButton* BButExportVrt;
  TButton* BButExportWorld;
  TMemo* MemoResiduals;
  TButton* BButAtlas;

  /// The dialog for calibration points, made on first use (the program makes it at start).
  TFrmGratPoint& GratPointDialog();

  void FormShow(TObject* Sender);
  void BButLoadMapImgClick(TObject* Sender);
  void ButLoadMapClick(TObject* Sender);
  void ButStoreMapClick(TObject* Sender);
  void BButClearMapClick(TObject* Sender);
  void BButExitClick(TObject* Sender);
  void RGShowGratClick(TObject* Sender);
  void CBoxCalibModelChange(TObject* Sender);
  void CBoxMouseActChange(TObject* Sender);
  void SBAddCalibClick(TObject* Sender);
  void SBRemoveCalibClick(TObject* Sender);
  void SBMoveCalibPointClick(TObject* Sender);
  void SBOopsClick(TObject* Sender);
  void SBAddLandmarkClick(TObject* Sender);
  void RGLMTypeClick(TObject* Sender);
  void SBarSizeChange(TObject* Sender);
  void SBarHeadChange(TObject* Sender);
  void SBarAngleChange(TObject* Sender);
  void BButSaveLMClick(TObject* Sender);
  void BButLoadLMClick(TObject* Sender);
  void SBZoomInClick(TObject* Sender);
  void SBZoomOutClick(TObject* Sender);
  void NLabMagClick(TObject* Sender);
  void GMZoomPan(TObject* Sender);
  void GMMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void GMMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void GMDataRendered(TObject* Sender, TCanvas& Canvas);

  void UTMZoneChange(TObject* Sender);
  void BButImportOziClick(TObject* Sender);
  void BButExportVrtClick(TObject* Sender);
  void BButExportWorldClick(TObject* Sender);
  /// Opens the atlas of the bundled maps (made on first use).
  void BButAtlasClick(TObject* Sender);
  /// The atlas window once opened, else nullptr.
  TFrmAtlas* AtlasWindow() const { return FAtlas; }

  /// Loads a calibration file into the map as "Load Map" does (the bundled world map at
  /// start goes the same way).
  void LoadMap(const std::string& FileName);

private:
  void BuildPanel();
  void BuildExtras();
  /// Zooms about the centre of the map control to Magnification.
  void ZoomAboutCentre(double Magnification);
  /// The map's model becomes the list's choice, and the list follows the map.
  void ModelFromList();
  void ListFromModel();
  /// Everything that depends on the calibration: the UTM settings, the graticule spacing,
  /// the residual table.
  void CalibrationChanged();
  void ShowResiduals();
  /// "Oops" goes grey once the calibration it could restore into is replaced.
  void ForgetRemovedPoint();
  /// Runs Change on the map; when it raises, the map gets back its calibration, model,
  /// image, view and landmarks, and the error goes on to the default error display.
  void KeepMapOnError(const std::function<void()>& Change);
  static void Enable(std::initializer_list<TControl*> Controls, bool Value = true);

  TFrmGratPoint* FGratPoint = nullptr;
  TFrmAtlas* FAtlas = nullptr;
};

}  // namespace zyl::mapstudio
