#pragma once
// The one bundled map that is truly projected: the Alps and central Europe on the UTM grid
// of zone 32 north (central meridian 9° E), reprojected from the plate carree world image.

namespace zyl::worldmaps {

/// A north-up UTM map whose pixels are squares of the zone's grid. Pixel (X, Y) covers the
/// eastings West + X·PixelSize .. West + (X + 1)·PixelSize and the northings
/// North − (Y + 1)·PixelSize .. North − Y·PixelSize (metres); its calibration places the
/// pixel at the centre of that square.
struct TUTMMapGrid {
  const char* Name;     ///< file stem of the image and the calibration file
  const char* Caption;  ///< caption of the calibration
  int Zone;
  bool South;
  double West, North, PixelSize;  // metres
  int Width, Height;              // pixels
};

// 1 km pixels: the world image has about 20 km per pixel from north to south and 12 km
// from west to east at these latitudes, so the map is the source enlarged 12 to 20 times.
// The image reaches beyond the zone's borders at 6° E and 12° E by more than 2°.
inline constexpr TUTMMapGrid AlpsUTM{
    "alpsutm",
    "Alps and central Europe, UTM zone 32 N (reprojected from the world map, enlarged about 15x)",
    32, false, 80000, 6240000, 1000, 840, 1380};

}  // namespace zyl::worldmaps
