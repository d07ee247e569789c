// Pictures of the atlas: 16 × 16 character art. Cursors: '#' black, '.' white, blank
// see-through. Glyphs: blank button face, '#' black, '.' white, 'c' lens blue, 'b' brown.

#include "resources/ZYL_geoatlasres.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/ui/TScreen.h"
#include "resources/ZYL_cursors.h"

#include <array>
#include <utility>

namespace zyl {

namespace {

using TArt = std::array<std::string_view, 16>;

// A magnifier with a plus sign in the lens; the hot spot is the lens centre.
constexpr TArt GeoZoomArt{
    "   #####        ", "  #.....#       ", " #...#...#      ", "#....#....#     ",
    "#....#....#     ", "#.#######.#     ", "#....#....#     ", "#....#....#     ",
    " #...#...#      ", "  #.....##      ", "   ######.#     ", "        #..#    ",
    "         #..#   ", "          #..#  ", "           #..# ", "            ##  "};
// A hand pointing up with its index finger; the hot spot is the finger tip.
constexpr TArt GeoHandArt{
    "     ##         ", "    #..#        ", "    #..#        ", "    #..#        ",
    "    #..###      ", "    #..#..###   ", "  ###..#..#..## ", " #..#..#..#..#.#",
    " #..#........#.#", " #.............#", "  #............#", "  #...........# ",
    "   #..........# ", "    #........#  ", "    #........#  ", "    ##########  "};

// The mouse pointer of the pointer button.
constexpr TArt PointerArt{
    "                ", "   #            ", "   ##           ", "   #.#          ",
    "   #..#         ", "   #...#        ", "   #....#       ", "   #.....#      ",
    "   #......#     ", "   #.......#    ", "   #....#####   ", "   #..#..#      ",
    "   #.# #..#     ", "   ##  #..#     ", "        ##      ", "                "};
// A magnifier with a plus sign and a brown handle.
constexpr TArt ZoomInArt{
    "                ", "    #####       ", "   #ccccc#      ", "  #ccc#ccc#     ",
    " #cccc#cccc#    ", " #cccc#cccc#    ", " #c#######c#    ", " #cccc#cccc#    ",
    " #cccc#cccc#    ", "  #ccc#ccc#     ", "   #ccccc##     ", "    ######b#    ",
    "         #bbb#  ", "          #bbb# ", "           #b#  ", "            #   "};

void GlyphFromArt(const TArt& Art, TBitmap& B) {
  B.SetSize(16, 16);
  TCanvas& C = B.Canvas();
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      TColor Color = ColorToRGB(clBtnFace);
      switch (Art[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)]) {
        case '#': Color = clBlack; break;
        case '.': Color = clWhite; break;
        case 'c': Color = RGB(170, 215, 255); break;
        case 'b': Color = RGB(150, 90, 40); break;
        default: break;
      }
      C.SetPixel(X, Y, Color);
    }
}

}  // namespace

bool LoadAtlasGlyph(std::string_view Name, TBitmap& Glyph) {
  const TArt* Art = Name == "POINTR" ? &PointerArt : Name == "ZOOMIN" ? &ZoomInArt : nullptr;
  if (Art == nullptr) return false;
  GlyphFromArt(*Art, Glyph);
  return true;
}

std::optional<TCursorImage> AtlasCursorResource(std::string_view Name) {
  if (Name == "CURGEOZOOM") return CursorFromArt(GeoZoomArt, TPoint{5, 5});
  if (Name == "CURGEOHAND") return CursorFromArt(GeoHandArt, TPoint{5, 0});
  return std::nullopt;
}

void RegisterAtlasCursors() {
  Screen().SetCursors(crGeoZoom, *AtlasCursorResource("CURGEOZOOM"));
  Screen().SetCursors(crGeoHand, *AtlasCursorResource("CURGEOHAND"));
}

}  // namespace zyl
