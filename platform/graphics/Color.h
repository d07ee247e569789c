#pragma once
// Colours: the 32-bit TColor value, the named colours and the system colours.

#include <cstdint>

namespace zyl {

/// A colour. An RGB colour is 0x00BBGGRR (red in the lowest byte). A value with the high
/// byte 0xFF is a system colour: its low byte indexes the system colour table, which
/// ColorToRGB resolves. clNone and clDefault are markers for "no colour" and "the owner's
/// default colour"; they resolve to black and white respectively when drawn.
using TColor = std::int32_t;

/// Builds an RGB colour from its components (0..255 each).
constexpr TColor RGB(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return static_cast<TColor>(R | (G << 8) | (B << 16));
}

// Named RGB colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

/// Marks a system colour; the low byte is its index in the system colour table.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);

// System colours, resolved through one table by ColorToRGB.
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

/// Number of entries of the system colour table (indexes 0..SystemColorCount-1).
inline constexpr int SystemColorCount = 25;

/// Resolves a colour to RGB (0x00BBGGRR): system colours through the system colour table
/// (an index outside the table gives black), clNone to black, clDefault to white; an RGB
/// colour is returned with its high byte cleared.
TColor ColorToRGB(TColor Color);

/// Converts a colour to a pixel value 0x00RRGGBB (the memory layout of TBitmap).
std::uint32_t ColorToPixel(TColor Color);

/// Converts a pixel value 0x00RRGGBB (high byte ignored) to an RGB colour 0x00BBGGRR.
constexpr TColor PixelToColor(std::uint32_t Pixel) {
  return static_cast<TColor>(((Pixel >> 16) & 0xFF) | (Pixel & 0xFF00) | ((Pixel & 0xFF) << 16));
}

/// Red, green and blue components of an RGB colour (system colours are resolved first).
std::uint8_t GetRValue(TColor Color);
std::uint8_t GetGValue(TColor Color);
std::uint8_t GetBValue(TColor Color);

}  // namespace zyl
