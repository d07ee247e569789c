#pragma once
// Gallery page of the map control: the world on a plate carree image, calibrated, with a
// graticule and some three hundred landmarks of every symbol kind, or the Alps on a UTM map
// with its grid or a graticule and the cities around them; panned and zoomed with the mouse,
// grid lines named at the edges and spaced to suit the magnification.

namespace zyl {

class TWinControl;

/// Fills Page with a strip (mouse mode, "Fit", "Back", the choice of map and grid, and the
/// position under the mouse) and a map (all owned by Page) that takes the rest of it. The
/// world is Debian's xplanet-images world map; the Alps are reprojected from it when the
/// program is built. A missing image makes the map say where it looked.
void AddMapPage(TWinControl& Page);

}  // namespace zyl
