// PNG reader: any bytes give a picture or an Exception.
#include "platform/core/Exception.h"
#include "platform/graphics/PngCodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  zyl::SetMaxDecodedPixels(250000);
  zyl::TBitmap B;
  try {
    zyl::LoadPngFromMemory(B, {Data, Size});
  } catch (const zyl::Exception&) {
  }
  return 0;
}
