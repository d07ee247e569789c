#pragma once
// Small helpers for pixel-exact canvas tests: pictures as rows of characters.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <map>
#include <string>
#include <vector>

namespace zyl::test {

/// The bitmap as text, one string per row: '.' white, '#' black, 'r' red, 'b' blue,
/// 'g' lime, '?' anything else.
inline std::vector<std::string> Picture(const TBitmap& B) {
  static const std::map<std::uint32_t, char> Names = {
      {0xFFFFFF, '.'}, {0x000000, '#'}, {0xFF0000, 'r'}, {0x0000FF, 'b'}, {0x00FF00, 'g'}};
  std::vector<std::string> Rows;
  for (int Y = 0; Y < B.Height(); ++Y) {
    std::string Row;
    for (int X = 0; X < B.Width(); ++X) {
      const auto It = Names.find(B.ScanLine(Y)[X] & 0xFFFFFF);
      Row += It == Names.end() ? '?' : It->second;
    }
    Rows.push_back(Row);
  }
  return Rows;
}

/// Fills the bitmap with a deterministic pattern of arbitrary colours.
inline void Noise(TBitmap& B, std::uint32_t Seed = 12345) {
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) {
      Seed = Seed * 1664525u + 1013904223u;
      B.ScanLine(Y)[X] = Seed >> 8;
    }
}

}  // namespace zyl::test
