#pragma once
// Annotation objects a chart carries besides its items: cross-hairs through a world point
// and framed, shadowed or underlined text labels.

#include "base/ZYL_zylbase.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"

#include <memory>
#include <string>

namespace zyl {

/// A horizontal and/or vertical line through one world point of a chart layer.
///
/// Every setter stores its value and then raises OnChange, whether or not the value
/// changed. A new object has every field zero: point (0, 0), black, chOff, psSolid, width
/// 0 and layer 0; its owner sets its own defaults.
class TCrossHair : public TPersistent {
public:
  /// World X of the point in its layer.
  double PosX() const { return FPosX; }
  void SetPosX(double Value);
  /// World Y of the point in its layer.
  double PosY() const { return FPosY; }
  void SetPosY(double Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  /// Layer 1..16 whose mapping places the point; values below 1 are stored as 1, values
  /// above 16 as 16.
  int Layer() const { return FLayer; }
  void SetLayer(int Value);
  /// chOff (not drawn), chHoriz, chVert or chBoth.
  TCrossHMode Mode() const { return FMode; }
  void SetMode(TCrossHMode Value);
  /// Line style.
  TPenStyle LineType() const { return FLineType; }
  void SetLineType(TPenStyle Value);
  /// Line width in pixels.
  int LineWid() const { return FLineWid; }
  void SetLineWid(int Value);

  /// Copies PosX, PosY, Color, Layer, Mode, LineType and LineWid from another TCrossHair,
  /// then raises OnChange once.
  void Assign(const TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  void Changed();

  double FPosX = 0;
  double FPosY = 0;
  TColor FColor = clBlack;
  int FLayer = 0;
  TCrossHMode FMode = chOff;
  TPenStyle FLineType = psSolid;
  int FLineWid = 0;
};

/// A text placed in world or pixel coordinates of a chart, simple, boxed, underlined or
/// shadowed. TTextLabel publishes its properties.
///
/// Every setter stores its value and then raises OnChange, whether or not the value
/// changed; only Layer ignores values outside 1..16 (no change, no notification). Changes
/// made to Font directly raise OnChange as well.
class TCustomTextLabel : public TPersistent {
public:
  TCustomTextLabel();
  ~TCustomTextLabel() override;

  /// X position: a world X of the layer or a pixel column of the control (AttachToData).
  double PosX() const { return FPosX; }
  void SetPosX(double Value);
  /// Y position, likewise.
  double PosY() const { return FPosY; }
  void SetPosY(double Value);
  /// Layer 1..16 whose mapping places world positions.
  int Layer() const { return FLayer; }
  void SetLayer(int Value);
  /// Shadow offset in pixels (mode tlShadow).
  int ShadowDx() const { return FShadowDx; }
  void SetShadowDx(int Value);
  int ShadowDy() const { return FShadowDy; }
  void SetShadowDy(int Value);
  TColor ColorShadow() const { return FColorShadow; }
  void SetColorShadow(TColor Value);
  /// Horizontal alignment of the text block to the position.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  /// Vertical alignment of the text block to the position.
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  /// Which of the two positions are world coordinates (the others are pixels).
  TTxtLblAttachMode AttachToData() const { return FAttachToData; }
  void SetAttachToData(TTxtLblAttachMode Value);
  /// Background colour.
  TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(TColor Value);
  /// Colour of the frame and of the underline.
  TColor ColorBorder() const { return FColorBorder; }
  void SetColorBorder(TColor Value);
  /// No background fill.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  /// The label's own font.
  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  /// Copies the attributes of Value into the label's font.
  void SetFont(const TFont& Value);
  /// The text; line feeds separate lines.
  const std::string& Caption() const { return FCaption; }
  /// Stores Value with every control character except the line feed replaced by a blank
  /// (so CR LF becomes a blank and a line feed, a tab a blank).
  void SetCaption(const std::string& Value);
  /// tlOff (not drawn), tlsimple, tlBox, tlUnderline or tlShadow.
  TTxtLblMode Mode() const { return FMode; }
  void SetMode(TTxtLblMode Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  TNotifyEvent OnChange;

protected:
  void Changed();

private:
  double FPosX = 100;
  double FPosY = 10;
  int FLayer = 1;
  int FShadowDx = 0;
  int FShadowDy = 0;
  TColor FColorShadow = clGray;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = vaBottom;
  TTxtLblAttachMode FAttachToData = tlamNone;
  TColor FColorBkg = clSilver;
  TColor FColorBorder = clBlack;
  bool FTransparent = false;
  std::unique_ptr<TFont> FFont;
  std::string FCaption;
  TTxtLblMode FMode = tlsimple;
  bool FVisible = true;
  bool FAssigningFont = false;
};

}  // namespace zyl
