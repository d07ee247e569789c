#pragma once
// Gallery page of the chart control: several layers, a logarithmic axis, grid, labels,
// cross-hairs, a bar chart and markers, panned and zoomed with the mouse.

namespace zyl {

class TWinControl;

/// Fills Page with a strip choosing the mouse mode and a chart (both owned by Page) that
/// takes the rest of it. Dragging pans, zooms with a window or by dragging; the wheel
/// zooms around the mouse; "Back" and "Forward" step through the zoom history.
void AddChartPage(TWinControl& Page);

}  // namespace zyl
