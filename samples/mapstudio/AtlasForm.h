#pragma once
// The atlas of the bundled maps: one map at a time, chosen from a list or by zooming.

#include "geo/ZYL_geoatlas.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"

#include <string>

namespace zyl::mapstudio {

/// "Atlas of the Bundled Maps": the atlas control over the whole window with a line of
/// help below it. In zoom mode a left click shows the next finer map that holds the
/// clicked point, a right click the next coarser one; the outlines of the other maps are
/// drawn over the one shown.
class TFrmAtlas : public TForm {
public:
  explicit TFrmAtlas(TComponent* AOwner);

  TGeoAtlas* Atlas;
  TLabel* LblHelp;

  /// Registers every calibration file in Dir (the world map first) with the capitals on
  /// the atlas's map, and shows the world map.
  void ShowMaps(const std::string& Dir);
};

}  // namespace zyl::mapstudio
