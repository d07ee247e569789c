#pragma once
// Gallery page of the map control: the world on a plate carree image, calibrated, with a
// graticule and some three hundred landmarks of every symbol kind, panned and zoomed with
// the mouse.

namespace zyl {

class TWinControl;

/// Fills Page with a strip (mouse mode, "Fit", "Back" and the position under the mouse)
/// and a map (all owned by Page) that takes the rest of it. The image is Debian's
/// xplanet-images world map; without it the map says where it looked.
void AddMapPage(TWinControl& Page);

}  // namespace zyl
