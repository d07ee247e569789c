/*
 * Parses a BMP file image into a TBitmap. DecodeBmp reads the 14-byte file header and either a
 * 12-byte core header or an info header of at least 40 bytes. It validates size, bit count and
 * compression, checks the pixel limit, loads any palette and converts every row into 0x00RRGGBB
 * pixels. Uncompressed rows are unpacked by bit count, with Channel scaling bit-field channels,
 * while RLE4 and RLE8 streams go to DecodeRle. Each failure throws an Exception through Fail.
 */
#include "platform/core/Exception.h"
#include "platform/graphics/BmpCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <string>

namespace zyl::detail {

namespace {

[[noreturn]] void Fail(const std::string& Why) { throw Exception("Invalid BMP image: " + Why); }

// These little-endian readers do no bounds checking; DecodeBmp calls them only at offsets its size
// checks have already covered.
std::uint32_t U16(std::span<const std::uint8_t> D, std::size_t At) {
  return static_cast<std::uint32_t>(D[At] | (D[At + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> D, std::size_t At) {
  return D[At] | (D[At + 1] << 8) | (D[At + 2] << 16) | (static_cast<std::uint32_t>(D[At + 3]) << 24);
}

// Extracts one channel given by a bit mask and scales it to 0..255.
struct Channel {
  unsigned Shift = 0;
  unsigned Bits = 0;
  std::uint32_t Mask = 0;
  // Shift is the position of the mask's lowest set bit and Bits the run of ones from there. For
  // 0x7C00 that gives Shift 10 and Bits 5; a 10-bit mask at bit 20 becomes Shift 22 and Bits 8.
  explicit Channel(std::uint32_t M) : Mask(M) {
    if (M == 0) return;
    Shift = static_cast<unsigned>(std::countr_zero(M));
    Bits = static_cast<unsigned>(std::countr_one(M >> Shift));
    if (Bits > 8) {  // keep the top 8 bits of a wide channel
      Shift += Bits - 8;
      Bits = 8;
    }
  }
  std::uint32_t operator()(std::uint32_t V) const {
    // A zero mask yields 0 for that channel.
    if (Bits == 0) return 0;
    const std::uint32_t Max = (1u << Bits) - 1;
    const std::uint32_t C = (V >> Shift) & Max;
    // Rounds the channel to 0..255. With Bits 5, Max is 31, so 31 gives 255 and 16 gives (4080 +
    // 15) / 31 = 132.
    return (C * 255 + Max / 2) / Max;
  }
};

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiAlphaBitFields = 6 };

void DecodeRle(std::span<const std::uint8_t> D, std::size_t At, int Bpp, int W, int H,
               const std::vector<std::uint32_t>& Palette, TBitmap& Out) {
  const auto Color = [&](unsigned Index) { return Index < Palette.size() ? Palette[Index] : 0u; };
  const std::uint32_t Background = Color(0);
  // Pixels the stream skips with deltas, or never reaches, keep palette entry 0.
  for (int Y = 0; Y < H; ++Y) std::fill_n(Out.ScanLine(Y), W, Background);
  // RLE images are stored bottom-up; Row counts from the bottom.
  long X = 0, Row = 0;
  const auto Put = [&](unsigned Index) {
    // Pixels beyond the right edge are dropped, but X still advances so later pixels keep their
    // places.
    if (X < W && Row < H) Out.ScanLine(static_cast<int>(H - 1 - Row))[X] = Color(Index);
    ++X;
  };
  const auto Need = [&](std::size_t N) {
    // At starts below D.size() and grows only after this check, so the subtraction cannot wrap.
    if (D.size() - At < N) Fail("RLE data is truncated");
  };
  for (;;) {
    Need(2);
    const unsigned Count = D[At], Code = D[At + 1];
    At += 2;
    if (Count > 0) {  // a run of Count pixels
      for (unsigned I = 0; I < Count; ++I)
        Put(Bpp == 8 ? Code : (I % 2 == 0 ? Code >> 4 : Code & 0xF));
    } else if (Code == 0) {  // end of line
      X = 0;
      ++Row;
    } else if (Code == 1) {  // end of bitmap
      return;
    } else if (Code == 2) {  // move right and up
      Need(2);
      X += D[At];
      Row += D[At + 1];
      At += 2;
    } else {  // Code literal pixels, padded to a 16-bit boundary
      // A literal of Code pixels takes Code bytes in RLE8, or half that rounded up in RLE4, plus
      // one pad byte when the count is odd. For example, 5 pixels in RLE4 take 3 bytes plus 1.
      const std::size_t Bytes = Bpp == 8 ? Code : (Code + 1) / 2;
      Need(Bytes + (Bytes & 1));
      for (unsigned I = 0; I < Code; ++I)
        Put(Bpp == 8 ? D[At + I] : (I % 2 == 0 ? D[At + I / 2] >> 4 : D[At + I / 2] & 0xF));
      At += Bytes + (Bytes & 1);
    }
    if (Row >= H) return;  // everything further would be outside the picture
  }
}

}  // namespace

void DecodeBmp(std::span<const std::uint8_t> D, TBitmap& Out) {
  // 26 bytes cover the file header and every core-header field read below.
  if (D.size() < 26 || D[0] != 'B' || D[1] != 'M') Fail("not a BMP file");
  const std::uint32_t DataOffset = U32(D, 10);
  const std::uint32_t HeaderSize = U32(D, 14);
  // An info header of 40 or more bytes therefore guarantees at least 54 bytes, enough for every
  // field read up to offset 49.
  if (HeaderSize < 12 || HeaderSize > D.size() - 14) Fail("header is truncated");
  long long W = 0, H = 0;
  std::uint32_t Bpp = 0, Compression = BiRgb, ColorsUsed = 0;
  bool Core = HeaderSize < 40;
  std::array<std::uint32_t, 3> Masks{};
  bool HasMasks = false;
  std::size_t PaletteAt = 14 + HeaderSize;
  if (Core) {
    if (HeaderSize != 12) Fail("unknown header size " + std::to_string(HeaderSize));
    // Core headers hold unsigned 16-bit sizes, so they are never top-down.
    W = U16(D, 18);
    H = U16(D, 20);
    Bpp = U16(D, 24);
  } else {
    // Info headers hold signed sizes; a negative height means rows run top-down.
    W = static_cast<std::int32_t>(U32(D, 18));
    H = static_cast<std::int32_t>(U32(D, 22));
    Bpp = U16(D, 28);
    Compression = U32(D, 30);
    ColorsUsed = U32(D, 46);
    if (Compression == BiBitFields || Compression == BiAlphaBitFields) {
      // Masks start right after the first 40 header bytes. They either extend a 40-byte header or
      // sit inside a longer one, which must then reach 52 bytes.
      std::size_t MaskAt = 54;
      if (HeaderSize == 40) {
        // The masks follow a 40-byte header.
        const std::size_t Extra = Compression == BiAlphaBitFields ? 16 : 12;
        if (D.size() < 54 + Extra) Fail("colour masks are truncated");
        PaletteAt += Extra;
      } else if (HeaderSize < 52) {
        Fail("header is too short for colour masks");
      }
      for (std::size_t I = 0; I < 3; ++I) Masks[I] = U32(D, MaskAt + 4 * I);
      HasMasks = true;
    }
  }
  if (W <= 0) Fail("width " + std::to_string(W) + " is not positive");
  if (H == 0) Fail("height is 0");
  const bool TopDown = H < 0;
  // H came from a 32-bit value, so negating it as long long cannot overflow.
  if (TopDown) H = -H;
  switch (Bpp) {
    case 1: case 4: case 8: case 24: break;
    case 16: case 32: break;
    default: Fail("unsupported bit count " + std::to_string(Bpp));
  }
  const bool Rle = Compression == BiRle8 || Compression == BiRle4;
  // RLE streams must be bottom-up, with RLE8 needing 8 bits and RLE4 needing 4.
  if (Rle && (TopDown || Bpp != (Compression == BiRle8 ? 8u : 4u)))
    Fail("RLE compression does not match the bit count");
  // Bit fields are accepted only with 16 or 32 bits; any compression other than none, RLE or bit
  // fields is refused.
  if (!Rle && Compression != BiRgb && !(HasMasks && (Bpp == 16 || Bpp == 32)))
    Fail("unsupported compression " + std::to_string(Compression));
  // The limit is checked before any palette or pixel memory is allocated.
  CheckDecodedPixels("BMP", static_cast<std::uint64_t>(W), static_cast<std::uint64_t>(H));

  std::vector<std::uint32_t> Palette;
  if (Bpp <= 8) {
    const std::uint32_t MaxColors = 1u << Bpp;
    // A ColorsUsed of 0, or one above 2^Bpp, means the full 2^Bpp entries.
    const std::uint32_t Count = ColorsUsed == 0 || ColorsUsed > MaxColors ? MaxColors : ColorsUsed;
    // Core palettes store 3 bytes per entry and info palettes 4. Both start with blue, so the
    // little-endian read gives 0x00RRGGBB.
    const std::size_t Entry = Core ? 3 : 4;
    // Dividing the remaining bytes avoids overflowing Count × Entry.
    if (PaletteAt > D.size() || (D.size() - PaletteAt) / Entry < Count) Fail("palette is truncated");
    for (std::uint32_t I = 0; I < Count; ++I) {
      const std::size_t At = PaletteAt + I * Entry;
      Palette.push_back(D[At] | (D[At + 1] << 8) | (static_cast<std::uint32_t>(D[At + 2]) << 16));
    }
  }
  if (DataOffset >= D.size()) Fail("pixel data is missing");
  const auto Width = static_cast<int>(W), Height = static_cast<int>(H);

  if (Rle) {
    Out.SetSize(Width, Height);
    DecodeRle(D, DataOffset, static_cast<int>(Bpp), Width, Height, Palette, Out);
  } else {
    // Rows are padded to 4 bytes, but the last row needs only its pixel bytes. W 10 at 24 bits
    // gives Stride 32 and LastRow 30, so H 3 needs 94 bytes from DataOffset.
    const std::uint64_t Stride = (static_cast<std::uint64_t>(W) * Bpp + 31) / 32 * 4;
    const std::uint64_t LastRow = (static_cast<std::uint64_t>(W) * Bpp + 7) / 8;
    if (D.size() - DataOffset < Stride * (static_cast<std::uint64_t>(H) - 1) + LastRow)
      Fail("pixel data is truncated");
    // The size is set only after every check, so malformed input fails before the pixel buffer is
    // allocated.
    Out.SetSize(Width, Height);
    // Indices beyond the palette read as black.
    const auto Color = [&](unsigned Index) { return Index < Palette.size() ? Palette[Index] : 0u; };
    if (!HasMasks) {
      // Without masks, 16 bits means 5-5-5 and 32 bits means 8-8-8, with the top byte unused.
      Masks = Bpp == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                        : std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    }
    const Channel R(Masks[0]), G(Masks[1]), B(Masks[2]);
    // Standard 32-bit masks take a direct byte copy instead of Channel scaling, leaving the high
    // byte 0.
    const bool Plain32 = Bpp == 32 && Masks[0] == 0xFF0000 && Masks[1] == 0xFF00 && Masks[2] == 0xFF;
    for (int Y = 0; Y < Height; ++Y) {
      const std::uint8_t* Src = D.data() + DataOffset + Stride * static_cast<std::uint64_t>(Y);
      // Bottom-up files store the last picture row first.
      std::uint32_t* Dst = Out.ScanLine(TopDown ? Y : Height - 1 - Y);
      switch (Bpp) {
        case 1:
          // Bits run most significant first within each byte.
          for (int X = 0; X < Width; ++X) Dst[X] = Color((Src[X >> 3] >> (7 - (X & 7))) & 1);
          break;
        case 4:
          // Even pixels take the high nibble.
          for (int X = 0; X < Width; ++X) Dst[X] = Color((X & 1) ? Src[X >> 1] & 0xF : Src[X >> 1] >> 4);
          break;
        case 8:
          for (int X = 0; X < Width; ++X) Dst[X] = Color(Src[X]);
          break;
        case 16:
          for (int X = 0; X < Width; ++X) {
            const std::uint32_t V = Src[2 * X] | (Src[2 * X + 1] << 8);
            Dst[X] = (R(V) << 16) | (G(V) << 8) | B(V);
          }
          break;
        case 24:
          for (int X = 0; X < Width; ++X, Src += 3)
            Dst[X] = Src[0] | (Src[1] << 8) | (static_cast<std::uint32_t>(Src[2]) << 16);
          break;
        default:
          if (Plain32) {
            for (int X = 0; X < Width; ++X, Src += 4)
              Dst[X] = Src[0] | (Src[1] << 8) | (static_cast<std::uint32_t>(Src[2]) << 16);
          } else {
            for (int X = 0; X < Width; ++X, Src += 4) {
              const std::uint32_t V =
                  Src[0] | (Src[1] << 8) | (Src[2] << 16) | (static_cast<std::uint32_t>(Src[3]) << 24);
              Dst[X] = (R(V) << 16) | (G(V) << 8) | B(V);
            }
          }
      }
    }
  }
  TPixelFormat Format = pf24bit;
  switch (Bpp) {
    case 1: Format = pf1bit; break;
    case 4: Format = pf4bit; break;
    case 8: Format = pf8bit; break;
    // A green mask of 0x07E0 marks 5-6-5; anything else, including the default 5-5-5, is pf15bit.
    case 16: Format = Masks[1] == 0x07E0 ? pf16bit : pf15bit; break;
    case 24: Format = pf24bit; break;
    // Only 32 reaches here, since every other bit count was refused earlier.
    default: Format = pf32bit;
  }
  Out.SetPixelFormat(Format);
}

}  // namespace zyl::detail
