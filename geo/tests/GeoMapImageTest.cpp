/*
 * Checks that images refused for their declared size or for damaged data raise and leave the map
 * as it was. SetUp loads a 30 x 20 PNG with one red pixel and moves the view to (5, 6).
 * ExpectUnchanged checks each of these after a failed load, down to that pixel.
 */
#include <gtest/gtest.h>

#include "geo/tests/GeoMapTestUtil.h"
#include "platform/graphics/PngCodec.h"

#include <string>

namespace zyl {
namespace {

using testutil::ReadAll;
using testutil::WriteAll;

// Bad image files leave the map as it was: its image, name, size and view.
class GeoMapImage : public ::testing::Test {
protected:
  void SetUp() override {
    Map.SetName("GM");
    Map.SetSuppressPaint(true);
    TBitmap B(30, 20);
    B.Canvas().SetPixel(3, 4, clRed);
    SavePngToFile(B, Dir.File("good.png"));
    TJPEGImage J;
    J.Assign(&B);
    J.SaveToFile(Dir.File("good.jpg"));
    Map.SetMapImgFile(Dir.File("good.png"));
    Map.SetTopLeft(TPoint{5, 6});
  }
  void ExpectUnchanged() {
    EXPECT_EQ(Map.MapImgFile(), Dir.File("good.png"));
    EXPECT_EQ(Map.MapImgWidth(), 30);
    EXPECT_EQ(Map.MapImgHeight(), 20);
    EXPECT_EQ(Map.MapBitmap().Width(), 30);
    // MapBitmap is const, and Canvas needs a mutable bitmap.
    EXPECT_EQ(const_cast<TBitmap&>(Map.MapBitmap()).Canvas().Pixel(3, 4), clRed);
    EXPECT_EQ(Map.TopLeft(), (TPoint{5, 6}));
  }
  testutil::TTempDir Dir;
  TGeoMap Map{nullptr};
};

// The file's header claims 8000 x 5000 pixels; no pixel data follows that would fit.
std::string Oversized(const std::string& Good, const std::string& Kind) {
  std::string S = Good;
  // Writes V big-endian over two bytes; two calls form the PNG's 32-bit width at 16 and its height
  // at 20.
  auto Put16 = [&](std::size_t At, int V) {
    S[At] = static_cast<char>(V >> 8);
    S[At + 1] = static_cast<char>(V & 255);
  };
  if (Kind == "png") {
    Put16(16, 0), Put16(18, 8000), Put16(20, 0), Put16(22, 5000);
  } else {
    // Height and width follow this frame marker at offsets 5 and 7.
    const std::size_t Sof = S.find("\xFF\xC0");
    Put16(Sof + 5, 5000);
    Put16(Sof + 7, 8000);
  }
  return S;
}

TEST_F(GeoMapImage, OversizedImagesAreRefusedFromTheirHeaderAndTheMapStays) {
  for (const std::string Kind : {"png", "jpg"}) {
    SCOPED_TRACE(Kind);
    const std::string File = Dir.File("big." + Kind);
    WriteAll(File, Oversized(ReadAll(Dir.File("good." + Kind)), Kind));
    // The decoder never runs: it would have complained about the data first.
    try {
      Map.SetMapImgFile(File);
      ADD_FAILURE();
    } catch (const EZYLGeoMapError& E) {
      EXPECT_STREQ(E.what(), "Component \"GM\": Cannot use map image, maximum of 38000000 pixels "
                             "exceeded (size of map is 8000 x 5000)");
    }
    ExpectUnchanged();
  }
}

TEST_F(GeoMapImage, CorruptImagesRaiseAndTheMapStays) {
  const std::string Jpeg = ReadAll(Dir.File("good.jpg"));
  const std::string Png = ReadAll(Dir.File("good.png"));
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const Case Cases[] = {
      {"cut.jpg", Jpeg.substr(0, Jpeg.size() / 2)},
      {"header.jpg", Jpeg.substr(0, 20)},
      {"noise.jpeg", "\xFF\xD8 this is not a picture"},
      {"cut.png", Png.substr(0, Png.size() - 20)},
      {"cut.bmp", std::string("BM") + std::string(60, '\1')},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    WriteAll(Dir.File(C.Name), C.Bytes);
    // Any Exception is accepted here, not only the size error.
    EXPECT_THROW(Map.SetMapImgFile(Dir.File(C.Name)), Exception);
    ExpectUnchanged();
  }
}

}  // namespace
}  // namespace zyl
