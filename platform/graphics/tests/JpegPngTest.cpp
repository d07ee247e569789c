// JPEG and PNG codecs: encode/decode, scaling, progress, hostile input.
#include "platform/core/Exception.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/tests/CanvasTestUtil.h"
#include "platform/rtl/TMemoryStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

namespace zyl {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Red rises with X, green with Y and blue stays 0x80. For example, at X = 63 of 64, red is 63 *
// 255 / 64 = 251.
std::unique_ptr<TBitmap> Gradient(int W, int H) {
  auto Ptr = std::make_unique<TBitmap>(W, H);
  TBitmap& B = *Ptr;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      B.ScanLine(Y)[X] = static_cast<std::uint32_t>((X * 255 / W) << 16 | (Y * 255 / H) << 8 | 0x80);
  return Ptr;
}

// The largest per-channel difference over A's area, so B must be at least as large as A.
int MaxDifference(const TBitmap& A, const TBitmap& B) {
  int Max = 0;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X)
      for (int Shift : {0, 8, 16})
        Max = std::max(Max, std::abs(static_cast<int>((A.ScanLine(Y)[X] >> Shift) & 0xFF) -
                                     static_cast<int>((B.ScanLine(Y)[X] >> Shift) & 0xFF)));
  return Max;
}

Bytes EncodeJpeg(const TBitmap& B, int Quality = 90) {
  TJPEGImage J;
  J.Assign(&B);
  J.SetCompressionQuality(Quality);
  return J.SaveToMemory();
}

TEST(Jpeg, EncodesAndDecodesCloseToTheOriginal) {
  const auto Ptr = Gradient(64, 48);
  const TBitmap& Src = *Ptr;
  TJPEGImage J;
  J.LoadFromMemory(EncodeJpeg(Src, 95));
  EXPECT_EQ(J.Width(), 64);
  EXPECT_EQ(J.Height(), 48);
  EXPECT_FALSE(J.Grayscale());
  const TBitmap& Out = J.Bitmap();
  ASSERT_EQ(Out.Width(), 64);
  // JPEG loses detail, so a bound of 12 per channel counts as close.
  EXPECT_LE(MaxDifference(Src, Out), 12);
  // Lower quality gives smaller files.
  EXPECT_LT(EncodeJpeg(Src, 10).size(), EncodeJpeg(Src, 95).size());
  TBitmap Copy;
  // A bitmap assigned from the JPEG image takes the decoded size.
  Copy.Assign(&J);
  EXPECT_EQ(Copy.Height(), 48);
}

TEST(Jpeg, ScaledDecodeAndProgress) {
  const Bytes Data = EncodeJpeg(*Gradient(100, 60));
  TJPEGImage J;
  std::vector<std::pair<TProgressStage, int>> Events;
  J.OnProgress = [&](TObject* Sender, TProgressStage Stage, int Percent) {
    EXPECT_EQ(Sender, &J);
    Events.emplace_back(Stage, Percent);
  };
  J.LoadFromMemory(Data);
  // At a quarter scale, 100 x 60 gives 25 x 15 for both the image and its bitmap.
  J.SetScale(jsQuarter);
  EXPECT_EQ(J.Width(), 25);
  EXPECT_EQ(J.Height(), 15);
  EXPECT_EQ(J.Bitmap().Width(), 25);
  // Between loading and the bitmap, progress must run from psStarting at 0 to psEnding at 100,
  // with only non-decreasing psRunning values in between.
  ASSERT_GE(Events.size(), 2u);
  EXPECT_EQ(Events.front(), std::make_pair(psStarting, 0));
  EXPECT_EQ(Events.back(), std::make_pair(psEnding, 100));
  for (std::size_t I = 1; I + 1 < Events.size(); ++I) {
    EXPECT_EQ(Events[I].first, psRunning);
    EXPECT_GE(Events[I].second, Events[I - 1].second);
  }
  J.SetScale(jsEighth);
  // An eighth of 100 is 12.5, and the scaled width rounds up to 13.
  EXPECT_EQ(J.Bitmap().Width(), 13);
}

TEST(Jpeg, CorruptTruncatedOrOversizedDataRaises) {
  const Bytes Good = EncodeJpeg(*Gradient(64, 64));
  Bytes Corrupt = Good;
  // Overwrites 40 bytes in the middle of the compressed data with 0xFF.
  for (std::size_t I = Corrupt.size() / 2; I < Corrupt.size() / 2 + 40; ++I) Corrupt[I] = 0xFF;
  struct Case {
    Bytes Data;
    const char* Message;
  };
  const Case Cases[] = {
      {{}, "no data"},
      {{0xFF, 0xD8, 0xFF}, "Invalid JPEG image"},
      {Bytes(Good.begin(), Good.end() - 60), "truncated"},
      {Corrupt, "Invalid JPEG image"},
  };
  for (const Case& K : Cases) {
    TJPEGImage J;
    try {
      J.LoadFromMemory(K.Data);
      // Bitmap() is called as well, so an error found only while decoding pixels still counts.
      J.Bitmap();
      ADD_FAILURE() << "no exception for a case expecting " << K.Message;
    } catch (const Exception& E) {
      EXPECT_THAT(E.Message(), HasSubstr(K.Message));
    }
  }
  // The limit is one row fewer than the 64 x 64 picture, so decoding it goes over.
  SetMaxDecodedPixels(64 * 63);
  TJPEGImage J;
  J.LoadFromMemory(Good);
  // The inner try checks the message and rethrows, so EXPECT_THROW still checks the type.
  EXPECT_THROW(
      {
        try {
          J.Bitmap();
        } catch (const Exception& E) {
          EXPECT_THAT(E.Message(), HasSubstr("MaxDecodedPixels"));
          throw;
        }
      },
      Exception);
  // The limit is set through a free function and outlives this test, so it is put back to 0 before
  // other tests run.
  SetMaxDecodedPixels(0);
}

TEST(Jpeg, AnExceptionFromOnProgressReachesTheCaller) {
  TJPEGImage J;
  J.LoadFromMemory(EncodeJpeg(*Gradient(32, 32)));
  J.OnProgress = [](TObject*, TProgressStage Stage, int) {
    if (Stage == psRunning) throw std::runtime_error("cancelled");
  };
  // The handler's exception comes out of Bitmap() unchanged. Once the handler is removed, the same
  // image decodes in full.
  EXPECT_THROW(J.Bitmap(), std::runtime_error);
  J.OnProgress = nullptr;
  EXPECT_EQ(J.Bitmap().Width(), 32);
}

TEST(Png, RoundTripIsExact) {
  TBitmap Src(17, 9);
  // Noise also fills the top byte, which a PNG does not keep, so the comparison masks the source.
  test::Noise(Src);
  TBitmap Out;
  LoadPngFromMemory(Out, SavePngToMemory(Src));
  ASSERT_EQ(Out.Width(), 17);
  for (int Y = 0; Y < 9; ++Y)
    for (int X = 0; X < 17; ++X) ASSERT_EQ(Out.ScanLine(Y)[X], Src.ScanLine(Y)[X] & 0xFFFFFF);
  EXPECT_EQ(Out.PixelFormat(), pf24bit);
}

TEST(Png, TransparencyIsComposedOverWhite) {
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  Image.width = 2;
  Image.height = 1;
  Image.format = PNG_FORMAT_RGBA;
  // One opaque red pixel and one fully transparent black pixel.
  const std::uint8_t Pixels[] = {255, 0, 0, 255, 0, 0, 0, 0};
  png_alloc_size_t Size = 0;
  // The first call, with a null buffer, only reports the needed size in Size. The second call
  // writes into a buffer of that size.
  ASSERT_TRUE(png_image_write_to_memory(&Image, nullptr, &Size, 0, Pixels, 0, nullptr));
  Bytes Data(Size);
  ASSERT_TRUE(png_image_write_to_memory(&Image, Data.data(), &Size, 0, Pixels, 0, nullptr));
  TBitmap B;
  LoadPngFromMemory(B, Data);
  EXPECT_EQ(B.ScanLine(0)[0], 0xFF0000u);
  // Transparent black composed over white gives white, and an image with alpha loads as 32-bit.
  EXPECT_EQ(B.ScanLine(0)[1], 0xFFFFFFu);
  EXPECT_EQ(B.PixelFormat(), pf32bit);
}

TEST(Png, HostileInputRaisesAndKeepsThePicture) {
  TBitmap Src(20, 20);
  test::Noise(Src);
  const Bytes Good = SavePngToMemory(Src);
  TBitmap B(2, 2);
  B.ScanLine(1)[1] = 0x123456;
  // The inputs are empty data, data missing its last 30 bytes, and only the first 20 bytes.
  for (const Bytes& Data : {Bytes{}, Bytes(Good.begin(), Good.begin() + static_cast<long>(Good.size() - 30)),
                            Bytes(Good.begin(), Good.begin() + 20)}) {
    EXPECT_THROW(LoadPngFromMemory(B, Data), Exception);
    // A failed load leaves the target bitmap's earlier pixels in place.
    EXPECT_EQ(B.ScanLine(1)[1], 0x123456u);
  }
  // The limit is one pixel below the 400 of the 20 x 20 picture.
  SetMaxDecodedPixels(399);
  try {
    LoadPngFromMemory(B, Good);
    ADD_FAILURE() << "limit not enforced";
  } catch (const Exception& E) {
    EXPECT_THAT(E.Message(), HasSubstr("PNG image of 20 x 20 pixels exceeds"));
  }
  SetMaxDecodedPixels(0);
  // A bitmap with no pixels cannot be encoded.
  EXPECT_THROW(SavePngToMemory(TBitmap()), Exception);
}

}  // namespace
}  // namespace zyl

namespace zyl {
namespace {

TEST(Streams, EveryFormatLoadsFromWhereTheStreamStands) {
  TBitmap Src(9, 4);
  test::Noise(Src);
  TMemoryStream S;
  const std::uint8_t Lead[3] = {1, 2, 3};
  // Three leading bytes make the position matter: the bitmap must be read from offset 3, not from
  // the start.
  S.WriteBuffer(Lead, 3);
  Src.SaveToStream(S);
  S.SetPosition(3);
  TBitmap Bmp;
  Bmp.LoadFromStream(S);
  EXPECT_EQ(Bmp.ScanLine(3)[8], Src.ScanLine(3)[8] & 0xFFFFFF);

  // Clear empties the stream, so the PNG and the JPEG below are written from position 0.
  S.Clear();
  SavePngToStream(Src, S);
  S.SetPosition(0);
  TBitmap Png;
  LoadPngFromStream(Png, S);
  EXPECT_EQ(Png.ScanLine(2)[5], Src.ScanLine(2)[5] & 0xFFFFFF);

  S.Clear();
  TJPEGImage J;
  J.Assign(&Src);
  J.SaveToStream(S);
  S.SetPosition(0);
  TJPEGImage K;
  K.LoadFromStream(S);
  EXPECT_EQ(K.Width(), 9);
}

}  // namespace
}  // namespace zyl
