/*
 * Builds the atlas window and fills it. The constructor puts a help line at the bottom and a
 * TGeoAtlas over the rest; ShowMaps, called afterwards with a directory, registers its .xml files
 * in a fixed order, adds the capitals when they exist, and shows map 1 fitted to the page.
 */
#include "samples/mapstudio/AtlasForm.h"

#include "samples/common/FormParts.h"
#include "samples/mapstudio/BundledMaps.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace zyl::mapstudio {

TFrmAtlas::TFrmAtlas(TComponent* AOwner) : TForm(AOwner) {
  samples::SetFormLook(*this, "Atlas of the Bundled Maps", 0, 0, 800, 600);
  SetName("FrmAtlas");
  SetPosition(poScreenCenter);
  LblHelp = samples::NewControl<TLabel>(this, this, "LblHelp", 0, 580, 800, 20);
  LblHelp->SetAlign(alBottom);
  LblHelp->SetCaption(" With the zoom button down, a left click shows the next finer map there, a right click "
                      "the next coarser one.");
  Atlas = samples::NewControl<TGeoAtlas>(this, this, "Atlas", 0, 0, 800, 580);
  Atlas->SetAlign(alClient);
  Atlas->CurrentMap().SetAntiAlias(true);
}

void TFrmAtlas::ShowMaps(const std::string& Dir) {
  std::vector<std::string> Files;
  std::error_code Error;
  // A directory that cannot be read sets Error instead of throwing and yields no entries, so
  // nothing is registered.
  for (const auto& E : std::filesystem::directory_iterator(Dir, Error))
    if (E.path().extension() == ".xml") Files.push_back(E.path().string());
  // The world first, the regions in the order of their names.
  std::sort(Files.begin(), Files.end(), [](const std::string& A, const std::string& B) {
    const bool WorldA = std::filesystem::path(A).stem() == "world", WorldB = std::filesystem::path(B).stem() == "world";
    // Files whose stem is "world" go before all others; among equals the full path decides, e.g.
    // "m/world.xml" before "m/alps.xml" before "m/baltic.xml".
    return WorldA != WorldB ? WorldA : A < B;
  });
  for (const std::string& F : Files) Atlas->RegisterMap(F);
  const std::string Capitals = BundledCapitals();
  // Capitals load only onto a map with no landmarks yet, and only when the capitals file was
  // found.
  if (Atlas->CurrentMap().NumLandMarks() == 0 && !Capitals.empty()) Atlas->CurrentMap().LoadLandMarks(Capitals, "");
  // Nothing is selected or zoomed when no file was registered, and the fit runs only if SelectMap
  // succeeds.
  if (Atlas->NumRegMaps() > 0 && Atlas->SelectMap(1)) Atlas->CurrentMap().ZoomFitPage();
}

}  // namespace zyl::mapstudio
