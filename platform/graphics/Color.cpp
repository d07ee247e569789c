#include "platform/graphics/Color.h"

#include <array>

namespace zyl {

namespace {

// The one table system colours resolve through: a light desktop theme, the same on every
// machine so that pictures drawn with system colours are reproducible.
constexpr std::array<TColor, SystemColorCount> SystemColors = {
    RGB(0xC8, 0xC8, 0xC8),  // clScrollBar
    RGB(0x00, 0x00, 0x00),  // clBackground
    RGB(0x99, 0xB4, 0xD1),  // clActiveCaption
    RGB(0xBF, 0xCD, 0xDB),  // clInactiveCaption
    RGB(0xF0, 0xF0, 0xF0),  // clMenu
    RGB(0xFF, 0xFF, 0xFF),  // clWindow
    RGB(0x64, 0x64, 0x64),  // clWindowFrame
    RGB(0x00, 0x00, 0x00),  // clMenuText
    RGB(0x00, 0x00, 0x00),  // clWindowText
    RGB(0x00, 0x00, 0x00),  // clCaptionText
    RGB(0xB4, 0xB4, 0xB4),  // clActiveBorder
    RGB(0xF4, 0xF7, 0xFC),  // clInactiveBorder
    RGB(0xAB, 0xAB, 0xAB),  // clAppWorkSpace
    RGB(0x00, 0x78, 0xD7),  // clHighlight
    RGB(0xFF, 0xFF, 0xFF),  // clHighlightText
    RGB(0xF0, 0xF0, 0xF0),  // clBtnFace
    RGB(0xA0, 0xA0, 0xA0),  // clBtnShadow
    RGB(0x6D, 0x6D, 0x6D),  // clGrayText
    RGB(0x00, 0x00, 0x00),  // clBtnText
    RGB(0x00, 0x00, 0x00),  // clInactiveCaptionText
    RGB(0xFF, 0xFF, 0xFF),  // clBtnHighlight
    RGB(0x69, 0x69, 0x69),  // cl3DDkShadow
    RGB(0xE3, 0xE3, 0xE3),  // cl3DLight
    RGB(0x00, 0x00, 0x00),  // clInfoText
    RGB(0xFF, 0xFF, 0xE1),  // clInfoBk
};

}  // namespace

TColor ColorToRGB(TColor Color) {
  const auto U = static_cast<std::uint32_t>(Color);
  if ((U & 0xFF000000u) == 0xFF000000u) {
    const std::uint32_t Index = U & 0xFFu;
    return Index < SystemColors.size() ? SystemColors[Index] : clBlack;
  }
  if (Color == clNone) return clBlack;
  if (Color == clDefault) return clWhite;
  return static_cast<TColor>(U & 0x00FFFFFFu);
}

std::uint32_t ColorToPixel(TColor Color) {
  const auto C = static_cast<std::uint32_t>(ColorToRGB(Color));
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

std::uint8_t GetRValue(TColor Color) { return static_cast<std::uint8_t>(ColorToRGB(Color) & 0xFF); }
std::uint8_t GetGValue(TColor Color) { return static_cast<std::uint8_t>((ColorToRGB(Color) >> 8) & 0xFF); }
std::uint8_t GetBValue(TColor Color) { return static_cast<std::uint8_t>((ColorToRGB(Color) >> 16) & 0xFF); }

}  // namespace zyl
