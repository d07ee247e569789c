// Start-up and shut-down of the modules the library carries.

#include "geo/terrapkg.h"

#include "geo/ZYL_GeoDB.h"
#include "geo/ZYL_geoatlas.h"
#include "geo/ZYL_geomap.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_geoatlasres.h"

#include <array>
#include <optional>

namespace zyl {
namespace {

int LoadCount = 0;

// The host's own pictures under the atlas's cursor numbers, if it had any.
std::array<std::optional<TCursorImage>, 2> HostCursors;
constexpr std::array<TCursor, 2> AtlasCursors{crGeoZoom, crGeoHand};

void StartAtlas() {
  RegisterGeoAtlasClasses();
  for (std::size_t I = 0; I < AtlasCursors.size(); ++I)
    if (const TCursorImage* Host = Screen().Cursors(AtlasCursors[I])) HostCursors[I] = *Host;
  RegisterAtlasCursors();
}

void StopAtlas() {
  for (std::size_t I = 0; I < AtlasCursors.size(); ++I) {
    if (HostCursors[I]) Screen().SetCursors(AtlasCursors[I], *HostCursors[I]);
    HostCursors[I].reset();
  }
}

struct TModule {
  void (*StartUp)();
  void (*ShutDown)();
};
// ZYL_geobasics holds only constant tables, made when the library is mapped.
constexpr std::array<TModule, 3> Modules{{
    {RegisterGeoDBClasses, nullptr},
    {RegisterGeoMapClasses, nullptr},
    {StartAtlas, StopAtlas},
}};

}  // namespace
}  // namespace zyl

extern "C" int terrapkg_load(void) {
  using namespace zyl;
  if (LoadCount++ == 0)
    for (const TModule& M : Modules) M.StartUp();
  return LoadCount;
}

extern "C" int terrapkg_unload(void) {
  using namespace zyl;
  if (LoadCount == 0) return 0;
  if (--LoadCount == 0)
    for (auto M = Modules.rbegin(); M != Modules.rend(); ++M)
      if (M->ShutDown != nullptr) M->ShutDown();
  return LoadCount;
}
