/*
 * Implements TBitmap's pixel storage, its BMP file round trip and the process-wide decoded-pixel
 * limit. Pixels live in one vector of Width × Height 32-bit values. SetSize, Assign and
 * LoadFromMemory replace that vector and then call Changed, which fires OnChange. Loading decodes
 * into a scratch bitmap through detail::DecodeBmp and swaps it in only when decoding succeeded, so
 * a failed load leaves the picture untouched. Saving encodes through detail::EncodeBmp, and file
 * access goes through ReadFileBytes and WriteFileBytes.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/core/Exception.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageFile.h"

#include <algorithm>
#include <atomic>

namespace zyl {

namespace {

constexpr std::uint64_t DefaultMaxDecodedPixels = 100000000;
// Relaxed ordering is enough because the limit is a lone value that orders no other data.
std::atomic<std::uint64_t> MaxPixels{DefaultMaxDecodedPixels};

// The high byte is 0, as drawing operations write it.
constexpr std::uint32_t WhitePixel = 0x00FFFFFF;

}  // namespace

std::uint64_t MaxDecodedPixels() { return MaxPixels.load(std::memory_order_relaxed); }

void SetMaxDecodedPixels(std::uint64_t Value) {
  MaxPixels.store(Value == 0 ? DefaultMaxDecodedPixels : Value, std::memory_order_relaxed);
}

void CheckDecodedPixels(const char* Format, std::uint64_t Width, std::uint64_t Height) {
  const std::uint64_t Limit = MaxDecodedPixels();
  // Dividing the limit instead of multiplying keeps Width × Height from overflowing. With the
  // default limit and Width 10000, Height 10000 passes and 10001 raises. A zero width never
  // raises.
  if (Width != 0 && Height > Limit / Width)
    throw Exception(std::string(Format) + " image of " + std::to_string(Width) + " x " + std::to_string(Height) +
                    " pixels exceeds the decoded pixel limit MaxDecodedPixels (" + std::to_string(Limit) + ")");
}

// The canvas stays bound to this bitmap for its whole life; neither Swap nor Assign touches it.
TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(this)) {}

TBitmap::TBitmap(int Width, int Height) : TBitmap() { SetSize(Width, Height); }

TBitmap::~TBitmap() = default;

void TBitmap::Changed() {
  if (OnChange) OnChange(this);
}

void TBitmap::SetSize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) return;
  // An empty size releases the buffer's memory, not just its contents.
  if (Width == 0 || Height == 0) {
    FPixels.clear();
    FPixels.shrink_to_fit();
  } else {
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), WhitePixel);
    // Only the overlap is copied, row by row, because the row length changes with the width. When
    // the old bitmap was empty, W or H is 0 and nothing is copied.
    const int W = std::min(Width, FWidth), H = std::min(Height, FHeight);
    for (int Y = 0; Y < H; ++Y)
      std::copy_n(FPixels.data() + static_cast<std::size_t>(Y) * FWidth, W,
                  Pixels.data() + static_cast<std::size_t>(Y) * Width);
    FPixels.swap(Pixels);
  }
  FWidth = Width;
  FHeight = Height;
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }

std::size_t TBitmap::ImageSize() const {
  static constexpr unsigned Bits[] = {1, 4, 8, 16, 16, 24, 32};
  // Bits is indexed by TPixelFormat in declaration order. Each row rounds up to whole 32-bit
  // words: 10 pixels at pf24bit are 240 bits, padded to 256, giving a stride of 32 bytes.
  const std::size_t Stride = (static_cast<std::size_t>(FWidth) * Bits[FPixelFormat] + 31) / 32 * 4;
  return Stride * static_cast<std::size_t>(FHeight);
}

std::uint32_t* TBitmap::ScanLine(int Y) {
  if (Y < 0 || Y >= FHeight)
    throw Exception("Scan line " + std::to_string(Y) + " is outside the bitmap (height " + std::to_string(FHeight) + ")");
  return Row(Y);
}

// Reuses the checked non-const version; the cast only lends it access and nothing is written.
const std::uint32_t* TBitmap::ScanLine(int Y) const { return const_cast<TBitmap*>(this)->ScanLine(Y); }

TCanvas& TBitmap::Canvas() { return *FCanvas; }

void TBitmap::Assign(const TPersistent* Source) {
  if (const auto* B = dynamic_cast<const TBitmap*>(Source)) {
    // Self-assignment returns early without raising OnChange.
    if (B == this) return;
    FPixels = B->FPixels;
    FWidth = B->FWidth;
    FHeight = B->FHeight;
    FPixelFormat = B->FPixelFormat;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// Neither the canvas nor OnChange moves, and no event is raised, so callers raise it themselves.
void TBitmap::Swap(TBitmap& Other) noexcept {
  std::swap(FWidth, Other.FWidth);
  std::swap(FHeight, Other.FHeight);
  std::swap(FPixelFormat, Other.FPixelFormat);
  FPixels.swap(Other.FPixels);
}

void TBitmap::LoadFromMemory(std::span<const std::uint8_t> Data) {
  // If DecodeBmp throws, only Scratch holds the partial picture and this bitmap is unchanged.
  TBitmap Scratch;
  detail::DecodeBmp(Data, Scratch);
  Swap(Scratch);
  Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToMemory() const { return detail::EncodeBmp(*this); }

void TBitmap::LoadFromFile(const std::string& FileName) {
  // Read errors propagate as they are; only an Exception from decoding gets the file name
  // appended.
  const std::vector<std::uint8_t> Data = detail::ReadFileBytes(FileName);
  try {
    LoadFromMemory(Data);
  } catch (const Exception& E) {
    throw Exception(E.Message() + " (file \"" + FileName + "\")");
  }
}

void TBitmap::SaveToFile(const std::string& FileName) const { detail::WriteFileBytes(FileName, SaveToMemory()); }

}  // namespace zyl
