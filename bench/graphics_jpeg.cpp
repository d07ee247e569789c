// Decoding a 2000×1500 JPEG held in memory: TJPEGImage (load + decode to its bitmap)
// against calling libjpeg-turbo directly into a reused 32-bit buffer.
#include "platform/graphics/JpegImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// Builds the test picture and encodes it once, on the first call; both benchmarks then decode the
// same bytes, so neither generation nor encoding is timed.
const std::vector<std::uint8_t>& Data() {
  static const std::vector<std::uint8_t> D = [] {
    zyl::TBitmap B(2000, 1500);
    std::uint32_t Seed = 1;
    for (int Y = 0; Y < 1500; ++Y)
      for (int X = 0; X < 2000; ++X) {
        // Linear congruential step. Only the top four bits, Seed >> 28 (0..15), become grain on
        // the blue channel: the first step gives Seed = 1015568748, so 3 is added at (0, 0).
        Seed = Seed * 1664525u + 1013904223u;
        // smooth colour fields with some grain, like a scanned map
        B.ScanLine(Y)[X] = static_cast<std::uint32_t>(((X / 8) & 0xFF) << 16 | ((Y / 6) & 0xFF) << 8 |
                                                      (((X + Y) / 10 + (Seed >> 28)) & 0xFF));
      }
    zyl::TJPEGImage J;
    J.Assign(&B);
    J.SetCompressionQuality(90);
    // X / 8 and Y / 6 stay at or below 249 over 2000 × 1500, so red and green never wrap.
    return J.SaveToMemory();
  }();
  return D;
}

void BM_JpegDecode_TJPEGImage(benchmark::State& State) {
  const auto& D = Data();
  // J is created outside the loop, so each iteration loads into the same object, just as the
  // libjpeg side reuses one pixel buffer.
  zyl::TJPEGImage J;
  for (auto _ : State) {
    J.LoadFromMemory(D);
    benchmark::DoNotOptimize(J.Bitmap().Bits());
  }
}
BENCHMARK(BM_JpegDecode_TJPEGImage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_JpegDecode_libjpeg(benchmark::State& State) {
  const auto& D = Data();
  std::vector<std::uint32_t> Pixels;
  for (auto _ : State) {
    // The decompressor is created and destroyed inside the loop, so its setup is timed here as it
    // is inside LoadFromMemory. With jpeg_std_error, a fatal decode error ends the process instead
    // of returning.
    jpeg_decompress_struct Info;
    jpeg_error_mgr Err;
    Info.err = jpeg_std_error(&Err);
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, D.data(), static_cast<unsigned long>(D.size()));
    jpeg_read_header(&Info, TRUE);
    // The output colour space must be set between jpeg_read_header and jpeg_start_decompress. BGRX
    // writes 4 bytes per pixel, so one output row fills exactly output_width entries of Pixels.
    Info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&Info);
    // The size stays 3 000 000 on every iteration, so after the first iteration the buffer is not
    // reallocated.
    Pixels.resize(static_cast<std::size_t>(Info.output_width) * Info.output_height);
    while (Info.output_scanline < Info.output_height) {
      // Each row pointer is offset by output_scanline whole rows, and jpeg_read_scanlines advances
      // output_scanline by one per call.
      JSAMPROW Row = reinterpret_cast<JSAMPROW>(Pixels.data() + static_cast<std::size_t>(Info.output_scanline) * Info.output_width);
      jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    benchmark::DoNotOptimize(Pixels.data());
  }
}
BENCHMARK(BM_JpegDecode_libjpeg)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
