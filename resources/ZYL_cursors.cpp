// Pictures of the chart's cursors: 16 × 16, '#' black, '.' white, blank see-through.

#include "resources/ZYL_cursors.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/TScreen.h"

#include <array>
#include <memory>

namespace zyl {

namespace {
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

TCursorImage CursorFromArt(std::span<const std::string_view> Rows, TPoint HotSpot) {
  const int H = static_cast<int>(Rows.size());
  const int W = H == 0 ? 0 : static_cast<int>(Rows[0].size());
  auto B = std::make_shared<TBitmap>(W, H);
  TCursorImage Img;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const char Ch = Rows[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)];
      B->Canvas().SetPixel(X, Y, Ch == '#' ? clBlack : Ch == '.' ? clWhite : Img.TransparentColor);
    }
  Img.Image = std::move(B);
  Img.HotSpot = HotSpot;
  return Img;
}

std::optional<TCursorImage> CursorResource(std::string_view Name) {
  for (const TCursorArt& A : Cursors)
    if (A.Name == Name) return CursorFromArt(A.Rows, A.HotSpot);
  return std::nullopt;
}

void RegisterChartCursors() {
  constexpr std::pair<TCursor, std::string_view> Numbers[] = {
      {crChartHand, "CURHAND"}, {crChartZoomWindow, "CURZOOMW"}, {crChartZoomDrag, "CURZOOMD"}, {crChartZoomPos, "CURZOOMP"}};
  for (const auto& [N, Name] : Numbers)
    if (Screen().Cursors(N) == nullptr) Screen().SetCursors(N, *CursorResource(Name));
}

}  // namespace zyl
