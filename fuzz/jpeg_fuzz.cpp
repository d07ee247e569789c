// JPEG reader: any bytes give a picture or an Exception, at every decoding scale.
#include "platform/core/Exception.h"
#include "platform/graphics/JpegImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  zyl::SetMaxDecodedPixels(250000);
  zyl::TJPEGImage J;
  try {
    J.LoadFromMemory({Data, Size});
    J.SetScale(static_cast<zyl::TJPEGScale>(Size % 4));
    J.Bitmap();
  } catch (const zyl::Exception&) {
  }
  return 0;
}
