// The table of registered maps: registering, removing, selecting and zooming between them.

#include "geo/ZYL_geoatlas.h"

#include "geo/ZYL_geomap_internal.h"
#include "platform/ui/TComboBox.h"

#include <utility>

namespace zyl {

int TGeoAtlas::FindMap(const std::string& MapFName) const {
  const std::string Wanted = geomap::Lower(MapFName);
  for (int I = 1; I <= FNumRegMaps; ++I)
    if (geomap::Lower(FRegMaps[static_cast<std::size_t>(I - 1)].MapFName) == Wanted) return I;
  return 0;
}

bool TGeoAtlas::RegisterMap(const std::string& MapFName) {
  TCalibData Cal;
  TCalibModel Model = cmUndefined;
  try {
    if (!ParseCalibData(MapFName, "", Cal, Model)) return false;
  } catch (const EZYLGeoMapError&) {
    // A damaged calibration is one that cannot be registered.
    return false;
  }
  int Index = FindMap(MapFName);
  if (Index == 0) {
    if (FNumRegMaps == MaxAtlasMaps) return false;
    Index = ++FNumRegMaps;
  }
  // The name is kept as given: a file system that tells case apart opens only that one.
  FRegMaps[static_cast<std::size_t>(Index - 1)] = TMapDefinition{MapFName, Cal.Caption, Cal.Resolution, Cal.Corners};
  FillMapList();
  // The new or moved outline shows on the map at once, as a removed one goes at once.
  FGeoMap->Repaint();
  return true;
}

void TGeoAtlas::UnregisterMap(int Index) {
  if (Index < 1 || Index > FNumRegMaps) return;
  for (int I = Index; I < FNumRegMaps; ++I)
    FRegMaps[static_cast<std::size_t>(I - 1)] = std::move(FRegMaps[static_cast<std::size_t>(I)]);
  FRegMaps[static_cast<std::size_t>(FNumRegMaps - 1)] = TMapDefinition{};
  --FNumRegMaps;
  if (Index == FCurrentMapIdx) {
    // The map keeps showing its data but no longer belongs to an entry, unless the map
    // that moved into its number can be shown.
    FCurrentMapIdx = 0;
    FillMapList();
    SelectMap(Index);
    return;
  }
  // The map shown moves down with the entries after the removed one.
  if (Index < FCurrentMapIdx) --FCurrentMapIdx;
  FillMapList();
  FGeoMap->Repaint();
}

void TGeoAtlas::FillMapList() {
  TStrings& Lines = FCboxMaps->Items();
  Lines.Clear();
  for (int I = 1; I <= FNumRegMaps; ++I) {
    const TMapDefinition& D = FRegMaps[static_cast<std::size_t>(I - 1)];
    Lines.Add(D.Caption.empty() ? D.MapFName : D.Caption);
  }
  // The line of the map shown stays selected; the outlines leave out that line's map.
  FCboxMaps->SetItemIndex(FCurrentMapIdx - 1);
}

bool TGeoAtlas::LoadMap(int Index) {
  // The image request during the load looks beside this entry's calibration file, so the
  // number is set first and taken back when the load fails.
  const int Previous = FCurrentMapIdx;
  FCurrentMapIdx = Index;
  bool Loaded = false;
  try {
    Loaded = FGeoMap->LoadCalDataFromXML(FRegMaps[static_cast<std::size_t>(Index - 1)].MapFName, "");
  } catch (...) {
    FCurrentMapIdx = Previous;
    throw;
  }
  if (!Loaded) FCurrentMapIdx = Previous;
  return Loaded;
}

bool TGeoAtlas::SelectMap(int Index) {
  if (Index < 1 || Index > FNumRegMaps) return false;
  if (!LoadMap(Index)) return false;
  FCboxMaps->SetItemIndex(Index - 1);
  // The map painted while it loaded, before its calibration was fitted and its line
  // chosen: the outlines of that frame belong to the previous map.
  FGeoMap->Repaint();
  return true;
}

void TGeoAtlas::MapListChanged() {
  const int Index = FCboxMaps->ItemIndex() + 1;
  if (Index < 1 || Index > FNumRegMaps) return;
  // A map that cannot be loaded leaves the line of the map still shown selected.
  try {
    if (LoadMap(Index))
      FGeoMap->Repaint();  // as in SelectMap: the frame painted during the load is stale
    else
      FCboxMaps->SetItemIndex(FCurrentMapIdx - 1);
  } catch (...) {
    FCboxMaps->SetItemIndex(FCurrentMapIdx - 1);
    throw;
  }
  if (OnCBoxMapsChange) OnCBoxMapsChange(this);
}

bool TGeoAtlas::SelectAndCentre(int Index, double Lat, double Long) {
  if (Index == 0 || !SelectMap(Index)) return false;
  FGeoMap->BringLocationToCenter(Lat, Long);
  return true;
}

bool TGeoAtlas::ZoomIn(double Lat, double Long, double CurrentResolution) {
  if (!(CurrentResolution > 0)) return false;
  int Best = 0;
  double BestRes = 0;
  for (int I = 1; I <= FNumRegMaps; ++I) {
    const TMapDefinition& D = FRegMaps[static_cast<std::size_t>(I - 1)];
    if (!PositionInMap(Lat, Long, D.Corners)) continue;
    const double R = D.Resolution;
    if ((CurrentResolution - R) / CurrentResolution > FMinResDiff / 100 && R > BestRes) {
      Best = I;
      BestRes = R;
    }
  }
  return SelectAndCentre(Best, Lat, Long);
}

bool TGeoAtlas::ZoomOut(double Lat, double Long, double CurrentResolution) {
  int Best = 0;
  double BestRes = 1e10;
  for (int I = 1; I <= FNumRegMaps; ++I) {
    const TMapDefinition& D = FRegMaps[static_cast<std::size_t>(I - 1)];
    if (!PositionInMap(Lat, Long, D.Corners)) continue;
    const double R = D.Resolution;
    if (R > CurrentResolution && R < BestRes) {
      Best = I;
      BestRes = R;
    }
  }
  return SelectAndCentre(Best, Lat, Long);
}

TMapDefinition TGeoAtlas::GetMapDef(int i) const {
  if (i < 1 || i > MaxAtlasMaps) return TMapDefinition{};
  return FRegMaps[static_cast<std::size_t>(i - 1)];
}

}  // namespace zyl
