/*
 * Implements the two annotation types. Every setter stores its value and calls Changed, which
 * forwards to OnChange only when a handler is set, so an owner hears of each edit.
 * TCrossHair::Assign copies all seven fields and notifies once. TCustomTextLabel owns its font and
 * hooks the font's OnChange, so direct font edits notify too. SetFont mutes that hook with
 * FAssigningFont while it copies. Layer is bounded differently in the two types: the cross-hair
 * clamps it to 1..16, while the label ignores values outside that range.
 */
#include "base/ZYL_annotations.h"

#include <algorithm>

namespace zyl {

// ---- TCrossHair ----

void TCrossHair::Changed() {
  if (OnChange) OnChange(this);
}

void TCrossHair::SetPosX(double Value) { FPosX = Value; Changed(); }
void TCrossHair::SetPosY(double Value) { FPosY = Value; Changed(); }
void TCrossHair::SetColor(TColor Value) { FColor = Value; Changed(); }
// std::clamp turns 0 into 1 and 20 into 16, and OnChange fires even when the clamped value equals
// the stored one.
void TCrossHair::SetLayer(int Value) { FLayer = std::clamp(Value, 1, 16); Changed(); }
void TCrossHair::SetMode(TCrossHMode Value) { FMode = Value; Changed(); }
void TCrossHair::SetLineType(TPenStyle Value) { FLineType = Value; Changed(); }
void TCrossHair::SetLineWid(int Value) { FLineWid = Value; Changed(); }

void TCrossHair::Assign(const TPersistent* Source) {
  // A null source, or one of another type, makes dynamic_cast yield nullptr and goes to
  // TPersistent::Assign.
  const auto* Other = dynamic_cast<const TCrossHair*>(Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FPosX = Other->FPosX;
  FPosY = Other->FPosY;
  FColor = Other->FColor;
  FLayer = Other->FLayer;
  FMode = Other->FMode;
  FLineType = Other->FLineType;
  FLineWid = Other->FLineWid;
  Changed();
}

// ---- TCustomTextLabel ----

TCustomTextLabel::TCustomTextLabel() : FFont(std::make_unique<TFont>()) {
  // The handler captures this, and the font is owned by the label through FFont, so the font is
  // destroyed together with the label whose Changed it calls.
  FFont->OnChange = [this](TObject*) {
    if (!FAssigningFont) Changed();
  };
}

TCustomTextLabel::~TCustomTextLabel() = default;

void TCustomTextLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TCustomTextLabel::SetPosX(double Value) { FPosX = Value; Changed(); }
void TCustomTextLabel::SetPosY(double Value) { FPosY = Value; Changed(); }

void TCustomTextLabel::SetLayer(int Value) {
  if (Value < 1 || Value > 16) return;
  FLayer = Value;
  Changed();
}

void TCustomTextLabel::SetShadowDx(int Value) { FShadowDx = Value; Changed(); }
void TCustomTextLabel::SetShadowDy(int Value) { FShadowDy = Value; Changed(); }
void TCustomTextLabel::SetColorShadow(TColor Value) { FColorShadow = Value; Changed(); }
void TCustomTextLabel::SetAlignment(TAlignment Value) { FAlignment = Value; Changed(); }
void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment Value) { FVerticalAlignment = Value; Changed(); }
void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode Value) { FAttachToData = Value; Changed(); }
void TCustomTextLabel::SetColorBkg(TColor Value) { FColorBkg = Value; Changed(); }
void TCustomTextLabel::SetColorBorder(TColor Value) { FColorBorder = Value; Changed(); }
void TCustomTextLabel::SetTransparent(bool Value) { FTransparent = Value; Changed(); }
void TCustomTextLabel::SetMode(TTxtLblMode Value) { FMode = Value; Changed(); }
void TCustomTextLabel::SetVisible(bool Value) { FVisible = Value; Changed(); }

void TCustomTextLabel::SetFont(const TFont& Value) {
  // One notification for the whole copy, not one per changed attribute.
  FAssigningFont = true;
  FFont->Assign(&Value);
  // The flag is reset before Changed so that later direct edits of Font notify again.
  FAssigningFont = false;
  Changed();
}

void TCustomTextLabel::SetCaption(const std::string& Value) {
  FCaption = Value;
  for (char& C : FCaption)
    if (static_cast<unsigned char>(C) < 32 && C != '\n') C = ' ';
  Changed();
}

}  // namespace zyl
