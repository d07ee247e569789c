#pragma once
// BMP file format: decoding into and encoding from a TBitmap.

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zyl::detail {

/// Decodes a BMP file image into Out (sets its size, pixel format and pixels). Raises
/// Exception for anything that is not a valid BMP, is truncated or exceeds
/// MaxDecodedPixels(); Out may then hold a partial picture, so callers decode into a
/// scratch bitmap.
void DecodeBmp(std::span<const std::uint8_t> Data, TBitmap& Out);

/// Encodes Bitmap as a BMP file image in its PixelFormat.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& Bitmap);

}  // namespace zyl::detail
