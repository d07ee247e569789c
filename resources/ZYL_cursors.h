#pragma once
// The program's cursor resources: the chart's hand and zoom cursors, drawn here as small
// pictures and registered with the screen by number.

#include "platform/ui/Backend.h"
#include "platform/ui/UITypes.h"

#include <optional>
#include <span>
#include <string_view>

namespace zyl {

/// Numbers under which the chart's cursors are registered.
inline constexpr TCursor crChartHand = 1;        ///< "CURHAND": panning
inline constexpr TCursor crChartZoomWindow = 2;  ///< "CURZOOMW": zoom window
inline constexpr TCursor crChartZoomDrag = 3;    ///< "CURZOOMD": zoom by dragging
inline constexpr TCursor crChartZoomPos = 4;     ///< "CURZOOMP": zoom window, axes kept in direction

/// The cursor resource of this name ("CURHAND", "CURZOOMW", "CURZOOMD", "CURZOOMP"), or
/// std::nullopt for an unknown name.
std::optional<TCursorImage> CursorResource(std::string_view Name);

/// A cursor from rows of equal length: '#' black, '.' white, anything else see-through.
TCursorImage CursorFromArt(std::span<const std::string_view> Rows, TPoint HotSpot);

/// Registers the four chart cursors with the screen under the numbers above.
void RegisterChartCursors();

}  // namespace zyl
