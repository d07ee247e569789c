/*
 * Wraps libjpeg so that a TJPEGImage holds compressed data and decodes it lazily into a TBitmap at
 * a power-of-two scale, or encodes a held bitmap back to JPEG. Each libjpeg phase runs in its own
 * small function that sets a jump point; ErrorExit and the progress hook jump back there, and the
 * caller destroys the codec before raising. Loading only parses the header through ReadInfo and
 * keeps the bytes. Bitmap() and AssignTo decode through DecodeInto, which fills a scratch bitmap
 * and swaps it into place only on success. An empty FData marks the held bitmap as the picture
 * that Compress must encode.
 */
#include "platform/graphics/JpegImage.h"

#include "platform/core/Exception.h"
#include "platform/graphics/ImageFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <jpeglib.h>
#include <jerror.h>

namespace zyl {

namespace {

// libjpeg reports errors by calling error_exit, which must not return. Throwing through
// the C library is not possible, so error_exit jumps back to the guarded call below; the
// functions that call setjmp keep no C++ objects, and the caller raises the Exception
// after jpeg_destroy has freed the codec's memory.
struct ErrorManager {
  // Pub is the first member, which lets the handlers turn Info->err back into the whole
  // ErrorManager.
  jpeg_error_mgr Pub{};
  std::jmp_buf Jump{};
  char Message[JMSG_LENGTH_MAX] = {};
  // Set by EmitMessage when the codec warns that the data ended early; the codec carries on
  // instead of failing, so DecodeInto checks this flag after decoding.
  bool Truncated = false;
  std::exception_ptr Pending;  // raised by an OnProgress handler
};

// The message is formatted before the jump because the caller destroys the codec before Raise
// reads Message.
void ErrorExit(j_common_ptr Info) {
  auto* E = reinterpret_cast<ErrorManager*>(Info->err);
  Info->err->format_message(Info, E->Message);
  std::longjmp(E->Jump, 1);
}

// Level -1 marks a warning; only the early-end warning is recorded, and every other message is
// dropped.
void EmitMessage(j_common_ptr Info, int Level) {
  auto* E = reinterpret_cast<ErrorManager*>(Info->err);
  if (Level < 0 && Info->err->msg_code == JWRN_JPEG_EOF) E->Truncated = true;
}

void OutputMessage(j_common_ptr) {}

// jpeg_std_error fills in the defaults, and the three hooks then replace those that would exit the
// process or print.
void InitErrors(ErrorManager& E) {
  jpeg_std_error(&E.Pub);
  E.Pub.error_exit = ErrorExit;
  E.Pub.emit_message = EmitMessage;
  E.Pub.output_message = OutputMessage;
}

struct ProgressManager {
  jpeg_progress_mgr Pub{};
  ErrorManager* Errors = nullptr;
  const TProgressEvent* Event = nullptr;
  TObject* Sender = nullptr;
  // The last percent reported, so repeated calls with the same value raise the event once. It is
  // reset to -1 before psEnding so that 100 is always sent.
  int Last = -1;

  void Report(TProgressStage Stage, int Percent) {
    // An empty OnProgress makes Report a no-op.
    if (!*Event || Percent == Last) return;
    Last = Percent;
    (*Event)(Sender, Stage, Percent);
  }
};

// The percent is spread evenly over the passes. With total_passes 3, completed_passes 1,
// pass_counter 50 and pass_limit 200, PassPart is 25 and Percent is (100 + 25) / 3 = 41.
void ProgressHook(j_common_ptr Info) {
  auto* P = reinterpret_cast<ProgressManager*>(Info->progress);
  const jpeg_progress_mgr& M = P->Pub;
  const long Total = std::max(M.total_passes, 1);
  const long PassPart = M.pass_limit > 0 ? M.pass_counter * 100 / M.pass_limit : 0;
  const int Percent = static_cast<int>(std::clamp((M.completed_passes * 100 + PassPart) / Total, 0L, 100L));
  // The exception is stored and the jump is made outside the catch block, so longjmp never leaves
  // a handler active; Raise rethrows the stored exception later.
  bool Failed = false;
  try {
    P->Report(psRunning, Percent);
  } catch (...) {
    P->Errors->Pending = std::current_exception();
    Failed = true;
  }
  if (Failed) std::longjmp(P->Errors->Jump, 1);
}

// Returns 0 when libjpeg jumped back. jpeg_create_decompress is inside the guard, so a failure
// there also lands here.
int ReadHeader(jpeg_decompress_struct* Info, ErrorManager* E, const std::uint8_t* Data, std::size_t Size) {
  if (setjmp(E->Jump)) return 0;
  jpeg_create_decompress(Info);
  jpeg_mem_src(Info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(Info, TRUE);
  return 1;
}

// Denominator is 1 << FScale, that is 1, 2, 4 or 8. CMYK and YCCK pictures are decoded as CMYK for
// CmykRow; all others, grey included, are requested as BGRX so that rows land directly in 32-bit
// pixels.
int PrepareOutput(jpeg_decompress_struct* Info, ErrorManager* E, unsigned Denominator) {
  if (setjmp(E->Jump)) return 0;
  Info->scale_num = 1;
  Info->scale_denom = Denominator;
  const bool Cmyk = Info->jpeg_color_space == JCS_CMYK || Info->jpeg_color_space == JCS_YCCK;
  Info->out_color_space = Cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_calc_output_dimensions(Info);
  return 1;
}

// Turns one decoded row into pixels 0x00RRGGBB. Kept out of the function that calls setjmp,
// where the compiler must not keep values in registers and so cannot vectorise loops.
// Adobe writes inverted CMYK: each stored value is 255 − ink.
void CmykRow(std::uint32_t* Dst, const std::uint8_t* Row, JDIMENSION Width) {
  // Example: a stored C of 255 (no cyan ink) with K 128 gives red (255 * 128 + 127) / 255 = 128.
  for (JDIMENSION X = 0; X < Width; ++X) {
    const std::uint32_t C = Row[4 * X], M = Row[4 * X + 1], Y = Row[4 * X + 2], K = Row[4 * X + 3];
    Dst[X] = ((C * K + 127) / 255) << 16 | ((M * K + 127) / 255) << 8 | ((Y * K + 127) / 255);
  }
}

// Decodes into Bits (Width × Height pixels, stride Width). The codec writes B, G, R and an
// unused byte (0xFF) straight into the bitmap; CMYK pictures pass through Row (Width × 4
// bytes).
int Decompress(jpeg_decompress_struct* Info, ErrorManager* E, std::uint32_t* Bits, std::uint8_t* Row) {
  if (setjmp(E->Jump)) return 0;
  jpeg_start_decompress(Info);
  const JDIMENSION Width = Info->output_width;
  const bool Cmyk = Info->out_color_space == JCS_CMYK;
  // Rows are decoded one at a time into their place in Bits: row y starts at pixel y * Width.
  while (Info->output_scanline < Info->output_height) {
    std::uint32_t* Dst = Bits + static_cast<std::size_t>(Info->output_scanline) * Width;
    JSAMPROW Rows[1] = {Cmyk ? Row : reinterpret_cast<JSAMPROW>(Dst)};
    if (jpeg_read_scanlines(Info, Rows, 1) != 1) break;
    if (Cmyk) CmykRow(Dst, Row, Width);
  }
  jpeg_finish_decompress(Info);
  return 1;
}

int Encode(jpeg_compress_struct* Info, ErrorManager* E, const std::uint32_t* Bits, int Width, int Height,
           int Quality, unsigned char** Out, unsigned long* OutSize) {
  // jpeg_mem_dest allocates Out itself; the caller copies it and frees it whether or not encoding
  // finished.
  if (setjmp(E->Jump)) return 0;
  jpeg_create_compress(Info);
  jpeg_mem_dest(Info, Out, OutSize);
  Info->image_width = static_cast<JDIMENSION>(Width);
  Info->image_height = static_cast<JDIMENSION>(Height);
  Info->input_components = 4;
  // JCS_EXT_BGRX reads 4 bytes per pixel in the B, G, R, unused order that the bitmap stores, so
  // rows need no conversion.
  Info->in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(Info);
  jpeg_set_quality(Info, Quality, TRUE);
  jpeg_start_compress(Info, TRUE);
  while (Info->next_scanline < Info->image_height) {
    // libjpeg only reads the row, its API merely lacks const.
    JSAMPROW Rows[1] = {reinterpret_cast<JSAMPROW>(
        const_cast<std::uint32_t*>(Bits + static_cast<std::size_t>(Info->next_scanline) * Width))};
    jpeg_write_scanlines(Info, Rows, 1);
  }
  jpeg_finish_compress(Info);
  return 1;
}

// An exception from a progress handler takes priority over the codec's message, so the caller sees
// what OnProgress threw.
[[noreturn]] void Raise(const ErrorManager& E, const char* What) {
  if (E.Pending) std::rethrow_exception(E.Pending);
  throw Exception(std::string(What) + ": " + E.Message);
}

// Reads the header of a JPEG held in memory; raises Exception when it is not valid.
struct HeaderInfo {
  int Width = 0, Height = 0;
  bool Gray = false;
};

// Empty data is refused before libjpeg runs. The header fields are copied before
// jpeg_destroy_decompress frees the codec.
HeaderInfo ReadInfo(std::span<const std::uint8_t> Data) {
  if (Data.empty()) throw Exception("Invalid JPEG image: no data");
  jpeg_decompress_struct Info{};
  ErrorManager E;
  InitErrors(E);
  Info.err = &E.Pub;
  const int Ok = ReadHeader(&Info, &E, Data.data(), Data.size());
  HeaderInfo H{static_cast<int>(Info.image_width), static_cast<int>(Info.image_height),
               Info.num_components == 1};
  jpeg_destroy_decompress(&Info);
  if (!Ok) Raise(E, "Invalid JPEG image");
  return H;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

// While only a bitmap is held, its size is used. Otherwise the header size is divided by 2^Scale
// and rounded up: 1001 wide at jsQuarter gives (1001 + 3) / 4 = 251.
int TJPEGImage::Width() const {
  if (FBitmap && FData.empty()) return FBitmap->Width();
  const int D = 1 << FScale;
  return (FFullWidth + D - 1) / D;
}

int TJPEGImage::Height() const {
  if (FBitmap && FData.empty()) return FBitmap->Height();
  const int D = 1 << FScale;
  return (FFullHeight + D - 1) / D;
}

bool TJPEGImage::Empty() const { return FData.empty() && (!FBitmap || FBitmap->Empty()); }

void TJPEGImage::SetCompressionQuality(int Value) { FQuality = std::clamp(Value, 1, 100); }

// With compressed data held, the bitmap is set aside so that the next Bitmap() decodes at the new
// scale. With only a bitmap held there is nothing to decode from, so it is kept.
void TJPEGImage::SetScale(TJPEGScale Value) {
  if (Value == FScale) return;
  FScale = Value;
  if (!FData.empty()) DropBitmap();
}

// The old bitmap's allocation is kept in FSpare for the next decode to reuse.
void TJPEGImage::DropBitmap() {
  if (FBitmap) FSpare = std::move(FBitmap);
}

// ReadInfo runs first and throws before any member changes, so a failed load keeps the previous
// picture.
void TJPEGImage::LoadFromMemory(std::span<const std::uint8_t> Data) {
  const HeaderInfo H = ReadInfo(Data);
  FData.assign(Data.begin(), Data.end());
  FFullWidth = H.Width;
  FFullHeight = H.Height;
  FGrayscale = H.Gray;
  DropBitmap();
}

void TJPEGImage::LoadFromFile(const std::string& FileName) {
  const std::vector<std::uint8_t> Data = detail::ReadFileBytes(FileName);
  // Decoding errors are raised again with the file name appended; errors from ReadFileBytes
  // already name the file.
  try {
    LoadFromMemory(Data);
  } catch (const Exception& E) {
    throw Exception(E.Message() + " (file \"" + FileName + "\")");
  }
}

// Compress does nothing when FData is current, so in that case the loaded bytes are returned
// unchanged.
std::vector<std::uint8_t> TJPEGImage::SaveToMemory() {
  Compress();
  return FData;
}

void TJPEGImage::SaveToFile(const std::string& FileName) {
  Compress();
  detail::WriteFileBytes(FileName, FData);
}

const TBitmap& TJPEGImage::Bitmap() {
  if (!FBitmap) {
    std::unique_ptr<TBitmap> B = FSpare ? std::move(FSpare) : std::make_unique<TBitmap>();
    if (FData.empty()) {
      // An empty image yields an empty bitmap, which is cached like a decoded one.
      B->SetSize(0, 0);
    } else {
      try {
        // Dest and Scratch are the same bitmap here. On failure B returns to FSpare so its
        // allocation is kept, and FBitmap stays null so the next call tries again.
        DecodeInto(*B, *B);
      } catch (...) {
        FSpare = std::move(B);
        throw;
      }
    }
    FBitmap = std::move(B);
  }
  return *FBitmap;
}

// Decodes into Scratch and, on success, swaps the picture into Dest; a failure leaves Dest
// untouched.
void TJPEGImage::DecodeInto(TBitmap& Dest, TBitmap& Scratch) const {
  jpeg_decompress_struct Info{};
  ErrorManager E;
  InitErrors(E);
  Info.err = &E.Pub;
  ProgressManager P;
  P.Pub.progress_monitor = ProgressHook;
  P.Errors = &E;
  P.Event = &OnProgress;
  // The const_cast only supplies the TObject* Sender that the event takes.
  P.Sender = const_cast<TJPEGImage*>(this);
  std::vector<std::uint8_t> Row;
  // Every path after ReadHeader reaches jpeg_destroy_decompress: the try blocks below destroy
  // before rethrowing C++ exceptions, and codec failures fall through to the destroy further down.
  bool Ok = ReadHeader(&Info, &E, FData.data(), FData.size()) != 0;
  if (Ok) {
    try {
      // The limit is checked against the full header size, before scaling, so a picture too large
      // at full size is refused even at jsEighth.
      CheckDecodedPixels("JPEG", Info.image_width, Info.image_height);
    } catch (...) {
      jpeg_destroy_decompress(&Info);
      throw;
    }
    Ok = PrepareOutput(&Info, &E, 1u << FScale) != 0;
  }
  if (Ok) {
    try {
      Scratch.SetSize(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height));
      if (Info.out_color_space == JCS_CMYK) Row.resize(static_cast<std::size_t>(Info.output_width) * 4);
      // Progress is attached only now, so header reading reports nothing and psStarting comes
      // before the first psRunning.
      Info.progress = &P.Pub;
      P.Report(psStarting, 0);
    } catch (...) {
      jpeg_destroy_decompress(&Info);
      throw;
    }
    Ok = Decompress(&Info, &E, Scratch.Bits(), Row.data()) != 0;
  }
  const bool Truncated = E.Truncated;
  jpeg_destroy_decompress(&Info);
  if (!Ok) Raise(E, "Invalid JPEG image");
  // Truncated data is refused even though the codec decoded it, and the partial picture in Scratch
  // is never swapped in.
  if (Truncated) throw Exception("Invalid JPEG image: the data is truncated");
  // Reset so that psEnding still sends 100 when psRunning has already reported 100.
  P.Last = -1;
  P.Report(psEnding, 100);
  Scratch.SetPixelFormat(pf24bit);
  Dest.Swap(Scratch);
  if (Dest.OnChange) Dest.OnChange(&Dest);
}

void TJPEGImage::Compress() {
  // Nothing happens when the compressed data is current or when there is no picture, so an empty
  // bitmap is never encoded.
  if (!FData.empty() || !FBitmap || FBitmap->Empty()) return;
  jpeg_compress_struct Info{};
  ErrorManager E;
  InitErrors(E);
  Info.err = &E.Pub;
  ProgressManager P;
  P.Pub.progress_monitor = ProgressHook;
  P.Errors = &E;
  P.Event = &OnProgress;
  P.Sender = this;
  Info.progress = &P.Pub;
  unsigned char* Out = nullptr;
  unsigned long OutSize = 0;
  P.Report(psStarting, 0);
  const int Ok = Encode(&Info, &E, FBitmap->Bits(), FBitmap->Width(), FBitmap->Height(), FQuality, &Out, &OutSize);
  jpeg_destroy_compress(&Info);
  std::vector<std::uint8_t> Data;
  if (Ok) Data.assign(Out, Out + OutSize);
  // Out is freed on both paths before Raise can throw.
  std::free(Out);
  if (!Ok) Raise(E, "Cannot encode JPEG image");
  // From here on the size comes from the new data at full scale; the held bitmap is kept.
  FData = std::move(Data);
  FFullWidth = FBitmap->Width();
  FFullHeight = FBitmap->Height();
  FGrayscale = false;
  FScale = jsFullSize;
  P.Last = -1;
  P.Report(psEnding, 100);
}

void TJPEGImage::Assign(const TPersistent* Source) {
  if (const auto* J = dynamic_cast<const TJPEGImage*>(Source)) {
    // Self-assignment returns early; otherwise FBitmap.reset() would drop the bitmap before it
    // could be copied.
    if (J == this) return;
    FData = J->FData;
    FBitmap.reset();
    // The bitmap is deep-copied, so the two images never share pixels.
    if (J->FBitmap) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->Assign(J->FBitmap.get());
    }
    FFullWidth = J->FFullWidth;
    FFullHeight = J->FFullHeight;
    FGrayscale = J->FGrayscale;
    FQuality = J->FQuality;
    FScale = J->FScale;
    return;
  }
  // The copied bitmap becomes the source picture; clearing FData makes the next SaveTo... or
  // Compress encode it.
  if (const auto* B = dynamic_cast<const TBitmap*>(Source)) {
    auto Copy = std::make_unique<TBitmap>();
    Copy->Assign(B);
    FBitmap = std::move(Copy);
    FData.clear();
    FFullWidth = FBitmap->Width();
    FFullHeight = FBitmap->Height();
    FGrayscale = false;
    FScale = jsFullSize;
    return;
  }
  TPersistent::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent* Dest) const {
  if (auto* B = dynamic_cast<TBitmap*>(Dest)) {
    // Compressed data is decoded afresh at Scale into a local scratch bitmap, so this const method
    // leaves the cached bitmap alone, and B changes only when decoding succeeds.
    if (!FData.empty()) {
      TBitmap Scratch;
      DecodeInto(*B, Scratch);
    } else if (FBitmap) {
      B->Assign(FBitmap.get());
    } else {
      B->SetSize(0, 0);
    }
    return;
  }
  TPersistent::AssignTo(Dest);
}

}  // namespace zyl
