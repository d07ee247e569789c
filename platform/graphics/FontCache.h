#pragma once
// Font faces found through fontconfig and rendered by FreeType, with a glyph cache per
// face and pixel size.

#include "platform/graphics/Font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zyl {

/// One rendered glyph: an 8-bit coverage image placed relative to the pen position on the
/// baseline, and the advance to the next pen position.
struct TGlyph {
  int Left = 0;     // pixels from the pen position to the image's left column
  int Top = 0;      // pixels from the baseline up to the image's top row
  int Width = 0;
  int Height = 0;
  int Advance = 0;  // whole pixels
  std::vector<std::uint8_t> Coverage;  // Width × Height, row after row, 0..255
};

/// A face at one pixel size (and style) with its glyphs rendered on first use.
/// Faces come from FontFace() and live until the program ends.
class TFontFace {
public:
  TFontFace(const std::string& File, int Index, int PixelHeight, bool SynthBold, bool SynthItalic);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  /// Pixels above and below the baseline; Ascent() + Descent() is the text cell height.
  int Ascent() const { return FAscent; }
  int Descent() const { return FDescent; }
  /// Underline and strike-out bars: top row relative to the baseline (down positive) and
  /// thickness in pixels.
  int UnderlinePos() const { return FUnderlinePos; }
  int StrikeOutPos() const { return FStrikeOutPos; }
  int LineThickness() const { return FLineThickness; }

  const TGlyph& Glyph(char32_t Code);

private:
  void Render(char32_t Code, TGlyph& G);
  struct Impl;
  std::unique_ptr<Impl> FImpl;
  int FAscent = 0, FDescent = 0, FUnderlinePos = 0, FStrikeOutPos = 0, FLineThickness = 1;
  bool FSynthBold, FSynthItalic;
  std::array<std::unique_ptr<TGlyph>, 128> FAscii;
  std::unordered_map<char32_t, std::unique_ptr<TGlyph>> FOther;
};

/// The face for a font name, pixel height and style. A family fontconfig does not have
/// falls back to DefaultFontName. Raises Exception when no font file can be found at all.
TFontFace& FontFace(const std::string& Name, int PixelHeight, TFontStyles Style);

}  // namespace zyl
