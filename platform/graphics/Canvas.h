#pragma once
// TCanvas: draws lines, shapes, text and images into a TBitmap.

#include "platform/core/TObject.h"
#include "platform/core/Types.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace zyl {

class TBitmap;
class TFontFace;

/// How Draw, StretchDraw and CopyRect combine a source pixel S with the pixel D there:
/// cmSrcCopy S, cmSrcAnd S&D, cmSrcPaint S|D, cmSrcInvert S^D, cmNotSrcCopy ~S,
/// cmDstInvert ~D, cmBlackness 0, cmWhiteness 0xFFFFFF.
enum TCopyMode : std::uint8_t {
  cmSrcCopy, cmSrcAnd, cmSrcPaint, cmSrcInvert, cmNotSrcCopy, cmDstInvert, cmBlackness, cmWhiteness
};

/// Draws into a TBitmap with a pen, a brush and a font.
///
/// Coordinates are pixels, y grows downwards; a point (X, Y) names the pixel whose
/// top-left corner it is. Every operation clips to the bitmap and to ClipRect, and any
/// int coordinate is accepted (far-away coordinates cost nothing and never overflow).
///
/// The pixel rules:
///  - MoveTo/LineTo draws the pixels of the segment (Bresenham) except the end pixel;
///    Polyline draws its segments likewise, so its last point stays untouched.
///  - Rectangle(X1, Y1, X2, Y2) and Ellipse(...) cover the columns X1..X2-1 and the rows
///    Y1..Y2-1 (corners in any order), outlined with the pen and filled with the brush
///    unless the brush is bsClear. With psClear the fill covers the whole box.
///  - Polygon closes the figure, fills it by the alternate (even-odd) rule and outlines it
///    with the pen. Vertices name pixels like line end points, so fill and outline meet
///    without gaps; without an outline the fill leaves out the right and bottom edges.
///  - A pen wider than 1 draws a round-capped band of that width centred on the line; with
///    psInsideFrame the outline of a rectangle or ellipse stays inside its box.
///  - Pen mode (TPenMode) applies to lines, outlines and shape fills; Pixel/SetPixel, text
///    and images ignore it.
///  - Text: the anti-aliased glyphs of Font, top-left of the text cell at (X, Y); the cell
///    (TextWidth × TextHeight) is filled with the brush first unless the brush is bsClear.
///
/// The canvas does not own its bitmap; the bitmap must outlive it. Origin shifts all
/// coordinates (a control drawing into its parent's surface sets its position there).
class TCanvas : public TPersistent {
public:
  /// A canvas drawing into Target (not null).
  explicit TCanvas(TBitmap* Target);
  ~TCanvas() override;

  TBitmap& Target() const { return *FTarget; }

  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }

  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

  /// True for a canvas that draws a printed page; some figures are drawn differently on
  /// paper (markers as lines instead of pixel stamps). The printer sets it.
  bool IsPrinter() const { return FIsPrinter; }
  void SetIsPrinter(bool Value) { FIsPrinter = Value; }

  /// Resolution of the device; setting it also sets Font().PixelsPerInch(). Default 96.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  /// Shift added to every coordinate before drawing (in bitmap pixels). Default (0, 0).
  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint Value) {
    FOrigin = Value;
    FClipStale = true;
  }

  /// The rectangle drawing is limited to, in canvas coordinates: the clip set with
  /// SetClipRect intersected with the bitmap, or the whole bitmap.
  TRect ClipRect() const;
  /// Limits drawing to R (canvas coordinates, right/bottom exclusive).
  void SetClipRect(const TRect& R);
  /// Removes the clip rectangle: drawing is limited by the bitmap only.
  void ResetClipRect() {
    FHasClip = false;
    FClipStale = true;
  }

  // Lines.
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  /// Lines through the points (the pattern of a styled pen starts afresh); the pen
  /// position is not used and not changed.
  void Polyline(std::span<const TPoint> Points);

  // Shapes.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void Polygon(std::span<const TPoint> Points);
  /// Fills R with the brush (nothing for bsClear), in pmCopy mode, without an outline.
  void FillRect(const TRect& R);
  /// Draws a one-pixel border just inside R in the brush colour.
  void FrameRect(const TRect& R);

  // Pixels.
  /// The colour (RGB) of a pixel, or clNone outside the bitmap.
  TColor Pixel(int X, int Y) const;
  /// Sets one pixel to Color (resolved through ColorToRGB); clipped; ignores the pen mode.
  void SetPixel(int X, int Y, TColor Color);

  // Text (UTF-8).
  /// Writes Text with the top-left of its cell at (X, Y); the pen position moves to the
  /// end of the text (X + TextWidth, Y).
  void TextOut(int X, int Y, std::string_view Text);
  /// Like TextOut, but clipped to R; the brush (unless bsClear) fills all of R first.
  void TextRect(const TRect& R, int X, int Y, std::string_view Text);
  /// Advance width of Text in pixels.
  int TextWidth(std::string_view Text);
  /// Height of the text cell in pixels (ascent + descent of the font, one line).
  int TextHeight(std::string_view Text);

  // Images; CopyMode says how source pixels combine with the bitmap.
  /// Copies Source with its top-left at (X, Y), unscaled.
  void Draw(int X, int Y, const TBitmap& Source);
  /// Scales Source into Dest: nearest pixel (Smooth false) or area-averaging (Smooth true).
  /// A Dest with Right < Left or Bottom < Top mirrors the image.
  void StretchDraw(const TRect& Dest, const TBitmap& Source, bool Smooth = false);
  /// Copies the part Src of Source's bitmap to Dest of this canvas, scaling by nearest
  /// pixel when the sizes differ. Source and this canvas may share a bitmap.
  void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& Src);

private:
  struct Clip { int Left, Top, Right, Bottom; };
  Clip DeviceClip() const;
  Clip ComputeDeviceClip() const;
  void StyledLine(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1);
  void WideLine(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, int Width);
  void LineSegment(TPoint From, TPoint To);
  void FillSpans(std::span<const TPoint> Points);
  TFontFace& Face();
  void DrawText(const Clip& C, std::int64_t X, std::int64_t Y, std::string_view Text);
  void Stretch(const TRect& Dest, const TBitmap& Source, const TRect& Src, bool Smooth);

  TBitmap* FTarget;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCopyMode FCopyMode = cmSrcCopy;
  bool FIsPrinter = false;
  int FPixelsPerInch = 96;
  TPoint FOrigin;
  bool FHasClip = false;
  TRect FClip;
  // DeviceClip is asked for by every figure, and symbols come by the ten thousand: the
  // last result, valid until the origin or clip changes or the bitmap is resized.
  mutable Clip FDeviceClip{};
  mutable int FDeviceClipW = -1, FDeviceClipH = -1;
  mutable bool FClipStale = true;
  TPoint FPenPos;
  int FPatternPhase = 0;
  TFontFace* FFace = nullptr;
  std::uint64_t FFaceGeneration = ~std::uint64_t{0};
};

}  // namespace zyl
