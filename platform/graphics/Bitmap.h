#pragma once
// TBitmap: a 32-bit image in memory, the surface every canvas draws into.

#include "platform/core/TObject.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zyl {

class TCanvas;
class TStream;

/// Pixel format of a bitmap. In memory every bitmap holds 32-bit pixels; the format says
/// how the image is written to a BMP file and how much storage ImageSize reports.
/// Loading a BMP file sets the format to that of the file.
enum TPixelFormat : std::uint8_t { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

/// Largest number of pixels (width × height) an image reader decodes; checked before any
/// pixel memory is allocated. Default 100 000 000.
std::uint64_t MaxDecodedPixels();
/// Sets the limit; 0 means the default.
void SetMaxDecodedPixels(std::uint64_t Value);
/// Raises Exception naming the limit when Width × Height exceeds MaxDecodedPixels().
/// Format names the file format in the message ("BMP", "JPEG", "PNG").
void CheckDecodedPixels(const char* Format, std::uint64_t Width, std::uint64_t Height);

/// An image of Width × Height pixels.
///
/// Pixels are 32-bit values 0x00RRGGBB (the memory order of QImage::Format_RGB32) in one
/// contiguous buffer, row 0 first, each row Width pixels with no padding, so the buffer
/// can be handed to another image type without copying. The high byte is not part of the
/// colour: drawing operations write 0 there, the JPEG decoder leaves 0xFF, and every
/// operation that reads pixels ignores it (compare pixels with & 0x00FFFFFF). Bits() stays
/// valid until the size changes.
///
/// BMP files: LoadFrom... reads 1, 4, 8, 16 (5-5-5 and bit fields), 24 and 32-bit files,
/// bottom-up and top-down, uncompressed or RLE4/RLE8; SaveTo... writes the current
/// PixelFormat (pf1bit/pf4bit/pf8bit with a palette of the image's own colours when they
/// fit, else a fixed palette and nearest colours; pf15bit/pf16bit as 5-5-5/5-6-5;
/// pf24bit; pf32bit). A failed load raises Exception and leaves the bitmap as it was.
class TBitmap : public TPersistent {
public:
  /// An empty bitmap (0 × 0, pf24bit).
  TBitmap();
  /// A bitmap of the given size, filled with white.
  TBitmap(int Width, int Height);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int Value) { SetSize(Value, FHeight); }
  void SetHeight(int Value) { SetSize(FWidth, Value); }
  /// Changes the size; negative values are taken as 0. The overlapping top-left part of the
  /// picture is kept, new pixels are white. Raises OnChange when the size changed.
  void SetSize(int Width, int Height);
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  /// Sets the format used when saving; the pixels in memory are not touched.
  void SetPixelFormat(TPixelFormat Value);
  /// Bytes the image takes in its pixel format with rows padded to 4 bytes (the size of
  /// its BMP pixel array).
  std::size_t ImageSize() const;

  /// Row Y (0..Height-1) as Width pixels; Y outside the range raises Exception.
  std::uint32_t* ScanLine(int Y);
  const std::uint32_t* ScanLine(int Y) const;
  /// Row Y without the range check, for drawing loops already clipped to the bitmap: Y must
  /// lie in 0..Height-1.
  std::uint32_t* Row(std::int64_t Y) noexcept { return FPixels.data() + Y * FWidth; }
  /// The whole pixel buffer, row after row; nullptr when the bitmap is empty.
  std::uint32_t* Bits() { return FPixels.empty() ? nullptr : FPixels.data(); }
  const std::uint32_t* Bits() const { return FPixels.empty() ? nullptr : FPixels.data(); }
  /// Bytes from one row to the next: Width × 4.
  int Stride() const { return FWidth * 4; }

  /// The canvas that draws into this bitmap.
  TCanvas& Canvas();

  /// Copies size, pixel format and pixels from another TBitmap (other sources: see
  /// TPersistent::Assign). Raises OnChange.
  void Assign(const TPersistent* Source) override;

  /// Reads a BMP file. Raises Exception when the file cannot be read or is not a valid BMP.
  void LoadFromFile(const std::string& FileName);
  /// Writes a BMP file in the current pixel format. Raises Exception when it cannot write.
  void SaveToFile(const std::string& FileName) const;
  /// Reads a BMP file image held in memory.
  void LoadFromMemory(std::span<const std::uint8_t> Data);
  /// Encodes the bitmap as a BMP file image.
  std::vector<std::uint8_t> SaveToMemory() const;
  /// Reads a BMP file image from Stream's position to its end.
  void LoadFromStream(TStream& Stream);
  /// Writes the BMP file image at Stream's position.
  void SaveToStream(TStream& Stream) const;

  /// Takes over another bitmap's pixels (sizes and format included) in constant time; used
  /// by readers that decode into a scratch bitmap and commit only on success.
  void Swap(TBitmap& Other) noexcept;

  /// Raised when the size or the whole picture changed (SetSize, Assign, LoadFrom...).
  TNotifyEvent OnChange;

private:
  void Changed();
  int FWidth = 0;
  int FHeight = 0;
  TPixelFormat FPixelFormat = pf24bit;
  std::vector<std::uint32_t> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace zyl
