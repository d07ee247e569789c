/*
 * Decodes PNG through libpng's simplified png_image API into a TBitmap, flattening transparency
 * onto white, and encodes a bitmap as 8-bit RGB PNG through the callback API into a growing byte
 * vector. Decoding fills a scratch bitmap and swaps it into the target only on success, so a
 * failed load leaves the target as it was. Encoding runs libpng inside WriteRows, whose setjmp
 * catches libpng errors; OnError saves the message in WriteState, and SavePngToMemory raises it
 * after freeing libpng's structures. The file forms add the file name to errors or write through
 * WriteFileBytes.
 */
#include "platform/graphics/PngCodec.h"

#include "platform/core/Exception.h"
#include "platform/graphics/ImageFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace zyl {

namespace {

// libpng reports errors by longjmp; the function that calls setjmp below keeps no C++
// objects, and the caller raises the Exception once libpng's structures are freed.
struct WriteState {
  std::vector<std::uint8_t>* Out = nullptr;
  // strncpy copies at most 127 bytes, and the zero-initialised last byte keeps the message
  // terminated.
  char Message[128] = {};
};

// png_error handlers must not return, so this always ends in png_longjmp back to the setjmp in
// WriteRows.
void OnError(png_structp Png, png_const_charp Message) {
  if (auto* S = static_cast<WriteState*>(png_get_error_ptr(Png))) {
    std::strncpy(S->Message, Message, sizeof S->Message - 1);
  }
  png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// A failed vector growth cannot throw through libpng, so it is caught and turned into png_error,
// which jumps back to WriteRows like any other error.
void OnWrite(png_structp Png, png_bytep Data, png_size_t Size) {
  auto* S = static_cast<WriteState*>(png_get_io_ptr(Png));
  bool Failed = false;
  try {
    S->Out->insert(S->Out->end(), Data, Data + Size);
  } catch (...) {
    Failed = true;
  }
  if (Failed) png_error(Png, "out of memory");
}

void OnFlush(png_structp) {}

int WriteRows(png_structp Png, png_infop Info, const std::uint32_t* Bits, int Width, int Height) {
  if (setjmp(png_jmpbuf(Png))) return 0;
  png_set_IHDR(Png, Info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(Png, Info);
  // Pixels are B, G, R, unused in memory: swap to RGB and drop the fourth byte.
  png_set_bgr(Png);
  // The filler setting tells libpng that each input pixel carries a fourth byte after it, so a row
  // of Width words is passed as it is.
  png_set_filler(Png, 0, PNG_FILLER_AFTER);
  for (int Y = 0; Y < Height; ++Y)
    png_write_row(Png, reinterpret_cast<png_const_bytep>(Bits + static_cast<std::size_t>(Y) * Width));
  png_write_end(Png, nullptr);
  return 1;
}

}  // namespace

void LoadPngFromMemory(TBitmap& Bitmap, std::span<const std::uint8_t> Data) {
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  // This call reads only the header; on failure the reason is in Image.message.
  if (!png_image_begin_read_from_memory(&Image, Data.data(), Data.size()))
    throw Exception(std::string("Invalid PNG image: ") + Image.message);
  const bool Alpha = (Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  TBitmap Scratch;
  try {
    // The size limit and the allocation run before any pixels are decoded. If either throws,
    // png_image_free releases the read state, because finish_read will not run.
    CheckDecodedPixels("PNG", Image.width, Image.height);
    Scratch.SetSize(static_cast<int>(Image.width), static_cast<int>(Image.height));
  } catch (...) {
    png_image_free(&Image);
    throw;
  }
  // BGRA makes libpng write 4 bytes per pixel in the bitmap's word order, with alpha in the top
  // byte; the row stride is Width * 4 bytes.
  Image.format = PNG_FORMAT_BGRA;
  if (!png_image_finish_read(&Image, nullptr, Scratch.Bits(), static_cast<png_int_32>(Image.width) * 4, nullptr))
    throw Exception(std::string("Invalid PNG image: ") + Image.message);
  std::uint32_t* P = Scratch.Bits();
  const std::size_t N = static_cast<std::size_t>(Scratch.Width()) * static_cast<std::size_t>(Scratch.Height());
  for (std::size_t I = 0; I < N; ++I) {
    // Opaque pixels only have their alpha byte cleared. Others are blended over white per channel
    // with rounding: V 200 and A 128 give (25600 + 32385 + 127) / 255 = 227.
    const std::uint32_t C = P[I], A = C >> 24;
    if (A == 255) {
      P[I] = C & 0x00FFFFFF;
    } else {  // compose over white
      const auto Mix = [&](unsigned Shift) {
        const std::uint32_t V = (C >> Shift) & 0xFF;
        return ((V * A + 255 * (255 - A) + 127) / 255) << Shift;
      };
      P[I] = Mix(16) | Mix(8) | Mix(0);
    }
  }
  // The pixel format records whether the source had alpha, although the stored pixels are now
  // opaque.
  Scratch.SetPixelFormat(Alpha ? pf32bit : pf24bit);
  Bitmap.Swap(Scratch);
  if (Bitmap.OnChange) Bitmap.OnChange(&Bitmap);
}

void LoadPngFromFile(TBitmap& Bitmap, const std::string& FileName) {
  const std::vector<std::uint8_t> Data = detail::ReadFileBytes(FileName);
  try {
    LoadPngFromMemory(Bitmap, Data);
  } catch (const Exception& E) {
    throw Exception(E.Message() + " (file \"" + FileName + "\")");
  }
}

std::vector<std::uint8_t> SavePngToMemory(const TBitmap& Bitmap) {
  // An empty bitmap is refused because a PNG image needs nonzero width and height.
  if (Bitmap.Empty()) throw Exception("Cannot encode an empty bitmap as PNG");
  std::vector<std::uint8_t> Out;
  WriteState State;
  State.Out = &Out;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &State, OnError, OnWarning);
  // The info struct is made only when Png exists, so one null check covers both allocation
  // failures.
  png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
  if (!Info) {
    png_destroy_write_struct(&Png, nullptr);
    throw Exception("Cannot encode PNG image: out of memory");
  }
  png_set_write_fn(Png, &State, OnWrite, OnFlush);
  // During WriteRows, libpng appends the encoded bytes to Out through OnWrite.
  const int Ok = WriteRows(Png, Info, Bitmap.Bits(), Bitmap.Width(), Bitmap.Height());
  // libpng's structures are freed before raising, whichever way WriteRows ended.
  png_destroy_write_struct(&Png, &Info);
  if (!Ok) throw Exception(std::string("Cannot encode PNG image: ") + State.Message);
  return Out;
}

void SavePngToFile(const TBitmap& Bitmap, const std::string& FileName) {
  detail::WriteFileBytes(FileName, SavePngToMemory(Bitmap));
}

}  // namespace zyl
