// Stream forms of the image readers and writers, on top of the in-memory codecs.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngCodec.h"
#include "platform/rtl/TStream.h"

namespace zyl {

namespace {

// Reads from the current position to the end. A position past the end gives an empty buffer, and
// ReadBuffer is skipped for zero bytes. Example: Size 1000 and Position 200 read 800 bytes.
std::vector<std::uint8_t> ReadRest(TStream& Stream) {
  const std::int64_t Count = Stream.Size() - Stream.Position();
  std::vector<std::uint8_t> Data(static_cast<std::size_t>(Count > 0 ? Count : 0));
  if (!Data.empty()) Stream.ReadBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
  return Data;
}

void WriteAll(TStream& Stream, const std::vector<std::uint8_t>& Data) {
  Stream.WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
}

}  // namespace

// Each stream form goes through one whole in-memory buffer and leaves parsing and error reporting
// to the memory codecs, so their Exceptions reach the caller unchanged.
void TBitmap::LoadFromStream(TStream& Stream) { LoadFromMemory(ReadRest(Stream)); }
void TBitmap::SaveToStream(TStream& Stream) const { WriteAll(Stream, SaveToMemory()); }

void TJPEGImage::LoadFromStream(TStream& Stream) { LoadFromMemory(ReadRest(Stream)); }
void TJPEGImage::SaveToStream(TStream& Stream) { WriteAll(Stream, SaveToMemory()); }

void LoadPngFromStream(TBitmap& Bitmap, TStream& Stream) { LoadPngFromMemory(Bitmap, ReadRest(Stream)); }
void SavePngToStream(const TBitmap& Bitmap, TStream& Stream) { WriteAll(Stream, SavePngToMemory(Bitmap)); }

}  // namespace zyl
