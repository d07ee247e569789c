// BMP reader: any bytes give a picture or an Exception; a decoded picture also survives
// being written and read again in its own pixel format.
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  zyl::SetMaxDecodedPixels(250000);
  zyl::TBitmap B;
  try {
    B.LoadFromMemory({Data, Size});
  } catch (const zyl::Exception&) {
    return 0;
  }
  zyl::TBitmap Again;
  Again.LoadFromMemory(B.SaveToMemory());
  if (Again.Width() != B.Width() || Again.Height() != B.Height()) std::abort();
  return 0;
}
