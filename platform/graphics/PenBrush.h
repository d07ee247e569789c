#pragma once
// Pen and brush: the drawing attributes of a canvas for outlines and fills.

#include "platform/core/TObject.h"
#include "platform/core/Types.h"
#include "platform/graphics/Color.h"

#include <cstdint>

namespace zyl {

/// Pattern of a pen. Patterns apply to one-pixel pens; a wider pen draws solid.
///   psSolid        continuous
///   psDash         18 pixels on, 6 off
///   psDot          3 on, 3 off
///   psDashDot      9 on, 6 off, 3 on, 6 off
///   psDashDotDot   9 on, 3 off, 3 on, 3 off, 3 on, 3 off
///   psClear        draws nothing
///   psInsideFrame  solid; the outline of a rectangle or ellipse lies inside its box
/// The gaps of a pattern take the brush colour when the brush is solid and stay untouched
/// when it is clear. The pattern runs on across LineTo and Polyline segments and restarts
/// at MoveTo.
enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

/// How the pen colour P combines with the pixel D already there (bitwise on 0xRRGGBB):
///   pmBlack 0, pmWhite 0xFFFFFF, pmNop D, pmNot ~D, pmCopy P, pmNotCopy ~P,
///   pmMergePenNot P|~D, pmMaskPenNot P&~D, pmMergeNotPen ~P|D, pmMaskNotPen ~P&D,
///   pmMerge P|D, pmNotMerge ~(P|D), pmMask P&D, pmNotMask ~(P&D),
///   pmXor P^D, pmNotXor ~(P^D).
/// Drawing the same figure twice with pmXor or pmNotXor restores the picture.
/// The mode applies to lines, outlines and fills of shapes, not to text or images.
enum TPenMode : std::uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

/// Fill pattern of a brush. Hatches are 8×8 patterns aligned to the bitmap's origin;
/// their lines take the brush colour and the pixels between them stay untouched.
enum TBrushStyle : std::uint8_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

/// The pen of a canvas: colour, width in pixels (at least 1), style and mode.
/// A new pen is black, 1 pixel wide, psSolid, pmCopy.
class TPen : public TPersistent {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  /// Width in pixels; values below 1 are stored as 1.
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

  /// Copies colour, width, style and mode from another TPen.
  void Assign(const TPersistent* Source) override;

  /// Raised after a setter or Assign changed a value.
  TNotifyEvent OnChange;

private:
  void Changed();
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

/// The brush of a canvas: colour and style. A new brush is white and solid.
class TBrush : public TPersistent {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

  /// Copies colour and style from another TBrush.
  void Assign(const TPersistent* Source) override;

  /// Raised after a setter or Assign changed a value.
  TNotifyEvent OnChange;

private:
  void Changed();
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

}  // namespace zyl
