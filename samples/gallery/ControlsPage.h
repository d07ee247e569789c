#pragma once
// Gallery page of the numeric label, the numeric input field and the colour selector.

namespace zyl {

class TWinControl;

/// Fills Page with controls (owned by Page): every display type of the numeric label,
/// enabled, disabled and transparent over a striped background; input fields of several
/// notations whose values labels echo as they are typed; and a colour selector. The
/// layout needs about 1000 × 660 pixels.
void AddControlsPage(TWinControl& Page);

}  // namespace zyl
