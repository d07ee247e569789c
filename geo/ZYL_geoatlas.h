#pragma once
// TGeoAtlas: one map control switched between registered calibrated maps.
//
// The atlas shows a TGeoMap below a command panel with a pointer button, a zoom button and
// a drop-down list of the registered maps. In pointer mode the mouse pans the map; in zoom
// mode a left click switches to the next finer registered map that contains the clicked
// position, any other button to the next coarser one, and the position comes to the
// centre. The outlines of the other registered maps can be drawn over the map shown.
//
// Maps are registered by the name of their calibration file; names compare without regard
// to case (a file registered as "Alps.xml" and "alps.xml" is one map) but are opened as
// given. The map image of a calibration is looked for beside its calibration file first.

#include "geo/ZYL_geomap.h"
#include "platform/ui/TWinControl.h"

#include <array>
#include <string>

namespace zyl {

class TPanel;
class TSpeedButton;
class TComboBox;

/// One registered map.
struct TMapDefinition {
  std::string MapFName;  ///< the calibration file, as registered
  std::string Caption;   ///< caption of its calibration
  double Resolution = 0; ///< metres per pixel, from its calibration
  TCornerArray Corners{};  ///< positions of its corner pixels, from its calibration
};

/// Most maps an atlas holds.
inline constexpr int MaxAtlasMaps = 200;

class TGeoAtlas : public TCustomControl {
public:
  /// Placed at (100, 50), 500 × 400; the pointer button is down and the map pans.
  explicit TGeoAtlas(TComponent* AOwner);
  ~TGeoAtlas() override;

  /// Reads the calibration of file MapFName (its first block) and registers the map, or
  /// updates its entry when the name is registered already. The list of maps is filled
  /// again and keeps the line of the map shown. False, with nothing changed, when the file
  /// holds no readable calibration, or when it is a new name and MaxAtlasMaps are
  /// registered. Repaints the map, so that the outline of the map shows.
  bool RegisterMap(const std::string& MapFName);
  /// Removes map Index (1..NumRegMaps; others are ignored); the later maps move down one
  /// number. When it was the map shown, the map that now has its number is selected; when
  /// there is none, the map keeps showing its data but belongs to no entry.
  void UnregisterMap(int Index);
  /// Loads registered map Index (1..NumRegMaps) into the map control and selects its line.
  /// False for another index or when its calibration cannot be loaded (the map shown stays);
  /// a calibration whose image is missing raises EZYLGeoMapError.
  bool SelectMap(int Index);
  /// Switches to the coarsest registered map that contains (Lat, Long) and is finer than
  /// CurrentResolution (metres per pixel) by more than MinResDiff percent, and centres the
  /// position. False when there is none or CurrentResolution <= 0.
  bool ZoomIn(double Lat, double Long, double CurrentResolution);
  /// Switches to the finest registered map that contains (Lat, Long) and is coarser than
  /// CurrentResolution, and centres the position. False when there is none.
  bool ZoomOut(double Lat, double Long, double CurrentResolution);
  /// Registered map i (1..MaxAtlasMaps); an empty definition for other i or a free entry.
  TMapDefinition GetMapDef(int i) const;

  int NumRegMaps() const { return FNumRegMaps; }
  /// Number of the map shown, 0 when it is none of the registered ones.
  int CurrentMapIndex() const { return FCurrentMapIdx; }

  bool CmdPanelVisible() const;
  void SetCmdPanelVisible(bool Value);
  /// Colour of the outlines of the other maps (default blue); repaints.
  TColor MapOutlineColor() const { return FMapOLColor; }
  void SetMapOutlineColor(TColor Value);
  /// Outlines drawn (default true); repaints.
  bool MapOutlineVisible() const { return FMapOLVisible; }
  void SetMapOutlineVisible(bool Value);
  /// Smallest step of resolution, in percent, that zooming in takes (default 10).
  double MinResDiff() const { return FMinResDiff; }
  void SetMinResDiff(double Value) { FMinResDiff = Value; }

  TPanel& CmdPanel() const { return *FCPanel; }
  /// The map control. Its mouse, click, double-click, data-rendered and image-request
  /// events are the atlas's own; a host handles the atlas's events instead.
  TGeoMap& CurrentMap() const { return *FGeoMap; }
  TComboBox& MapSelector() const { return *FCboxMaps; }
  TSpeedButton& PointerButton() const { return *FSBPoint; }
  TSpeedButton& ZoomButton() const { return *FSBZoom; }

  TNotifyEvent OnZoomButClick;
  TNotifyEvent OnPointerButClick;
  /// After a map was chosen from the list and loaded.
  TNotifyEvent OnCBoxMapsChange;

protected:
  /// The map's empty message names the atlas once it has a window.
  void CreateWnd() override;

private:
  void FillMapList();
  bool LoadMap(int Index);
  int FindMap(const std::string& MapFName) const;
  void MapListChanged();
  void ModeButtonClicked(bool ZoomMode);
  void MapMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MapImageRequested(std::string& FileName) const;
  void DrawOutlines(TCanvas& C) const;
  bool SelectAndCentre(int Index, double Lat, double Long);

  // The sub-controls belong to the atlas as their owner.
  TGeoMap* FGeoMap = nullptr;
  TPanel* FCPanel = nullptr;
  TSpeedButton* FSBZoom = nullptr;
  TSpeedButton* FSBPoint = nullptr;
  TComboBox* FCboxMaps = nullptr;
  TColor FMapOLColor = clBlue;
  bool FMapOLVisible = true;
  double FMinResDiff = 10.0;
  int FNumRegMaps = 0;
  std::array<TMapDefinition, MaxAtlasMaps> FRegMaps{};
  int FCurrentMapIdx = 0;
};

/// Registers TGeoAtlas and its published properties for form descriptions.
void RegisterGeoAtlasClasses();

}  // namespace zyl
