// BMP files: round trips, hand-made files of every bit count, hostile input.
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/tests/CanvasTestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zyl {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, so every field comes out little-endian as BMP requires; the casts
// keep only the low 8 bits.
void Put16(Bytes& B, std::uint32_t V) {
  B.push_back(static_cast<std::uint8_t>(V));
  B.push_back(static_cast<std::uint8_t>(V >> 8));
}
// Splits V into 16-bit halves, low half first: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(Bytes& B, std::uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

// A BMP file with a 40-byte header, written field by field.
Bytes MakeBmp(int W, int H, int Bpp, std::uint32_t Compression, const std::vector<std::uint32_t>& Palette,
              const Bytes& Pixels, const std::vector<std::uint32_t>& Masks = {}) {
  Bytes B{'B', 'M'};
  // Pixel data starts after the 14-byte file header, the 40-byte info header, the masks and the
  // palette: three palette entries give 14 + 40 + 12 = 66.
  const std::uint32_t Offset = 14 + 40 + static_cast<std::uint32_t>(Masks.size() * 4 + Palette.size() * 4);
  Put32(B, Offset + static_cast<std::uint32_t>(Pixels.size()));
  Put32(B, 0);
  Put32(B, Offset);
  Put32(B, 40);
  Put32(B, static_cast<std::uint32_t>(W));
  // A negative H is written as its two's complement, such as 0xFFFFFFFE for -2, which the tests
  // below use for top-down files.
  Put32(B, static_cast<std::uint32_t>(H));
  Put16(B, 1);
  Put16(B, static_cast<std::uint32_t>(Bpp));
  // Compression 0 is none, 1 is RLE8, 2 is RLE4 and 3 is bit fields, whose masks are written
  // before the palette to match Offset.
  Put32(B, Compression);
  Put32(B, static_cast<std::uint32_t>(Pixels.size()));
  Put32(B, 0);
  Put32(B, 0);
  Put32(B, static_cast<std::uint32_t>(Palette.size()));
  Put32(B, 0);
  for (std::uint32_t M : Masks) Put32(B, M);
  for (std::uint32_t C : Palette) Put32(B, C);
  B.insert(B.end(), Pixels.begin(), Pixels.end());
  return B;
}

std::vector<std::uint32_t> Row(const TBitmap& B, int Y) { return {B.ScanLine(Y), B.ScanLine(Y) + B.Width()}; }

TEST(Bmp, RoundTripsInEveryWrittenFormat) {
  TBitmap Src(13, 5);  // odd width exercises row padding
  test::Noise(Src);
  TBitmap Few(7, 3);  // few colours: palettised formats keep them exactly
  const std::uint32_t Colours[] = {0x000000, 0xFF0000, 0x00FF00, 0x123456, 0xFFFFFF};
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 7; ++X) Few.ScanLine(Y)[X] = Colours[(X + Y) % 5];
  struct Case {
    TPixelFormat Format;
    const TBitmap* Image;
    std::uint32_t Mask;  // bits that must survive
  };
  // Mask keeps the bits a format stores: 5-6-5 for pf16bit (0xF8FCF8) and 5-5-5 for pf15bit
  // (0xF8F8F8); the palettised formats get the five-colour picture, so every bit must survive.
  const Case Cases[] = {{pf32bit, &Src, 0xFFFFFF}, {pf24bit, &Src, 0xFFFFFF}, {pf16bit, &Src, 0xF8FCF8},
                        {pf15bit, &Src, 0xF8F8F8}, {pf8bit, &Few, 0xFFFFFF}, {pf4bit, &Few, 0xFFFFFF}};
  for (const Case& K : Cases) {
    TBitmap In;
    In.Assign(K.Image);
    In.SetPixelFormat(K.Format);
    TBitmap Out;
    Out.LoadFromMemory(In.SaveToMemory());
    ASSERT_EQ(Out.Width(), In.Width());
    ASSERT_EQ(Out.Height(), In.Height());
    EXPECT_EQ(Out.PixelFormat(), K.Format);
    for (int Y = 0; Y < In.Height(); ++Y)
      for (int X = 0; X < In.Width(); ++X)
        ASSERT_EQ(Out.ScanLine(Y)[X] & K.Mask, In.ScanLine(Y)[X] & K.Mask) << "format " << int(K.Format);
  }
  // More colours than a 4-bit palette holds: each pixel takes the nearest of 16 colours.
  TBitmap Many;
  Many.Assign(&Src);
  Many.SetPixelFormat(pf4bit);
  TBitmap Out;
  Out.LoadFromMemory(Many.SaveToMemory());
  EXPECT_EQ(Out.Width(), 13);
  // 13 pixels at 4 bits fill 6.5 bytes, which are padded to 8 per row, so 5 rows take 40 bytes.
  EXPECT_EQ(Many.ImageSize(), 8u * 5u);
}

TEST(Bmp, ReadsHandMadeFilesOfEveryBitCount) {
  // 1 bit, 3 × 2, bottom-up: the last row in the file is the top row.
  TBitmap B;
  // Each 1-bit row is padded to 4 bytes; the first file row 0b101 is the bottom row, giving red,
  // black, red.
  B.LoadFromMemory(MakeBmp(3, 2, 1, 0, {0x000000, 0xFF0000}, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}));
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0x000000, 0xFF0000, 0x000000}));
  EXPECT_EQ(Row(B, 1), (std::vector<std::uint32_t>{0xFF0000, 0x000000, 0xFF0000}));
  EXPECT_EQ(B.PixelFormat(), pf1bit);
  // 8 bit, top-down (negative height).
  B.LoadFromMemory(MakeBmp(2, -2, 8, 0, {0x111111, 0x222222, 0x333333}, {2, 1, 0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0x333333, 0x222222}));
  EXPECT_EQ(Row(B, 1), (std::vector<std::uint32_t>{0x111111, 0x333333}));
  // 16 bit 5-5-5 without masks, and 5-6-5 with bit-field masks.
  B.LoadFromMemory(MakeBmp(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}));
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
  EXPECT_EQ(B.PixelFormat(), pf15bit);
  // With the 5-6-5 masks, 0x07E0 is full green and 0xF800 is full red.
  B.LoadFromMemory(MakeBmp(2, 1, 16, 3, {}, {0xE0, 0x07, 0x00, 0xF8}, {0xF800, 0x07E0, 0x001F}));
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0x00FF00, 0xFF0000}));
  EXPECT_EQ(B.PixelFormat(), pf16bit);
  // 4 bit RLE: a run of 3, end of line, 3 literal pixels, end of bitmap.
  B.LoadFromMemory(MakeBmp(4, 2, 4, 2, {0x000000, 0x00FF00, 0x0000FF},
                           {3, 0x12, 0, 0, 0, 3, 0x21, 0x20, 0, 1}));
  // The run 3, 0x12 alternates indices 1 and 2 on the bottom row; the literal nibbles 2, 1, 2 fill
  // the top row; the fourth pixel of each row is never written and stays index 0.
  EXPECT_EQ(Row(B, 1), (std::vector<std::uint32_t>{0x00FF00, 0x0000FF, 0x00FF00, 0x000000}));
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0x0000FF, 0x00FF00, 0x0000FF, 0x000000}));
  // 8 bit RLE with a delta.
  B.LoadFromMemory(MakeBmp(3, 2, 8, 1, {0x000000, 0xFFFFFF}, {0, 2, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0x000000}));
}

TEST(Bmp, HostileInputRaisesAndKeepsThePicture) {
  TBitmap B(3, 3);
  test::Noise(B);
  const std::uint32_t Before = B.ScanLine(2)[2];
  // A 24-bit row of 2 pixels takes 6 bytes, padded to 8, so two rows need the 16 bytes given.
  const Bytes Good = MakeBmp(2, 2, 24, 0, {}, Bytes(16, 0x40));
  struct Case {
    Bytes Data;
    const char* Message;
  };
  const Case Cases[] = {
      {{}, "not a BMP"},
      {{'B', 'M', 1, 2, 3}, "not a BMP"},
      {Bytes(Good.begin(), Good.end() - 5), "truncated"},
      {Bytes(Good.begin(), Good.begin() + 40), "truncated"},
      {MakeBmp(0, 2, 24, 0, {}, Bytes(16)), "width"},
      {MakeBmp(2, 2, 7, 0, {}, Bytes(16)), "bit count"},
      {MakeBmp(2, 2, 24, 9, {}, Bytes(16)), "compression"},
      {MakeBmp(2, 2, 8, 1, {0, 0}, {3, 1}), "RLE data is truncated"},
      {MakeBmp(2000000000, 2000000000, 24, 0, {}, Bytes(16)), "MaxDecodedPixels"},
  };
  for (const Case& K : Cases) {
    try {
      B.LoadFromMemory(K.Data);
      ADD_FAILURE() << "no exception for a case expecting " << K.Message;
    } catch (const Exception& E) {
      EXPECT_THAT(E.Message(), HasSubstr(K.Message));
    }
    // A failed load must leave the earlier 3 × 3 noise picture untouched.
    EXPECT_EQ(B.Width(), 3);
    EXPECT_EQ(B.ScanLine(2)[2], Before);
  }
}

TEST(Bmp, PixelLimitIsSettableAndNamedInTheMessage) {
  // A limit of 3 pixels rejects the 2 × 2 picture (4 pixels).
  SetMaxDecodedPixels(3);
  TBitmap B;
  try {
    B.LoadFromMemory(MakeBmp(2, 2, 24, 0, {}, Bytes(16)));
    ADD_FAILURE() << "limit not enforced";
  } catch (const Exception& E) {
    EXPECT_THAT(E.Message(), HasSubstr("BMP image of 2 x 2 pixels exceeds the decoded pixel limit MaxDecodedPixels (3)"));
  }
  SetMaxDecodedPixels(0);
  EXPECT_EQ(MaxDecodedPixels(), 100000000u);
  B.LoadFromMemory(MakeBmp(2, 2, 24, 0, {}, Bytes(16)));
  EXPECT_EQ(B.Width(), 2);
}

TEST(Bmp, FilesAreWrittenAndReadWhole) {
  const auto Path = std::filesystem::temp_directory_path() / "zyl_bitmap_test.bmp";
  TBitmap B(5, 4);
  test::Noise(B);
  B.SaveToFile(Path.string());
  TBitmap C;
  C.LoadFromFile(Path.string());
  EXPECT_EQ(Row(C, 3), Row(B, 3));
  // The file is removed so that the next load fails, and its message must name the file.
  std::filesystem::remove(Path);
  try {
    C.LoadFromFile(Path.string());
    ADD_FAILURE() << "missing file loaded";
  } catch (const Exception& E) {
    EXPECT_THAT(E.Message(), HasSubstr("zyl_bitmap_test.bmp"));
  }
}

TEST(Bitmap, SetSizeKeepsTheOverlapAndWhitensTheRest) {
  TBitmap B(2, 2);
  B.ScanLine(0)[0] = 0x123456;
  int Changes = 0;
  // Each SetSize below must raise OnChange once, giving the count of 2.
  B.OnChange = [&](TObject*) { ++Changes; };
  B.SetSize(3, 1);
  // The overlapping pixel keeps its value, and the two new columns are white.
  EXPECT_EQ(Row(B, 0), (std::vector<std::uint32_t>{0x123456, 0xFFFFFF, 0xFFFFFF}));
  // A negative width leaves an empty picture, whatever the height.
  B.SetSize(-4, 7);
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(Changes, 2);
  // On the empty picture every row is out of range, row 7 as well as row -1.
  EXPECT_THROW(B.ScanLine(7), Exception);
  EXPECT_THROW(B.ScanLine(-1), Exception);
}

}  // namespace
}  // namespace zyl
