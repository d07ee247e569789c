/*
 * Writes a TBitmap as an uncompressed, bottom-up BMP with a 40-byte info header. EncodeBmp maps
 * the pixel format to a bit count and builds a Palette for 1, 4 and 8 bits. It then lays out the
 * header, the 5-6-5 masks for pf16bit and the palette, and packs each row from the bottom of the
 * picture up. Palette keeps the picture's exact colours when they fit in 2^Bpp entries and
 * otherwise falls back to a fixed palette with nearest-colour lookup.
 */
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Color.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace zyl::detail {

namespace {

// Little-endian, as BMP stores every field.
void Put16(std::vector<std::uint8_t>& B, std::uint32_t V) {
  B.push_back(static_cast<std::uint8_t>(V));
  B.push_back(static_cast<std::uint8_t>(V >> 8));
}
void Put32(std::vector<std::uint8_t>& B, std::uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

// The palette of a palettised file: the picture's own colours when they fit (lossless),
// else a fixed palette whose nearest entry each pixel takes.
struct Palette {
  std::vector<std::uint32_t> Colors;
  std::unordered_map<std::uint32_t, std::uint8_t> Exact;
  bool Fixed = false;

  Palette(const TBitmap& Bmp, unsigned Bpp) {
    const std::size_t Max = std::size_t{1} << Bpp;
    std::vector<std::uint32_t> Seen;
    const std::uint32_t* P = Bmp.Bits();
    const std::size_t N = static_cast<std::size_t>(Bmp.Width()) * static_cast<std::size_t>(Bmp.Height());
    std::unordered_map<std::uint32_t, bool> Set;
    // Scanning stops once Max + 1 distinct colours are seen, which already proves they cannot fit;
    // otherwise every pixel has been visited.
    for (std::size_t I = 0; I < N && Seen.size() <= Max; ++I) {
      const std::uint32_t C = P[I] & 0xFFFFFF;
      if (Set.emplace(C, true).second) Seen.push_back(C);
    }
    if (Seen.size() <= Max) {
      // Sorting makes the palette order depend only on the set of colours.
      std::sort(Seen.begin(), Seen.end());
      Colors = Seen;
    } else {
      Fixed = true;
      if (Bpp == 1) {
        Colors = {0x000000, 0xFFFFFF};
      } else if (Bpp == 4) {
        for (TColor C : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver,
                         clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite})
          Colors.push_back(ColorToPixel(C));
      } else {  // 6 × 6 × 6 colour cube; the index is computed directly
        // 216 entries with channel levels in steps of 51, red varying slowest.
        for (std::uint32_t R = 0; R < 6; ++R)
          for (std::uint32_t G = 0; G < 6; ++G)
            for (std::uint32_t B = 0; B < 6; ++B) Colors.push_back((R * 51 << 16) | (G * 51 << 8) | (B * 51));
      }
    }
    if (!Fixed)
      for (std::size_t I = 0; I < Colors.size(); ++I) Exact[Colors[I]] = static_cast<std::uint8_t>(I);
    // Only an empty picture leaves no colours; one entry keeps the palette non-empty.
    if (Colors.empty()) Colors.push_back(0);
  }

  std::uint8_t Index(std::uint32_t C) const {
    C &= 0xFFFFFF;
    // When the palette is not fixed, every pixel colour was collected, so the lookup finds it.
    if (!Fixed) return Exact.at(C);
    const int R = static_cast<int>(C >> 16), G = static_cast<int>((C >> 8) & 0xFF), B = static_cast<int>(C & 0xFF);
    if (Colors.size() == 216)
      return static_cast<std::uint8_t>(((R + 25) / 51) * 36 + ((G + 25) / 51) * 6 + (B + 25) / 51);
    // The 2- and 16-colour palettes pick the entry with the smallest squared RGB distance, and
    // ties keep the earlier entry.
    int Best = 0, BestDist = 1 << 30;
    for (std::size_t I = 0; I < Colors.size(); ++I) {
      const int DR = R - static_cast<int>(Colors[I] >> 16), DG = G - static_cast<int>((Colors[I] >> 8) & 0xFF),
                DB = B - static_cast<int>(Colors[I] & 0xFF);
      const int Dist = DR * DR + DG * DG + DB * DB;
      if (Dist < BestDist) BestDist = Dist, Best = static_cast<int>(I);
    }
    return static_cast<std::uint8_t>(Best);
  }
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap& Bmp) {
  unsigned Bpp = 24;
  switch (Bmp.PixelFormat()) {
    case pf1bit: Bpp = 1; break;
    case pf4bit: Bpp = 4; break;
    case pf8bit: Bpp = 8; break;
    // Both 16-bit formats use 16 bits per pixel; only pf16bit also writes bit-field masks.
    case pf15bit: case pf16bit: Bpp = 16; break;
    case pf24bit: Bpp = 24; break;
    case pf32bit: Bpp = 32; break;
  }
  const bool Mask565 = Bmp.PixelFormat() == pf16bit;
  const int W = Bmp.Width(), H = Bmp.Height();
  std::unique_ptr<Palette> Pal;
  if (Bpp <= 8) Pal = std::make_unique<Palette>(Bmp, Bpp);
  const std::size_t Stride = (static_cast<std::size_t>(W) * Bpp + 31) / 32 * 4;
  const std::size_t PaletteBytes = Pal ? Pal->Colors.size() * 4 : 0;
  // 14-byte file header, 40-byte info header, 12 bytes of masks for 5-6-5, then 4 bytes per
  // palette entry.
  const std::size_t DataOffset = 14 + 40 + (Mask565 ? 12 : 0) + PaletteBytes;
  const std::size_t FileSize = DataOffset + Stride * static_cast<std::size_t>(H);

  std::vector<std::uint8_t> B;
  B.reserve(FileSize);
  B.push_back('B');
  B.push_back('M');
  Put32(B, static_cast<std::uint32_t>(FileSize));
  Put32(B, 0);
  Put32(B, static_cast<std::uint32_t>(DataOffset));
  Put32(B, 40);
  Put32(B, static_cast<std::uint32_t>(W));
  Put32(B, static_cast<std::uint32_t>(H));  // positive: rows bottom-up
  Put16(B, 1);
  Put16(B, Bpp);
  // Compression 3 means bit fields, and 0 means uncompressed, which for 16 bits is read as 5-5-5.
  Put32(B, Mask565 ? 3 : 0);
  Put32(B, static_cast<std::uint32_t>(Stride * static_cast<std::size_t>(H)));
  Put32(B, 3780);  // 96 pixels per inch
  Put32(B, 3780);
  // The colours-used count equals the palette length, so readers take exactly the entries written.
  Put32(B, Pal ? static_cast<std::uint32_t>(Pal->Colors.size()) : 0);
  Put32(B, 0);
  if (Mask565) {
    Put32(B, 0xF800);
    Put32(B, 0x07E0);
    Put32(B, 0x001F);
  }
  if (Pal)
    for (std::uint32_t C : Pal->Colors) Put32(B, C & 0xFFFFFF);

  std::vector<std::uint8_t> Row(Stride);
  // Rows go out starting from the last picture row, matching the positive height.
  for (int Y = H - 1; Y >= 0; --Y) {
    // Clearing each row zeroes the padding and lets the packed formats OR their bits in.
    std::fill(Row.begin(), Row.end(), 0);
    const std::uint32_t* S = Bmp.ScanLine(Y);
    for (int X = 0; X < W; ++X) {
      const std::uint32_t C = S[X];
      const std::uint32_t R = (C >> 16) & 0xFF, G = (C >> 8) & 0xFF, Bl = C & 0xFF;
      switch (Bpp) {
        case 1: Row[X >> 3] |= static_cast<std::uint8_t>(Pal->Index(C) << (7 - (X & 7))); break;
        case 4: Row[X >> 1] |= static_cast<std::uint8_t>(Pal->Index(C) << ((X & 1) ? 0 : 4)); break;
        case 8: Row[X] = Pal->Index(C); break;
        case 16: {
          // R 255, G 128, B 64 packs to 0xFC08 as 5-6-5 and to (31 << 10) | (16 << 5) | 8 = 0x7E08
          // as 5-5-5.
          const std::uint32_t V = Mask565 ? ((R >> 3) << 11) | ((G >> 2) << 5) | (Bl >> 3)
                                          : ((R >> 3) << 10) | ((G >> 3) << 5) | (Bl >> 3);
          Row[2 * X] = static_cast<std::uint8_t>(V);
          Row[2 * X + 1] = static_cast<std::uint8_t>(V >> 8);
          break;
        }
        case 24:
          Row[3 * X] = static_cast<std::uint8_t>(Bl);
          Row[3 * X + 1] = static_cast<std::uint8_t>(G);
          Row[3 * X + 2] = static_cast<std::uint8_t>(R);
          break;
        default:
          Row[4 * X] = static_cast<std::uint8_t>(Bl);
          Row[4 * X + 1] = static_cast<std::uint8_t>(G);
          Row[4 * X + 2] = static_cast<std::uint8_t>(R);
          // The fourth byte is written as 0 whatever the pixel's high byte holds.
          Row[4 * X + 3] = 0;
      }
    }
    B.insert(B.end(), Row.begin(), Row.end());
  }
  return B;
}

}  // namespace zyl::detail
