#pragma once
// TLabel: a line of text.

#include "platform/ui/TWinControl.h"

namespace zyl {

/// Shows Caption. With AutoSize (the default) the label takes the size of its text;
/// otherwise the text is aligned by Alignment inside the label and clipped to it.
/// Transparent labels leave the parent's picture behind the text.
class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void Loaded() override;

private:
  void AdjustSize();

  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FTransparent = false;
};

}  // namespace zyl
