// Text: UTF-8 strings drawn with cached anti-aliased glyphs.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontCache.h"
#include "platform/graphics/Raster.h"

#include <algorithm>

namespace zyl {

namespace {

// Glyphs larger than this would take more memory than any screen or page can show.
constexpr int MaxGlyphPixels = 4096;

// Decodes the next UTF-8 sequence; malformed bytes give U+FFFD and advance by one byte.
char32_t NextCodePoint(std::string_view S, std::size_t& I) {
  // Bytes below 0x80 are ASCII and stand for themselves.
  const auto B0 = static_cast<unsigned char>(S[I++]);
  if (B0 < 0x80) return B0;
  // The lead byte fixes how many continuation bytes follow. C0 and C1 could only start overlong
  // two-byte forms, so they get -1, as do stray continuation bytes.
  int More = B0 >= 0xF0 && B0 < 0xF5 ? 3 : B0 >= 0xE0 ? 2 : B0 >= 0xC2 && B0 < 0xE0 ? 1 : -1;
  if (More < 0) return 0xFFFD;
  // Keeps only the payload bits of the lead byte. With More = 1 the mask is 0x1F, so for C3 A9 the
  // value starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
  char32_t C = B0 & (0x3F >> More);
  const std::size_t Start = I;
  for (int K = 0; K < More; ++K) {
    if (I >= S.size() || (static_cast<unsigned char>(S[I]) & 0xC0) != 0x80) {
      // Rewinding to just after the lead byte makes a bad sequence cost one byte, so a valid
      // sequence that starts in its tail is still decoded.
      I = Start;
      return 0xFFFD;
    }
    C = (C << 6) | (static_cast<unsigned char>(S[I++]) & 0x3F);
  }
  // Rejects overlong three- and four-byte forms, values above U+10FFFF and UTF-16 surrogates.
  if ((More == 2 && C < 0x800) || (More == 3 && (C < 0x10000 || C > 0x10FFFF)) || (C >= 0xD800 && C < 0xE000)) {
    I = Start;
    return 0xFFFD;
  }
  return C;
}

// Blends colour C over D with coverage A (0..255).
inline std::uint32_t Blend(std::uint32_t D, std::uint32_t C, std::uint32_t A) {
  // Red and blue sit in separate 16-bit lanes, so both are weighted in one multiply; the added
  // 0x80 per lane rounds the later division.
  const std::uint32_t RB = ((C & 0xFF00FF) * A + (D & 0xFF00FF) * (255 - A) + 0x800080);
  const std::uint32_t G = ((C & 0x00FF00) * A + (D & 0x00FF00) * (255 - A) + 0x008000);
  // Divide each field by 255 (x/255 = (x + (x >> 8)) >> 8 for these ranges).
  const std::uint32_t RBd = ((RB + ((RB >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  const std::uint32_t Gd = ((G + ((G >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return RBd | Gd;
}

}  // namespace

// Looks the face up only on first use or after the font's generation has moved, with the pixel
// height capped at MaxGlyphPixels.
TFontFace& TCanvas::Face() {
  if (FFace == nullptr || FFaceGeneration != FFont.Generation()) {
    FFace = &FontFace(FFont.Name(), std::min(FFont.Height(), MaxGlyphPixels), FFont.Style());
    FFaceGeneration = FFont.Generation();
  }
  return *FFace;
}

int TCanvas::TextWidth(std::string_view Text) {
  TFontFace& F = Face();
  std::int64_t W = 0;
  // Malformed bytes are measured as the U+FFFD glyph. The sum is kept in 64 bits and clamped to
  // the int range.
  for (std::size_t I = 0; I < Text.size();) W += F.Glyph(NextCodePoint(Text, I)).Advance;
  return static_cast<int>(std::min<std::int64_t>(W, 0x7FFFFFFF));
}

// The text is ignored: every string gets the face's ascent plus descent as its height.
int TCanvas::TextHeight(std::string_view) {
  TFontFace& F = Face();
  return F.Ascent() + F.Descent();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
  const int W = TextWidth(Text);
  const Clip C = DeviceClip();
  // Device coordinates are computed in 64 bits, so a large origin or position cannot overflow int.
  const std::int64_t DX = std::int64_t{X} + FOrigin.X, DY = std::int64_t{Y} + FOrigin.Y;
  // Unless the brush is clear, the box behind the text, TextWidth wide and ascent plus descent
  // high, is filled in copy mode before the glyphs are drawn.
  if (FBrush.Style() != bsClear) {
    const TFontFace& F = Face();
    const TPenMode Mode = pmCopy;
    const std::int64_t L = std::max<std::int64_t>(DX, C.Left), R = std::min<std::int64_t>(DX + W, C.Right);
    const std::int64_t T = std::max<std::int64_t>(DY, C.Top),
                       B = std::min<std::int64_t>(DY + F.Ascent() + F.Descent(), C.Bottom);
    if (L < R)
      for (std::int64_t Row = T; Row < B; ++Row)
        detail::FillBrushSpan(FTarget->ScanLine(static_cast<int>(Row)), static_cast<int>(Row), L, R - L,
                              ColorToPixel(FBrush.Color()), FBrush.Style(), Mode);
  }
  DrawText(C, DX, DY, Text);
  // The pen ends just after the text in logical coordinates, without the origin added.
  FPenPos = {static_cast<int>(std::clamp<std::int64_t>(std::int64_t{X} + W, INT32_MIN, INT32_MAX)), Y};
}

void TCanvas::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
  Clip C = DeviceClip();
  C.Left = static_cast<int>(std::max<std::int64_t>(C.Left, std::int64_t{R.Left} + FOrigin.X));
  C.Top = static_cast<int>(std::max<std::int64_t>(C.Top, std::int64_t{R.Top} + FOrigin.Y));
  C.Right = static_cast<int>(std::min<std::int64_t>(C.Right, std::int64_t{R.Right} + FOrigin.X));
  C.Bottom = static_cast<int>(std::min<std::int64_t>(C.Bottom, std::int64_t{R.Bottom} + FOrigin.Y));
  // An empty intersection draws nothing, neither background nor text.
  if (C.Left >= C.Right || C.Top >= C.Bottom) return;
  // The background fills the whole clipped rectangle, not just the box of the text.
  if (FBrush.Style() != bsClear)
    for (int Row = C.Top; Row < C.Bottom; ++Row)
      detail::FillBrushSpan(FTarget->ScanLine(Row), Row, C.Left, C.Right - C.Left, ColorToPixel(FBrush.Color()),
                            FBrush.Style(), pmCopy);
  DrawText(C, std::int64_t{X} + FOrigin.X, std::int64_t{Y} + FOrigin.Y, Text);
}

void TCanvas::DrawText(const Clip& C, std::int64_t X, std::int64_t Y, std::string_view Text) {
  TFontFace& F = Face();
  const std::uint32_t Color = ColorToPixel(FFont.Color());
  const std::int64_t Baseline = Y + F.Ascent();
  std::int64_t PenX = X;
  std::uint32_t* Bits = FTarget->Bits();
  const std::int64_t Stride = FTarget->Width();
  // When the line's vertical band misses the clip, no glyph is drawn and PenX stays at X, so the
  // underline test below also fails.
  const bool Visible = C.Left < C.Right && C.Top < C.Bottom && Baseline + F.Descent() > C.Top &&
                       Baseline - F.Ascent() < C.Bottom;
  for (std::size_t I = 0; I < Text.size() && Visible;) {
    const TGlyph& G = F.Glyph(NextCodePoint(Text, I));
    // Each glyph is fetched before this test, so the pen stops only once it has reached the clip's
    // right edge.
    if (PenX >= C.Right) break;
    // The glyph's Top is its bitmap's height above the baseline, and Left is its offset from the
    // pen.
    const std::int64_t GX = PenX + G.Left, GY = Baseline - G.Top;
    PenX += G.Advance;
    const std::int64_t X0 = std::max<std::int64_t>(GX, C.Left), X1 = std::min<std::int64_t>(GX + G.Width, C.Right);
    const std::int64_t Y0 = std::max<std::int64_t>(GY, C.Top), Y1 = std::min<std::int64_t>(GY + G.Height, C.Bottom);
    for (std::int64_t Row = Y0; Row < Y1; ++Row) {
      // Coverage is stored row-major with G.Width bytes per row; Row - GY and Col - GX index it
      // from the glyph's own top-left corner.
      const std::uint8_t* Cov = G.Coverage.data() + (Row - GY) * G.Width;
      std::uint32_t* Dst = Bits + Row * Stride;
      for (std::int64_t Col = X0; Col < X1; ++Col) {
        const std::uint32_t A = Cov[Col - GX];
        // Full coverage writes the colour outright, zero leaves the pixel as it is, and partial
        // coverage blends over the destination masked with detail::RgbMask.
        if (A == 255)
          Dst[Col] = Color;
        else if (A != 0)
          Dst[Col] = Blend(Dst[Col] & detail::RgbMask, Color, A);
      }
    }
  }
  const TFontStyles Style = FFont.Style();
  if (Style.Contains(fsUnderline) || Style.Contains(fsStrikeOut)) {
    // The lines run from the start of the text to where the pen stopped, clipped horizontally.
    // Each bar is LineThickness rows high, starting at its offset from the baseline.
    const std::int64_t L = std::max<std::int64_t>(X, C.Left), R = std::min<std::int64_t>(PenX, C.Right);
    const auto Bar = [&](std::int64_t Top) {
      const std::int64_t T = std::max<std::int64_t>(Top, C.Top),
                         B = std::min<std::int64_t>(Top + F.LineThickness(), C.Bottom);
      for (std::int64_t Row = T; Row < B && L < R; ++Row) detail::FillSpan(Bits + Row * Stride + L, R - L, Color, pmCopy);
    };
    // UnderlinePos lies below the baseline; StrikeOutPos is negative and so lies above it.
    if (Style.Contains(fsUnderline)) Bar(Baseline + F.UnderlinePos());
    if (Style.Contains(fsStrikeOut)) Bar(Baseline + F.StrikeOutPos());
  }
}

}  // namespace zyl
