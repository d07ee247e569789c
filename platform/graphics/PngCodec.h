#pragma once
// PNG files (libpng) for TBitmap.

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zyl {

class TStream;

/// Reads a PNG image into Bitmap (any PNG colour type and depth; transparency is
/// composed over white). Raises Exception for corrupt or truncated data and for images
/// larger than MaxDecodedPixels(); Bitmap keeps its picture then. The pixel format becomes
/// pf32bit for images with transparency, else pf24bit.
void LoadPngFromMemory(TBitmap& Bitmap, std::span<const std::uint8_t> Data);
void LoadPngFromFile(TBitmap& Bitmap, const std::string& FileName);
/// Reads PNG data from Stream's position to its end.
void LoadPngFromStream(TBitmap& Bitmap, TStream& Stream);

/// Encodes Bitmap as an 8-bit RGB PNG. Raises Exception when it cannot write.
std::vector<std::uint8_t> SavePngToMemory(const TBitmap& Bitmap);
void SavePngToFile(const TBitmap& Bitmap, const std::string& FileName);
/// Writes the PNG data at Stream's position.
void SavePngToStream(const TBitmap& Bitmap, TStream& Stream);

}  // namespace zyl
