#pragma once
// The atlas's pictures: the glyphs of its pointer and zoom buttons and its two cursors,
// drawn here and registered with the screen by number.

#include "platform/graphics/Bitmap.h"
#include "platform/ui/Backend.h"
#include "platform/ui/UITypes.h"

#include <optional>
#include <string_view>

namespace zyl {

inline constexpr TCursor crGeoZoom = 1000;  ///< "CURGEOZOOM": the atlas in zoom mode
inline constexpr TCursor crGeoHand = 1001;  ///< "CURGEOHAND": the atlas in pointer mode

/// Draws the bitmap resource "POINTR" or "ZOOMIN" into Glyph: 16 × 16 on the button face
/// colour (a window system that shows glyphs itself keys out the colour of the bottom-left
/// pixel). False, with Glyph untouched, for another name.
bool LoadAtlasGlyph(std::string_view Name, TBitmap& Glyph);

/// The cursor resource "CURGEOZOOM" or "CURGEOHAND", or std::nullopt for another name.
std::optional<TCursorImage> AtlasCursorResource(std::string_view Name);

/// Registers the atlas cursors with the screen as crGeoZoom and crGeoHand.
void RegisterAtlasCursors();

}  // namespace zyl
