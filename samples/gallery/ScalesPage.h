#pragma once
// Gallery page of stand-alone scales: every label type, horizontal and vertical.

namespace zyl {

class TWinControl;

/// Fills Page with scales (owned by Page) of every label type: linear and logarithmic
/// numbers, durations, dates over a day, a month and decades, user texts and inscripts,
/// horizontally in a left column and vertically on the right. The layout needs about
/// 1000 × 660 pixels.
void AddScalesPage(TWinControl& Page);

}  // namespace zyl
