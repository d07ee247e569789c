// Cursor pictures from character art, shared by the chart's and the atlas's cursors.

#include "resources/ZYL_cursors.h"

#include "platform/graphics/Canvas.h"

#include <memory>

namespace zyl {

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

}  // namespace zyl
