#pragma once
// Pieces of the gallery's map page: the landmarks it places and the names and spacing of
// its grid lines.

#include <string>

namespace zyl {
class TCanvas;
class TGeoMap;
}  // namespace zyl

namespace zyl::mappage {

/// Cities, summits, ports, stations, capes, wind arrows and weather stations around the
/// world: some three hundred landmarks of every symbol kind (cities as lmUserDef, which the
/// page draws itself).
void AddWorldLandMarks(TGeoMap& Map);
/// Cities (lmUserDef), summits and lakes of the Alps and around them.
void AddAlpineLandMarks(TGeoMap& Map);

/// White text with a dark rim, readable on land, sea and ice alike; leaves the brush solid.
void RimmedText(TCanvas& C, int X, int Y, const std::string& Text);

/// Names the lines of the UTM grid (when the map shows it) or of the graticule where they
/// leave the visible image, and writes the map's caption and what the grid is into a box in
/// the bottom left corner. For the map's OnDataRendered.
void DrawGridLabels(TGeoMap& Map, TCanvas& C);

/// Sets the map's UTMGridDist and GratLineDist to the closest spacings that keep the lines
/// apart on the control at its magnification (repainting only when one changes).
void FollowZoom(TGeoMap& Map);

}  // namespace zyl::mappage
