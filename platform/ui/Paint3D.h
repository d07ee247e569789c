#pragma once
// Drawing helpers the standard controls share for their simple look.

#include "platform/core/Types.h"
#include "platform/graphics/Canvas.h"

#include <string_view>

namespace zyl {

/// Draws a one-pixel 3-D edge just inside R: raised (light top-left, dark bottom-right)
/// or sunken; returns R shrunk by one pixel.
TRect DrawEdge3D(TCanvas& Canvas, TRect R, bool Raised);

/// Writes Text centred in R (clipped to R) with a clear background.
void DrawCentredText(TCanvas& Canvas, const TRect& R, std::string_view Text);

/// Writes Text vertically centred in R starting at R.Left (clipped to R), clear background.
void DrawLeftText(TCanvas& Canvas, const TRect& R, std::string_view Text);

}  // namespace zyl
