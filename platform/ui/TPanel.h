#pragma once
// TPanel: a bevelled container with a caption.

#include "platform/ui/TWinControl.h"

#include <array>
#include <string_view>

namespace zyl {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
inline constexpr std::array<std::string_view, 4> BevelCutNames{"bvNone", "bvLowered", "bvRaised", "bvSpace"};

/// Holds other controls. Paints its colour, an outer and an inner bevel of BevelWidth
/// pixels each, and Caption centred (aligned by Alignment). Created 185 × 41.
class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  /// 1..64 (clamped).
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);

protected:
  void Paint() override;

private:
  TAlignment FAlignment = taCenter;
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  int FBevelWidth = 1;
};

}  // namespace zyl
