#pragma once
// Font attributes of a canvas or control.

#include "platform/core/TObject.h"
#include "platform/core/Types.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zyl {

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

/// A set of TFontStyle values, e.g. TFontStyles{fsBold, fsItalic}.
class TFontStyles {
public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> Styles) {
    for (TFontStyle S : Styles) FBits |= Bit(S);
  }
  constexpr bool Contains(TFontStyle S) const { return (FBits & Bit(S)) != 0; }
  constexpr TFontStyles& Include(TFontStyle S) { FBits |= Bit(S); return *this; }
  constexpr TFontStyles& Exclude(TFontStyle S) { FBits &= static_cast<std::uint8_t>(~Bit(S)); return *this; }
  constexpr bool Empty() const { return FBits == 0; }
  /// The set as bits, bit n for the style with ordinal n.
  constexpr std::uint8_t Bits() const { return FBits; }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
  static constexpr std::uint8_t Bit(TFontStyle S) { return static_cast<std::uint8_t>(1u << S); }
  std::uint8_t FBits = 0;
};

/// Default face name: present on every machine set up by scripts/setup-deps, so text
/// layouts are the same everywhere.
inline constexpr const char* DefaultFontName = "DejaVu Sans";

/// A font: face name, size, colour and style.
///
/// The size is kept in points and in pixels; they are tied by PixelsPerInch
/// (Height = round(Size × PixelsPerInch / 72)). Setting Size or Height changes the other;
/// setting PixelsPerInch keeps the size in points and recomputes the height, which is how
/// a printer canvas keeps point sizes on paper. A new font is DejaVu Sans, 8 points at
/// 96 pixels per inch (11 pixels), black, no style.
///
/// The face is looked up with fontconfig when text is drawn. A name that fontconfig does
/// not know as a family falls back to DejaVu Sans (not to whatever face the machine
/// prefers), so a program that asks for a face missing here still lays out the same on
/// every machine. Bold and italic use the face's bold/italic files when they exist and are
/// synthesised otherwise.
class TFont : public TPersistent {
public:
  const std::string& Name() const { return FName; }
  /// Face family name; an empty name selects DefaultFontName.
  void SetName(const std::string& Value);

  /// Size in points (rounded to whole points).
  int Size() const;
  /// Sets the size in points; values below 1 are stored as 1.
  void SetSize(int Value);

  /// Character height (em size) in pixels, at least 1.
  int Height() const { return FHeight; }
  /// Sets the em size in pixels. A negative value is taken as its magnitude (the form some
  /// form descriptions use for the character height); 0 is stored as 1.
  void SetHeight(int Value);

  /// Resolution the point size refers to; values below 1 are stored as 1. Default 96.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);

  /// Copies name, size, height, pixels per inch, colour and style from another TFont.
  void Assign(const TPersistent* Source) override;

  /// Raised after a setter or Assign changed a value.
  TNotifyEvent OnChange;

  /// Counts the changes of this font; a canvas compares it to know when to look the face
  /// up again without taking over OnChange.
  std::uint64_t Generation() const { return FGeneration; }

private:
  void Changed();
  std::string FName = DefaultFontName;
  double FPoints = 8.0;
  int FHeight = 11;
  int FPixelsPerInch = 96;
  TColor FColor = clBlack;
  TFontStyles FStyle;
  std::uint64_t FGeneration = 0;
};

}  // namespace zyl
