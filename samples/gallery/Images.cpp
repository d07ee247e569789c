/*
 * Paints the image section: a generated 64 × 48 picture is encoded to BMP and to JPEG and decoded
 * again. Each result is then drawn at 1:1, enlarged to 144 × 108 and reduced to 24 × 18, without
 * and with smoothing. Like the other section painters, it returns the y below what it drew.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegImage.h"
#include "samples/gallery/Sections.h"

#include <cmath>

namespace zyl {

namespace {

// A small test picture: a colour ramp with rings and a diagonal, so scaling artefacts show.
void MakePicture(TBitmap& B) {
  B.SetSize(64, 48);
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) {
      const double R = std::hypot(X - 32.0, Y - 24.0);
      // Rings are 2 pixels wide every 6 pixels of radius: R = 13.4 gives 13 % 6 = 1, so that pixel
      // is dark.
      const bool Ring = static_cast<int>(R) % 6 < 2;
      // Per channel, X·4 reaches at most 252, Y·5 at most 235 and 255 − X·3 falls no lower than
      // 66, so no channel overflows its byte.
      B.ScanLine(Y)[X] = Ring ? 0x202020u
                              : (static_cast<std::uint32_t>(X * 4) << 16) | (static_cast<std::uint32_t>(Y * 5) << 8) |
                                    static_cast<std::uint32_t>(255 - X * 3);
    }
  TCanvas& C = B.Canvas();
  C.Pen().SetColor(clWhite);
  C.MoveTo(0, 47);
  C.LineTo(64, -1);
}

// The picture travels through the codecs: encoded as a 24-bit BMP and as a JPEG and
// decoded again, as if read from files.
void Decoded(TBitmap& Bmp, TBitmap& Jpeg) {
  TBitmap Picture;
  MakePicture(Picture);
  Bmp.LoadFromMemory(Picture.SaveToMemory());
  TJPEGImage Encoder;
  Encoder.SetCompressionQuality(60);
  Encoder.Assign(&Picture);
  const std::vector<std::uint8_t> Data = Encoder.SaveToMemory();
  TJPEGImage Decoder;
  Decoder.LoadFromMemory(Data);
  Jpeg.Assign(&Decoder.Bitmap());
}

}  // namespace

int PaintImages(TCanvas& C, int Top) {
  Top = PaintHeading(C, Top, "A BMP and a JPEG: 1:1, enlarged and reduced, without and with smoothing");
  TBitmap Bmp, Jpeg;
  Decoded(Bmp, Jpeg);
  C.Font().SetHeight(10);
  C.Font().SetColor(clBlack);
  int X = 10;
  for (int Which = 0; Which < 2; ++Which) {
    const TBitmap& B = Which == 0 ? Bmp : Jpeg;
    C.Brush().SetStyle(bsClear);
    C.TextOut(X, Top, Which == 0 ? "BMP" : "JPEG");
    C.Draw(X, Top + 16, B);
    // The scaled copies start after the 1:1 copy and a 10-pixel gap.
    X += B.Width() + 10;
    for (int Smooth = 0; Smooth < 2; ++Smooth) {
      // 144 × 108 is the 64 × 48 picture times 2.25.
      C.StretchDraw({X, Top + 16, X + 144, Top + 16 + 108}, B, Smooth == 1);
      C.Brush().SetStyle(bsClear);
      C.TextOut(X, Top + 126, Smooth ? "2.25x smooth" : "2.25x nearest");
      X += 150;
    }
    for (int Smooth = 0; Smooth < 2; ++Smooth) {
      // 24 × 18 is the picture times 0.375.
      C.StretchDraw({X, Top + 16, X + 24, Top + 16 + 18}, B, Smooth == 1);
      C.TextOut(X, Top + 38, Smooth ? "smooth" : "nearest");
      X += 46;
    }
    X += 10;
  }
  return Top + 144;
}

}  // namespace zyl
