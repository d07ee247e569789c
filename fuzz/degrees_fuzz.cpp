// Reads the input as an angle typed by a person: a clear error or a finite angle in range.
#include "geo/ZYL_geomap.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  for (zyl::TAngleKind Kind : {zyl::akAny, zyl::akLatitude, zyl::akLongitude}) {
    try {
      const double V = zyl::ParseDegrees(Text, Kind);
      if (!std::isfinite(V)) std::abort();
      if (Kind == zyl::akLatitude && std::fabs(V) > 90) std::abort();
      if (Kind == zyl::akLongitude && std::fabs(V) > 180) std::abort();
    } catch (const zyl::EZYLGeoMapError&) {
    }
  }
  return 0;
}
