#pragma once
// The maps mapstudio brings along and the landmarks of the capitals it shows on them (both
// made at build time from the Blue Marble world image and the country table).

#include <string>

namespace zyl {
class TCanvas;
class TGeoMap;
}  // namespace zyl

namespace zyl::mapstudio {

/// Landmark class of the capitals; their Tag is the 1-based index into CountryData.
inline constexpr int CapitalClass = 1;

/// The directory "maps" beside the program, where the build puts the bundled maps; "" when
/// it does not exist.
std::string BundledMapDir();

/// The calibration file of the bundled world map; "" when there is none.
std::string BundledWorldMap();

/// The landmark file of the capitals beside the bundled maps; "" when there is none.
std::string BundledCapitals();

/// Writes the names of the capitals in view next to their symbols, leaving out a name that
/// would cover a symbol or a name already written, or run over the map's edge (the most
/// isolated capitals go first).
void DrawCapitalNames(TGeoMap& Map, TCanvas& Canvas);

}  // namespace zyl::mapstudio
