// Pictures of the chart's cursors: 16 × 16, '#' black, '.' white, blank see-through.

#include "resources/ZYL_cursors.h"

#include "platform/ui/TScreen.h"

#include <array>

namespace zyl {

namespace {
// One named cursor picture: the name CursorResource matches on, the hot spot, and 16 rows of 16
// characters that CursorFromArt turns into pixels.
struct TCursorArt {
  std::string_view Name;
  TPoint HotSpot;
  std::array<std::string_view, 16> Rows;
};

// A hand with open fingers, a magnifier over a window, a magnifier with arrows and a
// magnifier with a plus sign.
constexpr TCursorArt Cursors[] = {
    {"CURHAND", {8, 8},
     {"      ##        ", "   ## #..###    ", "  #..##..#..#   ", "  #..##..#..# # ",
      "   #..#..#..##.#", "   #..#..#..#..#", " ## #.......#..#", "#..##..........#",
      "#...#.........# ", " #............# ", "  #...........# ", "  #..........#  ",
      "   #.........#  ", "    #.......#   ", "     #......#   ", "     ########   "}},
    {"CURZOOMW", {6, 6},
     {"   #####        ", "  #.....#       ", " #.#####.#      ", "#.#.....#.#     ",
      "#.#.....#.#     ", "#.#.....#.#     ", "#.#.....#.#     ", " #.#####.#      ",
      "  #.....##      ", "   ######.#     ", "        #..#    ", "         #..#   ",
      "          #..#  ", "           #..# ", "            #.# ", "             #  "}},
    {"CURZOOMD", {6, 6},
     {"   #####        ", "  #.....#       ", " #...#...#      ", "#...###...#     ",
      "#..#.#.#..#     ", "#....#....#     ", "#..#.#.#..#     ", " #..###..#      ",
      "  #..#..##      ", "   ######.#     ", "        #..#    ", "         #..#   ",
      "          #..#  ", "           #..# ", "            #.# ", "             #  "}},
    {"CURZOOMP", {6, 6},
     {"   #####        ", "  #.....#       ", " #...#...#      ", "#....#....#     ",
      "#....#....#     ", "#.#######.#     ", "#....#....#     ", " #...#...#      ",
      "  #..#..##      ", "   ######.#     ", "        #..#    ", "         #..#   ",
      "          #..#  ", "           #..# ", "            #.# ", "             #  "}},
};
}  // namespace

// Searches the table for an exact name match. Each call builds a new image, and a name not in the
// table gives std::nullopt.
std::optional<TCursorImage> CursorResource(std::string_view Name) {
  for (const TCursorArt& A : Cursors)
    if (A.Name == Name) return CursorFromArt(A.Rows, A.HotSpot);
  return std::nullopt;
}

// A number that already has a screen cursor is left alone, so a cursor set earlier is kept and a
// second call adds nothing.
void RegisterChartCursors() {
  constexpr std::pair<TCursor, std::string_view> Numbers[] = {
      {crChartHand, "CURHAND"}, {crChartZoomWindow, "CURZOOMW"}, {crChartZoomDrag, "CURZOOMD"}, {crChartZoomPos, "CURZOOMP"}};
  // The dereference relies on all four names in Numbers being present in the Cursors table, which
  // they are.
  for (const auto& [N, Name] : Numbers)
    if (Screen().Cursors(N) == nullptr) Screen().SetCursors(N, *CursorResource(Name));
}

}  // namespace zyl
