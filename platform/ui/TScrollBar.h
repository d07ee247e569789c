#pragma once
// TScrollBar: picks an integer position in a range.

#include "platform/ui/TWinControl.h"

#include <array>
#include <string_view>

namespace zyl {

enum TScrollBarKind { sbHorizontal, sbVertical };
inline constexpr std::array<std::string_view, 2> ScrollBarKindNames{"sbHorizontal", "sbVertical"};

/// A scroll bar. Position lies in Min..Max − max(PageSize − 1, 0); out-of-range values
/// are clamped. The arrows move by SmallChange, clicks on the track by LargeChange, the
/// thumb can be dragged, and the arrow, page and Home/End keys move it. Every change of
/// Position, also by the program, raises OnChange. Created 121 × 17 (horizontal).
class TScrollBar : public TWinControl {
public:
  explicit TScrollBar(TComponent* AOwner);

  TScrollBarKind Kind() const { return FKind; }
  /// Changing the kind swaps width and height.
  void SetKind(TScrollBarKind Value);
  int Min() const { return FMin; }
  void SetMin(int Value) { SetParams(FPosition, Value, std::max(FMax, Value)); }
  int Max() const { return FMax; }
  void SetMax(int Value) { SetParams(FPosition, std::min(FMin, Value), Value); }
  int Position() const { return FPosition; }
  void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value) { FSmallChange = std::max(Value, 1); }
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int Value) { FLargeChange = std::max(Value, 1); }
  /// Sets position and range at once (Max below Min is raised to Min).
  void SetParams(int APosition, int AMin, int AMax);

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;

private:
  int Length() const { return FKind == sbHorizontal ? Width() : Height(); }
  int Thickness() const { return FKind == sbHorizontal ? Height() : Width(); }
  int ArrowSize() const;
  int LastPosition() const;
  /// Thumb start and size along the bar, in pixels.
  std::pair<int, int> Thumb() const;

  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0;
  int FSmallChange = 1, FLargeChange = 1;
  bool FDragging = false;
  int FDragOffset = 0;
};

}  // namespace zyl
