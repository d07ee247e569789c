#pragma once
// TJPEGImage: a JPEG picture (libjpeg-turbo), loaded, decoded, encoded and saved.

#include "platform/core/TObject.h"
#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zyl {

class TStream;

/// Decoding scale of a JPEG picture: full size, 1/2, 1/4 or 1/8 in each direction (the
/// codec scales while decoding, which is much faster than decoding and shrinking).
enum TJPEGScale : std::uint8_t { jsFullSize, jsHalf, jsQuarter, jsEighth };

/// Stage of a long operation reported by an OnProgress event.
enum TProgressStage : std::uint8_t { psStarting, psRunning, psEnding };

/// Progress of decoding or encoding: Stage, and PercentDone 0..100 (psStarting always
/// reports 0 and psEnding 100). An exception thrown by the handler aborts the operation
/// and reaches the caller of the operation.
using TProgressEvent = std::function<void(TObject* Sender, TProgressStage Stage, int PercentDone)>;

/// A JPEG picture. It holds the compressed data and, once needed, the decoded bitmap:
///  - LoadFrom... reads the data and its header (size, components) and decodes nothing;
///    Bitmap() decodes at the current Scale when first asked.
///  - Assign(TBitmap) takes a picture to encode; SaveTo... encodes it with
///    CompressionQuality when no compressed data is held.
///  - Assigning a TJPEGImage to a TBitmap decodes into the bitmap (at Scale).
/// Corrupt or truncated data raises Exception with the codec's reason; the image keeps
/// what it held before a failed load. Images larger than MaxDecodedPixels() (Bitmap.h)
/// are refused before decoding.
class TJPEGImage : public TPersistent {
public:
  TJPEGImage();
  ~TJPEGImage() override;

  /// Size of the picture at the current Scale, in pixels (0 when empty).
  int Width() const;
  int Height() const;
  bool Empty() const;
  /// True when the picture has one (grey) component.
  bool Grayscale() const { return FGrayscale; }

  /// Quality used by the next encoding, 1..100 (values outside are clamped); default 90.
  int CompressionQuality() const { return FQuality; }
  void SetCompressionQuality(int Value);

  /// Scale of the decoded bitmap; changing it drops a bitmap decoded at the old scale.
  TJPEGScale Scale() const { return FScale; }
  void SetScale(TJPEGScale Value);

  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  void LoadFromMemory(std::span<const std::uint8_t> Data);
  std::vector<std::uint8_t> SaveToMemory();
  /// Reads JPEG data from Stream's position to its end.
  void LoadFromStream(TStream& Stream);
  /// Writes the JPEG data at Stream's position.
  void SaveToStream(TStream& Stream);

  /// The decoded picture (decoding now if needed). Empty bitmap when the image is empty.
  const TBitmap& Bitmap();
  /// Decodes now (no-op when decoded).
  void DIBNeeded() { Bitmap(); }
  /// Encodes the held bitmap now with CompressionQuality (no-op when the compressed data
  /// is current).
  void Compress();

  /// Source TJPEGImage: copies data, bitmap and settings. Source TBitmap: takes a copy of
  /// the picture to encode (the compressed data is dropped).
  void Assign(const TPersistent* Source) override;

  TProgressEvent OnProgress;

protected:
  /// Dest TBitmap: decodes the picture at Scale into it.
  void AssignTo(TPersistent* Dest) const override;

private:
  void DecodeInto(TBitmap& Dest, TBitmap& Scratch) const;
  void DropBitmap();
  std::vector<std::uint8_t> FData;
  std::unique_ptr<TBitmap> FBitmap;
  // The pixels of the previous decoded bitmap, reused as the next decoding target so that
  // repeated decoding of same-sized pictures allocates nothing.
  std::unique_ptr<TBitmap> FSpare;
  int FFullWidth = 0;
  int FFullHeight = 0;
  bool FGrayscale = false;
  int FQuality = 90;
  TJPEGScale FScale = jsFullSize;
};

}  // namespace zyl
