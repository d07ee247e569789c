#pragma once
// The glyph the programs' Exit buttons show.

#include "platform/graphics/Bitmap.h"

namespace zyl::samples {

/// 18 × 18: a door with a green arrow leaving through it, on the button face colour (a
/// window system that shows glyphs itself keys out the colour of the bottom-left pixel).
const TBitmap& ExitGlyph();

}  // namespace zyl::samples
