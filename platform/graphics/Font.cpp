/*
 * Keeps a font's size in points and in pixels in step through the pixels per inch, and clamps
 * pixel heights to 1..MaxPixelHeight. Each setter returns early when nothing would change.
 * Otherwise it stores the value and calls Changed, which bumps the generation that a canvas
 * compares and then raises OnChange.
 */
#include "platform/graphics/Font.h"

#include <cmath>
#include <cstdlib>

namespace zyl {

namespace {

// Heights beyond this are absurd for text and would only overflow later arithmetic.
constexpr int MaxPixelHeight = 1000000;

int PixelHeight(double Points, int PixelsPerInch) {
  const double H = std::round(Points * PixelsPerInch / 72.0);
  // For 8 points at 96 pixels per inch, 8 × 96 / 72 = 10.67, which rounds to 11.
  return H < 1 ? 1 : H > MaxPixelHeight ? MaxPixelHeight : static_cast<int>(H);
}

}  // namespace

void TFont::Changed() {
  ++FGeneration;
  if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& Value) {
  const std::string& Name = Value.empty() ? std::string(DefaultFontName) : Value;
  if (Name == FName) return;
  FName = Name;
  Changed();
}

int TFont::Size() const { return static_cast<int>(std::lround(FPoints)); }

void TFont::SetSize(int Value) {
  if (Value < 1) Value = 1;
  const int Height = PixelHeight(Value, FPixelsPerInch);
  if (Value == FPoints && Height == FHeight) return;
  FPoints = Value;
  FHeight = Height;
  Changed();
}

void TFont::SetHeight(int Value) {
  // std::abs(INT_MIN) is undefined; any height that large is absurd anyway.
  Value = Value < -MaxPixelHeight ? MaxPixelHeight : std::abs(Value);
  if (Value < 1) Value = 1;
  if (Value > MaxPixelHeight) Value = MaxPixelHeight;
  if (Value == FHeight) return;
  FHeight = Value;
  // Points follow from pixels without rounding: a height of 14 at 96 pixels per inch gives 10.5
  // points, which Size reports as 11.
  FPoints = Value * 72.0 / FPixelsPerInch;
  Changed();
}

void TFont::SetPixelsPerInch(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FPixelsPerInch) return;
  FPixelsPerInch = Value;
  // The size in points stays fixed and only the pixel height is recomputed.
  FHeight = PixelHeight(FPoints, Value);
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::Assign(const TPersistent* Source) {
  if (const auto* F = dynamic_cast<const TFont*>(Source)) {
    FName = F->FName;
    FPoints = F->FPoints;
    FHeight = F->FHeight;
    FPixelsPerInch = F->FPixelsPerInch;
    FColor = F->FColor;
    FStyle = F->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace zyl
