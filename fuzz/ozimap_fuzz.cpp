// Reads the input as an OziExplorer .map file: errors are allowed, crashes and more points
// than a calibration holds are not.
#include "geo/ZYL_geomap.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  zyl::TOziMapData Ozi;
  try {
    zyl::ParseOziMap(std::string_view(reinterpret_cast<const char*>(Data), Size), Ozi);
  } catch (const zyl::EZYLGeoMapError&) {
    return 0;
  }
  if (Ozi.Points.size() > static_cast<std::size_t>(zyl::MaxCalQuads)) std::abort();
  for (const zyl::TCalQuad& Q : Ozi.Points)
    if (!std::isfinite(Q.Latitude) || !std::isfinite(Q.Longitude)) std::abort();
  return 0;
}
